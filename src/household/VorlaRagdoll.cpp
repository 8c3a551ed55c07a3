/*
 * Keeps a set of box colliders opposite to an animator's enabled flag by polling it each frame, so
 * whatever switches the animator need not touch them.
 */
#include "household/VorlaRagdoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace noche {

void VorlaRagdoll::Start() {
    if (!animator && vorlaParent) animator = vorlaParent->GetComponent<engine::Animator>();
}

void VorlaRagdoll::Update() {
    if (!animator) return;
    const bool standing = animator->enabled();
    // A collider whose state equals standing is the wrong way round; the others are left alone.
    for (engine::BoxCollider* c : colliders)
        if (c && c->enabled() == standing) c->setEnabled(!standing);
}

NOCHE_REGISTER(VorlaRagdoll, engine::Field("vorlaParent", &VorlaRagdoll::vorlaParent),
               engine::Field("colliders", &VorlaRagdoll::colliders),
               engine::Field("animator", &VorlaRagdoll::animator))

}  // namespace noche
