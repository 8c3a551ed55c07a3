/*
 * Edits one line of text and reports it through two events. Selection runs through the world's
 * EventSystem when there is one, else OnSelect and OnDeselect are called directly. focused_ marks
 * an editing in progress, and OnDeselect raises onEndEdit only while it is set, so code that
 * clears it first ends the editing silently. Show copies the text to the widgets that display it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
// Counts decoded characters, not bytes, so a multi-byte character is not split: three two-byte
// characters under a limit of 2 come out as two, four bytes long.
std::string Limit(const std::string& s, int limit) {
    if (limit <= 0) return s;
    const auto cps = DecodeUtf8(s);
    if (cps.size() <= static_cast<std::size_t>(limit)) return s;
    std::string out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(limit); ++i) AppendUtf8(out, cps[i]);
    return out;
}
}  // namespace

void InputField::SetTextWithoutNotify(std::string t) {
    text = Limit(t, characterLimit);
    Show();
}

void InputField::Submit(std::string_view t) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    std::string typed;
    std::size_t count = 0;
    for (char32_t c : DecodeUtf8(t)) {
        // Skipped before the count, so a control character uses up none of the limit: "a", tab,
        // "bcd" with a limit of 3 gives "abc".
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        AppendUtf8(typed, c);
        ++count;
    }
    // An editing in progress ends here, once.
    focused_ = false;
    // With focused_ already cleared, OnDeselect stops before its onEndEdit; otherwise listeners
    // would hear the old text first and the new one below.
    DeactivateInputField();
    const bool changed = typed != text;
    text = std::move(typed);
    Show();
    if (changed) onValueChanged.Invoke(text);
    onEndEdit.Invoke(text);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (auto* es = world().GetSubsystem<EventSystem>())
        es->SetSelected(this);
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    // When another widget holds the selection it is left alone, and only this field's own flags
    // are cleared.
    if (auto* es = world().GetSubsystem<EventSystem>(); es && es->selected() == this)
        es->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    selected_ = true;
    focused_ = true;
}

void InputField::OnDeselect() {
    selected_ = false;
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

// Switched off (or torn down with its scene): the focus goes quietly; the targets of onEndEdit may be gone.
void InputField::OnDisable() {
    // Must come before the deactivation, or OnDeselect would raise onEndEdit.
    focused_ = false;
    DeactivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    // Edited as whole characters, so a backspace removes a complete one and not its last byte.
    auto cps = DecodeUtf8(text);
    bool changed = false, end = false;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\b') {
            if (!cps.empty()) {
                cps.pop_back();
                changed = true;
            }
        } else if (c == U'\n' || c == U'\r') {
            end = true;
            // Whatever follows the line break is dropped: "ab\ncd" adds only "ab".
            break;
        } else if (c >= 0x20 && c != 0x7F &&
                   (characterLimit <= 0 || cps.size() < static_cast<std::size_t>(characterLimit))) {
            cps.push_back(c);
            changed = true;
        }
    }
    if (changed) {
        text.clear();
        for (char32_t c : cps) AppendUtf8(text, c);
        Show();
        onValueChanged.Invoke(text);
    }
    // Left until the text is stored, so onEndEdit carries the characters typed before the break.
    if (end) DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_)
        if (auto* input = world().GetSubsystem<Input>(); input && input->GetKeyDown("Return"))
            DeactivateInputField();
    // Repeated each update, so a text assigned directly to the field also reaches the screen.
    Show();
}

void InputField::Show() {
    if (textComponent && !textComponent->IsDestroyed()) textComponent->text = text;
    if (placeholder && !placeholder->IsDestroyed())
        placeholder->crossFadeColor.a = text.empty() ? 1.0f : 0.0f;
}

NOCHE_REGISTER(InputField, NOCHE_SELECTABLE_FIELDS(InputField), engine::Field("text", &InputField::text),
               engine::Field("characterLimit", &InputField::characterLimit),
               engine::Field("textComponent", &InputField::textComponent),
               engine::Field("placeholder", &InputField::placeholder),
               engine::Field("onValueChanged", &InputField::onValueChanged),
               engine::Field("onEndEdit", &InputField::onEndEdit),
               engine::Operation("ActivateInputField", &InputField::ActivateInputField),
               engine::Operation("DeactivateInputField", &InputField::DeactivateInputField))

}  // namespace engine
