// The menu's code panel and the code's effect in the house.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menu/AdministradorCodigo.h"
#include "escape/CodigoEnEscena.h"
#include "game/EstadoJuego.h"

namespace noche::pruebas {
namespace {

// The button's own colour, and a shade darker for an accepted code.
const glm::vec4 kPropio{0.3f, 0.1f, 0.1f, 0.9f};
// Each colour channel of kPropio times 0.9, so 0.3 becomes 0.27 and 0.1 becomes 0.09; alpha stays
// at 0.9.
const glm::vec4 kAceptado{0.27f, 0.09f, 0.09f, 0.9f};

// Wires a panel to its field, tint image, button and label in a fresh world for each test. The
// world creates the objects, so the raw pointers here are borrowed.
struct Panel : ::testing::Test {
    engine::World world;
    engine::InputField* campo = nullptr;
    engine::Image* fondo = nullptr;
    engine::Image* boton = nullptr;
    engine::Text* etiqueta = nullptr;
    AdministradorCodigo* panel = nullptr;

    Panel() {
        campo = world.CreateGameObject("Campo")->AddComponent<engine::InputField>();
        fondo = campo->gameObject().AddComponent<engine::Image>();
        engine::GameObject* b = world.CreateGameObject("Boton");
        boton = b->AddComponent<engine::Image>();
        boton->color = kPropio;
        etiqueta = world.CreateGameObject("Etiqueta")->AddComponent<engine::Text>();
        engine::GameObject* p = world.CreateGameObject("Panel");
        // The panel is off while its references are filled in, so switching it on later finds the
        // field, images, label and codes already set.
        p->SetActive(false);
        panel = p->AddComponent<AdministradorCodigo>();
        panel->campoDeEntrada = campo;
        panel->imagenDelCampo = fondo;
        panel->imagenDelBoton = boton;
        panel->codigoDelBoton = etiqueta;
        panel->codigos = {"LUNA", "Eclipse"};
        p->SetActive(true);
        world.Step(1 / 60.0f);
    }
    // Types through the field's own input path, so the panel learns of the edit;
    // SetTextWithoutNotify, used in other tests, fills the field silently.
    void Escribir(const std::string& s) {
        campo->ActivateInputField();
        campo->OnTextInput(s);
    }
};

// One panel serves all the cases in turn, so state left by one must be replaced by the next: the
// refused "lunas" has to clear the accepted "Eclipse".
TEST_F(Panel, AcceptsACodeInAnyCaseAndKeepsItsStoredForm) {
    struct Caso {
        const char* escrito;
        const char* guardado;  // empty: refused
    } casos[] = {{"luna", "LUNA"}, {"ECLIPSE", "Eclipse"}, {"Eclipse", "Eclipse"}, {"lunas", ""}, {"", ""},
                 {"lun", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        campo->SetTextWithoutNotify(c.escrito);
        panel->Aceptar();
        const bool aceptado = *c.guardado != '\0';
        EXPECT_EQ(panel->codigo, c.guardado);
        EXPECT_EQ(etiqueta->text, c.guardado);
        // Accepting several codes in a row must not darken the button step by step: shading the
        // already shaded 0.27 again would give 0.243, far outside the tolerance.
        EXPECT_NEAR(glm::distance(boton->color, aceptado ? kAceptado : kPropio), 0.0f, 1e-6f);
        EXPECT_EQ(fondo->color, aceptado ? panel->colorNormal : panel->colorDeError);
        // An accepted text stays as typed, "luna" beside the stored "LUNA"; a refused one is
        // emptied.
        EXPECT_EQ(campo->text, aceptado ? c.escrito : "");
    }
}

TEST_F(Panel, EditingAfterAnErrorClearsTheTint) {
    Escribir("nada");
    EXPECT_EQ(fondo->color, panel->colorNormal);
    panel->Aceptar();
    EXPECT_EQ(fondo->color, panel->colorDeError) << "emptying the field must not clear the tint";
    Escribir("l");
    EXPECT_EQ(fondo->color, panel->colorNormal);
}

TEST_F(Panel, CancellingClearsAnAcceptedCode) {
    campo->SetTextWithoutNotify("luna");
    panel->Aceptar();
    ASSERT_EQ(panel->codigo, "LUNA");
    // Puts unaccepted text over an accepted code, so Rechazar has both to clear.
    campo->SetTextWithoutNotify("algo");
    panel->Rechazar();
    EXPECT_EQ(panel->codigo, "");
    EXPECT_EQ(etiqueta->text, "");
    EXPECT_EQ(boton->color, kPropio);
    EXPECT_EQ(campo->text, "");
}

TEST_F(Panel, ReopeningThePanelEmptiesTheField) {
    campo->SetTextWithoutNotify("medio escrito");
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(campo->text, "");
    EXPECT_EQ(servicio<AdministradorCodigo>(world), panel);
}

// Case counts here, unlike in the panel: "luna" switches nothing on, so the code must arrive in
// its stored form. An empty code and no code at all both leave the two objects off.
TEST(CodigoEnEscenaCasa, SwitchesOnTheObjectOfTheExactCode) {
    struct Caso {
        std::optional<std::string> codigo;
        bool primero, segundo;
    } casos[] = {{"LUNA", true, false},
                 {"ECLIPSE", false, true},
                 {"luna", false, false},
                 {"", false, false},
                 {std::nullopt, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.value_or("(none)"));
        engine::World world;
        auto* juego = world.CreateGameObject("EstadoJuego")->AddComponent<EstadoJuego>();
        juego->codigoEnEscena = c.codigo;
        engine::GameObject* a = world.CreateGameObject("Especial 1");
        engine::GameObject* b = world.CreateGameObject("Especial 2");
        auto* escena = world.CreateGameObject("Codigo")->AddComponent<CodigoEnEscena>();
        escena->primerObjeto = a;
        escena->segundoObjeto = b;
        escena->primerCodigo = "LUNA";
        escena->segundoCodigo = "ECLIPSE";
        // The code and both targets are in place before this single step, which must settle the
        // two objects.
        world.Step(1 / 60.0f);
        EXPECT_EQ(a->activeSelf(), c.primero);
        EXPECT_EQ(b->activeSelf(), c.segundo);
    }
}

}  // namespace
}  // namespace noche::pruebas
