#pragma once
// An on/off switch. Its graphic (the check mark) shows only while on. In a ToggleGroup switching one
// on switches the others off, and the one that is on cannot be switched off unless the group allows it.

#include "engine/io/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable {
    NOCHE_COMPONENT(Toggle)
public:
    bool isOn = true;
    ToggleGroup* group = nullptr;
    Graphic* graphic = nullptr;
    UiEvent<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();
};

}  // namespace engine
