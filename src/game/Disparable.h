#pragma once
// What the shotgun needs of what it breaks in one shot (the hook that holds the exit door's rope),
// without knowing its class: the shotgun finds it by this type among the components of what it hit.

namespace noche {

class Disparable {
public:
    virtual ~Disparable() = default;
    virtual void recibir_disparo() = 0;
};

}  // namespace noche
