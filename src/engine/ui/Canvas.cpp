/*
 * Fits canvases to the screen and hands rectangles down the hierarchy. UpdateAllLayouts takes the
 * sorted list from RootCanvases and calls UpdateLayout on each, which sets the canvas's transform
 * and rect_ before LayoutChildren recurses through the objects below. The list is cached in the
 * world and compared with the live canvases at each call, so a changed order or parent needs no
 * notice.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StableSort.h"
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
    // A 2560x360 screen on a 1280x720 reference gives w = 1 and h = -1: match 0 scales by 2, match
    // 1 by 0.5, and 0.5 by exactly 1.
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
        // An object without a RectTransform passes its parent's rectangle through unchanged. One
        // that has it is laid out before the recursion, since its children are placed inside the
        // result.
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
    // With the default settings, 1920x1080 gives s = 1.5 and a rectangle of 1280x720 units
    // starting at -640, -360.
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Transform& t = transform();
    const glm::vec3 at(screen * 0.5f, 0.0f);
    if (t.position() != at) t.setPosition(at);
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.setRotation(glm::quat(1, 0, 0, 0));
    if (t.lossyScale() != glm::vec3(s, s, 1.0f)) {
        const Transform* p = t.parent();
        const glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
        // Divides the parent's scale out: under a parent scaled by 2, an s of 1.5 needs a local
        // 0.75. The floor keeps a zero parent scale from dividing by zero.
        t.setLocalScale(glm::vec3(s, s, 1.0f) / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    LayoutChildren(gameObject(), rect_);
}

namespace {
// What the last root list was made from: every canvas in creation order with whether it counted and
// its order. Checking it is a walk over a few canvases; making the list again sorts and may allocate.
struct RootCanvasList {
    struct Seen {
        Canvas* canvas;
        bool root;
        int order;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<Canvas*> sorted;
    bool valid = false;
};
}  // namespace

std::span<Canvas* const> Canvas::RootCanvases(const World& world) {
    RootCanvasList& list = world.Cache<RootCanvasList>();
    const std::span<Canvas* const> all = world.ObjectsOfType<Canvas>();
    bool same = list.valid && list.seen.size() == all.size();
    for (std::size_t i = 0; same && i < all.size(); ++i) {
        Canvas* c = all[i];
        same = list.seen[i] == RootCanvasList::Seen{c, c->enabled() && c->isRootCanvas(), c->sortingOrder};
    }
    if (same) return list.sorted;
    list.seen.clear();
    list.sorted.clear();
    for (Canvas* c : all) {
        // Must stay the same test as in the comparison above, or the lists would never match and
        // each call would sort again.
        const bool root = c->enabled() && c->isRootCanvas();
        list.seen.push_back({c, root, c->sortingOrder});
        if (root) list.sorted.push_back(c);
    }
    InsertionSort(list.sorted, [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    list.valid = true;
    return list.sorted;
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
