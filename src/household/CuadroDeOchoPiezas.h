#pragma once
// The picture puzzle that opens the final passage. Walking into `ActivePuzzles` lays out the pieces;
// each `GetPicturePart` is one piece, taken by walking into it; once none is left the final passage
// shows and the "good job" sign plays.

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace noche {

class ActivePuzzles : public engine::Behaviour {
    NOCHE_COMPONENT(ActivePuzzles)
public:
    std::vector<engine::GameObject*> puzzlesToActivate;  // the pieces
    engine::GameObject* finalToOpen = nullptr;
    engine::GameObject* youNeed8PiecesObject = nullptr;
    engine::GameObject* goodJobObject = nullptr;
    bool isActivated = false;
    bool isAnimatorActivated = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    // A piece is about to go: it is struck off the list, which holds no freed object.
    void PiezaTomada(const engine::GameObject& pieza);
    int piezasQueQuedan() const;

private:
    int contadas_ = -1;  // last count announced
};

class GetPicturePart : public engine::Behaviour {
    NOCHE_COMPONENT(GetPicturePart)
public:
    engine::GameObject* partOfPicture = nullptr;
    engine::AudioSource* sound = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace noche
