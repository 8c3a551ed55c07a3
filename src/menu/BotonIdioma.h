#pragma once
// One of the pair of language buttons in the menu: a press switches the language, marks this button and
// unmarks the other one.

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
}

namespace noche {

class BotonIdioma : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(BotonIdioma)
public:
    enum class Idioma { Ingles = 0, Español = 1 };

    // The menu's audio source for its click sounds.
    engine::AudioSource* estadoMenu = nullptr;
    Idioma idioma = Idioma::Ingles;
    engine::GameObject* checkOn = nullptr;
    engine::GameObject* checkOff = nullptr;
    BotonIdioma* botonContrario = nullptr;

    void ActivarBoton();
    void DesactivarBoton();

    void OnEnable() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::BotonIdioma::Idioma, "Ingles", "Español")
