// The player's night: deaths, the revival in the locked room, the lost game, the scripted fall, the
// smooth move and the floor point the pursuer chases. Times are counted in frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MundoJugador.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/EstadoEscena.h"
#include "game/Sonidos.h"
#include "game/UI_Canvas.h"
#include "player/Controlador.h"
#include "player/FP_CameraLook.h"
#include "player/Jugador.h"
#include "player/Parpadeo.h"
#include "player/Mirar_A.h"
#include "pursuer/Psicopata.h"
#include "pursuer/VistaPsicopata.h"
#include "game/Layers.h"

namespace noche::pruebas {
namespace {

// Knows one scene, "EscenaMenu", and builds it empty.
struct SoloMenu : engine::SceneSource {
    int SceneCount() const override { return 1; }
    std::string SceneNameAt(int i) const override { return i == 0 ? "EscenaMenu" : std::string(); }
    int BuildIndexOf(std::string_view n) const override { return n == "EscenaMenu" ? 0 : -1; }
    std::shared_ptr<const engine::PreparedScene> Prepare(const std::string& n,
                                                         std::string& error) const override {
        if (n != "EscenaMenu") {
            error = "unknown";
            return nullptr;
        }
        auto p = std::make_shared<engine::PreparedScene>();
        p->name = n;
        return p;
    }
    bool Instantiate(const engine::PreparedScene&, engine::Scene&, std::vector<engine::GameObject*>&,
                     std::string&) override {
        return true;
    }
};

// The house as far as the player's lifecycle reaches: scene state, HUD overlays, the pursuer with its
// vision and basement point, the controller, the eyelid, and the player with its head, camera rig and
// gaze. Objects that find one another at creation come alive together, as in a loaded scene; the
// awakening blink has run, so the player starts with the controls on.
struct Noche : MundoJugador {
    engine::AudioClip cambioDeHora{"cambio_de_hora"};
    EstadoEscena* estado = nullptr;
    UI_Canvas* ui = nullptr;
    Psicopata* psicopata = nullptr;
    VistaPsicopata* vista = nullptr;
    Jugador* vida = nullptr;
    FP_CameraLook* mirada = nullptr;
    engine::Animator* rig = nullptr;
    engine::Transform* camara = nullptr;
    Mirar_A* mirar = nullptr;
    engine::GameObject* final_ = nullptr;

    Noche() {
        std::vector<engine::GameObject*> dormidos;
        auto Nuevo = [&](const std::string& nombre) {
            engine::GameObject* g = world.CreateGameObject(nombre);
            g->SetActive(false);
            dormidos.push_back(g);
            return g;
        };
        auto Oculto = [&](const std::string& nombre) {
            engine::GameObject* g = world.CreateGameObject(nombre);
            g->SetActive(false);
            return g;
        };
        estado = Nuevo("EstadoEscena")->AddComponent<EstadoEscena>();
        ui = Nuevo("UI")->AddComponent<UI_Canvas>();
        ui->sangre = Oculto("Sangre");
        ui->sangreEstatica = Oculto("SangreEstatica");
        ui->hora = Oculto("Hora");
        ui->game_over = Oculto("GameOver");
        ui->desvanecer = Oculto("Desvanecer");
        ui->parpado = Oculto("Parpado");
        ui->parpado->AddComponent<engine::Animator>();
        ui->joystick = world.CreateGameObject("JoystickUI");
        ui->agacharse = world.CreateGameObject("AgacharseUI");
        ui->configuracion = world.CreateGameObject("ConfiguracionUI");
        Nuevo("Sonidos")->AddComponent<Sonidos>()->cambio_de_hora = &cambioDeHora;
        engine::GameObject* cuerpo = Nuevo("Psicopata");
        cuerpo->transform().setPosition({15, 0, 15});
        psicopata = cuerpo->AddComponent<Psicopata>();
        engine::GameObject* sotano = world.CreateGameObject("Sotano");
        sotano->transform().setPosition({-20, -5, -20});
        psicopata->punto_sotano = &sotano->transform();
        engine::GameObject* ojos = world.CreateGameObject("Vista");
        ojos->transform().SetParent(&cuerpo->transform(), false);
        vista = ojos->AddComponent<VistaPsicopata>();
        Nuevo("Mano")->AddComponent<Controlador>();
        Nuevo("Parpadeo")->AddComponent<Parpadeo>();
        final_ = Oculto("Final");

        engine::GameObject* cabeza = world.CreateGameObject("Cabeza");
        cabeza->transform().SetParent(&jugador->transform(), false);
        engine::GameObject* rigObj = world.CreateGameObject("Rig");
        rigObj->transform().SetParent(&cabeza->transform(), false);
        rig = rigObj->AddComponent<engine::Animator>();
        engine::GameObject* camObj = world.CreateGameObject("Camara");
        camObj->transform().SetParent(&rigObj->transform(), false);
        camObj->AddComponent<engine::AudioSource>();
        camara = &camObj->transform();
        engine::GameObject* gaze = world.CreateGameObject("Mirada");
        gaze->transform().SetParent(&jugador->transform(), false);
        mirar = gaze->AddComponent<Mirar_A>();
        mirar->setEnabled(false);
        mirada = jugador->AddComponent<FP_CameraLook>();
        vida = jugador->AddComponent<Jugador>();
        vida->posicion_encerrado = {5, 1.01f, 5};
        vida->rotacion_encerrado = {0, 90, 0};
        vida->paquete_animacion_final = final_;
        for (engine::GameObject* g : dormidos) g->SetActive(true);
        Cuadros(402);
    }

