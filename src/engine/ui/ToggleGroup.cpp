/*
 * Holds the enabled toggles that share one choice and switches the rest off when one reports
 * itself on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn; });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle still on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
    allowSwitchOff = allow;
}

void ToggleGroup::OnDestroy() {
    // Registered toggles drop their pointer, so disabling them later does not reach a destroyed
    // group.
    for (Toggle* t : toggles_)
        if (t->group == this) t->group = nullptr;
    toggles_.clear();
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::NotifyOn(Toggle& on) {
    // Iterates a copy because a listener may enable or disable toggles, which edits toggles_.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != &on && t->isOn) {
            t->isOn = false;
            t->ShowMark();
            t->onValueChanged.Invoke(false);
        }
}

NOCHE_REGISTER(ToggleGroup, engine::Field("allowSwitchOff", &ToggleGroup::allowSwitchOff))

}  // namespace engine
