/*
 * Leads from the opening cinematic to the house by two routes, the timed coroutine Escena and the
 * skip action Saltar, which both end in Cargar.
 */
#include "escape/Exterior.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace noche {

void Exterior::Start() {
    if (cargador) cargador->SetActive(true);
    StartCoroutine(Escena());
}

engine::Routine Exterior::Escena() {
    co_await engine::WaitForSeconds(kCinematica);
    // A skip has already taken the scene to the house.
    if (saltado || cargando_) co_return;
    co_await Cargar();
}

void Exterior::Saltar() {
    if (saltado || cargando_) return;
    // Set before the coroutine starts, so a second press or the end of Escena's wait is turned
    // away whether or not Cargar has set cargando_ yet.
    saltado = true;
    StartCoroutine(Cargar());
}

engine::Routine Exterior::Cargar() {
    cargando_ = true;
    if (botonSaltar) botonSaltar->SetActive(false);
    if (cargador)
        if (auto* animator = cargador->GetComponent<engine::Animator>()) animator->Play("Cargar");
    // Leaves the overlay 1.5 s before loading is requested; unskipped, that is 50 + 1.5 = 51.5 s
    // after Start.
    co_await engine::WaitForSeconds(kCarga);
    world().scenes().LoadSceneAsync("Scene");
}

NOCHE_REGISTER(Exterior, engine::Field("cargador", &Exterior::cargador).Required(),
               engine::Field("botonSaltar", &Exterior::botonSaltar),
               engine::Operation("Saltar", &Exterior::Saltar))

}  // namespace noche
