#pragma once
// A play button of the menu. The main screen's (Inicial) clicks, gives a small press jolt and opens the
// play folder; the folder's (Carpeta) starts the game.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class RectTransform;
}

namespace noche {

class EstadoMenu;

class UI_Jugar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Jugar)
public:
    enum class Tipo { Inicial = 0, Carpeta = 1 };

    Tipo tipo = Tipo::Inicial;
    EstadoMenu* estadoMenu = nullptr;
    engine::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent&) override;

    // The press animation: a jolt of (10, 5) for 0.1 s.
    engine::Routine Animacion();

private:
    void Reponer();
    std::optional<engine::Coroutine> animacion;
    // Where the button stood before the running animation began: a second press inside the jolt must
    // not take the displaced place for its own.
    std::optional<glm::vec3> origen;
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::UI_Jugar::Tipo, "Inicial", "Carpeta")
