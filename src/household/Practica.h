#pragma once
// Practice mode, told by a caption: `Practice` sends the pursuer away while its label reads "practice"
// in any case; `PracticeMode` hides the practice scripts when its label holds "Practice" exactly as
// written (so "PRACTICE" leaves them).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace noche {

// "practice" in any mix of capitals (ASCII), compared without building a string.
bool DicePractica(std::string_view texto);
// Holds "Practice" as written.
bool NombraPractica(std::string_view texto);

// The caption those two read in a house: the English name of the night's difficulty as the menu's list
// gives it ("Practice" for the list's last entry), written into its own label before anything starts.
class LeyendaDelModo : public engine::Behaviour {
    NOCHE_COMPONENT(LeyendaDelModo)
public:
    static std::string_view Nombre(int dificultad);

    void Awake() override;
};

class Practice : public engine::Behaviour {
    NOCHE_COMPONENT(Practice)
public:
    engine::GameObject* psicopata = nullptr;
    engine::Text* text = nullptr;

    void Update() override;
};

class PracticeMode : public engine::Behaviour {
    NOCHE_COMPONENT(PracticeMode)
public:
    engine::GameObject* practiceScripts = nullptr;
    engine::GameObject* label = nullptr;

    void Start() override;
    // Bound to a button.
    void LoadScene(std::string name);
};

}  // namespace noche
