#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/io/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

NOCHE_ENUM_NAMES(engine::CameraClearFlags, "SolidColor", "Depth", "Nothing")

namespace engine {

NOCHE_REGISTER(Camera,
    engine::Field("fieldOfView", &Camera::fieldOfView),
    engine::Field("nearClipPlane", &Camera::nearClipPlane),
    engine::Field("farClipPlane", &Camera::farClipPlane),
    engine::Field("backgroundColor", &Camera::backgroundColor),
    engine::Field("clearFlags", &Camera::clearFlags),
    engine::Field("depth", &Camera::depth),
    engine::Field("cullingMask", &Camera::cullingMask),
    engine::Field("rect", &Camera::rect),
    engine::Field("targetWidth", &Camera::targetWidth),
    engine::Field("targetHeight", &Camera::targetHeight))

// Copies get the settings; passes belong to the components that added them, so they stay behind.
Camera::Camera(const Camera& o)
    : Behaviour(o), fieldOfView(o.fieldOfView), nearClipPlane(o.nearClipPlane), farClipPlane(o.farClipPlane),
      backgroundColor(o.backgroundColor), clearFlags(o.clearFlags), depth(o.depth), cullingMask(o.cullingMask),
      rect(o.rect), targetWidth(o.targetWidth), targetHeight(o.targetHeight), externalTarget_(o.externalTarget_) {}

RenderTexture* Camera::targetTexture() const {
    if (externalTarget_) return externalTarget_;
    return targetWidth > 0 && targetHeight > 0 ? ownTarget_.get() : nullptr;
}

RenderTexture* Camera::EnsureOwnTarget() {
    if (externalTarget_) return externalTarget_;
    if (targetWidth <= 0 || targetHeight <= 0) return nullptr;
    // A bad size from a scene file is clamped rather than allowed to ask for gigabytes.
    int w = std::min(targetWidth, 8192), h = std::min(targetHeight, 8192);
    if (!ownTarget_) ownTarget_ = std::make_shared<RenderTexture>(w, h);
    else if (ownTarget_->width() != w || ownTarget_->height() != h) ownTarget_->Resize(w, h);
    return ownTarget_.get();
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The camera's own frame without scale; +Z forward becomes GL's -Z.
    glm::mat4 rt = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(rt);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n * 1.001f);
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), n, f);
}

int Camera::AddImageEffect(ImageEffect effect) {
    int id = nextEffectId_++;
    effects_.push_back({id, std::move(effect)});
    return id;
}

int Camera::AddImageEffect(Material* material) {
    return AddImageEffect([material](RenderTexture& src, RenderTexture* dst, Renderer& r) { r.Blit(src, dst, material); });
}

void Camera::RemoveImageEffect(int id) {
    std::erase_if(effects_, [id](const Effect& e) { return e.id == id; });
}

void Camera::RunImageEffects(RenderTexture& source, RenderTexture* destination, RenderTexture& spare, Renderer& renderer) {
    // A pass may remove itself while running; work on a copy, kept between frames so a steady frame asks
    // the heap for nothing. Intermediate images alternate between the spare and the (already consumed)
    // source; the last pass writes the destination.
    std::vector<Effect>& passes = running_;
    passes.assign(effects_.begin(), effects_.end());
    RenderTexture* src = &source;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        RenderTexture* dst = i + 1 == passes.size() ? destination : (i % 2 == 0 ? &spare : &source);
        passes[i].run(*src, dst, renderer);
        src = dst;
    }
    passes.clear();
}

}  // namespace engine
