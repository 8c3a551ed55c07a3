/*
 * Stands between the game and an ads backend: it passes shows and loads on, and sends many of the
 * backend's callbacks out as Anuncio events. Awake settles which copy survives and reads the keys,
 * OnEnable registers as listener, and Start checks the key, initialises the backend and asks for
 * the first load. From then on each close asks for the next. Until Start succeeds, `activo_` stays
 * false and the public shows do nothing.
 */
#include "ads/MediationManager.h"

#include <algorithm>

#include "ads/AnunciosCaseros.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace noche {

void MediationManager::Awake() {
    KeepFirstAcrossLoads();
    // The other lifecycle methods turn a duplicate away in the same way, so a second copy neither
    // registers as a listener nor starts a backend.
    if (duplicate()) return;
    const engine::ProjectTables& proyecto = world().project();
    if (const std::string* clave = proyecto.Value("ads.androidID")) androidID = *clave;
    if (const std::string* clave = proyecto.Value("ads.iOSID")) iOSID = *clave;
}

void MediationManager::OnEnable() {
    if (duplicate()) return;
    SceneService::OnEnable();
    sdk().SetListener(this);
}

void MediationManager::OnDisable() {
    if (duplicate()) return;
    sdk().SetListener(nullptr);
}

void MediationManager::Start() {
    if (duplicate()) return;
    if (!ClaveValida(androidID)) {
        engine::Log::Warning("ads: the application key \"" + androidID +
                             "\" is not 8 lowercase hexadecimal characters; the ads stay off");
        return;
    }
    sdk().Init(androidID);
    // Set before the first announcement, so a handler of it already finds the manager active.
    activo_ = true;
    Avisar(QueAnuncio::Init);
    if (testMode) {
        sdk().ValidateIntegration();
        sdk().SetAdaptersDebug(true);
    }
    PedirCarga();
}

// Needs exactly 8 characters, digits or a to f: "0a1b2c3d" passes, while "0A1B2C3D" fails for its
// capitals and "0a1b2c3" for its length.
bool MediationManager::ClaveValida(std::string_view key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void MediationManager::UsarSdk(SdkDeAnuncios& sdk) {
    // The old backend is detached first, so its late callbacks can't mix with the new one's. The
    // new one isn't initialised here; Start does that.
    if (sdk_) sdk_->SetListener(nullptr);
    sdk_ = &sdk;
    if (isActiveAndEnabled()) sdk_->SetListener(this);
}

// Chosen on first use and then kept. The null backend as last resort means callers always get an
// object.
SdkDeAnuncios& MediationManager::sdk() {
    if (!sdk_) {
        if (anunciosCaseros)
            sdk_ = anunciosCaseros;
        else
            sdk_ = &nulo_;
    }
    return *sdk_;
}

bool MediationManager::isInterstitialReady() const {
    // Being const, this can't call sdk() to choose a backend, so it tests the pointer itself; none
    // chosen yet means not ready.
    return activo_ && sdk_ && sdk_->IsInterstitialReady();
}

bool MediationManager::isRewardedReady() const {
    return activo_ && sdk_ && sdk_->IsRewardedVideoAvailable();
}

void MediationManager::ShowInterstitial(std::string_view placement) {
    if (!activo_) return;
    // Stored before the call because the backend may answer from inside it, as AnunciosCaseros
    // does, and those events carry this placement.
    placement_ = placement;
    sdk().ShowInterstitial(placement);
}

void MediationManager::ShowRewardedVideo(std::string_view placement) {
    if (!activo_) return;
    sdk().ShowRewardedVideo(placement);
}

void MediationManager::OnApplicationPause(bool paused) {
    if (activo_) sdk().OnApplicationPause(paused);
}

void MediationManager::PedirCarga() {
    // AnunciosCaseros finishes a load in a later Update, so with it "load_requested" is logged
    // ahead of "ready" or "failed".
    sdk().LoadInterstitial();
    Avisar(QueAnuncio::CargaPedida);
}

void MediationManager::Avisar(QueAnuncio que, std::string_view placement) {
    world().events().Emit(Anuncio{que, placement});
}

void MediationManager::InterstitialAdReadyEvent() {
    Avisar(QueAnuncio::Listo);
}

// Failures are left as they are: the next load is asked for after the next close, and never otherwise.
void MediationManager::InterstitialAdLoadFailedEvent(std::string_view) {
    Avisar(QueAnuncio::Fallido);
}

void MediationManager::InterstitialAdShowSucceededEvent() {
    Avisar(QueAnuncio::Mostrado, placement_);
}

void MediationManager::InterstitialAdShowFailedEvent(std::string_view) {
    // Load failures go out under the same value but with no placement; here the placement says
    // which show failed.
    Avisar(QueAnuncio::Fallido, placement_);
}

// The one handler with an effect: an interstitial is always loading or loaded.
void MediationManager::InterstitialAdClosedEvent() {
    // Announced before the new load, so the log reads "closed" and then "load_requested".
    Avisar(QueAnuncio::Cerrado, placement_);
    PedirCarga();
}

void MediationManager::RewardedVideoAdShowFailedEvent(std::string_view) {
    Avisar(QueAnuncio::Fallido);
}

NOCHE_REGISTER(MediationManager, engine::Field("testMode", &MediationManager::testMode),
               engine::Field("anunciosCaseros", &MediationManager::anunciosCaseros))

}  // namespace noche
