#include "menu/DifficultyTabsSelects.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace noche {

namespace {

// Letters outside ASCII (the accents of "Difícil") are already lower case in the captions.
std::string Minusculas(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void Mostrar(engine::GameObject* tab, bool on) {
    if (tab) tab->SetActive(on);
}

}  // namespace

void DifficultyTabsSelects::Start() {
    SelectDifficulty();
}

void DifficultyTabsSelects::SelectDifficulty() {
    if (!difficultyText) return;
    const std::string c = Minusculas(difficultyText->text);
    // The list is translated: the Spanish captions pick the same tabs as the English ones.
    Mostrar(practiceTab, c == "practice" || c == "fantasma");
    Mostrar(normalTab, c == "normal");
    Mostrar(easyTab, c == "easy" || c == "fácil");
    Mostrar(hardTab, c == "hard" || c == "difícil");
    Mostrar(extremeTab, c == "extreme" || c == "extrema");
}

NOCHE_REGISTER(DifficultyTabsSelects, engine::Field("practiceTab", &DifficultyTabsSelects::practiceTab),
               engine::Field("normalTab", &DifficultyTabsSelects::normalTab),
               engine::Field("easyTab", &DifficultyTabsSelects::easyTab),
               engine::Field("hardTab", &DifficultyTabsSelects::hardTab),
               engine::Field("extremeTab", &DifficultyTabsSelects::extremeTab),
               engine::Field("difficultyText", &DifficultyTabsSelects::difficultyText),
               engine::Operation("SelectDifficulty", &DifficultyTabsSelects::SelectDifficulty))

}  // namespace noche
