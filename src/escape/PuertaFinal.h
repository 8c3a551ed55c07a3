#pragma once
// The exit door: it opens once as many locks are released as the difficulty asks for.

#include <cstdint>
#include <string_view>
#include "items/Elemento.h"

namespace noche {

class PuertaFinal : public Elemento {
    NOCHE_COMPONENT(PuertaFinal)
public:
    static inline PuertaFinal* puertaFinal = nullptr;

    std::int32_t trabas_desbloqueadas = 0;
    bool abierta = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void accion_general() override;

    int trabas_a_desbloquear() const;
    // Counts one released lock.
    void desbloquear(std::string_view traba);
    void abrir();
    void preparar_puerta();
};

}  // namespace noche
