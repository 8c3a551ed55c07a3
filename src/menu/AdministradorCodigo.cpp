/*
 * Checks the typed text against codigos and keeps the accepted entry in codigo. Aceptar stores a
 * match, shows it on the button and closes the sign through EstadoMenu; a miss tints the field and
 * leaves the sign open. Rechazar forgets the code and closes the sign. An edit by the player takes
 * the error tint away through the listener added in Start.
 */
#include "menu/AdministradorCodigo.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menu/EstadoMenu.h"

namespace noche {

namespace {

// Ordinal comparison, ASCII letters folded.
bool IgualSinMayusculas(std::string_view a, std::string_view b) {
    // Lengths must match too: "ab" equals "AB" but not "ABC". The casts matter because toupper is
    // undefined for negative values, which a plain char can hold for bytes above 127.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

EstadoMenu* Menu(engine::World& world) {
    return world.FindObjectOfType<EstadoMenu>();
}

}  // namespace

void AdministradorCodigo::Awake() {
    // Taken before any tint, so accepting twice still gives 0.9 of the scene's colour and not
    // 0.81, and Olvidar can put the original back.
    if (imagenDelBoton) colorDelBoton_ = imagenDelBoton->color;
}

void AdministradorCodigo::OnEnable() {
    // This override hides the base's own OnEnable, so it has to be called here; OnDestroy does the
    // same.
    SceneService::OnEnable();
    VaciarCampoDeEntrada();
}

void AdministradorCodigo::Start() {
    if (!campoDeEntrada) return;
    // The lambda holds its own copy of the shared pointer, so the flag can still be read after the
    // panel is gone.
    campoDeEntrada->onValueChanged.AddListener([this, vivo = vivo](const std::string&) {
        if (*vivo) AclararCampoDeEntrada();
    });
}

void AdministradorCodigo::OnDestroy() {
    SceneService::OnDestroy();
    *vivo = false;
}

int AdministradorCodigo::Analizar(const engine::InputField* campo) const {
    if (!campo) return -1;
    // The lowest index wins: with the codes A, B, b, typing b gives 1. An empty field gives -1
    // unless the list itself holds an empty code.
    for (std::size_t i = 0; i < codigos.size(); ++i)
        if (IgualSinMayusculas(codigos[i], campo->text)) return static_cast<int>(i);
    return -1;
}

void AdministradorCodigo::Aceptar() {
    const int i = Analizar(campoDeEntrada);
    if (i < 0) {
        if (imagenDelCampo) imagenDelCampo->color = colorDeError;
        // Drops a code accepted earlier as well, so after a miss codigo is empty rather than the
        // previous choice.
        Olvidar();
        if (EstadoMenu* menu = Menu(world())) menu->reproducir_sonido_seleccionar(2, 0.5f);
        return;
    }
    if (imagenDelCampo) imagenDelCampo->color = colorNormal;
    // A shade darker than the button's own colour, as a tint on it would be.
    if (imagenDelBoton) imagenDelBoton->color = glm::vec4(glm::vec3(colorDelBoton_) * 0.9f, colorDelBoton_.a);
    // The stored form, whatever case was typed: the house compares it exactly.
    codigo = codigos[static_cast<std::size_t>(i)];
    if (codigoDelBoton) codigoDelBoton->text = codigo;
    if (EstadoMenu* menu = Menu(world())) menu->DesactivarCodigoCartel();
}

void AdministradorCodigo::Rechazar() {
    // Reset by hand, because Olvidar empties the field without notice and the listener that would
    // do it does not run.
    if (imagenDelCampo) imagenDelCampo->color = colorNormal;
    Olvidar();
    if (EstadoMenu* menu = Menu(world())) menu->DesactivarCodigoCartel();
}

// Puts codigo, the button's text and its colour back together, so the button does not show a code
// that is no longer kept.
void AdministradorCodigo::Olvidar() {
    if (imagenDelBoton) imagenDelBoton->color = colorDelBoton_;
    if (codigoDelBoton) codigoDelBoton->text.clear();
    codigo.clear();
    VaciarCampoDeEntrada();
}

void AdministradorCodigo::VaciarCampoDeEntrada() {
    // Without notice: emptying after a wrong code must keep the error tint.
    if (campoDeEntrada) campoDeEntrada->SetTextWithoutNotify({});
}

void AdministradorCodigo::AclararCampoDeEntrada() {
    if (imagenDelCampo) imagenDelCampo->color = colorNormal;
}

NOCHE_REGISTER(AdministradorCodigo, engine::Field("campoDeEntrada", &AdministradorCodigo::campoDeEntrada),
               engine::Field("imagenDelBoton", &AdministradorCodigo::imagenDelBoton),
               engine::Field("codigoDelBoton", &AdministradorCodigo::codigoDelBoton),
               engine::Field("codigos", &AdministradorCodigo::codigos),
               engine::Field("imagenDelCampo", &AdministradorCodigo::imagenDelCampo),
               engine::Field("colorNormal", &AdministradorCodigo::colorNormal),
               engine::Field("colorDeError", &AdministradorCodigo::colorDeError),
               engine::Field("codigo", &AdministradorCodigo::codigo),
               engine::Operation("Aceptar", &AdministradorCodigo::Aceptar),
               engine::Operation("Rechazar", &AdministradorCodigo::Rechazar),
               engine::Operation("VaciarCampoDeEntrada", &AdministradorCodigo::VaciarCampoDeEntrada),
               engine::Operation("AclararCampoDeEntrada", &AdministradorCodigo::AclararCampoDeEntrada))

}  // namespace noche
