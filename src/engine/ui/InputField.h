#pragma once
// A one-line text field. A tap focuses it; typed text (fed to the event system by the platform or a
// script) goes in up to characterLimit characters, "\b" takes the last one out; Return, "\n" or a tap
// elsewhere ends the editing and raises onEndEdit.

#include <string>
#include <string_view>

#include "engine/io/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField final : public Selectable {
    NOCHE_COMPONENT(InputField)
public:
    std::string text;        // UTF-8
    int characterLimit = 0;  // characters; 0 for no limit
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;  // shown while the field is empty
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    void SetTextWithoutNotify(std::string t);
    // As a finger typing the whole text and finishing would: control characters left out, cut to the
    // limit, onValueChanged when the text changed, then onEndEdit. Nothing when not interactable.
    void Submit(std::string_view t);

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;

private:
    void Show();
    bool focused_ = false;
};

}  // namespace engine
