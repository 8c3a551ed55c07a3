#include "pursuer/DragRigidbody.h"

// Least form until its engineer fills it in.

namespace noche {

void DragRigidbody::Awake() {}
void DragRigidbody::Update() {}

NOCHE_REGISTER(DragRigidbody)

}  // namespace noche
