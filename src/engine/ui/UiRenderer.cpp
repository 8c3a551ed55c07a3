/*
 * Runs as an overlay of the render system. Each Draw rebuilds the quad list from the scene:
 * canvases are laid out, then their object trees are walked so every visible graphic appends its
 * quads, and the focus ring goes last. The list is then uploaded once and drawn batch by batch in
 * that order, which is what decides what covers what.
 */
#include "engine/ui/UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiGLState.h"

namespace engine {

UiRenderer::UiRenderer(World& world, RenderSystem& render) : world_(world), render_(render) {
    // The callback captures this, so the destructor has to remove the overlay before the object
    // goes away.
    overlay_ = render_.AddOverlay([this](Renderer& r, glm::ivec2 screen) { Draw(r, screen); });
}

UiRenderer::~UiRenderer() {
    render_.RemoveOverlay(overlay_);
}

void UiRenderer::Build(glm::ivec2 screen) {
    list_.Clear();
    const std::span<Canvas* const> canvases = Canvas::RootCanvases(world_);
    for (Canvas* c : canvases) c->UpdateLayout(glm::vec2(screen));
    // Takes itself as a parameter because a lambda cannot name itself. GroupState is passed by
    // value, so what one branch combines does not leak into its siblings.
    auto walk = [this](auto&& self, GameObject& g, GroupState state) -> void {
        if (!g.activeInHierarchy() || g.IsDestroyed()) return;
        state = CombineGroups(state, g);
        // A group faded out hides everything under it.
        if (state.alpha <= 0.0f) return;
        for (auto& comp : g.components()) {
            auto* gr = dynamic_cast<Graphic*>(comp.get());
            if (!gr || comp->IsDestroyed() || !gr->enabled()) continue;
            glm::vec4 colour = gr->color * gr->crossFadeColor;
            colour.a *= state.alpha;
            // Alphas multiply: a colour of 0.8 in a group at 0.5 draws at 0.4. A switched-off
            // Toggle sets its mark's crossFadeColor alpha to 0 and is dropped here.
            if (colour.a <= 0.0f) continue;
            gr->Populate(list_, g.transform().localToWorldMatrix(), colour);
        }
        for (Transform* child : g.transform().children()) self(self, child->gameObject(), state);
    };
    for (Canvas* c : canvases) walk(walk, c->gameObject(), GroupState{});
    if (const EventSystem* events = world_.GetSubsystem<EventSystem>()) {
        glm::vec2 lo, hi;
        if (events->FocusRect(lo, hi)) AddFocusMark(lo, hi);
    }
}

// A bright ring round the focused widget with a dark rim on both sides, so it stands out on dark
// menus and light buttons alike; over everything else.
void UiRenderer::AddFocusMark(glm::vec2 lo, glm::vec2 hi) {
    UiAtlas& atlas = UiAtlas::Get();
    const glm::mat4 screen(1.0f);
    // Draws a frame whose outer edge lies `out` pixels outside the rectangle and which is `width`
    // thick, growing inwards.
    auto ring = [&](float out, float width, const glm::vec4& colour) {
        const glm::vec2 a = lo - out, b = hi + out;
        const glm::vec2 ia = a + width, ib = b - width;
        const glm::vec2 uv = atlas.whiteUv();
        list_.AddQuad(&atlas.texture(), screen, a, {b.x, ia.y}, uv, uv, colour);             // bottom
        list_.AddQuad(&atlas.texture(), screen, {a.x, ib.y}, b, uv, uv, colour);             // top
        // The sides span only the gap between the bottom and top strips; overlapping corners would
        // blend a translucent colour twice.
        list_.AddQuad(&atlas.texture(), screen, {a.x, ia.y}, {ia.x, ib.y}, uv, uv, colour);  // left
        list_.AddQuad(&atlas.texture(), screen, {ib.x, ia.y}, {b.x, ib.y}, uv, uv, colour);  // right
    };
    // The dark band covers 0 to 9 pixels outside the widget and the bright one 2 to 7 over it,
    // leaving dark rims 2 pixels wide at 0 to 2 and 7 to 9. The order of the two calls matters.
    ring(9.0f, 9.0f, {0.0f, 0.0f, 0.0f, 0.7f});
    ring(7.0f, 5.0f, kFocusColour);
}

void UiRenderer::Draw(Renderer& renderer, glm::ivec2 screen) {
    Build(screen);
    if (list_.batches.empty()) return;
    CameraData camera;
    // One unit is one pixel, with the origin at the bottom left and y pointing up.
    camera.projection =
        glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f);
    camera.depthTest = false;
    renderer.BeginCamera(camera);
    // Must outlive the loop below, since its destructor switches blending off again.
    UiGLState state(renderer);
    Shader* shader = Shader::Find("UI/Default");
    quads_.Assign(list_.positions, list_.uvs, list_.colors);
    for (std::size_t b = 0; b < list_.batches.size(); ++b) {
        const UiDrawList::Batch& batch = list_.batches[b];
        // Grows to the largest batch count seen and is reused in later frames; b rises by one, so
        // one append is enough.
        if (materials_.size() <= b) materials_.push_back(std::make_unique<Material>(shader));
        Material& mat = *materials_[b];
        if (mat.shader() != shader) mat.setShader(shader);
        auto* texture = const_cast<Texture*>(batch.texture);
        if (mat.mainTexture() != texture) mat.setMainTexture(texture);
        DrawItem item;
        item.quads = &quads_;
        item.firstQuad = batch.firstQuad;
        item.quadCount = batch.quadCount;
        item.material = &mat;
        renderer.Draw(item);
    }
}

}  // namespace engine
