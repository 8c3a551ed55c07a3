#pragma once
// The root of an interface drawn over the screen after every camera. Its rectangle is the screen in
// canvas units: with ScaleWithScreenSize a 1280x720 reference layout keeps its proportions on any
// phone, matching the width (0), the height (1) or a mix of both on the log scale. Canvases draw in
// ascending sortingOrder, later ones on top; a canvas inside another is part of it.

#include <span>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Behaviour {
    NOCHE_COMPONENT(Canvas)
public:
    // Every mode draws as an overlay for now: the game only uses overlays.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFor(glm::vec2 screen) const;
    bool isRootCanvas() const;
    // The screen in canvas units, centred on the canvas object (as of the last layout).
    UiRect rect() const { return rect_; }
    glm::vec2 screenSize() const { return screen_; }

    // Places the canvas over a screen of that size and lays out every object under it.
    void UpdateLayout(glm::vec2 screen);

    // Active, enabled root canvases in drawing order (back to front). The list is the world's and is
    // made again only when a canvas comes, goes, moves in the hierarchy or changes its order; it holds
    // until the next call.
    static std::span<Canvas* const> RootCanvases(const World& world);
    // Lays out every root canvas.
    static void UpdateAllLayouts(const World& world, glm::vec2 screen);

private:
    UiRect rect_{-640.0f, -360.0f, 1280.0f, 720.0f};
    glm::vec2 screen_{1280.0f, 720.0f};
};

}  // namespace engine

NOCHE_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
NOCHE_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
