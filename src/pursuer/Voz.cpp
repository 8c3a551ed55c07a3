#include "pursuer/Voz.h"

#include "engine/core/World.h"
#include "pursuer/Psicopata.h"

namespace noche {

namespace {
constexpr float kVolumen = 0.275f;
// The line starts a moment after the state does.
constexpr float kDemora = 0.25f;
}  // namespace

void Voz::Awake() {
    if (!psicopata) psicopata = GetComponent<Psicopata>();
    if (!psicopata) psicopata = world().FindObjectOfType<Psicopata>(true);
}

bool Voz::Callada() const {
    return psicopata && (psicopata->atacando || psicopata->desmayado || psicopata->inmovil);
}

void Voz::Update() {
    if (Callada() && fuente && fuente->isPlaying()) fuente->Stop();
}

void Voz::SolicitarVoz(int estado) {
    if (Callada()) return;
    if (world().random().Range(0, 2) == 1) return;
    switch (estado) {
        case 0: {
            engine::AudioClip* clip =
                AudioAleatorio({&estadoPatrulla, &estadoPatrullaYAlerta, &estadoPatrullaYPersecucion});
            if (!clip) return;
            PrepararFuente(kVolumen, clip, true);
            Reproducir(true, false, 0);
            break;
        }
        case 2: {
            engine::AudioClip* clip = AudioAleatorio({&estadoAlerta, &estadoPatrullaYAlerta});
            if (!clip) return;
            PrepararFuente(kVolumen, clip, true);
            Reproducir(true, false, 2);
            break;
        }
        case 1:
            // Never forced, so no line is loaded: the chase replays the last patrol or alert line.
            Reproducir(false, true, 1);
            break;
        default:
            break;
    }
}

engine::AudioClip* Voz::AudioAleatorio(const std::vector<const Lista*>& listas) {
    if (listas.empty()) return nullptr;
    const Lista* lista =
        listas[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(listas.size())))];
    if (!lista || lista->empty()) return nullptr;
    return (*lista)[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(lista->size())))];
}

void Voz::PrepararFuente(float volumen, engine::AudioClip* audio, bool forzarReinicio) {
    if (!forzarReinicio || !fuente) return;
    fuente->setVolume(volumen);
    fuente->setClip(audio);
}

void Voz::Reproducir(bool forzarReinicio, bool reproduccionUnica, int identificador) {
    StartCoroutine(Reproducir_(forzarReinicio, reproduccionUnica, identificador));
}

engine::Routine Voz::Reproducir_(bool forzarReinicio, bool reproduccionUnica, int identificador) {
    co_await engine::WaitForSeconds(kDemora);
    if (reproduccionUnica && identificador == ultimoReproducido) co_return;
    if (fuente && (forzarReinicio || !fuente->isPlaying())) fuente->Play();
    ultimoReproducido = identificador;
}

NOCHE_REGISTER(Voz, engine::Field("fuente", &Voz::fuente).Required(),
               engine::Field("estadoPatrulla", &Voz::estadoPatrulla),
               engine::Field("estadoAlerta", &Voz::estadoAlerta),
               engine::Field("estadoPersecucion", &Voz::estadoPersecucion),
               engine::Field("estadoPatrullaYAlerta", &Voz::estadoPatrullaYAlerta),
               engine::Field("estadoPatrullaYPersecucion", &Voz::estadoPatrullaYPersecucion),
               engine::Operation("SolicitarVoz", &Voz::SolicitarVoz))

}  // namespace noche
