#pragma once
// Draws every active canvas over the screen, after the cameras: canvases by sortingOrder, each one's
// widgets in hierarchy order (parents under children, earlier siblings under later ones). Quads that
// share a texture in a row go out as one draw, so text and plain rectangles (which share the glyph
// atlas) batch together. The keyboard's focus (EventSystem::focused) gets a ring drawn over it all.
//
//   RenderSystem render(backend);  world.AddSubsystem(&render);
//   UiRenderer ui(world, render);

#include <memory>
#include <vector>

#include "engine/render/QuadBuffer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Material;
class RenderSystem;
class Renderer;
class World;

class UiRenderer {
public:
    UiRenderer(World& world, RenderSystem& render);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out and gathers the quads for a screen of that size (what Draw does first).
    void Build(glm::ivec2 screen);
    void Draw(Renderer& renderer, glm::ivec2 screen);
    // The last frame's quads.
    const UiDrawList& drawList() const { return list_; }

    static constexpr glm::vec4 kFocusColour{1.0f, 0.78f, 0.1f, 1.0f};

private:
    void AddFocusMark(glm::vec2 lo, glm::vec2 hi);
    World& world_;
    RenderSystem& render_;
    int overlay_ = 0;
    UiDrawList list_;
    // Every quad of the frame in one buffer that the backend updates in place; one material per batch.
    QuadBuffer quads_{"ui-quads"};
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace engine
