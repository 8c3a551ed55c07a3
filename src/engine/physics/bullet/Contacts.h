#pragma once
// Contacts as data: found in Bullet's manifolds after the step, kept in arrays the world owns (cleared,
// never freed, at the start of each step), then handed to the behaviours that listen for them.

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

class btCollisionDispatcher;
class btCollisionObject;

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace engine::bullet {

enum class ContactKind : std::uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    Collider* a = nullptr;  // null: dropped, one of its objects was freed while the batch went out
    Collider* b = nullptr;
    // Who hears it on each side: the collider's object and its body's object.
    GameObject* objA[2] = {nullptr, nullptr};
    GameObject* objB[2] = {nullptr, nullptr};
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normalOnA{0.0f};  // away from b
    glm::vec3 velA{0.0f}, velB{0.0f};
};

class Contacts {
public:
    // The step's batch starts empty and keeps its room.
    void BeginStep() { batch_.clear(); }
    // After the step: the exits owed by colliders that left since the last step, then each touching
    // pair's enter or stay, then the exits of pairs that no longer touch.
    void Collect(btCollisionDispatcher& dispatcher);
    // Sends the step's batch to the listeners on both sides.
    void Deliver() { Deliver(batch_); }
    // The collider left the world: its current pairs end now, heard at the next delivery.
    void EndPairsOf(const Collider* c);
    // The object is about to be freed: exits owed to the survivors of its pairs are heard now, while
    // both sides still exist, and nothing still going out names it.
    void ObjectDestroyed(GameObject& g);

private:
    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct PairState {
        bool trigger = false;
        bool seen = false;
        ContactEvent last;  // the latest contact, for stay and exit
    };

    void Deliver(std::vector<ContactEvent>& events);
    // Sends event i of the batch to one object; false once the event is dropped.
    bool SendTo(GameObject* g, std::vector<ContactEvent>& events, std::size_t i, bool sideA);

    // Pairs come and go as things meet; their nodes go back to the pool and serve the next pair, so
    // only more touching pairs at once than ever before asks the heap for memory.
    std::pmr::unsynchronized_pool_resource pairPool_;
    std::pmr::unordered_map<PairKey, PairState, PairKeyHash> pairs_{&pairPool_};
    std::vector<ContactEvent> owed_;   // exits of colliders that left between steps
    std::vector<ContactEvent> batch_;  // this step's, delivered after it
    std::vector<ContactEvent>* delivering_ = nullptr;
};

}  // namespace engine::bullet
