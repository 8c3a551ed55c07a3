/*
 * Counts down a picture's pieces through the null slots of one list. The first player contact sets
 * isActivated, and from then on Update polls the list, emits PiezasDelCuadro when the count
 * changes and opens the ending at zero. GetPicturePart has the piece struck off in the puzzles
 * before destroying it, so the count never reads a freed object.
 */
#include "household/CuadroDeOchoPiezas.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Eventos.h"

namespace noche {

namespace {

void EncenderAnimador(engine::GameObject* g) {
    if (!g) return;
    // Update calls this every frame once the picture is complete, so an animator already on is
    // left alone.
    if (auto* a = g->GetComponent<engine::Animator>(); a && !a->enabled()) a->setEnabled(true);
}

}  // namespace

void ActivePuzzles::OnTriggerEnter(engine::Collider& other) {
    if (isActivated || !other.CompareTag("Jugador")) return;
    for (engine::GameObject* p : puzzlesToActivate)
        if (p) p->SetActive(true);
    if (!isAnimatorActivated) {
        EncenderAnimador(youNeed8PiecesObject);
        isAnimatorActivated = true;
    }
    isActivated = true;
}

int ActivePuzzles::piezasQueQuedan() const {
    // Slots that were empty from the start count as taken too.
    return static_cast<int>(std::count_if(puzzlesToActivate.begin(), puzzlesToActivate.end(),
                                          [](const engine::GameObject* p) { return p != nullptr; }));
}

void ActivePuzzles::PiezaTomada(const engine::GameObject& pieza) {
    // The slot is nulled, not erased, and a list without this piece is unchanged. The const_cast
    // only matches the element type for the comparison.
    std::replace(puzzlesToActivate.begin(), puzzlesToActivate.end(), const_cast<engine::GameObject*>(&pieza),
                 static_cast<engine::GameObject*>(nullptr));
}

void ActivePuzzles::Update() {
    if (!isActivated) return;
    const int quedan = piezasQueQuedan();
    // contadas_ starts at -1, which no count can equal, so the first frame after activation
    // announces the total, even 0.
    if (quedan != contadas_) {
        contadas_ = quedan;
        world().events().Emit(PiezasDelCuadro{quedan});
    }
    if (quedan > 0) return;
    if (finalToOpen && !finalToOpen->activeSelf()) finalToOpen->SetActive(true);
    EncenderAnimador(goodJobObject);
}

void GetPicturePart::OnTriggerEnter(engine::Collider& other) {
    if (!partOfPicture || !other.CompareTag("Jugador")) return;
    for (ActivePuzzles* cuadro : world().FindObjectsOfType<ActivePuzzles>(true))
        cuadro->PiezaTomada(*partOfPicture);
    world().Destroy(partOfPicture);
    // With the pointer cleared, a second contact returns at the top and the sound does not replay.
    partOfPicture = nullptr;
    if (sound) sound->Play();
}

NOCHE_REGISTER(ActivePuzzles, engine::Field("puzzlesToActivate", &ActivePuzzles::puzzlesToActivate),
               engine::Field("finalToOpen", &ActivePuzzles::finalToOpen),
               engine::Field("youNeed8PiecesObject", &ActivePuzzles::youNeed8PiecesObject),
               engine::Field("goodJobObject", &ActivePuzzles::goodJobObject),
               engine::Field("isActivated", &ActivePuzzles::isActivated),
               engine::Field("isAnimatorActivated", &ActivePuzzles::isAnimatorActivated))
NOCHE_REGISTER(GetPicturePart, engine::Field("partOfPicture", &GetPicturePart::partOfPicture),
               engine::Field("sound", &GetPicturePart::sound))

}  // namespace noche
