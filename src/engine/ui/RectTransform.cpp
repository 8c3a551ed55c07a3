/*
 * Lays rectangles out from anchors and converts screen points into their space. Layout computes
 * size and position from the parent's rectangle, so a parent has to be laid out before its
 * children. It also remembers what it wrote, which lets AnchoredPosition tell a move of the
 * Transform from a change of the anchored position. The free functions work on any object, taking
 * its rectangle from LocalRectOf.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec2 RectTransform::AnchoredPosition() {
    // A changed anchoredPosition wins over a moved Transform. Otherwise the move is taken in: with
    // the reference point at 10 and an offset of 5 the layout wrote 15, so a Transform now at 22
    // gives an offset of 12.
    if (laidOut_ && anchoredPosition == lastAnchored_) {
        const glm::vec2 local(transform().localPosition());
        if (local != writtenLocal_) {
            anchoredPosition = local - anchorRef_;
            lastAnchored_ = anchoredPosition;
            writtenLocal_ = local;
        }
    }
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    anchoredPosition = p;
    // Before the first layout there is no reference point to place against; Layout will pick the
    // value up.
    if (!laidOut_) return;
    // Placed at once so the Transform reads right before the next layout.
    lastAnchored_ = p;
    writtenLocal_ = anchorRef_ + p;
    const glm::vec3 local = transform().localPosition();
    transform().setLocalPosition({writtenLocal_, local.z});
}

void RectTransform::Layout(const UiRect& parent) {
    // Example on x: parent from -100 to 100, anchors 0 and 1, pivot 0, sizeDelta -20, offset 10.
    // The span is 200, the size 180, the reference point -100 and the local position -90, which
    // leaves a margin of 10 on both sides.
    const glm::vec2 anchoredSpan = (anchorMax - anchorMin) * parent.size();
    const glm::vec2 size = sizeDelta + anchoredSpan;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const glm::vec2 ref = parent.min() + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    // A move through the Transform since the last layout counts as a new anchored position, unless the
    // anchored position itself was set meanwhile.
    AnchoredPosition();
    // Replaced only after the call above, which measures a Transform move from the old reference
    // point.
    anchorRef_ = ref;
    lastAnchored_ = anchoredPosition;
    const glm::vec2 want = ref + anchoredPosition;
    const glm::vec3 local = transform().localPosition();
    if (glm::vec2(local) != want) transform().setLocalPosition({want, local.z});
    writtenLocal_ = want;
    laidOut_ = true;
}

UiRect LocalRectOf(const GameObject& object) {
    for (const GameObject* g = &object; g;) {
        // Asked before the RectTransform, so a root canvas carrying both answers with its own
        // rectangle; a nested canvas falls through to its RectTransform.
        if (auto* canvas = g->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
        if (auto* rt = g->GetComponent<RectTransform>()) return rt->rect();
        const Transform* parent = g->transform().parent();
        g = parent ? &parent->gameObject() : nullptr;
    }
    return {-50.0f, -50.0f, 100.0f, 100.0f};
}

bool ScreenPointToWorldPointInRectangle(const GameObject& rect, glm::vec2 screen, glm::vec3& world) {
    // The overlay's eye looks down +Z at every screen point.
    const Transform& t = rect.transform();
    const glm::vec3 normal = t.TransformDirection({0, 0, 1});
    const glm::vec3 origin = t.position();
    const glm::vec3 rayOrigin(screen, 0.0f);
    const glm::vec3 dir(0, 0, 1);
    const float denom = glm::dot(normal, dir);
    // Seen edge-on, the plane has no single meeting point and the division below would blow up;
    // world is left unset.
    if (std::abs(denom) < 1e-6f) return false;
    const float d = glm::dot(origin - rayOrigin, normal) / denom;
    world = rayOrigin + dir * d;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const GameObject& rect, glm::vec2 screen, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    local = glm::vec2(rect.transform().InverseTransformPoint(world));
    // local is written even when this returns false, so callers must check the result before using
    // it.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectangleContainsScreenPoint(const GameObject& rect, glm::vec2 screen) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && LocalRectOf(rect).Contains(local);
}

std::array<glm::vec3, 4> WorldCornersOf(const GameObject& object) {
    const UiRect r = LocalRectOf(object);
    const glm::mat4& m = object.transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

NOCHE_REGISTER(RectTransform, engine::Field("anchorMin", &RectTransform::anchorMin),
               engine::Field("anchorMax", &RectTransform::anchorMax),
               engine::Field("pivot", &RectTransform::pivot),
               engine::Field("anchoredPosition", &RectTransform::anchoredPosition),
               engine::Field("sizeDelta", &RectTransform::sizeDelta))

}  // namespace engine
