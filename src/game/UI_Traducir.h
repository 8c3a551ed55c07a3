#pragma once
// A fixed interface label that carries both of its texts and sizes and shows the current language's.

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/ui/Text.h"

namespace noche {

class UI_Traducir : public engine::Behaviour {
    NOCHE_COMPONENT(UI_Traducir)
public:
    engine::Text* texto = nullptr;
    std::string TextoEspañol;
    int tamaño_Esp = 0;
    std::string TextoIngles;
    int tamaño_Ing = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void InicializarTexto();
};

}  // namespace noche
