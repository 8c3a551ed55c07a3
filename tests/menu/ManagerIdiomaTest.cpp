// The language manager: start-up language, translated labels, name lookup and the single instance.
#include "game/ManagerIdioma.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/CentroDeDatos.h"
#include "game/Pruebas.h"
#include "game/UI_Traducir.h"

namespace noche {
namespace {

using engine::GameObject;

struct Idiomas : ::testing::Test {
    GameObject* Etiqueta(const std::string& nombre, bool visible = true) {
        GameObject* g = world.CreateGameObject(nombre);
        // Hidden while it is put together, so UI_Traducir isn't shown until both texts and sizes
        // are set. The "?" marks a label that was never translated, and the sizes 20 and 18 tell
        // which language was applied.
        g->SetActive(false);
        g->AddComponent<engine::Text>()->text = "?";
        auto* t = g->AddComponent<UI_Traducir>();
        t->TextoIngles = nombre + " en";
        t->tamaño_Ing = 20;
        t->TextoEspañol = nombre + " es";
        t->tamaño_Esp = 18;
        g->SetActive(visible);
        return g;
    }
    ManagerIdioma* Manager() {
        auto* m = world.CreateGameObject("ManagerIdioma")->AddComponent<ManagerIdioma>();
        world.Step(1 / 60.f);  // reads the stored language at its first frame
        return m;
    }
    static const engine::Text& Texto(GameObject* g) { return *g->GetComponent<engine::Text>(); }

