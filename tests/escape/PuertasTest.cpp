// Doors, drawers and crawl passages.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/io/Assets.h"
#include "escape/Bisagra.h"
#include "escape/MundoEscape.h"
#include "escape/Pasadiso.h"
#include "escape/Puerta.h"
#include "escape/Tirador.h"
#include "game/Camara.h"
#include "pursuer/MundoPsicopata.h"
#include "game/Layers.h"

namespace noche::pruebas {
namespace {

using Accion = Elemento::Accion;

// A door leaf 2 ahead of the player: 1.2 wide, 2.2 high, 0.2 thick, on the elements' solid layer.
Puerta* NuevaPuerta(MundoEscape& m, Puerta::Estado estado, glm::vec3 en = {0, 1.1f, 2}) {
    engine::GameObject* g = m.Objeto("Puerta", en, "ElementoConColision", "Puerta");
    // The object stays switched off while its parts are added, so the door comes alive at the last
    // SetActive with its collider, its animator and `estado` already in place.
    g->SetActive(false);
    g->AddComponent<engine::BoxCollider>()->setSize({1.2f, 2.2f, 0.2f});
    g->AddComponent<engine::Animator>();
    auto* p = g->AddComponent<Puerta>();
    p->estado = estado;
    g->SetActive(true);
    return p;
}

TEST(Puerta, PrimerFrameSegunElEstadoDeLaEscena) {
    // Each starting state gets a world of its own. The trigger flag must follow the state: an open
    // leaf can be walked through, a closed one is solid, and both are offered as something to
    // grab.
    for (Puerta::Estado e : {Puerta::Estado::Abierta, Puerta::Estado::Cerrada}) {
        MundoEscape m;
        Puerta* p = NuevaPuerta(m, e);
        m.Frames(1);
        const bool abierta = e == Puerta::Estado::Abierta;
        EXPECT_EQ(p->esta_abierta, abierta);
        EXPECT_EQ(p->box_collider->isTrigger(), abierta);
        EXPECT_EQ(p->accion, Accion::Agarrar);
    }
}

TEST(Puerta, AlternaConSonidoYParametroEstado) {
    MundoEscape m;
    Puerta* p = NuevaPuerta(m, Puerta::Estado::Cerrada);
    m.Frames(1);
    // No frame runs between this call and the checks, so accion_general itself must change the
    // state, the trigger, the animator's parameter and start the sound.
    p->accion_general();
    EXPECT_TRUE(p->esta_abierta);
    EXPECT_TRUE(p->box_collider->isTrigger());
    EXPECT_EQ(p->animator->GetInteger("Estado"), 1);
    ASSERT_EQ(m.oidos.size(), 1u);
    // The bank holds two opening clips and either one is accepted, so the test doesn't depend on
    // which is picked.
    EXPECT_TRUE(m.oidos[0].clip == m.banco->abrir_puerta[0] || m.oidos[0].clip == m.banco->abrir_puerta[1]);
    EXPECT_FLOAT_EQ(m.oidos[0].volumen, 0.5f);

    p->accion_general();
    EXPECT_FALSE(p->esta_abierta);
    EXPECT_EQ(p->animator->GetInteger("Estado"), 0);
    // Volumenes gives one entry per start of the clip, so comparing with a one-element list checks
    // both that it sounded once and that its volume was 0.5.
    EXPECT_EQ(m.Volumenes(m.banco->cerrar_puerta), std::vector<float>{0.5f});
    // Nobody in the doorway: the end of the closing animation makes it solid.
    EXPECT_TRUE(p->box_collider->isTrigger());
    // Called by hand in place of the animation's event, because the animator of this door was
    // given no controller to play.
    p->desactivar_trigger();
    EXPECT_FALSE(p->box_collider->isTrigger());
}

TEST(Puerta, CerradaConElJugadorEnElVanoSigueDejandoPasarHastaQueSale) {
    MundoEscape m;
    Puerta* p = NuevaPuerta(m, Puerta::Estado::Abierta);
    m.Frames(5);
    // z 2 is the centre of the leaf, so the player ends up inside the trigger. The frames that
    // follow let the physics report the contact that the rest of the test relies on.
    m.MoverJugador({0, 1.01f, 2});
    m.Frames(5);
    ASSERT_TRUE(p->colisionando_con_jugador);

    p->accion_general();
    ASSERT_FALSE(p->esta_abierta);
    p->desactivar_trigger();  // the closing animation ends while the player is still there
    // The end of the animation must not make the leaf solid while the contact lasts, or it would
    // close on the player's body. Several frames show that it stays passable and isn't just late.
    m.Frames(10);
    EXPECT_TRUE(p->box_collider->isTrigger());

    // The leaf ends at z 2.1, so at z 5 the player is well clear. desactivar_trigger isn't called
    // again: the door has to finish the pending change by itself once the contact ends.
    m.MoverJugador({0, 1.01f, 5});
    m.Frames(3);
    EXPECT_FALSE(p->colisionando_con_jugador);
    EXPECT_FALSE(p->box_collider->isTrigger());
}

TEST(Puerta, LaPuertaDeLaCasaCerradaVuelveASerSolidaAlTerminarDeCerrarse) {
    // As the house builds it: the hinge swings the leaf with the door's own clips, and their closing
    // event reaches the leaf through the hinge.
    MundoEscape m;
    engine::GameObject* bisagra = m.Objeto("Puerta Sala", {0, 0, 2});
    bisagra->SetActive(false);
    auto* animator = bisagra->AddComponent<engine::Animator>();
    std::string error;
    animator->runtimeAnimatorController =
        dynamic_cast<engine::AnimatorController*>(engine::Assets::Get("AnimatorController", "Puerta", &error));
    // Without the controller no clip would play and no closing event would come, so the test stops
    // here and prints the loading error.
    ASSERT_NE(animator->runtimeAnimatorController, nullptr) << error;
    bisagra->AddComponent<Bisagra>();
    engine::GameObject* hoja = m.Objeto("Hoja", {0, 1.1f, 2}, "Elemento", "Puerta");
    // The leaf goes under the switched-off hinge before it gets its components. They stay asleep
    // too, and hinge and door come alive together when the hinge is switched on.
    hoja->transform().SetParent(&bisagra->transform(), true);
    hoja->AddComponent<engine::BoxCollider>()->setSize({0.08f, 2.2f, 1.2f});
    auto* p = hoja->AddComponent<Puerta>();
    bisagra->SetActive(true);
    m.Frames(1);
    EXPECT_EQ(animator->CheckEventReceivers(), "");
    p->accion_general();
    // Time for the opening clip to finish before the door is asked to close. Since
    // desactivar_trigger is not called by hand in this test, the leaf can end up solid only if the
    // closing clip's event gets to it.
    m.Segundos(1.5f);
    ASSERT_TRUE(p->box_collider->isTrigger());
    p->accion_general();
    m.Segundos(1.5f);
    EXPECT_FALSE(p->esta_abierta);
    EXPECT_FALSE(p->box_collider->isTrigger());
}

TEST(Puerta, IniciarPsicopataDespiertaSoloAUnPsicopataEnReposo) {
    struct Caso {
        const char* nombre;
        bool iniciar;
        bool activo_antes;  // already chasing when the door opens
        bool en_patrulla_despues;
    };
    // A marked door moves a resting pursuer to patrol, a common door leaves him at rest, and a
    // marked door opened during a chase must not pull him back to patrol.
    const Caso casos[] = {{"despierta", true, false, true},
                          {"puerta comun", false, false, false},
                          {"ya activo", true, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MundoPsicopata m;
        m.Montar();
        m.Frames(1);
        ASSERT_TRUE(m.psicopata->enReposo());
        if (c.activo_antes) {
            // Waking him and then giving him a noise to go after puts him in the chase state
            // before the door exists, which the last check of this case confirms is kept.
            m.psicopata->despertar();
            m.Frames(2);
            m.psicopata->nuevo_ruido(glm::vec3(3, 0, 3), true);
            m.Frames(1);
            ASSERT_FALSE(m.psicopata->enReposo());
        }
        engine::GameObject* g = m.world.CreateGameObject("Puerta");
        g->SetActive(false);
        g->AddComponent<engine::BoxCollider>();
        auto* p = g->AddComponent<Puerta>();
        // Set while the object is off, so the door comes alive already knowing whether it wakes
        // the pursuer.
        p->iniciarPsicopata = c.iniciar;
        g->SetActive(true);
        m.Frames(1);
        // The state is read straight after the call, so the change to patrol has to happen inside
        // abrir() and not on a later frame.
        p->abrir();
        EXPECT_EQ(m.En(m.patrulla), c.en_patrulla_despues);
        if (c.activo_antes) {
            EXPECT_TRUE(m.En(m.persecucion));
        }
        if (!c.iniciar) {
            EXPECT_TRUE(m.psicopata->enReposo());
        }
    }
}

// The view ray of the interaction controller, from the camera straight ahead.
engine::GameObject* EnLaMira(MundoEscape& m) {
    // The mask leaves out the player's layer, so the player carrying the camera can't be the hit.
    // The result is null when nothing on the four listed layers lies within 3 units.
    engine::RaycastHit hit;
    const engine::Transform& cam = m.camara->transform();
    if (!m.physics.Raycast(
            cam.position(), cam.forward(), hit, 3.0f,
            mascara::Estatico | mascara::Elemento | mascara::ElementoConColision | mascara::Hueso) ||
        !hit.collider)
        return nullptr;
    return &hit.collider->gameObject();
}

// A drawer 1 ahead of the camera whose first child is a key lying on the line of sight, with a wall
// behind it; the drawer's own front sits off to the side, so the ray passes through the gap.
struct Cajon {
    Tirador* tirador = nullptr;
    Objeto* llave = nullptr;
    engine::GameObject* pared = nullptr;
};
Cajon NuevoCajon(MundoEscape& m, Tirador::Tipo tipo) {
    const glm::vec3 ojo = m.camara->transform().position();
    Cajon c;
    // Along the ray the key spans 1.15 to 1.25 and the wall's face is at 1.55, so a visible key is
    // hit first. The drawer's front covers 0.4 to 0.8 to the side and leaves the line free.
    c.pared = &m.Caja("Pared", ojo + glm::vec3(0, 0, 1.6f), {2, 2, 0.1f}, "Estatico")->gameObject();
    engine::GameObject* g = m.Objeto("Cajon", ojo + glm::vec3(0.6f, 0, 1.0f), "ElementoConColision");
    g->SetActive(false);
    g->AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.2f, 0.05f});
    engine::GameObject* llave = m.Objeto("Llave", ojo + glm::vec3(0, 0, 1.2f), "Elemento");
    llave->transform().SetParent(&g->transform(), true);
    llave->AddComponent<engine::BoxCollider>()->setSize({0.1f, 0.1f, 0.1f});
    c.llave = llave->AddComponent<Objeto>();
    c.tirador = g->AddComponent<Tirador>();
    c.tirador->tipo = tipo;
    // The key is already a child when the drawer comes alive. That matters because objeto_guardado
    // is not assigned here: the drawer has to find it among its children.
    g->SetActive(true);
    m.Frames(3);
    return c;
}

TEST(Tirador, LaLlaveDeUnCajonCerradoNoSeVeHastaQueAbre) {
    MundoEscape m;
    // The player settles first, because NuevoCajon places everything from the camera's position at
    // that moment. If the camera moved afterwards, the small key could fall off the line of sight.
    m.Frames(5);
    Cajon c = NuevoCajon(m, Tirador::Tipo::Cajon);
    EXPECT_EQ(c.tirador->objeto_guardado, c.llave);
    EXPECT_EQ(c.llave->accion, Accion::SinAccion);
    ASSERT_NE(EnLaMira(m), nullptr);
    // Being unavailable is not enough for the stored key: the ray must go through its collider and
    // reach the wall, so its layer has to be outside the mask while the drawer is shut.
    EXPECT_EQ(EnLaMira(m), c.pared) << EnLaMira(m)->name();

    c.tirador->accion_general();
    m.Frames(3);  // the physics takes the layer at its next step
    EXPECT_EQ(c.llave->accion, Accion::Agarrar);
    EXPECT_EQ(EnLaMira(m), &c.llave->gameObject());
    EXPECT_TRUE(c.tirador->esta_abierto);
    EXPECT_EQ(c.tirador->accion, Accion::SinAccion);

    c.llave->accion_general();
    EXPECT_EQ(m.cartera->objeto_en_mano, c.llave);
}

TEST(Tirador, AbreUnaSolaVezConElSonidoDeSuTipo) {
    const Tirador::Tipo tipos[] = {Tirador::Tipo::Cajon, Tirador::Tipo::Puerta, Tirador::Tipo::Pasadiso,
                                   Tirador::Tipo::Otro};
    for (Tirador::Tipo tipo : tipos) {
        SCOPED_TRACE(static_cast<int>(tipo));
        MundoEscape m;
        m.Frames(5);
        Cajon c = NuevoCajon(m, tipo);
        c.tirador->accion_general();
        // The second call must do nothing. A repeated sound would make the list of heard clips
        // longer than the expected one.
        c.tirador->accion_general();
        const Sonidos& b = *m.banco;
        // The place is left empty in these entries because it is compared with the drawer's own
        // position below. Otro expects an empty list: it opens in silence.
        std::vector<SonidoOido> esperado;
        switch (tipo) {
            case Tirador::Tipo::Cajon:
                esperado = {{b.abrir_cajon, 0.5f, {}}};
                break;
            case Tirador::Tipo::Puerta:
                esperado = {{b.abrir_puerta_pequeña[0], 0.4f, {}}};
                break;
            case Tirador::Tipo::Pasadiso:
                esperado = {{b.arrastrar_mueble, 0.15f, {}}};
                break;
            case Tirador::Tipo::Otro:
                break;
        }
        ASSERT_EQ(m.oidos.size(), esperado.size());
        for (std::size_t i = 0; i < esperado.size(); ++i) {
            // The small door has two clips and either will do, so the expected entry serves just
            // for the count and the volume.
            if (tipo == Tirador::Tipo::Puerta)
                EXPECT_TRUE(m.oidos[i].clip == b.abrir_puerta_pequeña[0] ||
                            m.oidos[i].clip == b.abrir_puerta_pequeña[1]);
            else
                EXPECT_EQ(m.oidos[i].clip, esperado[i].clip);
            EXPECT_FLOAT_EQ(m.oidos[i].volumen, esperado[i].volumen);
            EXPECT_EQ(m.oidos[i].en, c.tirador->transform().position());
        }
        // NuevoCajon adds no animator, so this confirms that the opening above worked with a null
        // one.
        EXPECT_EQ(c.tirador->animator, nullptr);
    }
}

// A passage at (0, 0.5, -14), one end on each side, next to the pursuer world's player, with the camera
// rig that plays the crawl and the camera's sound source.
struct Agujero {
    Pasadiso* pasadiso = nullptr;
    engine::Animator* rig = nullptr;
    engine::AudioSource* fuente = nullptr;
    // The bank keeps this clip's address and the tests compare against it, which is why
    // NuevoAgujero fills an existing Agujero instead of returning one that might be moved.
    engine::AudioClip clip{"atravesar_agujero"};
    Sonidos* banco = nullptr;
};
void NuevoAgujero(MundoPsicopata& m, Agujero& a) {
    a.banco = m.world.CreateGameObject("Sonidos")->AddComponent<Sonidos>();
    a.banco->atravesar_agujero = &a.clip;
    engine::GameObject* cam = m.world.CreateGameObject("Camara");
    cam->transform().SetParent(&m.jugadorObj->transform(), false);
    a.fuente = cam->AddComponent<engine::AudioSource>();
    a.fuente->setPlayOnAwake(false);
    cam->AddComponent<Camara>();
    engine::GameObject* rig = m.world.CreateGameObject("Rig");
    a.rig = rig->AddComponent<engine::Animator>();
    // Off from the start, so finding it enabled during the crawl and disabled afterwards shows
    // that the passage switches it both ways.
    a.rig->setEnabled(false);

    engine::GameObject* g = m.world.CreateGameObject("Agujero");
    g->SetActive(false);
    g->transform().setPosition({0, 0.5f, -14});
    a.pasadiso = g->AddComponent<Pasadiso>();
    // This field takes the rig object that carries the animator, not the object with the Camara
    // component and the sound source.
    a.pasadiso->camara = rig;
    a.pasadiso->punto_1 = m.Punto("Lado 1", {0, 1.01f, -15});
    a.pasadiso->punto_2 = m.Punto("Lado 2", {0, 1.01f, -12});
    g->SetActive(true);
}

TEST(Pasadiso, SeOfreceSoloDeCerca) {
    MundoPsicopata m;
    m.Montar({0, 1.01f, -15});
    Agujero a;
    NuevoAgujero(m, a);
    struct Caso {
        glm::vec3 jugador;
        Accion accion;
    };
    // The passage stands 0.51 below the player's height.
    const Caso casos[] = {{{0, 1.01f, -15}, Accion::Agarrar},
                          {{0, 1.01f, -15.8f}, Accion::Agarrar},
                          {{0, 1.01f, -16.2f}, Accion::SinAccion},
                          {{3, 1.01f, -14}, Accion::SinAccion}};
    // Distances to the passage, height included: 1.12 and 1.87 are offered, 2.26 and 3.04 are not.
    // For example, z -15.8 gives the root of 1.8² + 0.51², about 1.87.
    for (const Caso& c : casos) {
        m.MoverJugador(c.jugador);
        m.Frames(1);
        EXPECT_EQ(a.pasadiso->accion, c.accion) << c.jugador.x << "," << c.jugador.z;
    }
}

TEST(Pasadiso, DuranteUnaPersecucionLlamaAlPsicopataALaEntradaYSinoEsSilencioso) {
    for (bool persiguiendo : {true, false}) {
        SCOPED_TRACE(persiguiendo);
        // Both rounds write to the same path, as the name comes from the test alone. The counts
        // below hold only if each opening starts the file afresh.
        const auto registro = RegistroDeLaPrueba();
        engine::EventLog::Open(registro);
        {
            MundoPsicopata m;
            RegistrarEventos(m.world);
            // 0.2 away from side 1, which makes that the entrance and side 2 the exit. It also
            // keeps the player's z apart from the entrance's, so the logged noise shows which of
            // the two was used.
            m.Montar({0, 1.01f, -15.2f});
            Agujero a;
            NuevoAgujero(m, a);
            m.Frames(2);
            m.psicopata->persiguiendo = persiguiendo;
            // Already heading for the very spot: only a forced noise is taken.
            m.psicopata->destino_actual = a.pasadiso->punto_1->position();
            a.pasadiso->accion_general();

            EXPECT_EQ(a.rig->lastPlayedState(), "Pasar");
            EXPECT_TRUE(a.rig->enabled());
            EXPECT_EQ(a.fuente->clip(), &a.clip);
            EXPECT_FLOAT_EQ(a.fuente->volume(), 0.2f);
            EXPECT_FALSE(a.fuente->loop());

            // The condition is never met, so the world runs for the whole 1.6 s, by which time the
            // crawl must be over.
            m.FramesHasta([] { return false; }, 1.6f);
            EXPECT_FALSE(a.rig->enabled());
            // The two ends are 3 apart, so a player who had not been carried across would be far
            // outside this margin.
            EXPECT_LT(glm::distance(m.jugadorObj->transform().position(), a.pasadiso->punto_2->position()),
                      0.2f);
        }
        engine::EventLog::Close();
        const auto ruidos = EventosDe(registro, "noise");
        if (persiguiendo) {
            ASSERT_EQ(ruidos.size(), 1u);
            EXPECT_TRUE(ruidos[0]["accepted"].get<bool>());
            EXPECT_FLOAT_EQ(ruidos[0]["position"][2].get<float>(), -15.0f);
        } else {
            EXPECT_TRUE(ruidos.empty());
        }
        const auto pasos = EventosDe(registro, "fixture");
        ASSERT_EQ(pasos.size(), 1u);
        EXPECT_EQ(pasos[0]["fixture"], "Agujero");
        EXPECT_EQ(pasos[0]["what"], "passage_crawled");
    }
}

TEST(Pasadiso, SinPuntosNoHaceNada) {
    MundoPsicopata m;
    m.Montar({0, 1.01f, -15});
    Agujero a;
    NuevoAgujero(m, a);
    // One missing end is enough to call the crawl off. The empty state name and the null clip show
    // that it gives up before touching the rig or the sound source.
    a.pasadiso->punto_2 = nullptr;
    a.pasadiso->accion_general();
    EXPECT_TRUE(a.rig->lastPlayedState().empty());
    EXPECT_EQ(a.fuente->clip(), nullptr);
}

}  // namespace
}  // namespace noche::pruebas
