// The exit door's count and the six locks that feed it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "escape/CajaDeFusibles.h"
#include "escape/Gancho.h"
#include "escape/MundoEscape.h"
#include "escape/PuertaFinal.h"
#include "escape/TrabaClavo.h"
#include "escape/TrabaElectricidad.h"
#include "escape/TrabaLlaveAzul.h"
#include "escape/TrabaLlaveRoja.h"
#include "escape/TrabaMadera.h"
#include "escape/TrabaSoplete.h"
#include "game/UI_Canvas.h"
#include "items/LlaveAzul.h"
#include "items/LlaveRoja.h"
#include "items/Pinza.h"
#include "items/Soplete.h"
#include "items/Tenaza.h"
#include "pursuer/Inestable.h"

namespace noche::pruebas {
namespace {

using D = EstadoJuego::Dificultad;
using Accion = Elemento::Accion;

// The exit door 3 ahead, with its animator, in a house of `dificultad`.
PuertaFinal* Salida(MundoEscape& m, D dificultad, bool extra = false) {
    // The difficulty and the extra locks are set before the door exists, so it comes alive with
    // the settings its target depends on.
    m.juego->dificultad = dificultad;
    m.juego->bloqueosAdicionales = extra;
    engine::GameObject* g = m.Objeto("PuertaFinal", {0, 1, 3}, "ElementoConColision");
    g->AddComponent<engine::BoxCollider>()->setSize({1.2f, 2.2f, 0.2f});
    g->AddComponent<engine::Animator>();
    return g->AddComponent<PuertaFinal>();
}

// A lock element on an object of its own, with a kinematic body; `antes` sets fields before it comes alive.
template <class T, class F>
T* Traba(MundoEscape& m, const std::string& nombre, glm::vec3 en, F antes) {
    engine::GameObject* g = m.Objeto(nombre, en, "Elemento");
    // The lock comes alive only after its collider and body are there and `antes` has run, so
    // fields set by the caller are in place before its own start-up looks at them.
    g->SetActive(false);
    g->AddComponent<engine::BoxCollider>()->setSize(glm::vec3(0.2f));
    m.Cuerpo(g);
    T* t = g->AddComponent<T>();
    antes(*t);
    g->SetActive(true);
    return t;
}
template <class T>
T* Traba(MundoEscape& m, const std::string& nombre, glm::vec3 en = {0, 1, 2.9f}) {
    return Traba<T>(m, nombre, en, [](T&) {});
}

TEST(PuertaFinalObjetivo, TablaPorDificultadYBloqueosAdicionales) {
    struct Caso {
        D dificultad;
        int sin_extra, con_extra;
    };
    // Extra locks raise the target by one, except at Extrema, which already asks for all six.
    // Values outside the enumeration give -1 in both columns, a target that no count of released
    // locks can match.
    const Caso casos[] = {
        {D::Extrema, 6, 6},  {D::Dificil, 5, 6},          {D::Normal, 4, 5},           {D::Facil, 3, 4},
        {D::Fantasma, 5, 6}, {static_cast<D>(7), -1, -1}, {static_cast<D>(-1), -1, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.dificultad));
        EXPECT_EQ(PuertaFinal::trabas_para(c.dificultad, false), c.sin_extra);
        EXPECT_EQ(PuertaFinal::trabas_para(c.dificultad, true), c.con_extra);
    }
}

TEST(PuertaFinal, SeOfreceExactamenteAlLlegarALaMetaYDejaDeOfrecerseConUnaMas) {
    MundoEscape m;
    PuertaFinal* p = Salida(m, D::Normal);
    const int capa = p->gameObject().layer();
    // Each turn checks first and releases afterwards, so in turn n the door has had n releases.
    // With a target of 4 it is offered in turn 4 and withdrawn again in turn 5: the count must be
    // equal, not just high enough.
    for (int liberadas = 0; liberadas <= 5; ++liberadas) {
        // The offer is brought up to date as the world steps, so a frame has to pass after the
        // release made at the end of the previous turn.
        m.Frames(1);
        SCOPED_TRACE(liberadas);
        EXPECT_EQ(p->accion, liberadas == 4 ? Accion::Agarrar : Accion::SinAccion);
        // Still in the way of the view ray while locked.
        EXPECT_EQ(p->gameObject().layer(), capa);
        if (liberadas == 5) {
            // Called although nothing is offered, to show that the door itself refuses when the
            // count has gone past the target.
            p->accion_general();
            EXPECT_FALSE(p->abierta);
        }
        p->desbloquear("traba " + std::to_string(liberadas));
    }
    const auto liberadas = m.Eventos("lock_released");
    ASSERT_EQ(liberadas.size(), 6u);
    // Names start at zero, so the entry at index 3 is the fourth release and the one that brings
    // the count to the target.
    EXPECT_EQ(liberadas[3]["lock"], "traba 3");
    EXPECT_EQ(liberadas[3]["count"], 4);
    EXPECT_EQ(liberadas[3]["target"], 4);
    const auto abrible = m.Eventos("exit_openable");
    // Six releases give a single event: it is logged on reaching 4 and not repeated when the count
    // goes on to 5 and 6.
    ASSERT_EQ(abrible.size(), 1u);
    EXPECT_EQ(abrible[0]["count"], 4);
    EXPECT_EQ(abrible[0]["target"], 4);
}

TEST(PuertaFinal, AbrirEsconderLaManoCongelaAlJugadorYSuenaDosVeces) {
    MundoEscape m;
    PuertaFinal* p = Salida(m, D::Facil);
    auto* ui = m.world.CreateGameObject("UI")->AddComponent<UI_Canvas>();
    ui->punto = m.Objeto("Punto");
    p->traba_con_electricidad = m.Objeto("Caja electrica", {0.3f, 1, 2.9f});
    p->candado_rojo = m.Objeto("Candado rojo", {-0.3f, 1, 2.9f});
    // The final pursuer and the two living room doors start in the opposite state to the one
    // expected later, so each check sees a real change.
    p->psicopataFinal = m.Objeto("Psicopata final");
    p->psicopataFinal->SetActive(false);
    p->puertaDeSalaAbierta = m.Objeto("Sala abierta");
    p->puertaDeSalaCerrada = m.Objeto("Sala cerrada");
    p->puertaDeSalaCerrada->SetActive(false);
    m.Frames(2);
    // Puts the red key's model on show, so that opening the door has something in the hand to
    // hide.
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(m.world, ObjetosEnMano::llaveRoja), "");

