#pragma once
// The notice of when the knocked-out pursuer wakes, as the weapons that knock it out start it.

namespace noche {

class AvisoDeDespertar {
public:
    virtual ~AvisoDeDespertar() = default;
    virtual void Activar() = 0;
};

}  // namespace noche
