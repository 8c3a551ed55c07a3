#pragma once
// The wrapper around the ads-mediation SDK, one for the whole run: made with the first scene that holds
// it (the menu) and kept across scene loads. It initialises the SDK with the project's application key,
// keeps one interstitial loaded (a new load at once after every close, no other retry) and offers the
// two shows by placement name. What each SDK event did goes out as an `Anuncio` event.
//
// The single `instance` other code reaches is this world's service: servicio<MediationManager>(*this),
// never a process-wide slot, so two worlds in one process keep their ads apart.

#include <string>
#include <string_view>

#include "ads/SdkDeAnuncios.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Eventos.h"
#include "game/Servicio.h"

namespace noche {

class AnunciosCaseros;

class MediationManager : public engine::SceneService<MediationManager>, public OyenteDelSdk {
    NOCHE_COMPONENT(MediationManager)
public:
    // The project's settings "ads.androidID" and "ads.iOSID" (assets/project/values.json): 8 lowercase
    // hexadecimal characters each. Only the Android key starts the SDK; any other value keeps the ads off.
    std::string androidID;
    std::string iOSID;
    // The SDK's integration check and adapter debugging.
    bool testMode = false;
    // The offline backend of the scene; without one the null backend stands in and nothing ever fills.
    AnunciosCaseros* anunciosCaseros = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static bool ClaveValida(std::string_view key);

    // Another backend (a test's), taken before Start.
    void UsarSdk(SdkDeAnuncios& sdk);
    // Initialised with a valid key.
    bool activo() const { return activo_; }

    bool isInterstitialReady() const;
    bool isRewardedReady() const;
    void ShowInterstitial(std::string_view placement);
    void ShowRewardedVideo(std::string_view placement);
    // The application went to the background or came back.
    void OnApplicationPause(bool paused);

    void InterstitialAdReadyEvent() override;
    void InterstitialAdLoadFailedEvent(std::string_view error) override;
    void InterstitialAdShowSucceededEvent() override;
    void InterstitialAdShowFailedEvent(std::string_view error) override;
    void InterstitialAdClosedEvent() override;
    void RewardedVideoAdShowFailedEvent(std::string_view error) override;

private:
    SdkDeAnuncios& sdk();
    void PedirCarga();
    void Avisar(QueAnuncio que, std::string_view placement = {});

    SdkDeAnuncios* sdk_ = nullptr;
    SdkNulo nulo_;
    bool activo_ = false;
    // The placement of the interstitial on screen (or last asked for), for the events that follow it.
    std::string placement_;
};

}  // namespace noche
