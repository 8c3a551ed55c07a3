/*
 * Reacts to bodies entering or leaving trigger volumes by showing, hiding, moving or playing
 * something. VolumenQueMuestra holds the show-and-hide logic, and its subclasses supply the tag
 * and whether leaving hides again. OcultarUnRato and SimpleTest instead act on entry and undo it
 * later through Invoke.
 */
#include "household/VolumenesDeEscena.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace noche {

void VolumenQueMuestra::OnTriggerEnter(engine::Collider& other) {
    if (objetivo && other.gameObject().CompareTag(etiqueta_)) objetivo->SetActive(true);
}

// RadioHandScript passes true for ocultarAlSalir_ and hides on leaving; GetHitMom passes false, so
// its object stays shown.
void VolumenQueMuestra::OnTriggerExit(engine::Collider& other) {
    if (ocultarAlSalir_ && objetivo && other.gameObject().CompareTag(etiqueta_)) objetivo->SetActive(false);
}

// Hides the same objetivo that the inherited OnTriggerEnter shows.
void ActiveObjects::Start() {
    if (objetivo) objetivo->SetActive(false);
}

void OcultarUnRato::OnTriggerEnter(engine::Collider& other) {
    if (!objetivo || !other.gameObject().CompareTag("Jugador")) return;
    objetivo->SetActive(false);
    Invoke(&OcultarUnRato::Mostrar, duracion);
}

// Checked again because objetivo may have been cleared during the wait.
void OcultarUnRato::Mostrar() {
    if (objetivo) objetivo->SetActive(true);
}

// Nothing marks the volume as used, so each matching entry calls Play again.
void SoundTrigger::OnTriggerEnter(engine::Collider& other) {
    if (audioSource && other.gameObject().CompareTag("Player")) audioSource->Play();
}

// Saved once: Volver returns her to this point, not to where she was when the volume was entered.
void SimpleTest::Start() {
    if (vorlaObject) initialPosition = vorlaObject->transform().position();
}

// The parent search lets a collider on a child of the agent count. While isTeleporting is set,
// further entries are ignored, so one trip ends before another begins.
void SimpleTest::OnTriggerEnter(engine::Collider& other) {
    if (isTeleporting || !vorlaObject || !other.gameObject().GetComponentInParent<engine::NavMeshAgent>())
        return;
    isTeleporting = true;
    // She stays inactive from here until Volver.
    vorlaObject->SetActive(false);
    // A scene without spawn points leaves her where she is (and still brings her back).
    if (!spawnPoints.empty()) {
        // The indexing relies on Range leaving out its upper bound: with three points, i must be
        // 0, 1 or 2. An empty entry leaves her position unchanged.
        const int i = world().random().Range(0, static_cast<int>(spawnPoints.size()));
        if (engine::Transform* punto = spawnPoints[static_cast<std::size_t>(i)])
            vorlaObject->transform().setPosition(punto->position());
    }
    Invoke(&SimpleTest::Volver, kFuera);
}

void SimpleTest::Volver() {
    if (vorlaObject) {
        // Moved before being activated, so she reappears already in place.
        vorlaObject->transform().setPosition(initialPosition);
        vorlaObject->SetActive(true);
    }
    // Cleared even if vorlaObject is gone, or the volume would ignore every later entry.
    isTeleporting = false;
}

NOCHE_REGISTER(RadioHandScript, engine::Field("objectToActivate", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(GetHitMom, engine::Field("screenEffectRiven4", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(HalloweenJumpscares, engine::Field("jumpscareObject", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(RadioOutsideStart, engine::Field("objectToActivate", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(RadioStart, engine::Field("Dance", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(Example, engine::Field("box", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(ActiveObjects, engine::Field("trigger", &VolumenQueMuestra::objetivo))
NOCHE_REGISTER(UIUnable, engine::Field("objectToDeactivate", &OcultarUnRato::objetivo),
               engine::Field("deactivationDuration", &OcultarUnRato::duracion))
NOCHE_REGISTER(UIUnable1, engine::Field("objectToDeactivate", &OcultarUnRato::objetivo),
               engine::Field("deactivationDuration", &OcultarUnRato::duracion))
NOCHE_REGISTER(SoundTrigger, engine::Field("audioSource", &SoundTrigger::audioSource))
NOCHE_REGISTER(SimpleTest, engine::Field("vorlaObject", &SimpleTest::vorlaObject),
               engine::Field("spawnPoints", &SimpleTest::spawnPoints),
               engine::Field("initialPosition", &SimpleTest::initialPosition),
               engine::Field("isTeleporting", &SimpleTest::isTeleporting))

}  // namespace noche
