/*
 * Plays the clip and volume stored at an event index, either as a one-off sound at a listed
 * position or through the component's own source. When that source is busy, the clip goes to a
 * source added to the object at run time and remembered in a list. Each such addition is followed
 * by a sweep that destroys the extra sources that have finished.
 */
#include "pursuer/EventosAudio.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace noche {

namespace {
template <class T>
bool Tiene(const std::vector<T>& lista, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < lista.size();
}
}  // namespace

void EventosAudio::reproducir_audio(int index) {
    // An index the clip's data does not cover plays nothing.
    if (!Tiene(audios, index) || !Tiene(volumenes, index)) return;
    engine::AudioClip* clip = audios[static_cast<std::size_t>(index)];
    const float volumen = volumenes[static_cast<std::size_t>(index)];

    if (tipo == Tipo::Instantaneo) {
        // Only this mode needs a position, so posiciones may stay empty for sounds played from the
        // component's source.
        if (!Tiene(posiciones, index) || !posiciones[static_cast<std::size_t>(index)]) return;
        engine::AudioSource::PlayClipAtPoint(
            world(), clip, posiciones[static_cast<std::size_t>(index)]->position(), volumen);
        return;
    }

    if (!fuente) return;
    if (fuente->isPlaying()) {
        auto* extra = gameObject().AddComponent<engine::AudioSource>();
        fuentesLista.push_back(extra);
        // Heard from where the component's own source would be heard.
        extra->setSpatialBlend(fuente->spatialBlend());
        extra->setMinDistance(fuente->minDistance());
        extra->setMaxDistance(fuente->maxDistance());
        extra->setClip(clip);
        extra->setVolume(volumen);
        extra->Play();
        // Swept before Play, the new source would not be playing yet and would count as finished.
        limpiar_fuentes();
    } else {
        fuente->setClip(clip);
        fuente->setVolume(volumen);
        fuente->Play();
    }
}

void EventosAudio::limpiar_fuentes() {
    auto terminada = [](engine::AudioSource* s) { return !s || !s->isPlaying(); };
    // Finished sources are destroyed while still listed; the erase below then drops their entries
    // and null ones.
    for (engine::AudioSource* s : fuentesLista)
        if (s && !s->isPlaying()) world().Destroy(s);
    fuentesLista.erase(std::remove_if(fuentesLista.begin(), fuentesLista.end(), terminada),
                       fuentesLista.end());
}

NOCHE_REGISTER(EventosAudio, engine::Field("tipo", &EventosAudio::tipo),
               engine::Field("fuente", &EventosAudio::fuente).Required(), engine::Field("audios", &EventosAudio::audios).Required(),
               engine::Field("posiciones", &EventosAudio::posiciones),
               engine::Field("volumenes", &EventosAudio::volumenes),
               engine::Operation("reproducir_audio", &EventosAudio::reproducir_audio),
               engine::Operation("limpiar_fuentes", &EventosAudio::limpiar_fuentes))

}  // namespace noche
