#pragma once
// The blowtorch on its shelf: it can be taken only once a blowgun dart has knocked it off.

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "items/Objeto.h"

namespace noche {

class Bambu;

class Soplete : public Objeto {
    NOCHE_COMPONENT(Soplete)
public:
    glm::vec3 posicion_inicial{0.0f};

private:
    engine::Rigidbody* rig = nullptr;
    Bambu* bambu = nullptr;

public:
    bool movido = false;

    void Start() override;
    void Update() override;
    void accion_general() override;

    bool comprobando() const { return comprobacion_en_curso; }

private:
    bool comprobacion_en_curso = false;

    // After a blowgun shot: loose for a while, then back on the shelf unless it really fell.
    engine::Routine comprobar();
    void sujetar();
};

}  // namespace noche
