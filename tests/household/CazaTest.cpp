// The hunt behaviours around the household enemies: the distance switches member by member, the hunt
// music and what watches it, the armed man's shot and the sight cone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/trigonometric.hpp>

#include "MundoHogar.h"
#include "engine/audio/AudioSource.h"
#include "household/AttackSwitch.h"
#include "household/EnableNearPlayer.h"
#include "household/EnableOnArrival.h"
#include "household/FieldOfView.h"
#include "household/GrandpaHunt.h"
#include "household/HuntMusicRework.h"
#include "household/IdleSwitch.h"
#include "household/LookAtActivate.h"
#include "household/LookAtActivator.h"
#include "household/MomHunt.h"
#include "household/MomHuntSetAt0.h"
#include "household/MomStopIdlePoints.h"
#include "household/TobrikShoot.h"
#include "household/TurnToFace.h"

namespace noche::pruebas {
namespace {

// A stand-in for whatever component a behaviour switches.
class Interruptor final : public engine::Behaviour {};

// Adds a T, handed back as its family's B.
template <class T, class B = T>
B* Poner(engine::GameObject& g) {
    return g.AddComponent<T>();
}

struct Mundo : MundoHogar {
    engine::GameObject* enemigo = nullptr;
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agente = nullptr;
    Mundo() {
        enemigo = Enemigo("Enemigo", {0, 0, 0}, [](engine::GameObject&) {});
        animator = enemigo->GetComponent<engine::Animator>();
        agente = enemigo->GetComponent<engine::NavMeshAgent>();
    }
    // The player `d` metres to the enemy's right, at its height.
    void JugadorA(float d) {
        jugador->transform().setPosition(enemigo->transform().position() + glm::vec3(d, 0, 0));
    }
};

// Attack and idle switches: exactly at the member's distance the enemy stops; a centimetre further it
// runs.
TEST(Caza, LosInterruptoresDeAtaqueYReposoCortanASuDistancia) {
    struct Miembro {
        const char* nombre;
        std::function<float(engine::GameObject&, engine::Animator*, engine::Transform*,
                            engine::NavMeshAgent*)>
            poner;
        float distancia;
        const char* parado;   // the bools set when within
        const char* andando;  // and beyond
    };
    auto ataque = [](auto poner) {
        return [poner](engine::GameObject& g, engine::Animator* a, engine::Transform* p,
                       engine::NavMeshAgent* n) {
            AttackSwitch* s = poner(g);
            s->animator = a;
            s->player = p;
            s->navMeshAgent = n;
            return s->attackDistance;
        };
    };
    auto reposo = [](auto poner) {
        return [poner](engine::GameObject& g, engine::Animator* a, engine::Transform* p,
                       engine::NavMeshAgent* n) {
            IdleSwitch* s = poner(g);
            s->animator = a;
            s->player = p;
            s->navMeshAgent = n;
            return s->idleDistance;
        };
    };
    const Miembro miembros[] = {
        {"GrandpaAttack", ataque(Poner<GrandpaAttack>), 1.5f, "Attack", "Idle+Run"},
        {"MomAttack", ataque(Poner<MomAttack>), 1.45f, "Attack", "Idle+Run"},
        {"TobrikAttack", ataque(Poner<TobrikAttack>), 1.5f, "Attack", "Idle+Run"},
        {"GrandpaIdle", reposo(Poner<GrandpaIdle>), 1.5f, "Idle", "Run"},
        {"MomIdle", reposo(Poner<MomIdle>), 1.45f, "Idle", "Run"},
        {"TobrikIdle", reposo(Poner<TobrikIdle>), 1.5f, "Idle", "Run"},
    };
    for (const Miembro& m : miembros) {
        SCOPED_TRACE(m.nombre);
        Mundo w;
        EXPECT_FLOAT_EQ(m.poner(*w.enemigo, w.animator, &w.jugador->transform(), w.agente), m.distancia);
        auto bools = [&] {
            std::string s;
            for (const char* p : {"Attack", "Idle", "Run"})
                if (w.animator->GetBool(p)) s += s.empty() ? p : std::string("+") + p;
            return s;
        };
        w.JugadorA(m.distancia);
        w.Frames(1);
        EXPECT_EQ(bools(), m.parado);
        EXPECT_FALSE(w.agente->enabled());
        w.JugadorA(m.distancia + 0.01f);
        w.Frames(1);
        EXPECT_EQ(bools(), m.andando);
        EXPECT_TRUE(w.agente->enabled());
    }
}

// Turning to face: within the member's distance the yaw moves speed × frame time of the way per frame.
TEST(Caza, GirarHaciaElJugadorSoloDentroDeSuDistanciaYASuVelocidad) {
    struct Miembro {
        const char* nombre;
        TurnToFace* (*poner)(engine::GameObject&);
        float velocidad, distancia;
    };
    const Miembro miembros[] = {
        {"GrandpaRotate", Poner<GrandpaRotate, TurnToFace>, 1, 1.5f},
        {"VorlaRotate", Poner<VorlaRotate, TurnToFace>, 3, 2.2f},
        {"MomRotate", Poner<MomRotate, TurnToFace>, 1, 1.45f},
        {"TobrikRotate", Poner<TobrikRotate, TurnToFace>, 1, 1.5f},
        {"BedRotate", Poner<BedRotate, TurnToFace>, 10, 1000},
    };
    for (const Miembro& m : miembros) {
        SCOPED_TRACE(m.nombre);
        Mundo w;
        engine::GameObject* cama = w.world.CreateGameObject("Girador");
        TurnToFace* t = m.poner(*cama);
        EXPECT_FLOAT_EQ(t->rotationSpeed, m.velocidad);
        EXPECT_FLOAT_EQ(t->distanceThreshold, m.distancia);
        t->player = &w.jugador->transform();
        // Out of reach (or, for the bed, at 999 m): only the bed turns.
        w.jugador->transform().setPosition({std::min(m.distancia + 0.01f, 999.0f), 0.5f, 0});
        w.Frames(1);
        const float giro =
            glm::degrees(std::atan2(cama->transform().forward().x, cama->transform().forward().z));
        EXPECT_NEAR(giro, m.distancia > 999 ? 90.0f * 10 / 60 : 0.0f, 0.01f);
        cama->transform().setRotation(glm::quat(1, 0, 0, 0));
        w.jugador->transform().setPosition({m.distancia, 0, 0});
        w.Frames(1);
        const float ahora =
            glm::degrees(std::atan2(cama->transform().forward().x, cama->transform().forward().z));
        EXPECT_NEAR(ahora, std::min(1.0f, m.velocidad / 60) * 90.0f, 0.01f);
        EXPECT_NEAR(cama->transform().forward().y, 0.0f, 1e-5f);
    }
}

// Enabling: near the player exactly while within; on arrival at a point while the enemy is there (and
// off at once when it leaves). The arrival members name their enemy differently.
TEST(Caza, HabilitarCercaDelJugadorOAlLlegar) {
    struct Miembro {
        const char* nombre;
        EnableNearPlayer* (*poner)(engine::GameObject&);
        float distancia;
    };
    const Miembro cerca[] = {{"GrandpaStartAnmtr", Poner<GrandpaStartAnmtr, EnableNearPlayer>, 1.5f},
                             {"VorlaStartAnmtr", Poner<VorlaStartAnmtr, EnableNearPlayer>, 1.45f},
                             {"MomStartAnmtr", Poner<MomStartAnmtr, EnableNearPlayer>, 1.45f},
                             {"TobrikStartAnmtr", Poner<TobrikStartAnmtr, EnableNearPlayer>, 1.5f}};
    for (const Miembro& m : cerca) {
        SCOPED_TRACE(m.nombre);
        Mundo w;
        EnableNearPlayer* e = m.poner(*w.enemigo);
        EXPECT_FLOAT_EQ(e->distanceThreshold, m.distancia);
        e->player = w.jugador;
        e->scriptToEnable = w.enemigo->AddComponent<Interruptor>();
        e->scriptToEnable->setEnabled(false);
        for (const float d : {m.distancia, m.distancia + 0.01f, 0.5f, 3.0f}) {
            w.JugadorA(d);
            w.Frames(1);
            EXPECT_EQ(e->scriptToEnable->enabled(), d <= m.distancia) << "at " << d;
        }
    }
    struct Llegada {
        const char* nombre;
        EnableOnArrival* (*poner)(engine::GameObject&);
        const char* campo;
    };
    for (const Llegada& m :
         {Llegada{"MomStartStand", Poner<MomStartStand, EnableOnArrival>, "mom"},
          Llegada{"TobrikStartStand", Poner<TobrikStartStand, EnableOnArrival>, "tobrik17"}}) {
        SCOPED_TRACE(m.nombre);
        Mundo w;
        EnableOnArrival* e = m.poner(*w.world.CreateGameObject("Punto"));
        EXPECT_NE(e->classInfo()->FindField(m.campo), nullptr);
        EXPECT_FLOAT_EQ(e->distanceThreshold, 1.0f);
        e->enemy = w.enemigo;
        e->point = w.Punto("Destino", {0.9f, 0, 0});
        e->scriptToEnable = w.world.CreateGameObject("Otro")->AddComponent<Interruptor>();
        w.Frames(1);
        EXPECT_TRUE(e->scriptToEnable->enabled());
        w.enemigo->transform().setPosition({3, 0, 0});
        w.Frames(1);
        EXPECT_FALSE(e->scriptToEnable->enabled());
    }
}

struct Musica : Mundo {
    engine::AudioSource* fuente = nullptr;
    Musica() {
        fuente = world.CreateGameObject("Musica")->AddComponent<engine::AudioSource>();
        fuente->setVolume(0.5f);
    }
};

// The mother's music: swells within 8 m, dies away between 8 and 9, is left alone beyond; 9 to 13 m
// from her it is forced silent.
TEST(Caza, LaMusicaDeLaMadreSigueLaDistancia) {
    struct Caso {
        float d;
        int sentido;  // +1 louder, -1 quieter, 0 unchanged
        bool silencio;
    };
    for (const Caso c :
         {Caso{7.0f, +1, false}, Caso{8.0f, +1, false}, Caso{8.5f, -1, false}, Caso{9.0f, -1, true},
          Caso{9.5f, 0, true}, Caso{13.0f, 0, true}, Caso{13.5f, 0, false}}) {
        SCOPED_TRACE("at " + std::to_string(c.d) + " m");
        for (const bool conSilencio : {false, true}) {
            Musica w;
            auto* caza = w.enemigo->AddComponent<MomHunt>();
            caza->audioSource = w.fuente;
            caza->player = &w.jugador->transform();
            if (conSilencio) {
                auto* cero = w.enemigo->AddComponent<MomHuntSetAt0>();
                cero->kessalyMom = &w.enemigo->transform();
                cero->player = &w.jugador->transform();
                cero->audioSource = w.fuente;
            }
            w.JugadorA(c.d);
            w.Frames(1);
            const float v = w.fuente->volume();
            if (conSilencio && c.silencio) {
                EXPECT_EQ(v, 0.0f);
            } else {
                // One frame of 1/60 s at speed 10 goes a sixth of the way.
                const float esperado = c.sentido > 0   ? 0.5f + 0.5f / 6
                                       : c.sentido < 0 ? 0.5f - 0.5f / 6
                                                       : 0.5f;
                EXPECT_NEAR(v, esperado, 1e-5f);
            }
        }
    }
}

// The grandfather's music fades up over a second as the player walks in (his voice shows), and down as
// they walk out; his voice goes once it is silent.
TEST(Caza, LaMusicaDelAbueloSubeYBajaEnUnSegundo) {
    Musica w;
    w.fuente->setVolume(0.0f);
    engine::GameObject* voz = w.world.CreateGameObject("Voz");
    voz->SetActive(false);
    auto* caza = w.world.CreateGameObject("Cuarto")->AddComponent<GrandpaHunt>();
    caza->audioSource = w.fuente;
    caza->grandpaVoice = voz;
    engine::Collider* cuerpo = w.jugador->AddComponent<engine::CapsuleCollider>();
    // At the very start of the night: time 0 still fades.
    caza->OnTriggerEnter(*cuerpo);
    EXPECT_TRUE(voz->activeSelf());
    w.Segundos(0.5f);
    EXPECT_NEAR(w.fuente->volume(), 0.5f, 0.02f);
    w.Segundos(0.6f);
    EXPECT_EQ(w.fuente->volume(), 1.0f);
    EXPECT_FALSE(caza->fading());
    caza->OnTriggerExit(*cuerpo);
    w.Segundos(0.5f);
    EXPECT_TRUE(voz->activeSelf());
    w.Segundos(0.6f);
    EXPECT_EQ(w.fuente->volume(), 0.0f);
    EXPECT_FALSE(voz->activeSelf());
}

// What watches the music: each at full, at silence, and in between (where each keeps what it had).
TEST(Caza, LosQueMiranLaMusica) {
    Musica w;
    auto* activar = w.world.CreateGameObject("A")->AddComponent<LookAtActivate>();
    activar->audioSource = w.fuente;
    activar->scriptToActivate = w.world.CreateGameObject("Cabeza1")->AddComponent<Interruptor>();
    auto* activador = w.world.CreateGameObject("B")->AddComponent<LookAtActivator>();
    activador->audioSource = w.fuente;
    activador->targetScript = w.world.CreateGameObject("Cabeza2")->AddComponent<Interruptor>();
    auto* version = w.world.CreateGameObject("C")->AddComponent<HuntMusicRework>();
    version->audioSource = w.fuente;
    version->low = w.world.CreateGameObject("Baja");
    version->hign = w.world.CreateGameObject("Alta");
    auto* puntos = w.world.CreateGameObject("D")->AddComponent<MomStopIdlePoints>();
    puntos->audioSource = w.fuente;
    puntos->kessalyMomPoints = w.world.CreateGameObject("Puntos");

    struct Caso {
        float volumen;
        bool activa, activador, baja, alta, puntos;
    };
    // In order: each row starts from the one before.
    const Caso casos[] = {
        {0.0f, false, false, false, true, true},   {0.085f, true, false, false, true, true},
        {0.095f, true, true, false, true, true},   {0.085f, true, true, false, true, true},
        {1.0f, true, true, true, false, false},    {0.5f, true, true, true, false, false},
        {0.075f, true, false, true, false, false}, {0.0f, false, false, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("volume " + std::to_string(c.volumen));
        w.fuente->setVolume(c.volumen);
        w.Frames(1);
        EXPECT_EQ(activar->scriptToActivate->enabled(), c.activa);
        EXPECT_EQ(activador->targetScript->enabled(), c.activador);
        EXPECT_EQ(version->low->activeSelf(), c.baja);
        EXPECT_EQ(version->hign->activeSelf(), c.alta);
        EXPECT_EQ(puntos->kessalyMomPoints->activeSelf(), c.puntos);
    }
}

// The armed man reaching the grandparent: one ragdoll, the grandparent hidden then gone; again, nothing.
TEST(Caza, ElDisparoAlAbueloOcurreUnaVez) {
    Mundo w;
    engine::GameObject* abuelo = w.world.CreateGameObject("Abuelo");
    abuelo->transform().setPosition({0, 0, 7.5f});
    engine::GameObject* plantilla = w.world.CreateGameObject("RagdollPlantilla");
    plantilla->SetActive(false);
    auto* tiro = w.enemigo->AddComponent<TobrikShoot>();
    tiro->target = &abuelo->transform();
    tiro->grandparent = abuelo;
    tiro->ragdollPrefab = plantilla;
    auto copias = [&] {
        int n = 0;
        for (engine::GameObject* g : w.world.objects())
            if (g && g != plantilla && g->name().starts_with("RagdollPlantilla")) ++n;
        return n;
    };
    w.Frames(2);
    EXPECT_TRUE(abuelo->activeSelf());
    abuelo->transform().setPosition({0, 0, 6.9f});
    w.Frames(1);
    EXPECT_FALSE(abuelo->activeSelf());
    EXPECT_TRUE(tiro->hasSpawnedRagdoll);
    EXPECT_EQ(copias(), 1);
    w.Segundos(1.0f);
    EXPECT_NE(w.world.FindIncludingInactive("Abuelo"), nullptr);
    w.Segundos(0.2f);
    EXPECT_EQ(w.world.FindIncludingInactive("Abuelo"), nullptr);
    w.Segundos(1.0f);
    EXPECT_EQ(copias(), 1);
}

// The sight cone: inside the angle and clear, seen; at exactly half the angle, not; behind a wall, not.
TEST(Caza, ElConoDeVistaNoVeAMitadDelAnguloNiTrasUnMuro) {
    Mundo w;
    w.jugador->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
    auto* ojo = w.world.CreateGameObject("Ojo")->AddComponent<FieldOfView>();
    ojo->transform().setPosition({0, 1, 0});
    ojo->radius = 10;
    ojo->angle = 180;
    ojo->targetMask.value = mascara::Jugador;
    ojo->obstructionMask.value = mascara::Estatico;
    struct Caso {
        const char* donde;
        glm::vec3 jugador;
        bool ve;
    };
    const Caso casos[] = {
        {"ahead", {0, 1, 5}, true},
        {"a little ahead of the side", {5, 1, 0.1f}, true},
        {"exactly at the side: half the angle", {5, 1, 0}, false},
        {"behind", {0, 1, -5}, false},
        {"beyond the radius", {0, 1, 10.5f}, false},
    };
    w.Frames(1);
    EXPECT_EQ(ojo->playerRef, w.jugador);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        w.jugador->transform().setPosition(c.jugador);
        ojo->canSeePlayer = !c.ve;
        w.Segundos(0.25f);  // one check every 0.2 s
        EXPECT_EQ(ojo->canSeePlayer, c.ve);
    }
    engine::GameObject* muro = w.world.CreateGameObject("Muro");
    muro->setLayer(capa::Estatico);
    muro->transform().setPosition({0, 1, 2.5f});
    muro->AddComponent<engine::BoxCollider>()->setSize({4, 4, 0.2f});
    w.jugador->transform().setPosition({0, 1, 5});
    w.Segundos(0.25f);
    EXPECT_FALSE(ojo->canSeePlayer);
}

}  // namespace
}  // namespace noche::pruebas
