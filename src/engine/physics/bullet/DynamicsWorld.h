#pragma once
// Bullet's dynamics world with continuous detection that also covers compound bodies.

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Bullet sweeps fast bodies only when their shape is convex; ours are compounds (a body gathers the
// colliders of its children), so a dart or a thrown bottle went through anything thinner than its step.
// The sweep itself uses a sphere of the body's swept radius whatever the shape, so it is done here for
// every body with continuous detection, as Bullet does it for convex ones.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
};

}  // namespace engine::bullet
