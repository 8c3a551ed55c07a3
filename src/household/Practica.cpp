/*
 * Carries the night's difficulty to the practice components as caption text. LeyendaDelModo writes
 * the difficulty's name into its own label in Awake, so a PracticeMode pointed at that label finds
 * it filled in by Start, where it reads it once. Practice instead rereads its label on every
 * update.
 */
#include "household/Practica.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/EstadoJuego.h"
#include "game/Servicio.h"

namespace noche {

bool DicePractica(std::string_view texto) {
    constexpr std::string_view kPalabra = "practice";
    // Equal lengths keep kPalabra[i] in range below, and rule out longer captions such as
    // "practice mode".
    if (texto.size() != kPalabra.size()) return false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kPalabra[i]) return false;
    }
    return true;
}

bool NombraPractica(std::string_view texto) {
    return texto.find("Practice") != std::string_view::npos;
}

std::string_view LeyendaDelModo::Nombre(int dificultad) {
    constexpr std::string_view kNombres[] = {"Extreme", "Hard", "Normal", "Easy", "Practice"};
    // Valid indexes are 0 to 4; -1 or 5 gives an empty view, which leaves the caption blank. The
    // views point at string literals, so the result outlives this call.
    if (dificultad < 0 || dificultad >= static_cast<int>(std::size(kNombres))) return {};
    return kNombres[dificultad];
}

void LeyendaDelModo::Awake() {
    auto* texto = GetComponent<engine::Text>();
    if (!texto) return;
    // Coming from the menu its settings are the service already; a house started on its own has only
    // its own.
    const EstadoJuego* estado = servicio<EstadoJuego>(*this);
    if (!estado) estado = world().FindObjectOfType<EstadoJuego>(true);
    if (!estado) return;
    texto->text = std::string(Nombre(static_cast<int>(estado->dificultad)));
}

void Practice::Update() {
    // The test repeats on each update, so a pursuer activated again is sent away again while the
    // label still matches.
    if (!text || !psicopata || !psicopata->activeSelf()) return;
    if (DicePractica(text->text)) psicopata->SetActive(false);
}

void PracticeMode::Start() {
    engine::Text* t = label ? label->GetComponent<engine::Text>() : nullptr;
    if (t && practiceScripts && NombraPractica(t->text)) practiceScripts->SetActive(false);
}

void PracticeMode::LoadScene(std::string name) {
    world().scenes().LoadScene(name);
}

NOCHE_REGISTER(LeyendaDelModo)
NOCHE_REGISTER(Practice, engine::Field("psicopata", &Practice::psicopata),
               engine::Field("text", &Practice::text))
NOCHE_REGISTER(PracticeMode, engine::Field("practiceScripts", &PracticeMode::practiceScripts),
               engine::Field("label", &PracticeMode::label),
               engine::Operation("LoadScene", &PracticeMode::LoadScene))

}  // namespace noche
