#include "pursuer/DispararRigidbody.h"

// Least form until its engineer fills it in.

namespace noche {

void DispararRigidbody::Awake() {}
void DispararRigidbody::disparar(glm::vec3, glm::vec3, float, glm::vec3) {}
void DispararRigidbody::desenganchar() {}

NOCHE_REGISTER(DispararRigidbody)

}  // namespace noche
