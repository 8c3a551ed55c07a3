#include "player/EsquemaDeControl.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/UI_Canvas.h"
#include "player/BotonArrojar.h"
#include "player/FP_CameraLook.h"
#include "player/FP_Controller.h"
#include "player/FP_Input.h"
#include "player/SC_FPSController.h"

namespace noche {

namespace {

constexpr std::string_view kTeclasDeMovimiento[] = {"W", "A", "S", "D", "Up", "Down", "Left", "Right"};

// Local pitch as a signed angle, positive down.
float Inclinacion(const engine::Transform& t) {
    const float x = t.localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

bool TieneControles(const engine::GameObject& jugador) {
    const auto* tactil = jugador.GetComponent<FP_Controller>();
    const auto* teclado = jugador.GetComponent<SC_FPSController>();
    return (tactil && tactil->enabled()) || (teclado && teclado->enabled());
}

void Mostrar(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// The on-screen controls of `jugador` and of the HUD. The hand button stays, as the keyboard's E does what
// it offers; only its round face goes.
void MostrarTactiles(engine::GameObject& jugador, bool mostrar) {
    if (const auto* entrada = jugador.GetComponent<FP_Input>()) {
        const Inputs& m = entrada->mobileInputs;
        if (m.moveJoystick) Mostrar(&m.moveJoystick->gameObject(), mostrar);
        if (m.lookPad) Mostrar(&m.lookPad->gameObject(), mostrar);
        for (FP_Button* b : {m.runButton, m.jumpButton, m.crouchButton, m.shotButton, m.reloadButton})
            if (b) Mostrar(&b->gameObject(), mostrar);
    }
    for (BotonArrojar* b : jugador.world().FindObjectsOfType<BotonArrojar>(true))
        Mostrar(&b->gameObject(), mostrar);
    UI_Canvas* ui = UI_Canvas::ui_canvas;
    if (!ui) return;
    for (engine::GameObject* g : {ui->joystick, ui->agacharse, ui->dejar_caer, ui->disparar})
        Mostrar(g, mostrar);
    if (ui->mano)
        if (auto* cara = ui->mano->GetComponent<engine::Image>()) cara->setEnabled(mostrar);
}

}  // namespace

EsquemaDeControl& EsquemaDeControl::De(engine::World& world) {
    if (auto* e = world.FindObjectOfType<EsquemaDeControl>(true)) return *e;
    engine::GameObject* g = world.CreateGameObject("EsquemaDeControl", &world.scenes().persistentScene());
    return *g->AddComponent<EsquemaDeControl>();
}

void EsquemaDeControl::Awake() {
    // The players of every scene loaded from now on take the scheme in use.
    escucha_ = world().scenes().AddSceneLoadedListener([this](engine::Scene& scene, engine::LoadSceneMode) {
        ocultos_ = false;
        for (FP_Controller* c : world().FindObjectsOfType<FP_Controller>(true))
            if (c->gameObject().scene() == &scene) Entregar(c->gameObject(), TieneControles(c->gameObject()));
    });
}

void EsquemaDeControl::OnDestroy() {
    if (escucha_ >= 0) world().scenes().RemoveSceneLoadedListener(escucha_);
    escucha_ = -1;
}

void EsquemaDeControl::Entregar(engine::GameObject& jugador, bool activos) {
    auto* tactil = jugador.GetComponent<FP_Controller>();
    auto* mirada = jugador.GetComponent<FP_CameraLook>();
    auto* teclado = jugador.GetComponent<SC_FPSController>();
    const bool antes = TieneControles(jugador);
    // A player without a keyboard controller plays by touch whatever the run chose.
    const bool conTeclado = esquema_ == Esquema::Teclado && teclado;
    if (tactil) tactil->setEnabled(activos && !conTeclado);
    if (mirada) mirada->setEnabled(activos && !conTeclado);
    if (teclado) teclado->setEnabled(activos && conTeclado);

    // A finger held through a capture or a cut-scene does not leave the knob pushed.
    if (!activos || !antes)
        if (const auto* entrada = jugador.GetComponent<FP_Input>())
            if (FP_Joystick* stick = entrada->mobileInputs.moveJoystick; stick && stick->IsPressed())
                stick->PointerUp();

    if (conTeclado) {
        MostrarTactiles(jugador, false);
        ocultos_ = true;
    } else if (activos && ocultos_) {
        MostrarTactiles(jugador, true);
        ocultos_ = false;
    }
}

void EsquemaDeControl::Usar(Esquema esquema) {
    if (esquema == esquema_) return;
    esquema_ = esquema;
    for (FP_Controller* c : world().FindObjectsOfType<FP_Controller>(true)) {
        engine::GameObject& jugador = c->gameObject();
        auto* mirada = jugador.GetComponent<FP_CameraLook>();
        auto* teclado = jugador.GetComponent<SC_FPSController>();
        engine::Transform* cabeza = teclado && teclado->playerCamera ? teclado->playerCamera
                                    : mirada                         ? mirada->PlayerHead
                                                                     : nullptr;
        const float inclinacion = cabeza ? Inclinacion(*cabeza) : 0.0f;
        const bool activos = TieneControles(jugador);
        Entregar(jugador, activos);
        if (!activos) continue;
        // Switching hands is not a cut-scene: the view stays where it was.
        if (teclado && teclado->enabled()) teclado->rotationX = inclinacion;
        if (mirada && mirada->enabled()) mirada->rotationY = -inclinacion;
    }
}

void EsquemaDeControl::Update() {
    const auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    const bool capturaNueva = input->mouseCaptured() && !capturado_;
    capturado_ = input->mouseCaptured();
    if (esquema_ == Esquema::Tactil) {
        bool tecla = capturaNueva;
        for (std::string_view k : kTeclasDeMovimiento) tecla = tecla || input->GetKeyDown(k);
        // Only where there is a keyboard controller to hand the player to: never in the menus.
        if (tecla && world().FindObjectOfType<SC_FPSController>(true)) Usar(Esquema::Teclado);
    } else {
        bool dedo = false;
        for (const engine::Touch& t : input->touches()) dedo = dedo || t.phase == engine::TouchPhase::Began;
        if (dedo && world().FindObjectOfType<FP_Controller>(true)) Usar(Esquema::Tactil);
    }
}

NOCHE_REGISTER(EsquemaDeControl)

}  // namespace noche
