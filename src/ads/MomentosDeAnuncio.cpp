#include "ads/MomentosDeAnuncio.h"

#include "ads/AvisoGhostModeAd.h"
#include "ads/MediationManager.h"
#include "engine/core/World.h"
#include "game/Eventos.h"

namespace noche {

void MomentosDeAnuncio::Awake() {
    mediacion_ = GetComponent<MediationManager>();
    auto& eventos = world().events();
    suscripciones_.lista.push_back(eventos.On<JuegoPerdido>([this](const JuegoPerdido&) {
        if (Propio()) finDeNoche_ = PlacementName::GAMEOVER;
    }));
    suscripciones_.lista.push_back(eventos.On<SalidaAbierta>([this](const SalidaAbierta&) {
        if (Propio()) finDeNoche_ = PlacementName::DAYOVER;
    }));
    suscripciones_.lista.push_back(
        eventos.On<ModoDeJuego>([this](const ModoDeJuego& m) { JuegoPreparado(m.modoFantasma); }));
    listener_ = world().scenes().AddSceneLoadedListener([this](engine::Scene& s, engine::LoadSceneMode modo) {
        if (modo == engine::LoadSceneMode::Single) EscenaCargada(s.name());
    });
}

// The menu that brought the wrapper may have been loaded before anything here listened.
void MomentosDeAnuncio::Start() {
    const engine::Scene* activa = world().scenes().GetActiveScene();
    if (activa && !menuVisto_) EscenaCargada(activa->name());
}

void MomentosDeAnuncio::OnDestroy() {
    suscripciones_.lista.clear();
    if (listener_ != 0) world().scenes().RemoveSceneLoadedListener(listener_);
    listener_ = 0;
}

// A copy that came with a reloaded menu is on its way out and decides nothing.
bool MomentosDeAnuncio::Propio() const {
    return mediacion_ && servicio<MediationManager>(world()) == mediacion_;
}

bool MomentosDeAnuncio::PermitidoEn(double t) const {
    return mediacion_ && mediacion_->activo() && t - ultimo_ >= static_cast<double>(intervaloMinimo);
}

std::string_view MomentosDeAnuncio::ClaveDe(PlacementName p) const {
    for (const AdPlacementData& d : placements)
        if (d.placement == p && !d.placementKey.empty()) return d.placementKey;
    return NombreDe(p);
}

void MomentosDeAnuncio::EscenaCargada(std::string_view escena) {
    if (!Propio()) return;
    // A menu's ad waits only in its own menu.
    pendiente_ = PlacementName::NONE;
    if (escena == escenaNoche) nocheJugada_ = true;
    if (escena != escenaMenu) return;
    if (!menuVisto_)
        pendiente_ = PlacementName::STARTUP;
    else if (finDeNoche_ != PlacementName::NONE)
        pendiente_ = finDeNoche_;
    else if (nocheJugada_)
        pendiente_ = PlacementName::BACKTOMENU;
    menuVisto_ = true;
    nocheJugada_ = false;
    finDeNoche_ = PlacementName::NONE;
}

void MomentosDeAnuncio::JuegoPreparado(bool modoFantasma) {
    if (!Propio() || !modoFantasma) return;
    const engine::Scene* activa = world().scenes().GetActiveScene();
    if (!activa || activa->name() != escenaMenu) return;
    const double en = world().time().unscaledTimeAsDouble() + static_cast<double>(retrasoFantasma);
    // The notice promises an ad: none when the ads are off or the last one was too recent.
    if (!PermitidoEn(en)) return;
    fantasmaEn_ = en;
    pendiente_ = PlacementName::NONE;
    if (aviso) aviso->Activar();
}

void MomentosDeAnuncio::Update() {
    if (!Propio()) return;
    const double ahora = world().time().unscaledTimeAsDouble();
    if (fantasmaEn_ >= 0.0 && ahora >= fantasmaEn_) {
        fantasmaEn_ = -1.0;
        Mostrar(PlacementName::GHOSTMODE);
    }
    if (pendiente_ == PlacementName::NONE) return;
    if (!PermitidoEn(ahora)) {
        pendiente_ = PlacementName::NONE;
        return;
    }
    if (mediacion_->isInterstitialReady()) Mostrar(pendiente_);
}

void MomentosDeAnuncio::Mostrar(PlacementName p) {
    pendiente_ = PlacementName::NONE;
    // Only an ad that will show starts the wait for the next; a ghost one that fails is left to the SDK.
    if (mediacion_->isInterstitialReady()) ultimo_ = world().time().unscaledTimeAsDouble();
    mediacion_->ShowInterstitial(ClaveDe(p));
}

NOCHE_REGISTER(MomentosDeAnuncio, engine::Field("placements", &MomentosDeAnuncio::placements),
               engine::Field("escenaMenu", &MomentosDeAnuncio::escenaMenu),
               engine::Field("escenaNoche", &MomentosDeAnuncio::escenaNoche),
               engine::Field("intervaloMinimo", &MomentosDeAnuncio::intervaloMinimo),
               engine::Field("retrasoFantasma", &MomentosDeAnuncio::retrasoFantasma),
               engine::Field("aviso", &MomentosDeAnuncio::aviso))

}  // namespace noche
