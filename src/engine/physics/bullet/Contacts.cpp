/*
 * Turns Bullet's contact manifolds into enter, stay and exit events and sends them to the
 * listening behaviours. Collect compares this step's touches with the pairs remembered in pairs_
 * and fills the batch, which Deliver then walks. EndPairsOf may run between steps and parks its
 * exits in owed_ until the next Collect. Callbacks can destroy objects in mid-delivery, so
 * ObjectDestroyed blanks the affected events and SendTo checks for that after each callback.
 */
#include "engine/physics/bullet/Contacts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/Objects.h"

namespace engine::bullet {

namespace {

// Contacts farther apart than this are near misses Bullet keeps for warm starting, not touches.
constexpr float kTouchDistance = 0.005f;

Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    Tag t = TagOf(o);
    if (t.proxy) return t.proxy->collider;
    if (t.body && !t.body->shapeless && !t.body->solids.empty()) {
        // A body's solids must be in the same order as the child shapes of its Bullet shape. An
        // index outside the list falls back to the first solid: with two solids, -1 or 5 gives
        // solid 0.
        int i = childIndex >= 0 && childIndex < static_cast<int>(t.body->solids.size()) ? childIndex : 0;
        return t.body->solids[static_cast<std::size_t>(i)]->collider;
    }
    return nullptr;
}

glm::vec3 VelocityOf(const btCollisionObject* o) {
    // The solver has already changed the velocities when contacts are collected, so the impact
    // speed must come from the value saved before the step.
    if (PhysicsBody* b = TagOf(o).body) return b->velocityBeforeStep;
    return glm::vec3(0.0f);
}

void FillSides(ContactEvent& e) {
    auto fill = [](Collider* c, GameObject** objs, Rigidbody*& body) {
        objs[0] = &c->gameObject();
        body = c->attachedRigidbody();
        // When the body sits on the collider's own object the second slot stays null, otherwise
        // that object would hear the same event twice.
        objs[1] = body && &body->gameObject() != objs[0] ? &body->gameObject() : nullptr;
    };
    fill(e.a, e.objA, e.bodyA);
    fill(e.b, e.objB, e.bodyB);
}

bool IsTrigger(ContactKind k) {
    // Relies on the three trigger kinds coming first in ContactKind.
    return k <= ContactKind::TriggerExit;
}

ContactKind Exit(bool trigger) {
    return trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
}

// Reads through both colliders, so the event must not have been dropped yet.
bool Involves(const ContactEvent& e, const GameObject& g) {
    return &e.a->gameObject() == &g || &e.b->gameObject() == &g || e.objA[0] == &g || e.objA[1] == &g ||
           e.objB[0] == &g || e.objB[1] == &g;
}

}  // namespace

