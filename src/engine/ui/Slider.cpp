/*
 * Turns a finger position into a value and the value into anchors. A press or drag goes through
 * FollowFinger to a fraction of the track, then SetNormalizedValue and Set, which stores the
 * value, moves the fill and handle and raises the event. Only anchors are written here; the
 * rectangles themselves follow at their next Layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The ends may be given in either order, and std::clamp needs lo not above hi.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through; infinities also land on the lower end.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // An unchanged value raises no event, so a listener that sets the same value again does not
    // loop.
    if (v == value) {
        UpdateVisuals();
        return;
    }
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 2 gives
    // -8 / -10 = 0.8.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Start() {
    // Brings a value loaded out of range back in without raising onValueChanged.
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // Runs even when not interactable, so pressed_ stays matched with the later pointer up.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowFinger(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) FollowFinger(e.position);
}

void Slider::FollowFinger(glm::vec2 screen) {
    // The track is the parent of the handle (or of the fill), else the slider itself.
    const GameObject* track = &gameObject();
    if (RectTransform* r = handleRect ? handleRect : fillRect)
        if (Transform* p = r->transform().parent()) track = &p->gameObject();
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*track, screen, local)) return;
    const UiRect rect = LocalRectOf(*track);
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float length = vertical ? rect.height : rect.width;
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0.0f)) return;
    // With a track from -100 to 100, a finger at local 50 gives 0.75, or 0.25 when the direction
    // is reversed. Past the ends, SetNormalizedValue clamps.
    float n = vertical ? (local.y - rect.y) / length : (local.x - rect.x) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (fillRect && !fillRect->IsDestroyed()) {
        // Across the slider the fill keeps the full span. Along it, 0.25 covers 0 to 0.25, or 0.75
        // to 1 when reversed.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fillRect->anchorMin = lo;
        fillRect->anchorMax = hi;
    }
    if (handleRect && !handleRect->IsDestroyed()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors give no span on this axis, so the handle's length there comes from its
        // sizeDelta alone.
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handleRect->anchorMin = lo;
        handleRect->anchorMax = hi;
    }
}

NOCHE_REGISTER(Slider, NOCHE_SELECTABLE_FIELDS(Slider), engine::Field("minValue", &Slider::minValue),
               engine::Field("maxValue", &Slider::maxValue), engine::Field("value", &Slider::value),
               engine::Field("wholeNumbers", &Slider::wholeNumbers),
               engine::Field("direction", &Slider::direction), engine::Field("fillRect", &Slider::fillRect),
               engine::Field("handleRect", &Slider::handleRect),
               engine::Field("onValueChanged", &Slider::onValueChanged))

}  // namespace engine
