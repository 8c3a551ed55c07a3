#pragma once
// A bare world holding the ads layer as the menu brings it (the wrapper with its moments on one object),
// with an SDK that counts what it is asked and fills at once, and the ads' events as they went out.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/MediationManager.h"
#include "ads/MomentosDeAnuncio.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Eventos.h"

namespace noche::pruebas {

class SdkDePrueba final : public SdkDeAnuncios {
public:
    int inits = 0, validaciones = 0, depuraciones = 0, cargas = 0;
    bool llena = true;
    bool listo = false;
    bool abierto = false;
    std::vector<std::string> mostrados;

    void Init(std::string_view) override { ++inits; }
    void ValidateIntegration() override { ++validaciones; }
    void SetAdaptersDebug(bool on) override { depuraciones += on ? 1 : 0; }
    void LoadInterstitial() override {
        ++cargas;
        listo = llena;
        if (llena)
            oyente()->InterstitialAdReadyEvent();
        else
            oyente()->InterstitialAdLoadFailedEvent("no fill");
    }
    bool IsInterstitialReady() const override { return listo; }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowInterstitial(std::string_view placement) override {
        if (!listo) {
            oyente()->InterstitialAdShowFailedEvent("no ad loaded");
            return;
        }
        listo = false;
        abierto = true;
        mostrados.emplace_back(placement);
        oyente()->InterstitialAdShowSucceededEvent();
    }
    void ShowRewardedVideo(std::string_view) override {}
    void OnApplicationPause(bool) override {}

    // The player closes what shows.
    void Cerrar() {
        if (!abierto) return;
        abierto = false;
        oyente()->InterstitialAdClosedEvent();
    }
};

struct MundoAnuncios {
    // Without `conPrueba` the wrapper keeps the backend it finds itself: the null one, as it has no house
    // ads.
    explicit MundoAnuncios(std::string clave = "5e0c1a7d", bool testMode = false, bool conPrueba = true) {
        world.scenes().CreateScene("Menu");
        objeto = world.CreateGameObject("Anuncios");
        manager = objeto->AddComponent<MediationManager>();
        manager->androidID = std::move(clave);
        manager->testMode = testMode;
        if (conPrueba) manager->UsarSdk(prueba);
        suscripcion = world.events().On<Anuncio>(
            [this](const Anuncio& a) { eventos.emplace_back(a.que, std::string(a.placement)); });
    }
    MomentosDeAnuncio& Momentos() {
        if (!momentos) momentos = objeto->AddComponent<MomentosDeAnuncio>();
        return *momentos;
    }
    int Cuantos(QueAnuncio que) const {
        int n = 0;
        for (const auto& e : eventos) n += e.first == que ? 1 : 0;
        return n;
    }

    SdkDePrueba prueba;  // outlives the world, whose wrapper lets go of it as the world goes
    engine::World world;
    engine::GameObject* objeto = nullptr;
    MediationManager* manager = nullptr;
    MomentosDeAnuncio* momentos = nullptr;
    std::vector<std::pair<QueAnuncio, std::string>> eventos;
    engine::Subscription suscripcion;
};

}  // namespace noche::pruebas
