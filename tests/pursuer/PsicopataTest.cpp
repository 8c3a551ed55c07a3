// The pursuer's night: waking, noises, patrol, search, sight, the attack, blind spots and difficulty.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "MundoPsicopata.h"
#include "escape/Puerta.h"
#include "escape/PuertaFinal.h"
#include "pursuer/PuntoCiego.h"

namespace noche::pruebas {
namespace {

struct UnPsicopata : ::testing::Test, MundoPsicopata {};

// Frames of 1/60 s in `s` seconds.
int FramesDe(float s) {
    return static_cast<int>(std::lround(s * MundoPsicopata::kFps));
}

TEST_F(UnPsicopata, DespiertaAPatrullarALosCuarentaSegundos) {
    Montar();
    Frames(1);  // the first frame: the rest begins
    EXPECT_TRUE(psicopata->enReposo());
    EXPECT_EQ(psicopata->estadoActual(), nullptr);
    const int frames = FramesHasta([&] { return En(patrulla); }, 45);
    EXPECT_EQ(frames, FramesDe(40));
    EXPECT_FALSE(psicopata->enReposo());
}

TEST_F(UnPsicopata, UnRuidoLoDespiertaPersiguiendoYElDespertarLuegoNoHaceNada) {
    Montar();
    Frames(FramesDe(35));
    psicopata->nuevo_ruido(glm::vec3(-18, 0, 18), false);
    EXPECT_TRUE(En(persecucion));
    EXPECT_FALSE(psicopata->enReposo());
    EXPECT_FLOAT_EQ(agente->speed, 4.0f);
    // Past the 40 s call it is still walking to the noise (25 units at speed 4).
    Frames(FramesDe(5.5f));
    EXPECT_TRUE(En(persecucion));
}

TEST_F(UnPsicopata, RuidoRepetidoSeIgnoraSalvoForzadoYNadaMientrasEstaInmovil) {
    Montar();
    Frames(1);
    psicopata->nuevo_ruido(glm::vec3(0, 0, 10), false);
    ASSERT_TRUE(En(persecucion));
    const glm::vec3 destino = psicopata->destino_actual;
    // Within the stopping distance of where it already goes: not a new noise.
    psicopata->activar_estado(alerta);
    psicopata->nuevo_ruido(destino + glm::vec3(0.05f, 0, 0), false);
    EXPECT_TRUE(En(alerta));
    psicopata->nuevo_ruido(destino + glm::vec3(0.05f, 0, 0), true);
    EXPECT_TRUE(En(persecucion));

    psicopata->activar_estado(alerta);
    psicopata->inmovil = true;
    psicopata->nuevo_ruido(glm::vec3(10, 0, 0), true);
    EXPECT_TRUE(En(alerta));
    EXPECT_EQ(psicopata->destino_actual, destino + glm::vec3(0.05f, 0, 0));
}

// The search lasts velocidadAlerta × 6 s whichever way the pursuer got to its search point.
TEST(Psicopata, LaBusquedaDuraSeisVecesLaVelocidadDeAlertaYLuegoPatrulla) {
    struct Caso {
        const char* nombre;
        bool porRuido;
    };
    for (const Caso c : {Caso{"por un ruido", true}, Caso{"por la patrulla", false}}) {
        SCOPED_TRACE(c.nombre);
        MundoPsicopata m;
        m.Montar({0, 1.01f, -15}, {3, 4, 0.75f, 10});
        m.Frames(1);
        if (c.porRuido)
            m.psicopata->nuevo_ruido(glm::vec3(3, 0, 3), false);
        else
            m.psicopata->despertar();
        ASSERT_GT(m.FramesHasta([&] { return m.En(m.alerta); }, 10), 0);
        EXPECT_TRUE(m.agente->isStopped());
        const int buscando = m.FramesHasta([&] { return !m.En(m.alerta); }, 10);
        EXPECT_EQ(buscando, FramesDe(0.75f * 6));
        EXPECT_TRUE(m.En(m.patrulla));
    }
}

TEST_F(UnPsicopata, ConDosPuntosDeCaminoLosAlterna) {
    Montar({0, 1.01f, -15}, {6, 8, 0.1f, 10});
    Frames(1);
    psicopata->despertar();
    std::vector<engine::Transform*> visitados;
    for (int i = 0; i < 4; ++i) {
        visitados.push_back(patrulla->destino());
        ASSERT_GT(FramesHasta([&] { return En(alerta); }, 10), 0) << "waypoint " << i;
        EXPECT_LT(glm::distance(cuerpo->transform().position(), visitados.back()->position()), 0.3f);
        ASSERT_GT(FramesHasta([&] { return En(patrulla); }, 10), 0);
    }
    EXPECT_EQ(visitados, (std::vector<engine::Transform*>{puntoB, puntoA, puntoB, puntoA}));
}

// In the cone: a wall between the eyes and the player hides them; in sight they are chased and, once
// the pursuer is closer than 1.25, attacked.
TEST(Psicopata, EnElConoSoloLoVeSinMuroYDeCercaLoAtaca) {
    for (const bool muro : {true, false}) {
        SCOPED_TRACE(muro ? "behind a wall" : "in sight");
        MundoPsicopata m;
        if (muro) m.Caja("Muro", {0, 1.5f, 3}, {6, 3, 0.3f});
        m.Montar({0, 1.01f, 5});
        m.Frames(10);
        EXPECT_EQ(m.vista->loVe, !muro);
        EXPECT_EQ(m.En(m.persecucion), !muro);
        if (muro) {
            EXPECT_TRUE(m.psicopata->enReposo());
            continue;
        }
        EXPECT_FALSE(m.jugador->muerto);
        ASSERT_GT(m.FramesHasta([&] { return m.psicopata->atacando; }, 5), 0);
        EXPECT_TRUE(m.jugador->muerto);
        EXPECT_LT(glm::distance(m.cuerpo->transform().position(), m.jugadorObj->transform().position()),
                  1.25f);
        EXPECT_TRUE(m.agente->isStopped());
        // While attacking no noise or destination is taken.
        const glm::vec3 destino = m.psicopata->destino_actual;
        m.psicopata->nuevo_ruido(glm::vec3(10, 0, 10), true);
        EXPECT_EQ(m.psicopata->destino_actual, destino);
    }
}

// Seen where it cannot reach (up out of its arm's length, over a spot it can stand under), the pursuer
// waits there in its chase, looking up, rather than flipping between chase and search every frame; once
// the player is gone it searches.
TEST_F(UnPsicopata, AnteUnJugadorFueraDeSuAlcanceEsperaSinCambiarDeEstadoCadaCuadro) {
    Montar({0, 1.9f, 3});
    int cambios = 0;
    auto sub = world.events().On<EstadoDelPsicopata>([&](const EstadoDelPsicopata&) { ++cambios; });
    Frames(FramesDe(4));
    EXPECT_TRUE(vista->en_zona);
    EXPECT_FALSE(psicopata->atacando);
    EXPECT_TRUE(En(persecucion));
    EXPECT_EQ(cambios, 2);  // asleep, then the chase, and no more
    EXPECT_LT(glm::distance(cuerpo->transform().position(), glm::vec3(0, 0, 3)), 0.5f);
    MoverJugador({0, 1.01f, -25});
    ASSERT_GT(FramesHasta([&] { return En(alerta); }, 1), 0);
    Frames(10);
    EXPECT_TRUE(En(alerta));
}

TEST_F(UnPsicopata, ElModoFantasmaEsInofensivoPeroLosRuidosLoMueven) {
    juego->dificultad = EstadoJuego::Dificultad::Fantasma;
    juego->modoFantasma = true;
    Montar({0, 1.01f, 1.5f});
    Frames(FramesDe(3));
    EXPECT_TRUE(vista->loVe);
    EXPECT_FALSE(psicopata->atacando);
    EXPECT_FALSE(jugador->muerto);
    EXPECT_TRUE(psicopata->enReposo());
    psicopata->nuevo_ruido(glm::vec3(-8, 0, 8), false);
    EXPECT_TRUE(En(persecucion));
    ASSERT_GT(FramesHasta([&] { return En(alerta); }, 10), 0);
    EXPECT_LT(glm::distance(cuerpo->transform().position(), glm::vec3(-8, 0, 8)), 0.3f);
    EXPECT_FALSE(jugador->muerto);
}

// Seen, the player slips behind a wall inside a blind spot and out of it: the pursuer stops and searches
// where it stands rather than following them inside its capsule.
TEST(Psicopata, UnPuntoCiegoHaceQueElPerseguidorBusque) {
    for (const bool conPuntoCiego : {true, false}) {
        SCOPED_TRACE(conPuntoCiego ? "with a blind spot" : "without");
        MundoPsicopata m;
        m.Caja("Muro", {1.5f, 1.5f, 4}, {0.3f, 3, 6});
        m.Montar({0, 1.01f, 6});
        if (conPuntoCiego)
            m.Caja("Punto ciego", {3, 1, 4}, {2, 2, 2}, "Default", "Untagged", true)
                ->gameObject()
                .AddComponent<PuntoCiego>();
        m.Frames(3);
        ASSERT_TRUE(m.En(m.persecucion));
        ASSERT_TRUE(m.vista->en_zona);
        m.MoverJugador({3, 1.01f, 4});  // behind the wall, in the blind spot
        m.Frames(3);
        EXPECT_FALSE(m.vista->loVe);
        EXPECT_TRUE(m.En(m.persecucion));
        m.MoverJugador({3, 1.01f, 6});  // out of it, still behind the wall and in the capsule
        m.Frames(3);
        EXPECT_FALSE(m.vista->loVe);
        EXPECT_EQ(m.En(m.alerta), conPuntoCiego);
        EXPECT_EQ(m.vista->en_zona, !conPuntoCiego);
    }
}

TEST(Psicopata, LaDificultadEligeElJuegoDeVelocidades) {
    struct Caso {
        EstadoJuego::Dificultad dificultad;
        Velocidades esperadas;
    };
    const Caso casos[] = {
        {EstadoJuego::Dificultad::Extrema, {5, 6, 0.4f, 8}},
        {EstadoJuego::Dificultad::Dificil, {4, 5, 0.6f, 10}},
        {EstadoJuego::Dificultad::Normal, {3, 4, 0.8f, 12}},
        {EstadoJuego::Dificultad::Facil, {2, 3, 1.0f, 15}},
        {EstadoJuego::Dificultad::Fantasma, {5, 6, 0.4f, 8}},
        {static_cast<EstadoJuego::Dificultad>(7), {0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.dificultad));
        MundoPsicopata m;
        m.juego->dificultad = c.dificultad;
        m.Montar();
        Psicopata& p = *m.psicopata;
        p.ritmos = {.facil = {2, 3, 1.0f, 15}, .normal = {3, 4, 0.8f, 12}, .dificil = {4, 5, 0.6f, 10},
                    .extrema = {5, 6, 0.4f, 8}};
        m.Frames(1);
        EXPECT_FLOAT_EQ(p.velocidadPatrullaActiva(), c.esperadas.velocidadPatrulla);
        EXPECT_FLOAT_EQ(p.velocidadPersecucionActiva(), c.esperadas.velocidadPersecucion);
        EXPECT_FLOAT_EQ(p.velocidadAlerta, c.esperadas.velocidadAlerta);
        EXPECT_FLOAT_EQ(p.tiempoDormir, c.esperadas.tiempoDormir);
    }
}

// After a capture the player's revival warps the pursuer to the basement, holds it and then releases it:
// the first patrol destination is refused while still held, the next frame's is taken.
TEST_F(UnPsicopata, TrasElAtaqueVuelveAPatrullarDesdeElSotano) {
    Montar({0, 1.01f, 1.0f});
    ASSERT_GT(FramesHasta([&] { return psicopata->atacando; }, 2), 0);
    MoverJugador({0, 1.01f, -15});
    psicopata->resetear_posicion({-10, 0, -10});
    psicopata->inmovil = true;
    Frames(5);
    EXPECT_LT(glm::distance(cuerpo->transform().position(), glm::vec3(-10, 0, -10)), 0.3f);
    const glm::vec3 antes = psicopata->destino_actual;

    psicopata->resetear_despues_del_ataque();
    EXPECT_TRUE(En(patrulla));
    EXPECT_FALSE(psicopata->atacando);
    EXPECT_FALSE(psicopata->inmovil);
    EXPECT_TRUE(psicopata->enReposo());
    EXPECT_EQ(psicopata->destino_actual, antes);
    Frames(1);
    EXPECT_FALSE(psicopata->enReposo());
    EXPECT_EQ(psicopata->destino_actual, patrulla->destino()->position());
}

// Walking into a closed door it stops for 0.4 s per unit of speed; an open door lets it through.
TEST(Psicopata, AnteUnaPuertaCerradaSeDetieneYConUnaAbiertaSigue) {
    for (const bool abierta : {false, true}) {
        SCOPED_TRACE(abierta ? "open" : "closed");
        MundoPsicopata m;
        m.antesDeDespertar = [](engine::GameObject& g) {
            auto* volumen = g.AddComponent<engine::CapsuleCollider>();
            volumen->setIsTrigger(true);
            volumen->setCenter({0, 1, 0});
            volumen->setRadius(0.5f);
            volumen->setHeight(2);
        };
        m.Montar();
        auto* hoja = m.Caja("Puerta", {-3, 1, 0}, {0.1f, 2, 1.2f}, "Default", "Puerta");
        // A door leaf swings: it has a body, and so the pursuer's volume meets it.
        hoja->gameObject().AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        auto* puerta = hoja->gameObject().AddComponent<Puerta>();
        puerta->esta_abierta = abierta;
        puerta->estado = abierta ? Puerta::Estado::Abierta : Puerta::Estado::Cerrada;
        m.Frames(1);
        m.psicopata->nuevo_ruido(glm::vec3(-8, 0, 0), false);  // chase speed 4, through the door
        const int detenido = m.FramesHasta([&] { return m.agente->isStopped(); }, 1.5f);  // it arrives at 2 s
        if (abierta) {
            EXPECT_EQ(detenido, -1);
            continue;
        }
        ASSERT_GT(detenido, 0);
        EXPECT_FLOAT_EQ(m.psicopata->tiempoEnAbrirPuertas(), 1.6f);
        EXPECT_EQ(m.FramesHasta([&] { return !m.agente->isStopped(); }, 3), FramesDe(1.6f));
    }
}

// Once the exit door is open the player is past harm, even in reach and in sight.
TEST(Psicopata, ConLaPuertaDeSalidaAbiertaNoAtaca) {
    for (const bool abierta : {false, true}) {
        SCOPED_TRACE(abierta ? "exit open" : "exit closed");
        MundoPsicopata m;
        auto* salida = m.world.CreateGameObject("Puerta final")->AddComponent<PuertaFinal>();
        salida->abierta = abierta;
        m.Montar({0, 1.01f, 1.0f});
        m.Frames(30);
        EXPECT_TRUE(m.En(m.persecucion));
        EXPECT_LT(glm::distance(m.cuerpo->transform().position(), m.jugadorObj->transform().position()),
                  1.25f);
        EXPECT_EQ(m.psicopata->atacando, !abierta);
        EXPECT_EQ(m.jugador->muerto, !abierta);
    }
}

}  // namespace
}  // namespace noche::pruebas
