/*
 * Keeps the list, the warnings and the stored setting in step. Start reads the stored number and
 * shows it as a level; SetQuality goes the other way, applying the picked level and storing its
 * counterpart. Both directions use one mapping.
 */
#include "menu/graphicsSettings.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "game/AjustesGuardados.h"

namespace noche {

// Swaps 0 and 1 and keeps 2; -1 marks a number with no counterpart, and callers must test for it
// before using the result.
int graphicsSettings::NivelGuardado(int guardado) {
    switch (guardado) {
        case 0:
            return 1;
        case 1:
            return 0;
        case 2:
            return 2;
        default:
            return -1;
    }
}

int graphicsSettings::GuardadoDelNivel(int nivel) {
    // The mapping is its own inverse.
    return NivelGuardado(nivel);
}

void graphicsSettings::Start() {
    const int nivel = NivelGuardado(
        ConAjustesGuardados(world(), [](engine::StoredSettings& a) { return a.GetInt("graphSettings"); }));
    // An unknown stored number leaves the list and the warnings as they were.
    if (nivel < 0) return;
    // Showing the stored choice is not a change: nothing is stored until the player picks.
    if (dropdownOptions) dropdownOptions->SetValueWithoutNotify(nivel);
    Avisos(nivel == 2, nivel == 1);
}

void graphicsSettings::SetQuality(int qualityindex) {
    engine::QualitySettings::SetQualityLevel(qualityindex);
    const int guardado = GuardadoDelNivel(qualityindex);
    // The level has already been handed to the engine here; an index outside 0 to 2 is just not
    // stored and changes no warning.
    if (guardado < 0) return;
    ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { a.SetInt("graphSettings", guardado); });
    Avisos(qualityindex == 2, qualityindex == 1);
}

// Callers compare one level with 2 and with 1, so at most one warning shows and level 0 hides
// both.
void graphicsSettings::Avisos(bool alto, bool medio) {
    if (varningTextHigh) varningTextHigh->SetActive(alto);
    if (varningTextMedium) varningTextMedium->SetActive(medio);
}

NOCHE_REGISTER(graphicsSettings, engine::Field("dropdownOptions", &graphicsSettings::dropdownOptions),
               engine::Field("varningTextHigh", &graphicsSettings::varningTextHigh),
               engine::Field("varningTextMedium", &graphicsSettings::varningTextMedium),
               engine::Operation("SetQuality", &graphicsSettings::SetQuality))

}  // namespace noche
