#pragma once
// The offline SDK: the house's own interstitials, full-screen panels of our interface promoting the
// game's other ways to play (ghost mode, the extra locks, the hardest difficulty), and a stand-in for
// rewarded videos. A load is ready `retrasoDeCarga` seconds after it is asked for (of real time, so a
// paused game still fills); a shown panel offers its close button only after `esperaDelCierre` seconds.
// `llena`, `videoDisponible` and `videoFalla` set what it does for tests and for a build without ads.
// While a panel shows the game's clock stands still, as an app does under a phone's ad, and it goes on
// at its old pace when the panel closes.

#include <vector>

#include "ads/SdkDeAnuncios.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/io/Registry.h"

namespace noche {

class AnunciosCaseros : public engine::Behaviour, public SdkDeAnuncios {
    NOCHE_COMPONENT(AnunciosCaseros)
public:
    // The whole-screen panel (it stops every finger behind it), one promotion of which shows at a time.
    engine::GameObject* panel = nullptr;
    std::vector<engine::GameObject*> promociones;
    engine::GameObject* botonCerrar = nullptr;
    float retrasoDeCarga = 1.5f;
    float esperaDelCierre = 4.0f;
    bool llena = true;
    bool videoDisponible = true;
    bool videoFalla = false;

    void Awake() override;
    void Update() override;

    void Init(std::string_view appKey) override;
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool on) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return listo_; }
    bool IsRewardedVideoAvailable() const override { return videoDisponible && !videoFalla; }
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardedVideo(std::string_view placement) override;
    void OnApplicationPause(bool paused) override { pausada_ = paused; }

    // The close button's: shuts the panel once the close may show (Escape before then does nothing).
    void Cerrar();
    bool mostrando() const { return mostrando_; }
    bool cierrePermitido() const;

private:
    double Ahora() const;

    bool iniciado_ = false;
    bool listo_ = false;
    bool mostrando_ = false;
    bool pausada_ = false;
    double cargaEn_ = -1.0;  // when the asked-for load is ready; < 0 while none is asked for
    double mostradoEn_ = 0.0;
    float escalaPrevia_ = 1.0f;
    // Which promotion shows: numbers of its own, so an ad never moves the world's draws (where the tools
    // lie).
    engine::Random azar_;
};

}  // namespace noche
