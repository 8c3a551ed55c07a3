#pragma once
// A faulty gun: its button puts an object out of use for 5 s (the gun jams); presses meanwhile do
// nothing.

#include <memory>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace noche {

class RodGunDefect : public engine::Behaviour {
    NOCHE_COMPONENT(RodGunDefect)
public:
    static constexpr float kJam = 5.0f;

    engine::GameObject* objectToDisable = nullptr;
    engine::Button* button = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Click();
    void EnableObject();

    bool jammed() const { return disabled_; }

private:
    bool disabled_ = false;
    // The button may outlive this component: its listener asks first.
    std::shared_ptr<bool> alive_;
};

}  // namespace noche
