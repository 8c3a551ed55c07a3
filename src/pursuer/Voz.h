#pragma once
// The pursuer's voice: a line when it starts patrolling, searching or chasing. Half of the requests stay
// silent; a chase line never cuts one that is sounding and is said once per chase.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Psicopata;

class Voz : public engine::Behaviour {
    NOCHE_COMPONENT(Voz)
public:
    using Lista = std::vector<engine::AudioClip*>;

    Psicopata* psicopata = nullptr;
    engine::AudioSource* fuente = nullptr;
    Lista estadoPatrulla;
    Lista estadoAlerta;
    Lista estadoPersecucion;
    Lista estadoPatrullaYAlerta;
    Lista estadoPatrullaYPersecucion;

private:
    // The last voice started: 0 patrol, 1 chase, 2 alert.
    int ultimoReproducido = 0;

public:
    void Awake() override;
    void Update() override;

    // 0 patrol, 1 chase, 2 alert; anything else is ignored.
    void SolicitarVoz(int estado);
    // Every list weighs the same, however long it is; null when the chosen list is empty.
    engine::AudioClip* AudioAleatorio(const std::vector<const Lista*>& listas);
    void PrepararFuente(float volumen, engine::AudioClip* audio, bool forzarReinicio);
    void Reproducir(bool forzarReinicio, bool reproduccionUnica, int identificador);

    int ultimo() const { return ultimoReproducido; }

private:
    engine::Routine Reproducir_(bool forzarReinicio, bool reproduccionUnica, int identificador);
    bool Callada() const;
};

}  // namespace noche
