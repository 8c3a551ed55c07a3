/*
 * Keeps a switch's state, its check mark and its group in step. Both setters and a pointer click
 * end in Set, which may refuse the change, then lets the group turn the others off, redraws the
 * mark and raises the event. Group membership follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::OnEnable() {
    if (group) group->Register(*this);
}

void Toggle::OnDisable() {
    if (group) group->Unregister(*this);
}

void Toggle::Start() {
    // Two toggles of a group that start on: the first registered wins.
    if (group && isOn && !group->allowSwitchOff) {
        // Registration order decides. With A registered before B and both on, B's Start finds A
        // ahead of it and turns B off without raising B's event.
        auto& all = group->toggles_;
        const auto self = std::find(all.begin(), all.end(), this);
        if (std::any_of(all.begin(), self, [](Toggle* t) { return t->isOn; }))
            isOn = false;
        else
            group->NotifyOn(*this);
    }
    ShowMark();
}

void Toggle::Update() {
    Selectable::Update();
    // isOn is a public field, so a direct write to it reaches the mark here.
    ShowMark();
}

void Toggle::ShowMark() {
    if (graphic && !graphic->IsDestroyed()) graphic->crossFadeColor.a = isOn ? 1.0f : 0.0f;
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn == on) return;
    if (!on && group && !group->allowSwitchOff && isActiveAndEnabled()) {
        // The group keeps one toggle on; switching the only one off is refused.
        bool otherOn = false;
        for (Toggle* t : group->toggles_)
            if (t != this && t->isOn) otherOn = true;
        if (!otherOn) return;
    }
    // Written before NotifyOn, so listeners of the toggles being switched off already see this one
    // on.
    isOn = on;
    if (on && group && isActiveAndEnabled()) group->NotifyOn(*this);
    ShowMark();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

NOCHE_REGISTER(Toggle, NOCHE_SELECTABLE_FIELDS(Toggle), engine::Field("isOn", &Toggle::isOn),
               engine::Field("group", &Toggle::group), engine::Field("graphic", &Toggle::graphic),
               engine::Field("onValueChanged", &Toggle::onValueChanged))

}  // namespace engine
