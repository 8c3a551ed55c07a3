/*
 * Starts a coroutine that waits kEspera seconds, 5 here, and then turns screenObject on if one is
 * set.
 */
#include "menu/ScreenUse.h"

#include "engine/core/GameObject.h"

namespace noche {

void ScreenUse::Start() {
    StartCoroutine(Mostrar());
}

engine::Routine ScreenUse::Mostrar() {
    co_await engine::WaitForSeconds(kEspera);
    if (screenObject) screenObject->SetActive(true);
}

NOCHE_REGISTER(ScreenUse, engine::Field("screenObject", &ScreenUse::screenObject))

}  // namespace noche
