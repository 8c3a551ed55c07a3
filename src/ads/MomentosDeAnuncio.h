#pragma once
// When the game shows an interstitial: at the first menu (STARTUP), at the menu after a night left from
// the pause panel (BACKTOMENU), after an escape (DAYOVER) or a lost night (GAMEOVER), both once the menu
// is back, and 5 s into a ghost-mode game started from the menu (GHOSTMODE, after its notice). Never
// during a night otherwise, and never two within `intervaloMinimo` seconds of real time. A menu's
// moment waits in its menu for the ad to be loaded; the ghost one shows when its time comes, or fails.
// It lives on the wrapper's object and goes with it across scene loads.

#include <string>
#include <string_view>
#include <vector>

#include "ads/PlacementName.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/io/Registry.h"

namespace noche {

class AvisoGhostModeAd;
class MediationManager;

class MomentosDeAnuncio : public engine::Behaviour {
    NOCHE_COMPONENT(MomentosDeAnuncio)
public:
    // The SDK's names of the placements; one not listed goes by its own name ("STARTUP").
    std::vector<AdPlacementData> placements;
    std::string escenaMenu = "Menu";
    std::string escenaNoche = "Scene";
    float intervaloMinimo = 180.0f;
    float retrasoFantasma = 5.0f;
    AvisoGhostModeAd* aviso = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A scene was loaded in place of the others (the runner's loads come here).
    void EscenaCargada(std::string_view escena);
    // A night was set up; from the menu, in ghost mode, it brings the notice and the ghost ad.
    void JuegoPreparado(bool modoFantasma);

    // What waits for the ad to be loaded, NONE when nothing does.
    PlacementName pendiente() const { return pendiente_; }
    std::string_view ClaveDe(PlacementName p) const;

private:
    bool Propio() const;
    bool PermitidoEn(double t) const;
    void Mostrar(PlacementName p);

    MediationManager* mediacion_ = nullptr;
    // A copy of the component starts with none and subscribes in its own Awake.
    struct Suscripciones {
        std::vector<engine::Subscription> lista;
        Suscripciones() = default;
        Suscripciones(const Suscripciones&) {}
        Suscripciones& operator=(const Suscripciones&) { return *this; }
    };
    Suscripciones suscripciones_;
    int listener_ = 0;
    bool menuVisto_ = false;
    bool nocheJugada_ = false;
    PlacementName finDeNoche_ = PlacementName::NONE;
    PlacementName pendiente_ = PlacementName::NONE;
    double fantasmaEn_ = -1.0;
    double ultimo_ = -1.0e9;
};

}  // namespace noche
