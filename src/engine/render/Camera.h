#pragma once
// A view of the scene. Enabled cameras are drawn every frame in order of `depth` (lowest first), each
// over the renderers whose layer is in its culling mask. Full-screen passes added to a camera run in
// order on every image it renders, from the rendered image to the next.

#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class Material;
class Renderer;
class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
    NOCHE_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& o);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;
    int cullingMask = -1;
    glm::vec4 rect{0, 0, 1, 1};  // part of the screen, 0..1 (x, y, width, height)
    // A size other than 0 x 0 renders into the camera's own image (`targetTexture()`) instead of the screen.
    int targetWidth = 0;
    int targetHeight = 0;

    // The image this camera draws into when it does not draw to the screen: set by hand, or made from
    // targetWidth x targetHeight.
    RenderTexture* targetTexture() const;
    void setTargetTexture(RenderTexture* texture) { externalTarget_ = texture; }

    glm::mat4 viewMatrix() const;  // world to camera, looking down -Z as GL expects
    glm::mat4 projectionMatrix(float aspect) const;

    // A pass from the source image to the destination image; the renderer is there to draw with. The
    // destination of the last pass is null when it is the screen: the last camera on the screen's shared
    // 3D image puts its finished picture there itself, stretched to the screen's size.
    using ImageEffect = std::function<void(RenderTexture& source, RenderTexture* destination, Renderer& renderer)>;
    // Returns an id for RemoveImageEffect.
    int AddImageEffect(ImageEffect effect);
    // A pass that draws the source through a material (the source is its "_MainTex").
    int AddImageEffect(Material* material);
    void RemoveImageEffect(int id);
    bool hasImageEffects() const { return !effects_.empty(); }
    void RunImageEffects(RenderTexture& source, RenderTexture* destination, RenderTexture& spare, Renderer& renderer);

    // Engine use: the render system keeps the camera's own image up to date.
    RenderTexture* EnsureOwnTarget();

private:
    struct Effect {
        int id;
        ImageEffect run;
    };
    std::vector<Effect> effects_;
    std::vector<Effect> running_;
    int nextEffectId_ = 1;
    RenderTexture* externalTarget_ = nullptr;
    std::shared_ptr<RenderTexture> ownTarget_;
};

}  // namespace engine
