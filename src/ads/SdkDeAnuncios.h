#pragma once
// The face of the ads-mediation SDK: what the wrapper asks of it and the events it sends back. There is
// no outside SDK here; the game's own backends stand behind this face (the house's offline ads and a
// null one), so nothing ever leaves the machine.

#include <string_view>

namespace noche {

// What a completed rewarded video would grant (the game grants nothing for it).
struct PremioDelSdk {
    std::string_view placement;
    std::string_view rewardName;
    int rewardAmount = 0;
};

// The SDK's events. Every one is empty here; a listener overrides what it acts on.
class OyenteDelSdk {
public:
    virtual void InterstitialAdReadyEvent() {}
    virtual void InterstitialAdLoadFailedEvent(std::string_view /*error*/) {}
    virtual void InterstitialAdShowSucceededEvent() {}
    virtual void InterstitialAdShowFailedEvent(std::string_view /*error*/) {}
    virtual void InterstitialAdClickedEvent() {}
    virtual void InterstitialAdOpenedEvent() {}
    virtual void InterstitialAdClosedEvent() {}
    virtual void RewardedVideoAdOpenedEvent() {}
    virtual void RewardedVideoAdClosedEvent() {}
    virtual void RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}
    virtual void RewardedVideoAdStartedEvent() {}
    virtual void RewardedVideoAdEndedEvent() {}
    virtual void RewardedVideoAdRewardedEvent(const PremioDelSdk&) {}
    virtual void RewardedVideoAdShowFailedEvent(std::string_view /*error*/) {}

protected:
    ~OyenteDelSdk() = default;
};

class SdkDeAnuncios {
public:
    virtual ~SdkDeAnuncios() = default;

    virtual void Init(std::string_view appKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool on) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Where the events go; null stops them.
    void SetListener(OyenteDelSdk* oyente) { oyente_ = oyente; }

protected:
    OyenteDelSdk* oyente() const { return oyente_; }

private:
    OyenteDelSdk* oyente_ = nullptr;
};

// Never fills: every load fails at once and every show fails.
class SdkNulo final : public SdkDeAnuncios {
public:
    void Init(std::string_view) override {}
    void ValidateIntegration() override {}
    void SetAdaptersDebug(bool) override {}
    void LoadInterstitial() override {
        if (oyente()) oyente()->InterstitialAdLoadFailedEvent("no fill");
    }
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowInterstitial(std::string_view) override {
        if (oyente()) oyente()->InterstitialAdShowFailedEvent("no ad loaded");
    }
    void ShowRewardedVideo(std::string_view) override {
        if (oyente()) oyente()->RewardedVideoAdShowFailedEvent("no video available");
    }
    void OnApplicationPause(bool) override {}
};

}  // namespace noche
