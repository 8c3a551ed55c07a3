#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StableSort.h"
#include "engine/core/Transform.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Portal.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Room.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The six planes of a camera's view volume, from its view-projection matrix, each facing inwards.
class Frustum {
public:
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    // Whether a mesh-space box placed by `model` may be in view (false only when wholly outside).
    bool Sees(const Mesh::Bounds& b, const glm::mat4& model) const {
        const WorldBox box = WorldBoxOf(b, model);
        for (const glm::vec4& p : planes_) {
            const float r = glm::dot(box.half, glm::abs(glm::vec3(p)));
            if (glm::dot(glm::vec3(p), box.centre) + p.w < -r) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

// The distance from the camera past which fog leaves less than half a step of an 8-bit colour of the
// surface; infinite without fog.
float FullFogDistance(const CameraData& cd) {
    if (!cd.fog) return std::numeric_limits<float>::infinity();
    const float hidden = std::log(512.0f);  // exp(-hidden) is half of 1/255
    switch (cd.fogMode) {
        case FogMode::Linear:
            return cd.fogEnd;
        case FogMode::Exponential:
            return cd.fogDensity > 0.0f ? hidden / cd.fogDensity : std::numeric_limits<float>::infinity();
        case FogMode::ExponentialSquared:
            return cd.fogDensity > 0.0f ? std::sqrt(hidden) / cd.fogDensity : std::numeric_limits<float>::infinity();
    }
    return std::numeric_limits<float>::infinity();
}

// Below this many pixels across a mesh with a coarse stand-in is drawn with it.
constexpr float kCoarseBelowPixels = 24.0f;

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer) {}
RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(Overlay overlay) {
    int id = nextOverlayId_++;
    // While the overlays draw, a new one waits for the next frame: growing the list would move the
    // function that is running.
    (drawingOverlays_ ? addedOverlays_ : overlays_).push_back({id, std::move(overlay)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(addedOverlays_, [id](const OverlayEntry& e) { return e.id == id; });
    if (!drawingOverlays_) {
        std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
        return;
    }
    // The one removed may be the one running: mark it, and let it go once the overlays are done.
    for (OverlayEntry& e : overlays_)
        if (e.id == id) e.id = 0;
}

RenderTexture& RenderSystem::Scratch(int index, glm::ivec2 size) {
    auto i = static_cast<std::size_t>(index);
    if (scratch_.size() <= i) scratch_.resize(i + 1);
    if (!scratch_[i])
        scratch_[i] = std::make_unique<RenderTexture>(size.x, size.y);
    else if (scratch_[i]->width() != size.x || scratch_[i]->height() != size.y)
        scratch_[i]->Resize(size.x, size.y);
    return *scratch_[i];
}

void RenderSystem::Render(World& world) {
    renderer_.BeginFrame();
    const QualityLevel& quality = QualitySettings::current();
    renderer_.SetTextureFiltering({quality.trilinear, quality.anisotropy});
    // Gather once per frame: cameras, renderers and lights of active objects, enabled.
    cameras_.clear();
    renderers_.clear();
    lights_.clear();
    lightSources_.clear();
    for (Camera* cam : world.ObjectsOfType<Camera>())
        if (cam->enabled()) cameras_.push_back(cam);
    for (Light* l : world.ObjectsOfType<Light>())
        if (l->enabled() && l->intensity > 0.0f) {
            lights_.push_back(l->data());
            lightSources_.push_back(l);
        }
    if (staticBatching_) {
        batches_.Update(world, lights_, lightSources_, renderers_);
    } else {
        for (MeshRenderer* r : world.ObjectsOfType<MeshRenderer>())
            if (r->enabled() && r->mesh) renderers_.push_back(r);
    }
    InsertionSort(cameras_, [](Camera* a, Camera* b) { return a->depth < b->depth; });
    roomBoxes_.clear();
    roomIds_.clear();
    portals_.clear();
    // The null backend draws nothing, so leaving things out would spare it nothing.
    if (roomCulling_ && renderer_.makesPictures()) {
        for (Room* r : world.ObjectsOfType<Room>())
            if (r->enabled()) {
                roomBoxes_.push_back(r->box());
                roomIds_.push_back(r);
            }
        auto index = [this](const Room* r) {
            return static_cast<std::size_t>(std::find(roomIds_.begin(), roomIds_.end(), r) - roomIds_.begin());
        };
        for (Portal* p : world.ObjectsOfType<Portal>())
            if (p->enabled()) portals_.push_back({p->box(), index(p->roomA), index(p->roomB)});
    }
    rooms_.Set(roomBoxes_, portals_);

    renderer_.SetTarget(nullptr);
    glm::ivec2 screen = renderer_.screenSize();
    // With no camera the screen would keep the last frame; clear it the way engines show "nothing".
    if (cameras_.empty()) renderer_.Clear(true, true, glm::vec4(0, 0, 0, 1));
    // Cameras that draw to the screen share one 3D image at the level's resolution and anti-aliasing,
    // stretched over the screen before the interface draws on it at full sharpness.
    frame_ = nullptr;
    const bool toScreen = std::any_of(cameras_.begin(), cameras_.end(),
                                      [](Camera* c) { return c->EnsureOwnTarget() == nullptr; });
    if (toScreen && renderer_.makesPictures() && (quality.resolutionScale < 1.0f || quality.msaaSamples > 1)) {
        if (!frameImage_) frameImage_ = std::make_unique<RenderTexture>(1, 1);
        const glm::ivec2 size = ScaledSize(screen, quality.resolutionScale);
        if (frameImage_->width() != size.x || frameImage_->height() != size.y) frameImage_->Resize(size.x, size.y);
        frameImage_->setSamples(quality.msaaSamples);
        frame_ = frameImage_.get();
    }
    lastOnFrame_ = nullptr;
    if (frame_)
        for (Camera* cam : cameras_)
            if (!cam->EnsureOwnTarget()) lastOnFrame_ = cam;
    frameOnScreen_ = false;
    for (Camera* cam : cameras_) RenderCamera(world, *cam);
    if (frame_ && !frameOnScreen_) renderer_.Blit(*frame_, nullptr, nullptr);
    frame_ = nullptr;

    renderer_.SetTarget(nullptr);
    // An overlay may remove itself (or add another) while drawing.
    drawingOverlays_ = true;
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        if (overlays_[i].id == 0) continue;
        overlays_[i].draw(renderer_, screen);
        ++renderer_.mutableStats().overlays;
    }
    drawingOverlays_ = false;
    std::erase_if(overlays_, [](const OverlayEntry& e) { return e.id == 0; });
    for (OverlayEntry& e : addedOverlays_) overlays_.push_back(std::move(e));
    addedOverlays_.clear();
    renderer_.SetTarget(nullptr);
    renderer_.EndFrame();
}

glm::ivec2 RenderSystem::ScaledSize(glm::ivec2 size, float scale) {
    return glm::max(glm::ivec2(glm::vec2(size) * std::clamp(scale, 0.0f, 1.0f) + 0.5f), glm::ivec2(1));
}

void RenderSystem::RenderCamera(World& world, Camera& camera) {
    RenderTexture* target = camera.EnsureOwnTarget();
    // The shared 3D image is already scaled; passes on it keep its size.
    const bool scaled = !target && frame_;
    if (!target) target = frame_;
    glm::ivec2 size = target ? glm::ivec2(target->width(), target->height()) : renderer_.screenSize();
    glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    glm::ivec4 viewport(static_cast<int>(r.x * static_cast<float>(size.x)),
                        static_cast<int>(r.y * static_cast<float>(size.y)),
                        static_cast<int>(r.z * static_cast<float>(size.x) + 0.5f),
                        static_cast<int>(r.w * static_cast<float>(size.y) + 0.5f));
    viewport.z = std::clamp(viewport.z, 1, std::max(size.x - viewport.x, 1));
    viewport.w = std::clamp(viewport.w, 1, std::max(size.y - viewport.y, 1));

    if (!camera.hasImageEffects()) {
        DrawScene(world, camera, size, viewport, target);
        return;
    }
    // Passes read the whole image: draw into a scratch image, run the passes, then put the result in place.
    const QualityLevel& quality = QualitySettings::current();
    glm::ivec2 imageSize = ScaledSize({viewport.z, viewport.w}, scaled ? 1.0f : quality.resolutionScale);
    RenderTexture& image = Scratch(0, imageSize);
    if (renderer_.makesPictures()) image.setSamples(quality.msaaSamples);
    RenderTexture& spare = Scratch(1, imageSize);
    RenderTexture& result = Scratch(2, imageSize);
    DrawScene(world, camera, imageSize, glm::ivec4(0, 0, imageSize), &image);
    const bool whole = viewport == glm::ivec4(0, 0, size) && imageSize == size;
    // The last camera over the whole of the screen's shared image finishes the frame's 3D picture: its
    // last pass draws it onto the screen, as the stretch to the screen's size, and the copy is spared.
    if (scaled && whole && &camera == lastOnFrame_) {
        camera.RunImageEffects(image, nullptr, spare, renderer_);
        frameOnScreen_ = true;
        return;
    }
    // An image the size of the whole target takes the last pass straight into it: a full-screen copy less.
    if (target && whole) {
        camera.RunImageEffects(image, target, spare, renderer_);
        return;
    }
    camera.RunImageEffects(image, &result, spare, renderer_);
    renderer_.Blit(result, target, nullptr, viewport);
}

void RenderSystem::DrawScene(World&, Camera& camera, glm::ivec2, glm::ivec4 viewport, RenderTexture* target) {
    renderer_.SetTarget(target, viewport);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            renderer_.Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            renderer_.Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    CameraData cd;
    cd.view = camera.viewMatrix();
    cd.projection =
        camera.projectionMatrix(static_cast<float>(viewport.z) / static_cast<float>(std::max(viewport.w, 1)));
    cd.position = camera.transform().position();
    cd.fog = settings_.fog;
    cd.fogMode = settings_.fogMode;
    cd.fogColour = settings_.fogColor;
    cd.fogDensity = settings_.fogDensity;
    cd.fogStart = settings_.fogStartDistance;
    cd.fogEnd = settings_.fogEndDistance;
    cd.ambient = settings_.ambientLight;
    const QualityLevel& quality = QualitySettings::current();
    cd.fogPerVertex = quality.fog == FogQuality::PerVertex;
    cd.specular = quality.specular;
    cd.normalMaps = quality.normalMaps;
    renderer_.BeginCamera(cd);

    const int maxLights = std::clamp(quality.pixelLightCount, 0, kMaxLightsPerObject);
    items_.clear();
    depths_.clear();
    const Frustum frustum(cd.projection * cd.view);
    rooms_.See(cd.projection * cd.view);
    // Past this distance fog has swallowed a surface whole; where the camera clears to the fog's own
    // colour such a surface looks like the empty background, so it need not be drawn at all.
    const bool clearsToFog = camera.clearFlags == CameraClearFlags::SolidColor &&
                             glm::all(glm::lessThan(glm::abs(glm::vec3(camera.backgroundColor) - glm::vec3(cd.fogColour)),
                                                    glm::vec3(0.5f / 255.0f)));
    const float fogged = clearsToFog ? FullFogDistance(cd) : std::numeric_limits<float>::infinity();
    // How many pixels of the image a metre across covers one metre ahead.
    const float pixelsPerMetre = cd.projection[1][1] * 0.5f * static_cast<float>(viewport.w);
    // A point's depth in view is -(dot(viewAxis, p) + viewAxisW).
    const glm::vec3 viewAxis(cd.view[0][2], cd.view[1][2], cd.view[2][2]);
    const float viewAxisW = cd.view[3][2];
    // What a mesh placed by `model` adds to the frame: nothing when out of view, else one item per part.
    // `mr` is the renderer drawing it alone, or null for a static batch of `material` lit by `kept`.
    auto place = [&](const Mesh& mesh, const glm::mat4& model, int layer, MeshRenderer* mr, const Material* material,
                     const std::array<const Light*, kMaxLightsPerObject>* kept) {
        if (layer >= 0 && layer < 32 && !(static_cast<unsigned>(camera.cullingMask) & (1u << layer))) return;
        DrawItem base;
        base.mesh = &mesh;
        base.model = model;
        // A skinned mesh goes where its bones take it; anything else is left out when out of view.
        const bool skinnedMesh = mesh.isSkinned();
        if (!skinnedMesh && !frustum.Sees(mesh.bounds(), base.model)) return;
        const WorldBox box = WorldBoxOf(mesh.bounds(), base.model);
        // Fog thickens with the depth in view (not the distance), so a box is wholly hidden once its
        // nearest corner along the view lies past it.
        if (!skinnedMesh && -(glm::dot(viewAxis, box.centre) + viewAxisW) - glm::dot(glm::abs(viewAxis), box.half) > fogged)
            return;
        // Behind the walls of the rooms in view.
        if (!skinnedMesh && !rooms_.MayShow(box)) return;
        const float nearest = skinnedMesh ? 0.0f : glm::length(glm::max(glm::abs(cd.position - box.centre) - box.half, glm::vec3(0.0f)));
        // Small in the picture: the mesh's coarse stand-in, if it has one (the box seen at its nearest).
        if (mesh.coarse && mesh.coarseOfVersion == mesh.version() && !skinnedMesh &&
            2.0f * glm::length(box.half) * pixelsPerMetre < kCoarseBelowPixels * std::max(nearest, 1e-3f))
            base.mesh = mesh.coarse.get();
        if (auto* skinned = skinnedMesh && mr ? dynamic_cast<SkinnedMeshRenderer*>(mr) : nullptr) {
            const auto& palette = skinned->UpdatePalette();
            if (!palette.empty()) {
                base.bones = palette;
                base.model = glm::mat4(1.0f);
            }
        }
        if (kept) {
            // Those of its lights still shining this frame, in their order.
            for (const Light* l : *kept) {
                if (!l || base.lightCount >= maxLights) break;
                for (std::size_t i = 0; i < lightSources_.size(); ++i)
                    if (lightSources_[i] == l) base.lights[base.lightCount++] = lights_[i];
            }
        } else {
            ChooseLights(box, lights_, lightCandidates_);
            for (const LightCandidate& c : lightCandidates_) {
                if (base.lightCount >= maxLights) break;
                base.lights[base.lightCount++] = *c.light;
            }
        }
        if (mr && mr->lightmapIndex >= 0 && static_cast<std::size_t>(mr->lightmapIndex) < settings_.lightmaps.size()) {
            base.lightmap = settings_.lightmaps[static_cast<std::size_t>(mr->lightmapIndex)].lightmapColor;
            base.lightmapScaleOffset = mr->lightmapScaleOffset;
        }
        const std::size_t parts = std::max<std::size_t>(mesh.submeshes.size(), 1);
        for (std::size_t s = 0; s < parts; ++s) {
            DrawItem item = base;
            item.submesh = s;
            item.material = mr ? mr->materialFor(s) : material;
            items_.push_back(item);
            depths_.push_back(glm::length(cd.position - box.centre));
        }
    };
    for (MeshRenderer* mr : renderers_)
        place(*mr->mesh, mr->transform().localToWorldMatrix(), mr->gameObject().layer(), mr, nullptr, nullptr);
    if (staticBatching_)
        for (const StaticBatches::Batch& b : batches_.batches())
            if (b.live) place(*b.mesh, glm::mat4(1.0f), b.layer, nullptr, b.material, &b.lights);
    // Near to far by the middle of each box, so the depth test turns away the hidden fragments of what
    // lies behind before they are shaded (the scene's surfaces are all opaque; on the software renderer
    // far to near costs half as much again). The middle orders a house's walls, floors and merged cells
    // better than their nearest points do. Equal ones keep their order. The items stay put and an order
    // of indices is sorted, which needs no buffer and moves four bytes instead of a draw.
    order_.resize(items_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        if (depths_[ia] != depths_[ib]) return depths_[ia] < depths_[ib];
        return ia < ib;
    });
    for (std::uint32_t i : order_) renderer_.Draw(items_[i]);
}

bool RenderSystem::CaptureScreen(Texture2D& out, std::string* error) {
    renderer_.SetTarget(nullptr);
    return out.ReadPixels(renderer_, error);
}

bool RenderSystem::Screenshot(const std::filesystem::path& path, std::string* error) {
    Texture2D picture;
    if (!CaptureScreen(picture, error)) return false;
    std::vector<std::uint8_t> png = picture.EncodeToPNG();
    if (png.empty()) {
        if (error) *error = "could not encode the screen as PNG";
        return false;
    }
    return WriteFileAtomically(path, std::as_bytes(std::span(png)), error);
}

}  // namespace engine
