#pragma once
// The household's hand-button objects: walking near one shows a hand widget, and while that widget is
// on the next tap anywhere takes, puts back or uses the object by switching scene objects on and off.
// Beside them the keyboard scheme: `Interaction` looks along its forward direction for objects tagged
// "Item" and uses them on the E key.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Input;
class RawImage;
class Rigidbody;
class Text;
}  // namespace engine

namespace noche {

// A mouse click, or the first finger down with no other on the screen.
bool ToquePrimario(const engine::Input& input);

// The volume around the basement key: its hand button is there while exactly `jugador` is inside.
class GetBasementKey : public engine::Behaviour {
    NOCHE_COMPONENT(GetBasementKey)
public:
    engine::GameObject* jugador = nullptr;
    engine::GameObject* manoObject = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// Takes the basement key into the hand, or puts it back, on a tap while the hand widget is on.
class GetBasementKey1 : public engine::Behaviour {
    NOCHE_COMPONENT(GetBasementKey1)
public:
    engine::GameObject* handObject = nullptr;
    engine::GameObject* triggerActiveLucke = nullptr;
    engine::GameObject* inPlaceObject = nullptr;
    engine::GameObject* noHandObject = nullptr;
    engine::GameObject* itemsDisableObject = nullptr;
    engine::RawImage* rawImage = nullptr;

    void Update() override;
    bool inHand() const { return isHandActive; }

private:
    bool isHandActive = false;
};

// The same take-or-put-back without the side objects.
class GBK2 : public engine::Behaviour {
    NOCHE_COMPONENT(GBK2)
public:
    engine::GameObject* handObject = nullptr;
    engine::GameObject* inPlaceObject = nullptr;
    engine::RawImage* rawImage = nullptr;

    void Update() override;
    bool inHand() const { return isHandActive; }

private:
    bool isHandActive = false;
};

// Opens the hatch with the key in hand: its animator starts and the key leaves the hand.
class LukeOpen : public engine::Behaviour {
    NOCHE_COMPONENT(LukeOpen)
public:
    engine::GameObject* luckeOpenObject = nullptr;
    engine::RawImage* rawImage = nullptr;
    engine::GameObject* inHandObject = nullptr;

    void Start() override;
    void Update() override;

private:
    engine::Animator* anim_ = nullptr;
};

// A volume that shows a hand button while the player (tag "Jugador") is inside.
class GetHandScript : public engine::Behaviour {
    NOCHE_COMPONENT(GetHandScript)
public:
    engine::GameObject* objectToActivate = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// The safe key shows once the picture hiding it has been knocked loose (its body falls).
class SpawnSafeKey : public engine::Behaviour {
    NOCHE_COMPONENT(SpawnSafeKey)
public:
    engine::GameObject* safeKey = nullptr;
    engine::Rigidbody* pictureRigidbody = nullptr;

    void Update() override;
};

enum class ItemType : std::int32_t { Box = 0, Test = 1, Message = 2, Key = 3, gun = 4, patron = 5 };

class Item : public engine::Behaviour {
    NOCHE_COMPONENT(Item)
public:
    ItemType type = ItemType::Box;
    engine::Text* message = nullptr;
    std::string messageText;
    engine::GameObject* obj = nullptr;  // the box this key opens

    void Interaction();
    bool open() const { return flag; }

private:
    bool flag = false;  // the box is open
};

// Looks up to kReach ahead for an item: shows the indicator while one is in sight, uses it on E, and
// clears the message line unless a message item is in sight.
class Interaction : public engine::Behaviour {
    NOCHE_COMPONENT(Interaction)
public:
    static constexpr float kReach = 2.0f;

    engine::Text* indicator = nullptr;
    engine::Text* messageText = nullptr;

    void Update() override;
    engine::Collider* lastHit() const { return hit_; }

private:
    engine::Collider* hit_ = nullptr;
};

}  // namespace noche
