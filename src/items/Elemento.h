#pragma once
// Everything the player can act on: one offered action, a translated name, and the two operations the
// interaction controller calls (the main action on what is in view, the secondary one on what is held).
// An element that offers nothing moves to the "RealTimeLight" layer, which the selection ray ignores.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

struct ElementoTraducido;

class Elemento : public engine::Behaviour {
    NOCHE_COMPONENT(Elemento)
public:
    // The value is also the index of the action icon.
    enum class Accion : std::int32_t { Agarrar = 0, Romper = 1, Cortar = 2, Disparar = 3, SinAccion = 4 };

    Accion accion = Accion::Agarrar;

private:
    std::int32_t layer_anterior = 0;
    bool layer_cambiada = false;

public:
    std::string nameKey;
    const ElementoTraducido* traduccion = nullptr;

    // Subclasses that override these run the base step first.
    void Awake() override;

    // The name record, looked up again while missing: in a scene that brings its own language manager,
    // the elements placed before it come alive before it does.
    const ElementoTraducido* nombre();

    virtual void accion_general() {}
    virtual void accion_secundaria(bool expulsarHaciaAdelante) { (void)expulsarHaciaAdelante; }

    // Offers `nueva`; offering nothing parks the object on "RealTimeLight" when `cambiar_layer` is set,
    // and any other action brings it back to the layer it had.
    void asignar_accion(Accion nueva, bool cambiar_layer);

    bool layerCambiada() const { return layer_cambiada; }
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::Elemento::Accion, "Agarrar", "Romper", "Cortar", "Disparar", "SinAccion")