    void Cuadros(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f);
    }
    bool Controles() const { return control->enabled() && mirada->enabled(); }
    std::string Escena() {
        engine::Scene* s = world.scenes().GetActiveScene();
        return s ? s->name() : std::string();
    }
};

TEST_F(Noche, TheDeathAnimationDependsOnCrouching) {
    for (bool agachado : {false, true}) {
        SCOPED_TRACE(agachado);
        control->crouch = agachado;
        rig->Play("Ninguno");
        vida->morir(true);
        Cuadros(29);
        EXPECT_EQ(rig->lastPlayedState(), "Ninguno");
        EXPECT_FALSE(ui->sangre->activeSelf());
        Cuadros(1);
        EXPECT_EQ(rig->lastPlayedState(), agachado ? "Morir_2" : "Morir");
        EXPECT_TRUE(rig->enabled());
        EXPECT_TRUE(ui->sangre->activeSelf());
        Cuadros(60 * 17);  // past the whole revival
    }
}

TEST_F(Noche, ElectrocutionKillsWithoutCostingAnHour) {
    vida->electrocutar();
    EXPECT_EQ(rig->lastPlayedState(), "Electrocutar");
    Cuadros(60 * 25);
    EXPECT_TRUE(vida->muerto);
    EXPECT_FALSE(control->enabled());
    EXPECT_FALSE(mirada->enabled());
    EXPECT_EQ(estado->ObtenerHora(), 0);
    EXPECT_FALSE(ui->sangre->activeSelf());
    EXPECT_FALSE(mirar->enabled());
    EXPECT_EQ(rig->lastPlayedState(), "Electrocutar");
}

TEST_F(Noche, ACaptureCostsAnHourAndRevivesInTheLockedRoom) {
    control->crouch = true;
    camara->setLocalEulerAngles({10, 20, 0});
    vida->morir(true);
    EXPECT_TRUE(vida->muerto);
    EXPECT_FALSE(control->enabled());
    EXPECT_FALSE(mirada->enabled());
    EXPECT_TRUE(mirar->enabled());
    EXPECT_TRUE(mirar->activado);

    Cuadros(29);
    EXPECT_EQ(estado->ObtenerHora(), 0);
    Cuadros(1);  // 0.5 s: the hour is added at once
    EXPECT_EQ(estado->ObtenerHora(), 1);

    Cuadros(209);
    EXPECT_FALSE(ui->hora->activeSelf());
    EXPECT_FALSE(psicopata->inmovil);
    Cuadros(1);  // 3.5 s after the hour
    EXPECT_TRUE(ui->hora->activeSelf());
    EXPECT_TRUE(psicopata->inmovil);
    EXPECT_FALSE(vida->muerto);
    EXPECT_FALSE(mirar->enabled());
    EXPECT_FALSE(mirar->activado);
    EXPECT_FALSE(ui->sangre->activeSelf());
    EXPECT_TRUE(ui->sangreEstatica->activeSelf());
    EXPECT_NEAR(glm::distance(Posicion(), vida->posicion_encerrado), 0.0f, 1e-4f);
    EXPECT_NEAR(jugador->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(control->crouch);
    EXPECT_NEAR(glm::length(camara->localEulerAngles()), 0.0f, 1e-3f);
    EXPECT_EQ(rig->lastPlayedState(), "Examinar");
    EXPECT_TRUE(ui->parpado->activeSelf());
    EXPECT_FALSE(Controles());

    Cuadros(71);
    EXPECT_EQ(Veces(cambioDeHora), 0);
    Cuadros(1);  // 1.2 s after the label
    EXPECT_EQ(Veces(cambioDeHora), 1);
    Cuadros(167);
    EXPECT_TRUE(ui->hora->activeSelf());
    Cuadros(1);  // 4 s after the label
    EXPECT_FALSE(ui->hora->activeSelf());

    Cuadros(227);
    EXPECT_FALSE(Controles());
    Cuadros(1);  // 11.3 s after the hour
    EXPECT_TRUE(Controles());
    Cuadros(299);
    EXPECT_TRUE(psicopata->inmovil);
    Cuadros(1);  // 5 s head start
    EXPECT_FALSE(psicopata->inmovil);
    EXPECT_EQ(estado->ObtenerHora(), 1);
}

TEST_F(Noche, TheSixthCaptureLosesTheGame) {
    static SoloMenu menu;
    world.scenes().SetSource(&menu);
    for (int i = 0; i < 5; ++i) estado->SumarHora();
    vida->morir(true);
    Cuadros(30);
    EXPECT_EQ(estado->ObtenerHora(), 6);
    Cuadros(299);
    EXPECT_FALSE(ui->game_over->activeSelf());
    EXPECT_FALSE(ui->hora->activeSelf());
    Cuadros(1);  // 5.5 s after the attack
    EXPECT_TRUE(ui->game_over->activeSelf());
    EXPECT_TRUE(final_->activeSelf());
    EXPECT_TRUE(ui->parpado->activeSelf());
    EXPECT_FALSE(ui->joystick->activeSelf());
    EXPECT_FALSE(ui->agacharse->activeSelf());
    EXPECT_FALSE(ui->configuracion->activeSelf());
    EXPECT_FALSE(psicopata->gameObject().activeSelf());
    EXPECT_FALSE(psicopata->inmovil);  // no revival ran
    Cuadros(839);
    EXPECT_FALSE(ui->desvanecer->activeSelf());
    Cuadros(1);
    EXPECT_TRUE(ui->desvanecer->activeSelf());
    EXPECT_FALSE(ui->hora->activeSelf());
    Cuadros(95);
    EXPECT_NE(Escena(), "EscenaMenu");
    Cuadros(1);  // 21.1 s after the attack
    EXPECT_EQ(Escena(), "EscenaMenu");
}

TEST_F(Noche, TheChasedPointIsTheNavigationFloorBelow) {
    auto Suelo = [&](const char* capa, glm::vec3 centro) {
        engine::BoxCollider* b = Caja(capa, centro, {2, 0.1f, 2});
        b->gameObject().setLayer(world.project().NameToLayer(capa));
    };
    Suelo("PisoAgente", {10, -0.05f, 0});
    Suelo("PisoAgenteFantasma", {-10, -0.05f, 3});
    Suelo("PisoAgente", {20, -1.6f, 0});
    struct Caso {
        glm::vec3 jugador;
        glm::vec3 esperado;
    } casos[] = {
        {{10.5f, 1.01f, 0.2f}, {10.5f, 0, 0.2f}},   // the hit point
        {{-10.5f, 1.01f, 3.4f}, {-10, -0.05f, 3}},  // a ghost floor stands for its own position
        {{20, 1.01f, 0}, {0, 0, 0}},                // more than 2 units above the floor
        {{0, 1.01f, 0}, {0, 0, 0}},                 // on something that is not navigation floor
    };
    for (const Caso& c : casos) {
        jugador->transform().setPosition(c.jugador);
        SCOPED_TRACE(c.jugador.x);
        const glm::vec3 p = vida->posicion_para_la_persecucion();
        EXPECT_NEAR(glm::distance(p, c.esperado), 0.0f, 1e-3f);
    }
}

TEST_F(Noche, ASecondSmoothMoveReplacesTheFirst) {
    engine::Transform* a = &world.CreateGameObject("A")->transform();
    a->setPosition({0, 1.01f, 10});
    engine::Transform* b = &world.CreateGameObject("B")->transform();
    b->setPosition({10, 1.01f, 0});
    vida->lerp(a, 5);
    EXPECT_TRUE(vista->hacer_ojos_ciegos);
    EXPECT_FALSE(Controles());
    Cuadros(60);
    EXPECT_GT(Posicion().z, 9.0f);
    // Runs while less than 5 / 2.5 = 2 s have passed; the single-precision sum of 120 frames falls just
    // short of 2, so a 121st step runs and the controls come back in the frame after it.
    vida->lerp(b, 5);
    Cuadros(120);
    EXPECT_FALSE(Controles());
    EXPECT_TRUE(vista->hacer_ojos_ciegos);
    Cuadros(1);
    EXPECT_TRUE(Controles());
    EXPECT_FALSE(vista->hacer_ojos_ciegos);
    EXPECT_NEAR(Posicion().x, 10.0f, 0.01f);
    EXPECT_NEAR(Posicion().z, 0.0f, 0.01f);
}

TEST_F(Noche, DyingDuringASmoothMoveKeepsTheControlsOff) {
    engine::Transform* a = &world.CreateGameObject("A")->transform();
    a->setPosition({0, 1.01f, 10});
    vida->lerp(a, 5);
    Cuadros(30);
    vida->morir(false);
    Cuadros(180);
    EXPECT_FALSE(Controles());
    EXPECT_FALSE(vista->hacer_ojos_ciegos);
}

TEST_F(Noche, LandingOnAFloorVolumeGivesTheControlsBack) {
    for (bool cayendo : {true, false}) {
        SCOPED_TRACE(cayendo);
        const float x = cayendo ? 30.0f : -30.0f;
        Caja("Piso", {x, cayendo ? -2.0f : 1.0f, 0}, {4, 1, 4}, "Piso")->setIsTrigger(true);
        jugador->transform().setPosition({x, 5.0f, 0});
        Cuadros(1);
        if (cayendo) {
            vida->asignar_en_el_aire(true);
            EXPECT_FALSE(Controles());
            const float y = Posicion().y;
            Cuadros(6);
            EXPECT_NEAR(y - Posicion().y, 9.0f * 0.1f, 1e-3f);  // constant speed
            for (int i = 0; i < 120 && vida->gravedad; ++i) Cuadros(1);
        } else {
            vida->movimiento_estado(false);
            jugador->transform().setPosition({x, 1.01f, 0});
            Cuadros(2);
        }
        EXPECT_FALSE(vida->gravedad);
        EXPECT_FALSE(vida->en_el_aire);
        EXPECT_TRUE(Controles());
    }
}

// Meeting a floor while the controls are held off on purpose ends any fall but gives nothing back: not
// to the dead, not in the middle of a smooth move, not during the revival's examination.
struct Retencion {
    const char* nombre;
    void (*retener)(Noche&);
    int antes;    // frames from holding to meeting the floor
    int despues;  // frames after it during which the controls must stay off
};

class ControlesRetenidos : public Noche, public ::testing::WithParamInterface<Retencion> {};

TEST_P(ControlesRetenidos, AFloorMetMeanwhileGivesThemNotBack) {
    GetParam().retener(*this);
    Cuadros(GetParam().antes);
    // A floor volume where the player stands, entered at the next physics step.
    Caja("Piso", vida->posicion_encerrado - glm::vec3(0, 1, 0), {4, 1, 4}, "Piso")->setIsTrigger(true);
    jugador->transform().setPosition(vida->posicion_encerrado);
    Cuadros(GetParam().despues);
    EXPECT_FALSE(Controles());
    EXPECT_FALSE(vida->gravedad);
}

INSTANTIATE_TEST_SUITE_P(
    Noche, ControlesRetenidos,
    ::testing::Values(Retencion{"Dead", [](Noche& m) { m.vida->morir(false); }, 1, 60},
                      Retencion{"SmoothMove",
                                [](Noche& m) {
                                    engine::Transform* d = &m.world.CreateGameObject("Destino")->transform();
                                    d->setPosition(m.vida->posicion_encerrado + glm::vec3(0, 0, 3));
                                    m.vida->lerp(d, 5);
                                },
                                1, 60},
                      // Revived 4 s after the attack; the controls come back 7.8 s after that.
                      Retencion{"Revival", [](Noche& m) { m.vida->morir(true); }, 4 * 60 + 1, 7 * 60}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace noche::pruebas
