#include "pursuer/Hueso.h"

// Least form until the ragdoll lands: a bone that offers nothing.

namespace noche {

void Hueso::Awake() { Elemento::Awake(); }
void Hueso::OnEnable() {}
void Hueso::Update() {}
void Hueso::accion_general() {}
void Hueso::accion_secundaria(bool) {}
void Hueso::ragdoll(bool) {}
void Hueso::aplicar_fuerza(glm::vec3) {}
void Hueso::agarrarse() {}
void Hueso::soltarse() {}

NOCHE_REGISTER(Hueso, engine::Inherit(Elemento::StaticClassInfo()), engine::Field("tipo", &Hueso::tipo))

}  // namespace noche
