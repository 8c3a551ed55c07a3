/*
 * Keeps the membership list and the switch-off rule that Toggle consults; registration is private
 * and reached through friendship.
 */
#pragma once
// Toggles that exclude one another (see Toggle).

#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Behaviour {
    NOCHE_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyOn(Toggle& t);
    // Not owned, no duplicates, in registration order, which Toggle::Start relies on.
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