    p->accion_general();
    EXPECT_FALSE(p->abierta) << "two locks short";
    // The count is written directly and no frame runs before the next call. The door must
    // therefore compare the count with its target of 3 at the moment of the press, not rely on the
    // offer worked out earlier.
    p->trabas_desbloqueadas = 3;
    p->accion_general();
    ASSERT_TRUE(p->abierta);
    EXPECT_EQ(p->animator->lastPlayedState(), "Abrir");
    EXPECT_FALSE(ObjetosEnMano::modelo(m.world, ObjetosEnMano::llaveRoja)->activeSelf());
    EXPECT_FALSE(m.control->enabled());
    EXPECT_FALSE(ui->punto->activeSelf());
    EXPECT_TRUE(p->psicopataFinal->activeSelf());
    // What still hangs on the door becomes its child, so that it moves along with the leaf.
    EXPECT_EQ(p->traba_con_electricidad->transform().parent(), &p->transform());
    EXPECT_EQ(p->candado_rojo->transform().parent(), &p->transform());
    ASSERT_EQ(m.oidos.size(), 2u);
    EXPECT_EQ(m.oidos[0].clip, m.banco->abrir_puerta_de_metal);
    EXPECT_FLOAT_EQ(m.oidos[0].volumen, 0.7f);
    EXPECT_EQ(m.oidos[1].clip, m.banco->suspenso_3);
    EXPECT_FLOAT_EQ(m.oidos[1].volumen, 0.2f);
    EXPECT_EQ(m.oidos[1].en, p->transform().position());
    EXPECT_EQ(m.Eventos("exit_opened").size(), 1u);

