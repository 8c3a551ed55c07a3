#pragma once
// Draws for real through OpenGL ES 3.0 (phones, and Mesa's offscreen driver) or desktop GL 3.3 core,
// whichever the platform gives; the choice is made when the context is created. Offscreen, the screen is
// an image of its own that stays for reading. In a window the screen is the window's own back buffer, so
// no second picture of the screen's size is kept beside the one the driver holds for the window; only
// when the window cannot be drawn into as the screen (its drawable differs in size, or a camera tests
// depth on the screen: the window has no depth buffer) is the screen an image copied into it each frame.
// What it uploads for a mesh, picture, render texture, shader or material is freed when that object
// dies (GpuResource.h), and the interface's quads stay in one buffer rewritten only where they change.
//
//   std::string error;
//   auto gl = GLRenderer::Create({.size = {256, 144}, .offscreen = true}, &error);
//   if (!gl) { ... error says why (no display, no GL driver) ... }

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

struct GLRendererOptions {
    glm::ivec2 size{1280, 720};
    // No window: SDL's offscreen video driver with an EGL context (works without any display).
    bool offscreen = true;
    std::string title = "Noche";
    enum class Api { Auto, GLES3, GL33 };
    Api api = Api::Auto;  // Auto tries ES 3.0, then GL 3.3 core
    bool vsync = true;
};

class GLRenderer final : public Renderer {
public:
    static std::unique_ptr<GLRenderer> Create(const GLRendererOptions& options, std::string* error = nullptr);
    ~GLRenderer() override;

    bool isES() const;
    // "OpenGL ES 3.2 Mesa ... | llvmpipe ..." as the driver reports it.
    std::string driverDescription() const;

    glm::ivec2 screenSize() const override;
    void SetScreenSize(glm::ivec2 size) override;
    std::string name() const override { return isES() ? "gles3" : "gl33"; }

    void BeginFrame() override;
    void SetTextureFiltering(const TextureFiltering& filtering) override;
    // Anti-aliasing samples the context offers at most (1: none).
    int maxSamples() const;
    void EndFrame() override;
    void Present() override;
    void SetTarget(RenderTexture* target, glm::ivec4 viewport) override;
    void Clear(bool colour, bool depth, const glm::vec4& clearColour) override;
    void BeginCamera(const CameraData& camera) override;
    void Draw(const DrawItem& item) override;
    void Blit(RenderTexture& source, RenderTexture* destination, const Material* material, glm::ivec4 viewport) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error) override;
    // Buffers, textures, framebuffers and programs are freed as the objects they copy die.
    GpuResourceCounts resources() const override;

    // Waits for the GPU to finish (benchmarks, so a frame's cost is all counted).
    void Finish();

    struct Impl;

private:
    explicit GLRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
