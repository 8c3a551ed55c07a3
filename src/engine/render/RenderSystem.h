#pragma once
// Draws a world each frame: every enabled camera in depth order over the scene's mesh renderers, with
// lights, fog and light maps, then each camera's full-screen passes, then the interface layer. The
// quality level (QualitySettings) decides the 3D image's resolution and anti-aliasing, the lights per
// object, the fog and the texture filtering; the interface always draws at the screen's resolution.
//
//   NullRenderer backend;            // or GLRenderer::Create(...) for a real picture
//   RenderSystem render(backend);
//   world.AddSubsystem(&render);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/World.h"
#include "engine/render/LightChoice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RoomCulling.h"
#include "engine/render/StaticBatches.h"

namespace engine {

class Camera;
class Light;
class Room;
class MeshRenderer;
class Texture2D;
class RenderTexture;

struct LightmapData {
    Texture2D* lightmapColor = nullptr;
    Texture2D* lightmapDir = nullptr;
};

// The world's lighting settings: fog, ambient light and the light-map table renderers index into.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    std::vector<LightmapData> lightmaps;
};

class RenderSystem final : public Subsystem {
public:
    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;

    Renderer& renderer() { return renderer_; }
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // The interface layer: drawn after every camera, in the order added, onto the screen.
    using Overlay = std::function<void(Renderer& renderer, glm::ivec2 screenSize)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // Renderers that never move are merged into a few meshes (see StaticBatches); on by default.
    void setStaticBatching(bool on) { staticBatching_ = on; }
    const StaticBatches& staticBatches() const { return batches_; }
    // What the walls of the world's rooms hide is left out (see Room, Portal and RoomCulling), by backends
    // that make pictures; on by default.
    void setRoomCulling(bool on) { roomCulling_ = on; }
    // The last camera drawn: which rooms it saw.
    const RoomCulling& roomCulling() const { return rooms_; }

    void Render(World& world) override;
    // Draws one camera now (Render does this for each enabled camera).
    void RenderCamera(World& world, Camera& camera);

    // The last finished frame as a picture; false with the reason.
    bool CaptureScreen(Texture2D& out, std::string* error = nullptr);
    // The last finished frame as a PNG file, written atomically.
    bool Screenshot(const std::filesystem::path& path, std::string* error = nullptr);

private:
    void DrawScene(World& world, Camera& camera, glm::ivec2 targetSize, glm::ivec4 viewport, RenderTexture* target);
    RenderTexture& Scratch(int index, glm::ivec2 size);
    static glm::ivec2 ScaledSize(glm::ivec2 size, float scale);

    Renderer& renderer_;
    RenderSettings settings_;
    struct OverlayEntry {
        int id;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;  // id 0: removed while the overlays drew
    std::vector<OverlayEntry> addedOverlays_;
    bool drawingOverlays_ = false;
    int nextOverlayId_ = 1;
    std::vector<std::unique_ptr<RenderTexture>> scratch_;
    // The screen cameras' shared 3D image, while a frame draws into it.
    std::unique_ptr<RenderTexture> frameImage_;
    RenderTexture* frame_ = nullptr;
    // The last camera drawing into frame_ this frame, and whether its passes put the frame on the screen.
    const Camera* lastOnFrame_ = nullptr;
    bool frameOnScreen_ = false;
    // Reused each frame to spare allocations.
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<LightData> lights_;
    std::vector<const Light*> lightSources_;  // the Light of each of lights_
    std::vector<MeshRenderer*> renderers_;
    std::vector<float> depths_;  // per item: how far the middle of its box is from the camera
    std::vector<std::uint32_t> order_;  // items_ in drawing order
    std::vector<LightCandidate> lightCandidates_;  // one renderer's lights, best first
    StaticBatches batches_;
    bool staticBatching_ = true;
    RoomCulling rooms_;
    std::vector<WorldBox> roomBoxes_;             // reused: the frame's rooms
    std::vector<const Room*> roomIds_;            // the Room of each of roomBoxes_
    std::vector<RoomCulling::Portal> portals_;    // reused: the frame's portals
    bool roomCulling_ = true;
};

}  // namespace engine
