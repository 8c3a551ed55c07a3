// The tools and keys: which model each one shows in the hand, the ones that can be taken only under a
// condition (the red key in its safe, the box in its chest, the torch on its shelf) and the silent note.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/Layers.h"
#include "items/Bambu.h"
#include "items/Baul.h"
#include "items/Botella.h"
#include "items/CajaDeMadera.h"
#include "items/CajaFuerte.h"
#include "items/Codigo.h"
#include "items/Dardo.h"
#include "items/LlaveAzul.h"
#include "items/LlaveAzul1.h"
#include "items/LlaveOxidada.h"
#include "items/LlaveRoja.h"
#include "items/Martillo.h"
#include "items/MundoObjetos.h"
#include "items/Pinza.h"
#include "items/Soplete.h"
#include "items/Tenaza.h"

namespace noche {
namespace {

using pruebas::MundoObjetos;

struct Herramientas : MundoObjetos {
    // MundoObjetos hangs the models as bare objects, so without this Estado would find no animator
    // to ask. It runs after the base constructor, when `modelos` can already be walked.
    Herramientas() {
        // The hand animations are read back from an animator on every model.
        for (engine::GameObject* m : servicio<ObjetosEnMano>(world)->modelos)
            m->AddComponent<engine::Animator>();
    }
    std::string Estado(ObjetosEnMano::Modelo m) {
        return ObjetosEnMano::modelo(world, m)->GetComponent<engine::Animator>()->lastPlayedState();
    }
    // What the selection ray of the interaction controller would hit from the camera, straight ahead.
    engine::GameObject* Seleccion() {
        physics.SyncTransforms();  // layers changed in this frame's Update
        // Only these four layers answer, so an item moved to another one is passed through and the
        // result is null. An item at (0, 1.6, 2) lies on the camera's axis: its 0.2 box is met 1.9
        // ahead, well within the reach of 10.
        engine::RaycastHit hit;
        if (!physics.Raycast(
                camara->transform().position(), camara->transform().forward(), hit, 10.0f,
                mascara::Estatico | mascara::Elemento | mascara::ElementoConColision | mascara::Hueso))
            return nullptr;
        return &hit.collider->gameObject();
    }
};

TEST_F(Herramientas, EachItemShowsItsOwnModelPlayingItsState) {
    // `nuevo` is a function so that each item is made in its own round, while the one before is
    // still in hand.
    struct Caso {
        const char* item;
        std::function<Objeto*(Herramientas&)> nuevo;
        ObjetosEnMano::Modelo modelo;
        const char* estado;
    };
    // Returns the maker for one kind of bottle. The kind is captured by value because the maker
    // outlives this call, and it is set before the bottle's first frame.
    auto botella = [](Botella::Tipo t) {
        return [t](Herramientas& m) {
            auto* b = m.Nuevo<Botella>("Botella", {0, 0.1f, 2});
            b->tipo = t;
            return b;
        };
    };
    // Both blue keys light the same model, so only the state tells them apart: "E_Llave" for one,
    // "BasementKey" for the other.
    const std::vector<Caso> casos = {
        {"Martillo",
         [](Herramientas& m) {
             return m.Nuevo<Martillo>("Martillo", {0, 0.1f, 2});
         },
         ObjetosEnMano::martillo, "E_Martillo"},
        {"Pinza",
         [](Herramientas& m) {
             return m.Nuevo<Pinza>("Pinza", {0, 0.1f, 2});
         },
         ObjetosEnMano::pinza, "E_Pinza"},
        {"Tenaza",
         [](Herramientas& m) {
             return m.Nuevo<Tenaza>("Tenaza", {0, 0.1f, 2});
         },
         ObjetosEnMano::tenaza, "E_Tenaza"},
        {"LlaveAzul",
         [](Herramientas& m) {
             return m.Nuevo<LlaveAzul>("LlaveAzul", {0, 0.1f, 2});
         },
         ObjetosEnMano::llaveAzul, "E_Llave"},
        {"LlaveAzul1",
         [](Herramientas& m) {
             return m.Nuevo<LlaveAzul1>("LlaveAzul1", {0, 0.1f, 2});
         },
         ObjetosEnMano::llaveAzul, "BasementKey"},
        {"LlaveOxidada",
         [](Herramientas& m) {
             return m.Nuevo<LlaveOxidada>("LlaveOxidada", {0, 0.1f, 2});
         },
         ObjetosEnMano::llaveOxidada, "E_Llave"},
        {"Codigo",
         [](Herramientas& m) {
             return m.Nuevo<Codigo>("Codigo", {0, 0.1f, 2});
         },
         ObjetosEnMano::codigo, "E_Codigo"},
        {"Botella Tipo_1", botella(Botella::Tipo::Tipo_1), ObjetosEnMano::botella_1, "E_Botella_1"},
        {"Botella Tipo_2", botella(Botella::Tipo::Tipo_2), ObjetosEnMano::botella_2, "E_Botella_2"},
        {"Botella Tipo_3", botella(Botella::Tipo::Tipo_3), ObjetosEnMano::botella_3, "E_Botella_3"},
    };
    // What the previous round took. It is switched off while held, so finding it active again
    // shows that taking the next item let it go.
    Objeto* anterior = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        Objeto* o = c.nuevo(*this);
        Cuadros(1);
        o->accion_general();
        EXPECT_EQ(cartera->objeto_en_mano, o);
        EXPECT_FALSE(o->gameObject().activeSelf());
        // Taking drops the previous item first, so only the new model is left on.
        EXPECT_EQ(ModelosVisibles(),
                  std::vector<std::string>{ObjetosEnMano::modelo(world, c.modelo)->name()});
        EXPECT_EQ(Estado(c.modelo), c.estado);
        if (anterior) {
            EXPECT_TRUE(anterior->gameObject().activeSelf());
        }
        anterior = o;
    }
    // The basement key is not the house's blue key: it opens nothing of the exit door.
    Nuevo<LlaveAzul1>("Sotano", {0, 0.1f, 2})->accion_general();
    EXPECT_FALSE(cartera->contiene<LlaveAzul>());
}

TEST_F(Herramientas, TheCodeNoteLandsSilently) {
    auto* nota = Nuevo<Codigo>("Codigo", {0, 0.1f, 2});
    Cuadros(1);
    nota->accion_general();
    nota->accion_secundaria(true);
    Segundos(3.0f);
    EXPECT_LT(nota->transform().position().y, 0.3f);  // it did reach the floor
    // Either landing clip would break the silence, so both are counted. The log is checked as
    // well, since a noise can be reported without a clip being heard.
    EXPECT_EQ(Veces(banco->caida_objeto[0]) + Veces(banco->caida_objeto[1]), 0);
    EXPECT_TRUE(Eventos("noise").empty());
}

// The red key lies in the safe and the wooden box in the chest; both shut, they cannot be reached.
TEST_F(Herramientas, KeptItemsAreTakenOnlyOnceTheirContainerIsOpen) {
    // `nuevo` also fills in the function that opens the container, so the same item can be tried
    // shut and then open.
    struct Caso {
        const char* item;
        std::function<Objeto*(Herramientas&, std::function<void()>&)> nuevo;
    };
    const std::vector<Caso> casos = {
        {"LlaveRoja",
         [](Herramientas& m, std::function<void()>& abrir) {
             auto* caja = m.world.CreateGameObject("CajaFuerte")->AddComponent<CajaFuerte>();
             auto* llave = m.Nuevo<LlaveRoja>("LlaveRoja", {0, 1.6f, 2});
             llave->caja_fuerte = caja;
             abrir = [caja] { caja->abierta = true; };
             return llave;
         }},
        {"CajaDeMadera",
         [](Herramientas& m, std::function<void()>& abrir) {
             auto* baul = m.world.CreateGameObject("Baul")->AddComponent<Baul>();
             auto* caja = m.Nuevo<CajaDeMadera>("CajaDeMadera", {0, 1.6f, 2});
             caja->baul = baul;
             abrir = [baul] { baul->abierto = true; };
             return caja;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        std::function<void()> abrir;
        Objeto* o = c.nuevo(*this, abrir);
        // Setting up the item only links it to its container; a frame has to pass before its
        // action and layer follow from whether that is open. The same holds after abrir().
        Cuadros(1);
        EXPECT_EQ(o->accion, Elemento::Accion::SinAccion);
        EXPECT_EQ(Seleccion(), nullptr);
        // Called directly, past the selection ray, so the item itself has to refuse while its
        // container is shut.
        o->accion_general();
        EXPECT_EQ(cartera->objeto_en_mano, nullptr);
        EXPECT_TRUE(o->gameObject().activeSelf());

        abrir();
        Cuadros(1);
        EXPECT_EQ(o->accion, Elemento::Accion::Agarrar);
        EXPECT_EQ(Seleccion(), &o->gameObject());
        o->accion_general();
        EXPECT_EQ(cartera->objeto_en_mano, o);

        // Empties the hand and clears the camera's axis for the next row, which starts by
        // expecting no object in hand and nothing under the ray.
        o->accion_secundaria(false);
        world.Destroy(&o->gameObject());
        Cuadros(1);
    }
}

TEST_F(Herramientas, TheViseHoldsTheBoxAndBreaksItIntoPieces) {
    auto* baul = world.CreateGameObject("Baul")->AddComponent<Baul>();
    // With the chest open from the start, being placed in the vise is the only reason left for the
    // box to refuse to be taken.
    baul->abierto = true;
    auto* caja = Nuevo<CajaDeMadera>("CajaDeMadera", {0, 0.5f, 2});
    caja->baul = baul;
    // Nuevo leaves the body kinematic; it is freed here so that inmovilizar has something to
    // change.
    caja->cuerpo()->setIsKinematic(false);
    // Each piece has a collider and a body, listed in the same order. The bodies start kinematic
    // and without gravity, the opposite of what explotar must leave.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* t = world.CreateGameObject("Trozo");
        t->transform().SetParent(&caja->transform(), false);
        caja->box_colliders.push_back(t->AddComponent<engine::BoxCollider>());
        caja->trozos.push_back(t->AddComponent<engine::Rigidbody>());
        caja->trozos.back()->setIsKinematic(true);
        caja->trozos.back()->setUseGravity(false);
    }
    Cuadros(1);

    caja->inmovilizar();
    EXPECT_TRUE(caja->cuerpo()->isKinematic());
    EXPECT_FALSE(caja->cuerpo()->useGravity());
    caja->colocar();
    EXPECT_FALSE(caja->GetComponent<engine::BoxCollider>()->enabled());
    Cuadros(1);
    // Placed in the vise it can no longer be taken, though its chest is open.
    EXPECT_EQ(caja->accion, Elemento::Accion::SinAccion);
    caja->accion_general();
    EXPECT_EQ(cartera->objeto_en_mano, nullptr);

    caja->trigger(true);
    for (auto* c : caja->box_colliders) EXPECT_TRUE(c->isTrigger());
    caja->trigger(false);
    // The pieces are already solid again after trigger(false). The break must keep them so and
    // hand their bodies over to physics.
    caja->explotar();
    for (auto* c : caja->box_colliders) EXPECT_FALSE(c->isTrigger());
    for (auto* t : caja->trozos) {
        EXPECT_FALSE(t->isKinematic());
        EXPECT_TRUE(t->useGravity());
    }
    // Stops the test if the clip was not started exactly once, so the list of volumes is not empty
    // when its last entry is read.
    ASSERT_EQ(Veces(banco->caja_rompiendose), 1);
    EXPECT_FLOAT_EQ(volumenes.back(), 0.15f);
}

// The torch on its shelf, the loaded blowgun in hand aimed away from it.
struct Soplete_ : Herramientas {
    Soplete* soplete = nullptr;
    Bambu* cerbatana = nullptr;

    // The shelf's top is at 0.95 + 0.05 = 1.0, and the torch's 0.2 box centred at 1.1 rests right
    // on it. The shelf runs from x -5 to -1, which leaves room for the pushes. The blowgun is a
    // component of the in-hand model itself, and it goes straight into the weapon slot once it has
    // its dart.
    Soplete_() {
        Caja("Estante", {-3, 0.95f, 0}, {4, 0.1f, 1});
        cerbatana = ObjetosEnMano::modelo(world, ObjetosEnMano::bambu)->AddComponent<Bambu>();
        soplete = Nuevo<Soplete>("Soplete", {-3, 1.1f, 0});
        Cuadros(1);
        auto* dardo = Nuevo<Dardo>("Dardo", {3, 0.1f, 0});
        Cuadros(1);
        cerbatana->asignar_dardo(dardo);
        cartera->arma_en_mano = cerbatana;
    }
    void Disparar() {
        // Filling the slot by hand lit no model, and the blowgun lives on that model, so it is
        // switched on before the shot.
        ObjetosEnMano::modelo(world, ObjetosEnMano::bambu)->SetActive(true);
        cerbatana->disparar();
    }
};

TEST_F(Soplete_, AShotLoosensTheTorchForThreeSecondsAndOnlyARealFallFreesIt) {
    struct Caso {
        const char* que;
        glm::vec3 empujon;  // where something pushed it during the check
        bool libre;
    };
    // The row that frees the torch has to stay last: it ends with `movido` set and the torch in
    // hand, while each round begins by expecting it fixed and out of reach.
    for (const Caso& c : {Caso{"the dart missed", {0, 0, 0}, false},
                          Caso{"pushed along the shelf by 0.8", {0.8f, 0, 0}, false},
                          Caso{"pushed along the shelf by 1.5", {1.5f, 0, 0}, true}}) {
        SCOPED_TRACE(c.que);
        Cuadros(5);
        EXPECT_TRUE(soplete->cuerpo()->isKinematic());
        EXPECT_EQ(soplete->accion, Elemento::Accion::SinAccion);
        Disparar();
        Cuadros(2);
        EXPECT_TRUE(soplete->comprobando());
        EXPECT_FALSE(soplete->cuerpo()->isKinematic());
        // The push is an offset from the starting place, so the rows do not add up. The limit lies
        // between 0.8 and 1.5. Even at 1.5 the torch is at x -1.5, still over the shelf, so it is
        // the distance moved that frees it here.
        soplete->transform().setPosition(soplete->posicion_inicial + c.empujon);
        // The two frames and 2.5 s make about 2.53 s since the shot, short of the three seconds;
        // the 0.6 s below bring it to about 3.13 s, just past them.
        Segundos(2.5f);
        EXPECT_FALSE(soplete->movido);  // still checking
        Segundos(0.6f);
        EXPECT_FALSE(soplete->comprobando());
        EXPECT_EQ(soplete->movido, c.libre);
        EXPECT_EQ(soplete->cuerpo()->isKinematic(), !c.libre);
        Cuadros(1);
        EXPECT_EQ(soplete->accion, c.libre ? Elemento::Accion::Agarrar : Elemento::Accion::SinAccion);
        // Tried in every row: a torch that went back to its place must leave the hand empty.
        soplete->accion_general();
        EXPECT_EQ(cartera->objeto_en_mano, c.libre ? soplete : nullptr);
        if (c.libre) {
            EXPECT_EQ(Estado(ObjetosEnMano::soplete), "E_Soplete");
        }
        // Back in its place for the next shot.
        auto* dardo = Nuevo<Dardo>("Dardo", {3, 0.1f, 0});
        Cuadros(1);
        cerbatana->asignar_dardo(dardo);
        soplete->transform().setPosition(soplete->posicion_inicial);
    }
}

}  // namespace
}  // namespace noche
