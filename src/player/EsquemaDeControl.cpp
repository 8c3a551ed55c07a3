#include "player/EsquemaDeControl.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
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

// A player whose keyboard controller has it: the touch controls are not for it.
bool ConTeclado(EsquemaDeControl::Esquema esquema, const engine::GameObject& jugador) {
    return esquema == EsquemaDeControl::Esquema::Teclado && jugador.GetComponent<SC_FPSController>();
}

}  // namespace

EsquemaDeControl& EsquemaDeControl::De(engine::World& world) {
    if (auto* e = world.FindObjectOfType<EsquemaDeControl>(true)) return *e;
    engine::GameObject* g = world.CreateGameObject("EsquemaDeControl", &world.scenes().persistentScene());
    return *g->AddComponent<EsquemaDeControl>();
}

void EsquemaDeControl::Awake() {
    world().services().Provide<ControlesDelHud>(*this);
    if (const EsquemaInicial* inicial = servicio<EsquemaInicial>(*this)) esquema_ = inicial->esquema;
    // The players of every scene loaded from now on take the scheme in use; the scene's controls come as
    // it made them, on screen.
    escucha_ = world().scenes().AddSceneLoadedListener([this](engine::Scene& scene, engine::LoadSceneMode) {
        hud_ = tactiles_ = true;
        devolver_.clear();
        for (FP_Controller* c : world().FindObjectsOfType<FP_Controller>(true))
            if (c->gameObject().scene() == &scene) Entregar(c->gameObject(), TieneControles(c->gameObject()));
        Aplicar();
    });
    // Made after its scene loaded (at a player's first frame): the players there take the scheme now.
    for (FP_Controller* c : world().FindObjectsOfType<FP_Controller>(true))
        Entregar(c->gameObject(), TieneControles(c->gameObject()));
}

void EsquemaDeControl::OnDestroy() {
    world().services().Withdraw<ControlesDelHud>(*this);
    if (escucha_ >= 0) world().scenes().RemoveSceneLoadedListener(escucha_);
    escucha_ = -1;
}

// The on-screen controls of the players and of the HUD. The hand button stays, as the keyboard's E does
// what it offers; only its round face goes.
void EsquemaDeControl::MostrarTactiles(bool mostrar) {
    for (FP_Controller* c : world().FindObjectsOfType<FP_Controller>(true))
        if (const auto* entrada = c->GetComponent<FP_Input>()) {
            const Inputs& m = entrada->mobileInputs;
            if (m.moveJoystick) Mostrar(&m.moveJoystick->gameObject(), mostrar);
            if (m.lookPad) Mostrar(&m.lookPad->gameObject(), mostrar);
            for (FP_Button* b : {m.runButton, m.jumpButton, m.crouchButton, m.shotButton, m.reloadButton})
                if (b) Mostrar(&b->gameObject(), mostrar);
        }
    UI_Canvas* ui = servicio<UI_Canvas>(world());
    if (ui) {
        for (engine::GameObject* g : {ui->joystick, ui->agacharse, ui->dejar_caer}) Mostrar(g, mostrar);
        if (ui->mano)
            if (auto* cara = ui->mano->GetComponent<engine::Image>()) cara->setEnabled(mostrar);
    }
    // The fire and throw buttons show only while something in hand calls for them.
    if (mostrar) {
        for (engine::GameObject* g : devolver_)
            if (g && !g->IsDestroyed()) g->SetActive(true);
        devolver_.clear();
        return;
    }
    std::vector<engine::GameObject*> aVeces;
    for (BotonArrojar* b : world().FindObjectsOfType<BotonArrojar>(true)) aVeces.push_back(&b->gameObject());
    if (ui && ui->disparar) aVeces.push_back(ui->disparar);
    for (engine::GameObject* g : aVeces)
        if (g->activeSelf()) {
            devolver_.push_back(g);
            g->SetActive(false);
        }
}

void EsquemaDeControl::Aplicar() {
    bool teclado = false;
    for (FP_Controller* c : world().FindObjectsOfType<FP_Controller>(true))
        teclado = teclado || ConTeclado(esquema_, c->gameObject());
    const bool mostrar = hud_ && !teclado;
    if (mostrar == tactiles_) return;
    tactiles_ = mostrar;
    MostrarTactiles(mostrar);
}

void EsquemaDeControl::MostrarHud(bool mostrar) {
    hud_ = mostrar;
    Aplicar();
}

void EsquemaDeControl::Entregar(engine::GameObject& jugador, bool activos) {
    auto* tactil = jugador.GetComponent<FP_Controller>();
    auto* mirada = jugador.GetComponent<FP_CameraLook>();
    auto* teclado = jugador.GetComponent<SC_FPSController>();
    const bool antes = TieneControles(jugador);
    // A player without a keyboard controller plays by touch whatever the run chose.
    const bool conTeclado = ConTeclado(esquema_, jugador);
    if (tactil) tactil->setEnabled(activos && !conTeclado);
    // The camera look keeps the bob and the steps for either controller; it looks only for the touch one.
    if (mirada) mirada->setEnabled(activos);
    if (teclado) teclado->setEnabled(activos && conTeclado);

    // A finger held through a capture or a cut-scene does not leave the knob pushed.
    if (!activos || !antes)
        if (const auto* entrada = jugador.GetComponent<FP_Input>())
            if (FP_Joystick* stick = entrada->mobileInputs.moveJoystick; stick && stick->IsPressed())
                stick->PointerUp();
    Aplicar();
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
        if (c->enabled() && mirada) mirada->TakeView(inclinacion);
    }
}

void EsquemaDeControl::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    const bool capturaNueva = input->mouseCaptured() && !capturado_;
    capturado_ = input->mouseCaptured();
    if (esquema_ == Esquema::Tactil) {
        bool tecla = capturaNueva;
        for (std::string_view k : kTeclasDeMovimiento) tecla = tecla || input->GetKeyDown(k);
        // Only where there is a keyboard controller to hand the player to: never in the menus.
        if (tecla && world().FindObjectOfType<SC_FPSController>(true)) Usar(Esquema::Teclado);
        return;
    }
    std::vector<engine::Touch> nuevos;
    for (const engine::Touch& t : input->touches())
        if (t.phase == engine::TouchPhase::Began) nuevos.push_back(t);
    if (nuevos.empty() || !world().FindObjectOfType<FP_Controller>(true)) return;
    const bool ocultos = !tactiles_;
    Usar(Esquema::Tactil);
    if (!ocultos || !tactiles_) return;
    // The fingers came down on controls that were not there yet: they touch again, a frame after lifting,
    // on what is there now, so the touch that switches also presses the stick or the button under it.
    const auto* eventos = world().GetSubsystem<engine::EventSystem>();
    for (const engine::Touch& t : nuevos) {
        if (eventos && eventos->RoutedObject(t.fingerId)) continue;  // it pressed something on screen
        input->TouchUp(t.fingerId, t.position);
        input->TouchDown(t.fingerId, t.position);
    }
}

NOCHE_REGISTER(EsquemaDeControl)

}  // namespace noche
