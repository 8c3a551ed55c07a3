/*
 * Plays the part of an ads SDK inside the scene, answering load and show calls through the
 * listener. LoadInterstitial only sets a due time, and Update later turns it into a ready ad or a
 * "no fill" failure. ShowInterstitial uses up the ready ad, stops the game's clock and raises the
 * panel; Cerrar undoes this and reports the close. Init has to come before the first load, and a
 * show needs a finished one.
 */
#include "ads/AnunciosCaseros.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace noche {

void AnunciosCaseros::Awake() {
    // The same world seed gives the same run of promotions, while the XOR makes this generator
    // start from a different seed than the world's.
    azar_.InitState(world().seed() ^ 0x9e3779b9u);
    if (panel) panel->SetActive(false);
}

// Unscaled time, because the panel sets the time scale to 0: on the scaled clock the close button
// would never fall due.
double AnunciosCaseros::Ahora() const {
    return world().time().unscaledTimeAsDouble();
}

void AnunciosCaseros::Update() {
    // A load that falls due during a pause is kept, and finishes in the first Update after the
    // pause ends.
    if (cargaEn_ >= 0.0 && !pausada_ && Ahora() >= cargaEn_) {
        // Cleared before the listener is called, so that a listener asking for a new load on
        // failure isn't refused by LoadInterstitial as already loading.
        cargaEn_ = -1.0;
        // Nothing to promote is no fill, as an SDK without inventory says.
        if (llena && !promociones.empty()) {
            listo_ = true;
            if (oyente()) oyente()->InterstitialAdReadyEvent();
        } else if (oyente()) {
            oyente()->InterstitialAdLoadFailedEvent("no fill");
        }
    }
    if (mostrando_ && botonCerrar && !botonCerrar->activeSelf() && cierrePermitido())
        botonCerrar->SetActive(true);
}

void AnunciosCaseros::Init(std::string_view) {
    iniciado_ = true;
}

void AnunciosCaseros::ValidateIntegration() {
    engine::Log::Info(std::string("ads: the house's own interstitials, ") + (panel ? "with" : "without") +
                      " a panel, " + std::to_string(promociones.size()) + " promotions");
}

void AnunciosCaseros::SetAdaptersDebug(bool on) {
    engine::Log::Info(std::string("ads: adapter debugging ") + (on ? "on" : "off"));
}

void AnunciosCaseros::LoadInterstitial() {
    // One load at a time: a call before Init, with an ad ready or with a load pending is dropped
    // without any callback.
    if (!iniciado_ || listo_ || cargaEn_ >= 0.0) return;
    cargaEn_ = Ahora() + retrasoDeCarga;
}

void AnunciosCaseros::ShowInterstitial(std::string_view) {
    if (!listo_ || mostrando_ || !panel) {
        if (oyente()) oyente()->InterstitialAdShowFailedEvent("no ad loaded");
        return;
    }
    // Used up on showing, so the next load may be asked for even while the panel is up.
    listo_ = false;
    mostrando_ = true;
    mostradoEn_ = Ahora();
    // Saved before the clock is stopped; read afterwards it would be 0, and Cerrar would leave the
    // game frozen.
    escalaPrevia_ = world().time().timeScale();
    world().time().setTimeScale(0.0f);
    const int elegida = azar_.Range(0, static_cast<int>(promociones.size()));
    // Goes through the whole list, not just the chosen entry, to switch off the promotion left on
    // by the previous show.
    for (int i = 0; i < static_cast<int>(promociones.size()); ++i)
        if (promociones[static_cast<std::size_t>(i)])
            promociones[static_cast<std::size_t>(i)]->SetActive(i == elegida);
    if (botonCerrar) botonCerrar->SetActive(esperaDelCierre <= 0.0f);
    panel->SetActive(true);
    if (oyente()) {
        oyente()->InterstitialAdOpenedEvent();
        oyente()->InterstitialAdShowSucceededEvent();
    }
}

bool AnunciosCaseros::cierrePermitido() const {
    // Shown at 20.0 with a wait of 4.0, the panel may close from 24.0 on.
    return mostrando_ && Ahora() - mostradoEn_ >= static_cast<double>(esperaDelCierre);
}

void AnunciosCaseros::Cerrar() {
    if (!cierrePermitido()) return;
    // The state, the panel and the clock are all put back before the listener hears of the close,
    // so whatever it does in answer, such as asking for a load, meets a finished close.
    mostrando_ = false;
    if (panel) panel->SetActive(false);
    world().time().setTimeScale(escalaPrevia_);
    if (oyente()) oyente()->InterstitialAdClosedEvent();
}

// A stand-in: the video plays out at once.
void AnunciosCaseros::ShowRewardedVideo(std::string_view placement) {
    if (!oyente()) return;
    // A video is also refused while an interstitial is on screen.
    if (!IsRewardedVideoAvailable() || mostrando_) {
        oyente()->RewardedVideoAdShowFailedEvent("no video available");
        return;
    }
    oyente()->RewardedVideoAdOpenedEvent();
    oyente()->RewardedVideoAdStartedEvent();
    oyente()->RewardedVideoAdEndedEvent();
    // The reward is reported before the close, so a listener already has it when the video ends.
    oyente()->RewardedVideoAdRewardedEvent(PremioDelSdk{placement, "noche", 1});
    oyente()->RewardedVideoAdClosedEvent();
}

NOCHE_REGISTER(AnunciosCaseros, engine::Field("panel", &AnunciosCaseros::panel).Required(),
               engine::Field("promociones", &AnunciosCaseros::promociones).Required(),
               engine::Field("botonCerrar", &AnunciosCaseros::botonCerrar).Required(),
               engine::Field("retrasoDeCarga", &AnunciosCaseros::retrasoDeCarga),
               engine::Field("esperaDelCierre", &AnunciosCaseros::esperaDelCierre),
               engine::Field("llena", &AnunciosCaseros::llena),
               engine::Field("videoDisponible", &AnunciosCaseros::videoDisponible),
               engine::Field("videoFalla", &AnunciosCaseros::videoFalla),
               engine::Operation("Cerrar", &AnunciosCaseros::Cerrar))

}  // namespace noche
