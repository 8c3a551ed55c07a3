#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screen) const {
    screen = glm::max(screen, glm::vec2(1.0f));
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // On the log scale, so doubling the width and halving the height cancel out at 0.5.
    const float w = std::log2(screen.x / ref.x);
    const float h = std::log2(screen.y / ref.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

namespace {
void LayoutChildren(const GameObject& g, const UiRect& rect) {
    for (Transform* child : g.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.IsDestroyed()) continue;
        UiRect own = rect;
        if (auto* rt = c.GetComponent<RectTransform>()) {
            rt->Layout(rect);
            own = rt->rect();
        }
        LayoutChildren(c, own);
    }
}
}  // namespace

void Canvas::UpdateLayout(glm::vec2 screen) {
    screen = glm::max(screen, glm::vec2(1.0f));
    screen_ = screen;
    const float s = ScaleFor(screen);
    const glm::vec2 size = screen / s;
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Transform& t = transform();
    const glm::vec3 at(screen * 0.5f, 0.0f);
    if (t.position() != at) t.setPosition(at);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.setRotation(glm::quat(1, 0, 0, 0));
    if (t.lossyScale() != glm::vec3(s, s, 1.0f)) {
        const Transform* p = t.parent();
        const glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
        t.setLocalScale(glm::vec3(s, s, 1.0f) / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    LayoutChildren(gameObject(), rect_);
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::UpdateAllLayouts(const World& world, glm::vec2 screen) {
    for (Canvas* c : RootCanvases(world)) c->UpdateLayout(screen);
}

NOCHE_REGISTER(Canvas, engine::Field("renderMode", &Canvas::renderMode),
               engine::Field("sortingOrder", &Canvas::sortingOrder),
               engine::Field("uiScaleMode", &Canvas::uiScaleMode),
               engine::Field("scaleFactor", &Canvas::scaleFactor),
               engine::Field("referenceResolution", &Canvas::referenceResolution),
               engine::Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight))

}  // namespace engine
