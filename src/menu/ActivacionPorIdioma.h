#pragma once
// An object that exists once per language: its first child is shown only in its language.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class ActivacionPorIdioma : public engine::Behaviour {
    NOCHE_COMPONENT(ActivacionPorIdioma)
public:
    enum class Idioma { Ingles = 0, Español = 1 };

    Idioma idioma = Idioma::Ingles;

    void Start() override;
    void Update() override;

private:
    engine::GameObject* objetivo = nullptr;
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::ActivacionPorIdioma::Idioma, "Ingles", "Español")
