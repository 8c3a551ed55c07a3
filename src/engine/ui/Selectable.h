#pragma once
// What buttons, toggles, sliders, lists and text fields share: the interactable switch (also switched
// off by a CanvasGroup above) and the colour tint of their graphic per state. A non-interactable widget
// shows the disabled tint whether pressed or not, so pressing it changes nothing on screen.

#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Pressed, Selected, Disabled };

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // null: the Graphic on the same object

    // Its own switch and every CanvasGroup above it.
    bool IsInteractable() const;
    SelectionState currentState() const;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // The event system's focus (a text field being typed into).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnTextInput(std::string_view) {}

protected:
    Selectable() = default;
    Selectable(const Selectable& o) = default;
    void ApplyTint();
    bool pressed_ = false;
    bool selected_ = false;

private:
    friend class EventSystem;
};

}  // namespace engine

NOCHE_STRUCT(engine::ColorBlock, engine::Member("normalColor", &engine::ColorBlock::normalColor),
             engine::Member("highlightedColor", &engine::ColorBlock::highlightedColor),
             engine::Member("pressedColor", &engine::ColorBlock::pressedColor),
             engine::Member("selectedColor", &engine::ColorBlock::selectedColor),
             engine::Member("disabledColor", &engine::ColorBlock::disabledColor),
             engine::Member("colorMultiplier", &engine::ColorBlock::colorMultiplier))
NOCHE_ENUM_NAMES(engine::Transition, "None", "ColorTint")

// The fields every widget built on Selectable registers.
#define NOCHE_SELECTABLE_FIELDS(Class)                                                                    \
    engine::Field("interactable", &Class::interactable), engine::Field("transition", &Class::transition), \
        engine::Field("colors", &Class::colors), engine::Field("targetGraphic", &Class::targetGraphic)