    p->accion_general();
    EXPECT_EQ(m.oidos.size(), 2u) << "opens once";
    // The swap of the living room doors comes about five seconds after opening: still unchanged at
    // 4.9 s, done at 5.1 s.
    m.Segundos(4.9f);
    EXPECT_TRUE(p->puertaDeSalaAbierta->activeSelf());
    m.Segundos(0.2f);
    EXPECT_FALSE(p->puertaDeSalaAbierta->activeSelf());
    EXPECT_TRUE(p->puertaDeSalaCerrada->activeSelf());
}

TEST(Trabas, CadaUnaPideSuHerramientaYCuentaUnaSolaVez) {
    struct Caso {
        const char* traba;
        // Each case works with its own lock and key types, so the table holds functions that
        // create them and the loop handles the result through the common base.
        std::function<Elemento*(MundoEscape&)> crear;
        std::function<void(MundoEscape&)> llevar;
    };
    const Caso casos[] = {
        {"candadoRojo", [](MundoEscape& m) { return Traba<TrabaLlaveRoja>(m, "Candado rojo"); },
         [](MundoEscape& m) { m.EnMano<LlaveRoja>(); }},
        {"candadoAzul", [](MundoEscape& m) { return Traba<TrabaLlaveAzul>(m, "Candado azul"); },
         [](MundoEscape& m) { m.EnMano<LlaveAzul>(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.traba);
        MundoEscape m;
        PuertaFinal* p = Salida(m, D::Extrema);
        Elemento* t = c.crear(m);
        // Pincers in hand are no use on a padlock, so the lock must offer nothing even though the
        // player isn't empty-handed.
        m.EnMano<Tenaza>();
        m.Frames(1);
        EXPECT_EQ(t->accion, Accion::SinAccion);
        // The action is called without being offered, which makes the lock check the tool by
        // itself instead of trusting that it was offered.
        t->accion_general();
        EXPECT_EQ(p->trabas_desbloqueadas, 0) << "the wrong tool";
        c.llevar(m);
        m.Frames(1);
        EXPECT_EQ(t->accion, Accion::Agarrar);
        t->accion_general();
        // The second press comes before any frame, while the offer may still stand, so the lock's
        // own state has to keep it from counting or sounding twice.
        t->accion_general();
        m.Frames(1);
        EXPECT_EQ(p->trabas_desbloqueadas, 1);
        EXPECT_EQ(t->accion, Accion::SinAccion);
        EXPECT_EQ(m.Volumenes(m.banco->desbloquear_candado), std::vector<float>{0.35f});
        const auto ev = m.Eventos("lock_released");
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0]["lock"], c.traba);
    }
}