    // Must stay above world, which is built from it and has to be destroyed first.
    pruebas::DatosTemporales datos;
    pruebas::MundoConDatos world{datos};
};

// Runs one start per stored value, each with its own data and world. A missing value and the
// unsupported "fr" both end in English, and the language really used replaces what was stored, so
// "fr" becomes "en".
TEST(IdiomaInicial, StartsInTheStoredLanguageAndEnglishOtherwise) {
    struct Caso {
        std::optional<std::string> guardado;
        std::string idioma;
        std::string texto;
        int tamano;
    };
    for (const Caso& c : {Caso{std::nullopt, "en", "Jugar en", 20}, Caso{"es", "es", "Jugar es", 18},
                          Caso{"en", "en", "Jugar en", 20}, Caso{"fr", "en", "Jugar en", 20}}) {
        SCOPED_TRACE(c.guardado.value_or("(none)"));
        pruebas::DatosTemporales propios;
        pruebas::MundoConDatos w{propios};
        // Stored before the manager's first frame, which is when it reads the key. For the empty
        // case nothing is written, so the key is truly absent.
        if (c.guardado) propios.Centro().GuardarString("i", c.guardado);
        GameObject* etiqueta = w.CreateGameObject("Jugar");
        etiqueta->AddComponent<engine::Text>();
        auto* t = etiqueta->AddComponent<UI_Traducir>();
        t->TextoIngles = "Jugar en";
        t->tamaño_Ing = 20;
        t->TextoEspañol = "Jugar es";
        t->tamaño_Esp = 18;
        auto* m = w.CreateGameObject("ManagerIdioma")->AddComponent<ManagerIdioma>();
        w.Step(1 / 60.f);
        EXPECT_EQ(m->idioma, c.idioma);
        // The same language as a number: 0 for English, 1 for Spanish, as EstablecerIdioma takes
        // it.
        EXPECT_EQ(m->ObtenerIdioma(), c.idioma == "en" ? 0 : 1);
        EXPECT_EQ(etiqueta->GetComponent<engine::Text>()->text, c.texto);
        EXPECT_EQ(etiqueta->GetComponent<engine::Text>()->fontSize, c.tamano);
        // The language is written back on every start.
        EXPECT_EQ(propios.Centro().CargarString("i"), std::optional<std::string>(c.idioma));
    }
}

// A switch reaches shown labels within the call. A hidden one keeps its "?" and takes the language
// in force when it is shown, so it never passes through English here.
TEST_F(Idiomas, SwitchingRetranslatesShownLabelsAtOnceAndHiddenOnesWhenShown) {
    GameObject* visible = Etiqueta("Visible");
    GameObject* oculta = Etiqueta("Oculta", false);
    ManagerIdioma* m = Manager();
    EXPECT_EQ(Texto(visible).text, "Visible en");
    EXPECT_EQ(Texto(oculta).text, "?");

    m->EstablecerIdioma(1);
    EXPECT_EQ(Texto(visible).text, "Visible es");
    EXPECT_EQ(Texto(visible).fontSize, 18);
    EXPECT_EQ(Texto(oculta).text, "?");
    oculta->SetActive(true);
    EXPECT_EQ(Texto(oculta).text, "Oculta es");

    m->EstablecerIdioma(7);  // not a language: nothing changes
    EXPECT_EQ(m->idioma, "es");
    EXPECT_EQ(Texto(visible).text, "Visible es");
}

// The manager keeps a list of labels it doesn't own, so a destroyed label has to leave the list.
// Otherwise the next language switch would write through a dangling pointer.
TEST_F(Idiomas, LabelsDestroyedWhileListedAreForgotten) {
    GameObject* etiqueta = Etiqueta("Efimera");
    ManagerIdioma* m = Manager();
    ASSERT_EQ(m->textos.size(), 1u);
    world.Destroy(etiqueta);
    // Lets the destruction take effect before the list is checked.
    world.Step(1 / 60.f);
    EXPECT_TRUE(m->textos.empty());
    m->Español();  // must not touch the freed label
    EXPECT_EQ(m->idioma, "es");
}

TEST_F(Idiomas, NamesAreLookedUpByExactKeyAndFollowTheLanguage) {
    ManagerIdioma* m = Manager();
    // Replaces the table with a small one; each record holds the key, the Spanish name and the
    // English name. The repeated "Pinza" is there to test which record wins.
    m->elementos = {
        {"Martillo", "Martillo", "Hammer"}, {"Pinza", "Pinzas", "Pliers"}, {"Pinza", "Otra", "Other"}};
    const ElementoTraducido* pinza = m->ObtenerTraduccion("Pinza");
    ASSERT_NE(pinza, nullptr);
    // The lookup returns a pointer into elementos itself, not a copy, so it is good only while
    // that vector isn't refilled or resized.
    EXPECT_EQ(pinza, &m->elementos[1]);  // the first of two records with one key
    EXPECT_EQ(pinza->traduccion(world), "Pliers");
    m->EstablecerIdioma(1);
    // The record looked up before the switch now answers in Spanish: the language is read at each
    // call to traduccion, not fixed at lookup.
    EXPECT_EQ(pinza->traduccion(world), "Pinzas");
    // Neither a different case nor a trailing space matches, so keys must be written exactly as in
    // the table.
    EXPECT_EQ(m->ObtenerTraduccion("pinza"), nullptr);
    EXPECT_EQ(m->ObtenerTraduccion("Pinza "), nullptr);
}

TEST_F(Idiomas, ASecondManagerRemovesItselfAndTheFirstKeepsItsLanguage) {
    // This manager has had its first frame and been set to Spanish before the copy appears, so
    // keeping "es" shows that the copy changed nothing.
    ManagerIdioma* primero = Manager();
    primero->EstablecerIdioma(1);
    // Another value in the store shows whether the copy read or wrote it.
    datos.Centro().GuardarString("i", std::string("fr"));
    GameObject* segundo = world.CreateGameObject("ManagerIdioma");
    segundo->AddComponent<ManagerIdioma>();
    // Gives the second manager time to start and remove itself before the survivors are counted.
    world.StepSeconds(0.1f);
    EXPECT_EQ(servicio<ManagerIdioma>(world), primero);
    EXPECT_EQ(world.FindObjectsOfType<ManagerIdioma>(true).size(), 1u);
    EXPECT_EQ(primero->idioma, "es");
    // Had the copy gone through a normal start, it would have written "en" over the unsupported
    // "fr".
    EXPECT_EQ(datos.Centro().CargarString("i"), std::optional<std::string>("fr"));
}

}  // namespace
}  // namespace noche
