#pragma once
// Placement of an interface object inside its parent's rectangle, as phones' layouts need it: anchors
// (fractions of the parent's rectangle the corners hang from), a pivot (the point of the own rectangle
// that sits at the object's position), an offset from the anchors and a size on top of the anchored
// span. The object's Transform stays the truth for the hierarchy: its local position is kept at the
// anchored point, so moving the Transform moves the widget and the anchored position follows.
//
// In a screen-space canvas world units are screen pixels (origin bottom-left): the canvas object sits at
// the screen's centre, scaled by the canvas's scale factor.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

// x, y of the lower-left corner, then width and height.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform final : public Component {
    NOCHE_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};  // pivot from the anchors' reference point, parent units
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The anchored position, taking in a move made through the Transform since the last layout.
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 p);

    // The rectangle in the object's own local space, as of the last layout.
    UiRect rect() const { return rect_; }

    // Works out the rectangle from the parent's and puts the Transform at the anchored point.
    void Layout(const UiRect& parentRect);

private:
    UiRect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    glm::vec2 anchorRef_{0.0f};     // anchors' reference point in the parent's space, last layout
    glm::vec2 writtenLocal_{0.0f};  // the local position the layout last wrote
    glm::vec2 lastAnchored_{0.0f};  // anchoredPosition as of the last layout
    bool laidOut_ = false;
};

// The rectangle of any interface object in its local space: its RectTransform's, a canvas's, or (for an
// object without either) the parent's rectangle, so a plain child fills its parent.
UiRect LocalRectOf(const GameObject& object);

// Conversions for screen-space canvases, like the usual engines' RectTransformUtility.
// Where the screen ray through `screen` meets the plane of `rect`; false when it runs parallel to it.
bool ScreenPointToWorldPointInRectangle(const GameObject& rect, glm::vec2 screen, glm::vec3& world);
bool ScreenPointToLocalPointInRectangle(const GameObject& rect, glm::vec2 screen, glm::vec2& local);
bool RectangleContainsScreenPoint(const GameObject& rect, glm::vec2 screen);
// The four corners in world units (screen pixels): lower-left, upper-left, upper-right, lower-right.
std::array<glm::vec3, 4> WorldCornersOf(const GameObject& rect);

}  // namespace engine