TEST(Trabas, ElCandadoAzulCaeYSeVaALosTresSegundos) {
    MundoEscape m;
    Salida(m, D::Extrema);
    engine::GameObject* cuerpo = m.Objeto("Cuerpo del candado", {0, 1, 2.9f});
    engine::Rigidbody* rbCandado = m.Cuerpo(cuerpo);
    // The padlock's body is a separate object from the lock element, and it is handed over through
    // `antes` so that the lock has it when it comes alive.
    auto* t = Traba<TrabaLlaveAzul>(m, "Candado azul", {0, 1, 2.9f},
                                    [&](TrabaLlaveAzul& a) { a.candado = rbCandado; });
    m.EnMano<LlaveAzul>();
    m.Frames(1);
    t->accion_general();
    // Both bodies must be let go: while one stayed kinematic it would ignore gravity and hang in
    // the air.
    for (engine::Rigidbody* rb : {rbCandado, t->rb}) {
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_TRUE(rb->useGravity());
    }
    // Checked on both sides of the three seconds, at 2.9 and 3.1, so going too early fails as well
    // as going too late.
    m.Segundos(2.9f);
    EXPECT_TRUE(t->gameObject().activeSelf());
    m.Segundos(0.2f);
    EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(Trabas, ElGanchoCuentaUnaVezYSeVa) {
    MundoEscape m;
    PuertaFinal* p = Salida(m, D::Extrema);
    engine::GameObject* g = m.Objeto("Gancho", {0, 2, 2.9f}, "Default", "Gancho");
    m.Cuerpo(g);
    auto* gancho = g->AddComponent<Gancho>();
    // Nothing is held or offered here: destruir() is called directly, and the second call must not
    // add to the door's count.
    gancho->destruir();
    gancho->destruir();
    EXPECT_EQ(p->trabas_desbloqueadas, 1);
    EXPECT_FALSE(gancho->rb->isKinematic());
    m.Segundos(3.1f);
    EXPECT_FALSE(g->activeSelf());
    // The hook reports itself under a different name from its object's, and at(0) makes the test
    // fail if no event was logged.
    EXPECT_EQ(m.Eventos("lock_released").at(0)["lock"], "soga");
}

TEST(Trabas, UnClavoNoCuentaElSegundoCuentaUnaVez) {
    MundoEscape m;
    PuertaFinal* p = Salida(m, D::Extrema);
    engine::GameObject* tabla = m.Objeto("Madera", {0, 1, 2.9f});
    engine::Rigidbody* rbTabla = m.Cuerpo(tabla);
    auto* madera = tabla->AddComponent<TrabaMadera>();
    auto* c1 = Traba<TrabaClavo>(m, "Clavo 1", {-0.4f, 1, 2.85f});
    auto* c2 = Traba<TrabaClavo>(m, "Clavo 2", {0.4f, 1, 2.85f});
    // The nail was given no plank, so it has to find the one in the world by itself. That is why
    // the plank is created before the nails.
    EXPECT_EQ(c1->trabaMadera, madera);
    m.Frames(1);
    EXPECT_EQ(c1->accion, Accion::SinAccion);
    m.EnMano<Tenaza>();
    m.Frames(1);
    EXPECT_EQ(c1->accion, Accion::Agarrar);

    c1->accion_general();
    // Pulling the same nail twice must count as one. Otherwise a single nail would bring the plank
    // to two and release it.
    c1->accion_general();
    EXPECT_EQ(madera->clavosSacados, 1);
    EXPECT_EQ(p->trabas_desbloqueadas, 0);
    EXPECT_TRUE(rbTabla->isKinematic());
    EXPECT_FALSE(c1->rb->isKinematic());
    // Read before any step, so gravity and contacts haven't altered it. The negative z sends the
    // nail away from the door and towards the player.
    EXPECT_FLOAT_EQ(c1->rb->velocity().z, -0.5f);

    // The second nail is what frees the plank: the exit door gets one release for the pair, not
    // one per nail, and the plank turns from kinematic to falling.
    c2->accion_general();
    EXPECT_EQ(madera->clavosSacados, 2);
    EXPECT_EQ(p->trabas_desbloqueadas, 1);
    EXPECT_FALSE(rbTabla->isKinematic());
    EXPECT_EQ(m.Volumenes(m.banco->quitando_clavo), (std::vector<float>{0.3f, 0.3f}));
    EXPECT_EQ(m.Volumenes(m.banco->madera_rompiendose), std::vector<float>{0.5f});
    m.Frames(1);
    EXPECT_EQ(c2->accion, Accion::SinAccion);
}

// The pipe at the player's height, `distancia` ahead of them.
struct Tubo {
    TrabaSoplete* traba = nullptr;
    engine::GameObject *sano = nullptr, *mitad1 = nullptr, *mitad2 = nullptr;
};
Tubo NuevoTubo(MundoEscape& m, float distancia) {
    Tubo t;
    // Measured from where the player stands now, so the pipe is exactly at the given distance and
    // the range checks come out as worked.
    const glm::vec3 p = m.jugadorObj->transform().position();
    t.sano = m.Objeto("Caño sano");
    t.mitad1 = m.Objeto("Caño cortado 1");
    t.mitad2 = m.Objeto("Caño cortado 2");
    t.traba = Traba<TrabaSoplete>(m, "Tubo", p + glm::vec3(0, 0, distancia), [&](TrabaSoplete& s) {
        s.caño_sano = t.sano;
        s.caño_cortado_1 = t.mitad1;
        s.caño_cortado_2 = t.mitad2;
    });
    m.Frames(1);
    return t;
}

TEST(Trabas, ElTuboPideDosSegundosSeguidosDeSoplete) {
    MundoEscape m;
    PuertaFinal* p = Salida(m, D::Extrema);
    m.Segundos(0.5f);  // the player settles on the floor
    Tubo t = NuevoTubo(m, 1.0f);
    // NuevoTubo leaves the two halves visible, so it is the lock that hides them when it comes
    // alive.
    EXPECT_FALSE(t.mitad1->activeSelf());
    EXPECT_FALSE(t.mitad2->activeSelf());
    EXPECT_EQ(t.traba->accion, Accion::SinAccion);
    m.EnMano<Soplete>();
    m.Frames(1);
    EXPECT_EQ(t.traba->accion, Accion::Cortar);

    t.traba->accion_general();
    m.Segundos(1.5f);
    EXPECT_TRUE(t.traba->en_proceso);
    EXPECT_EQ(m.fuenteCamara->clip(), m.banco->soplete);
    t.traba->accion_general();  // a second press while cutting starts nothing new
    const glm::vec3 aqui = m.jugadorObj->transform().position();
    // 1.0 to the pipe plus 1.0 backwards gives 2.0, and the cut breaks off there. The limit itself
    // is already out of reach: the player has to be nearer than 2.
    m.MoverJugador(aqui + glm::vec3(0, 0, -1.0f));  // exactly 2.0 away
    m.Frames(2);
    EXPECT_FALSE(t.traba->en_proceso);
    EXPECT_FALSE(t.traba->cortado);
    m.MoverJugador(aqui);
    m.Frames(1);

    t.traba->accion_general();
    // If the first attempt had been kept, 1.5 + 1.9 would be well past two seconds. Not being cut
    // at 1.9 shows that the time starts again from zero, and 2.1 completes it.
    m.Segundos(1.9f);
    EXPECT_FALSE(t.traba->cortado) << "the earlier 1.5 s are lost";
    m.Segundos(0.2f);
    EXPECT_TRUE(t.traba->cortado);
    EXPECT_FALSE(t.traba->en_proceso);
    EXPECT_FALSE(t.sano->activeSelf());
    EXPECT_TRUE(t.mitad1->activeSelf());
    EXPECT_TRUE(t.mitad2->activeSelf());
    EXPECT_EQ(p->trabas_desbloqueadas, 1);
    m.Frames(1);
    EXPECT_EQ(t.traba->accion, Accion::SinAccion);
    // The torch is still in hand and the wait is longer than a full cut, so a pipe that could be
    // cut again would raise the count to 2.
    t.traba->accion_general();
    m.Segundos(2.5f);
    EXPECT_EQ(p->trabas_desbloqueadas, 1);
}

TEST(Trabas, ElSonidoDelSopleteSeApagaEnUnSegundo) {
    MundoEscape m;
    m.Segundos(0.5f);
    Tubo t = NuevoTubo(m, 1.0f);
    m.EnMano<Soplete>();
    // A starting volume other than 1 shows that the lock sets the volume itself when the cut
    // begins, rather than using what the source happened to have.
    m.fuenteCamara->setVolume(0.8f);
    t.traba->accion_general();
    m.Frames(1);
    EXPECT_FLOAT_EQ(m.fuenteCamara->volume(), 1.0f);
    // Moves the player to 4 from the pipe, which breaks off the cut and starts the fade.
    m.MoverJugador(m.jugadorObj->transform().position() + glm::vec3(0, 0, -3));
    // Halfway through a one-second fade from 1 the volume should be near 0.5. The wide bounds
    // allow for the frame in which it starts, and at 1.1 s it has to be silent and stopped.
    m.Segundos(0.5f);
    EXPECT_GT(m.fuenteCamara->volume(), 0.3f);
    EXPECT_LT(m.fuenteCamara->volume(), 0.7f);
    m.Segundos(0.6f);
    EXPECT_FLOAT_EQ(m.fuenteCamara->volume(), 0.0f);
    EXPECT_FALSE(m.fuenteCamara->isPlaying());
}

// The electric lock with its three material slots and the fuse box under a panel whose loose cover
// is a sibling of the box.
struct Electricidad {
    // The lock keeps the addresses of these materials and the tests compare them, so the struct is
    // filled where it stands instead of being returned by value.
    engine::Material caja, rojo, verde;
    TrabaElectricidad* traba = nullptr;
    CajaDeFusibles* fusibles = nullptr;
    Inestable* tapa = nullptr;
    engine::GameObject *cable1 = nullptr, *cable2 = nullptr, *cortado1 = nullptr, *cortado2 = nullptr;

    // The slots in order: the box itself, the lamp the fuse box turns green and the lamp the lock
    // turns green.
    std::vector<engine::Material*> Lamparas() const { return traba->mesh_renderer->materials; }
};
void NuevaElectricidad(MundoEscape& m, Electricidad& e) {
    e.cable1 = m.Objeto("Cable 1");
    e.cable2 = m.Objeto("Cable 2");
    e.cortado1 = m.Objeto("Cable cortado 1");
    e.cortado2 = m.Objeto("Cable cortado 2");
    engine::GameObject* g = m.Objeto("Electricidad", {0, 1, 2.9f}, "Elemento");
    g->SetActive(false);
    g->AddComponent<engine::BoxCollider>();
    // Left without materials: the lock has to fill the three slots when it comes alive, with both
    // lamps red.
    g->AddComponent<engine::MeshRenderer>();
    e.traba = g->AddComponent<TrabaElectricidad>();
    e.traba->cable_1 = e.cable1;
    e.traba->cable_2 = e.cable2;
    e.traba->cable_cortado_1 = e.cortado1;
    e.traba->cable_cortado_2 = e.cortado2;
    e.traba->caja_de_fusibles = &e.caja;
    e.traba->rojo = &e.rojo;
    e.traba->verde = &e.verde;
    g->SetActive(true);

    engine::GameObject* panel = m.Objeto("Panel", {3, 1, 0});
    engine::GameObject* tapa = m.Objeto("Tapa", {3, 1, 0.1f});
    tapa->transform().SetParent(&panel->transform(), true);
    e.tapa = tapa->AddComponent<Inestable>();
    engine::GameObject* caja = m.Objeto("Fusibles", {3, 1, 0}, "Elemento");
    // Cover and fuse box hang from the same panel. Neither the cover nor the lock is assigned to
    // the box, which has to find the first through that shared parent and the second in the world.
    caja->transform().SetParent(&panel->transform(), true);
    caja->AddComponent<engine::BoxCollider>();
    e.fusibles = caja->AddComponent<CajaDeFusibles>();
    m.Frames(1);
}

TEST(Trabas, LaCerraduraElectricaCuentaUnaVezEnCualquierOrden) {
    for (bool fusibles_primero : {false, true}) {
        SCOPED_TRACE(fusibles_primero ? "fuse box first" : "lock first");
        MundoEscape m;
        PuertaFinal* p = Salida(m, D::Extrema);
        Electricidad e;
        NuevaElectricidad(m, e);
        EXPECT_EQ(e.fusibles->visor, e.traba);
        EXPECT_EQ(e.fusibles->inestable, e.tapa);
        EXPECT_EQ(e.Lamparas(), (std::vector<engine::Material*>{&e.caja, &e.rojo, &e.rojo}));
        EXPECT_FALSE(e.cortado1->activeSelf());
        m.EnMano<Pinza>();
        // Marks the cover as already fallen, since the fuse box offers nothing while it hangs.
        e.tapa->caido = true;
        m.Frames(1);
        EXPECT_EQ(e.traba->accion, Accion::Cortar);
        EXPECT_EQ(e.fusibles->accion, Accion::Cortar);

        // Each half is pressed twice in a row, in either order, so a repeated cut that counted as
        // the other half would already release the lock after the first pair.
        auto primero = [&] { fusibles_primero ? e.fusibles->accion_general() : e.traba->accion_general(); };
        auto segundo = [&] { fusibles_primero ? e.traba->accion_general() : e.fusibles->accion_general(); };
        primero();
        primero();
        EXPECT_EQ(p->trabas_desbloqueadas, 0);
        EXPECT_EQ(e.Lamparas(), fusibles_primero
                                    ? (std::vector<engine::Material*>{&e.caja, &e.verde, &e.rojo})
                                    : (std::vector<engine::Material*>{&e.caja, &e.rojo, &e.verde}));
        segundo();
        segundo();
        EXPECT_EQ(p->trabas_desbloqueadas, 1);
        EXPECT_EQ(e.Lamparas(), (std::vector<engine::Material*>{&e.caja, &e.verde, &e.verde}));
        EXPECT_FALSE(e.cable1->activeSelf());
        EXPECT_TRUE(e.cortado1->activeSelf());
        EXPECT_TRUE(e.cortado2->activeSelf());
        // Four presses but two sounds: a press on a half that is already cut stays silent.
        EXPECT_EQ(m.Volumenes(m.banco->cortar), (std::vector<float>{0.3f, 0.3f}));
        m.Frames(1);
        EXPECT_EQ(e.traba->accion, Accion::SinAccion);
        EXPECT_EQ(e.fusibles->accion, Accion::SinAccion);
    }
}

TEST(Trabas, LaCajaDeFusiblesNoOfreceNadaMientrasCuelgaSuTapa) {
    MundoEscape m;
    Salida(m, D::Extrema);
    Electricidad e;
    NuevaElectricidad(m, e);
    // With the right tool in hand, the hanging cover is the one thing left that can hold the box
    // back.
    m.EnMano<Pinza>();
    m.Frames(1);
    EXPECT_EQ(e.fusibles->accion, Accion::SinAccion);
    e.fusibles->accion_general();
    EXPECT_FALSE(e.fusibles->cortado);
    // The refusal must reach the lock as well: its half stays uncut, and no cutting sound is
    // heard.
    EXPECT_FALSE(e.traba->cortado_1);
    EXPECT_TRUE(m.oidos.empty());
}

TEST(Trabas, SinPuertaDeSalidaNoFallan) {
    MundoEscape m;
    m.EnMano<LlaveRoja>();
    auto* t = Traba<TrabaLlaveRoja>(m, "Candado rojo");
    m.Frames(1);
    // With no exit door to report to, the lock must still open instead of failing on a null door.
    t->accion_general();
    EXPECT_TRUE(t->abierto);
    // Confirms the premise of the test: looking up a door that isn't in the world gives null.
    EXPECT_EQ(servicio<PuertaFinal>(m.world), nullptr);
}

}  // namespace
}  // namespace noche::pruebas