void Contacts::Collect(btCollisionDispatcher& dispatcher) {
    // Owed exits go in first: a collider that left and came back between steps is heard as an exit
    // followed by an enter.
    batch_.insert(batch_.end(), owed_.begin(), owed_.end());
    owed_.clear();
    for (auto& [k, s] : pairs_) s.seen = false;
    const int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        int best = -1;
        // Starting at the limit leaves best at -1 when no point is close enough. Distances of
        // 0.01, 0.002 and -0.003 select the last one, the deepest.
        float bestDist = kTouchDistance;
        for (int i = 0; i < points; ++i) {
            float d = man->getContactPoint(i).getDistance();
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        if (best < 0) continue;
        const btManifoldPoint& pt = man->getContactPoint(best);
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        Collider* c0 = ColliderOf(o0, pt.m_index0);
        Collider* c1 = ColliderOf(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        Tag t0 = TagOf(o0), t1 = TagOf(o1);
        const bool trigger = (t0.proxy && t0.proxy->trigger) || (t1.proxy && t1.proxy->trigger);
        // The mover reports its own solid touches through its hits.
        if (!trigger && ((t0.proxy && t0.proxy->controller) || (t1.proxy && t1.proxy->controller))) continue;
        ContactEvent e;
        // Ordering the two by address gives a pair the same key whichever way round Bullet reports
        // it. The normal and velocities below must follow the same swap.
        const bool swap = c1 < c0;
        e.a = swap ? c1 : c0;
        e.b = swap ? c0 : c1;
        e.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        glm::vec3 nOn0 = ToGlm(pt.m_normalWorldOnB);  // from body1 toward body0
        e.normalOnA = swap ? -nOn0 : nOn0;
        e.velA = VelocityOf(swap ? o1 : o0);
        e.velB = VelocityOf(swap ? o0 : o1);
        FillSides(e);
        PairKey key{e.a, e.b};
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            PairState s;
            // The trigger flag is fixed at the enter, so later stays and the exit are of the same
            // family even if the collider's setting changes meanwhile.
            s.trigger = trigger;
            s.seen = true;
            s.last = e;
            e.kind = trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
            pairs_.emplace(key, s);
            batch_.push_back(e);
        } else if (!it->second.seen) {
            it->second.seen = true;
            it->second.last = e;
            e.kind = it->second.trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay;
            batch_.push_back(e);
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!it->second.seen) {
            // There is no contact left to measure, so the exit carries the data of the last touch.
            ContactEvent e = it->second.last;
            e.kind = Exit(it->second.trigger);
            batch_.push_back(e);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void Contacts::EndPairsOf(const Collider* c) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == c || it->first.b == c) {
            ContactEvent e = it->second.last;
            e.kind = Exit(it->second.trigger);
            owed_.push_back(e);
            // With the pair gone from pairs_, the next Collect cannot report its exit a second
            // time.
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Contacts::SendTo(GameObject* g, std::vector<ContactEvent>& events, std::size_t i, bool sideA) {
    // False tells Deliver to abandon the event, while true only means this object is done and the
    // others may still hear it.
    if (!events[i].a) return false;
    if (!g) return true;
    const ContactKind kind = events[i].kind;
    // Only behaviours whose class overrides one of these callbacks are on the list.
    const std::vector<Behaviour*>& listeners = g->BehavioursWith(IsTrigger(kind) ? kCbTrigger : kCbCollision);
    if (listeners.empty() || g->IsDestroyed() || !g->activeInHierarchy()) return true;
    const ContactEvent& e = events[i];
    Collider* other = sideA ? e.b : e.a;
    Collision col;
    if (!IsTrigger(kind)) {
        col.collider = other;
        col.gameObject = &other->gameObject();
        col.rigidbody = sideA ? e.bodyB : e.bodyA;
        col.point = e.point;
        col.normal = sideA ? e.normalOnA : -e.normalOnA;
        // Velocity of the other side as seen from the listener: if A moves at 5 toward a resting
        // B, A is told -5 and B is told 5 along that axis.
        col.relativeVelocity = sideA ? e.velB - e.velA : e.velA - e.velB;
    }
    // Index loop: a callback may add components (and listeners) to the object.
    for (std::size_t k = 0; k < listeners.size(); ++k) {
        Behaviour* b = listeners[k];
        // A behaviour on its way out hears nothing more, and neither does a switched-off object.
        if (b->IsDestroyed()) continue;
        switch (kind) {
            case ContactKind::TriggerEnter:
                b->OnTriggerEnter(*other);
                break;
            case ContactKind::TriggerStay:
                b->OnTriggerStay(*other);
                break;
            case ContactKind::TriggerExit:
                b->OnTriggerExit(*other);
                break;
            case ContactKind::CollisionEnter:
                b->OnCollisionEnter(col);
                break;
            case ContactKind::CollisionStay:
                b->OnCollisionStay(col);
                break;
            case ContactKind::CollisionExit:
                b->OnCollisionExit(col);
                break;
        }
        // The callback may have destroyed one of the objects, which leaves other and col pointing
        // at something about to be freed.
        if (!events[i].a) return false;
        if (g->IsDestroyed() || !g->activeInHierarchy()) return true;
    }
    return true;
}

void Contacts::Deliver(std::vector<ContactEvent>& events) {
    // ObjectDestroyed can start a delivery from within a callback, so the list being sent is saved
    // here and restored at the end.
    std::vector<ContactEvent>* outer = delivering_;
    delivering_ = &events;
    // Callbacks never add to the list going out (what they end is owed to the next delivery), so its
    // entries stay where they are; a freed object's entries are dropped in place.
    for (std::size_t i = 0; i < events.size(); ++i) {
        GameObject* const objA[2] = {events[i].objA[0], events[i].objA[1]};
        GameObject* const objB[2] = {events[i].objB[0], events[i].objB[1]};
        // The short circuit matters: once the event is dropped, the remaining copied object
        // pointers may no longer be valid.
        if (!SendTo(objA[0], events, i, true) || !SendTo(objA[1], events, i, true)) continue;
        if (!SendTo(objB[0], events, i, false)) continue;
        SendTo(objB[1], events, i, false);
    }
    delivering_ = outer;
}

// Only exits already in owed_ are sent from here; pairs still open in pairs_ are not looked at, so
// EndPairsOf has to come first for them.
void Contacts::ObjectDestroyed(GameObject& g) {
    std::vector<ContactEvent> now;
    for (ContactEvent& e : owed_)
        if (Involves(e, g)) {
            for (GameObject*& o : e.objA)
                if (o == &g) o = nullptr;
            for (GameObject*& o : e.objB)
                if (o == &g) o = nullptr;
            // The copy has the dying object's slots cleared, so only the survivors hear it. The
            // original is marked for removal so that it is not delivered again.
            now.push_back(e);
            e.a = nullptr;
        }
    std::erase_if(owed_, [](const ContactEvent& e) { return !e.a; });
    if (delivering_)
        for (ContactEvent& e : *delivering_)
            if (e.a && e.b && Involves(e, g)) e.a = e.b = nullptr;
    if (!now.empty()) Deliver(now);
}

}  // namespace engine::bullet
