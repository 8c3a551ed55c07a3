#pragma once
// Pictures: Texture2D keeps its pixels in memory (RGBA, 8 bits a channel, first row at the bottom as GL
// reads them); RenderTexture lives only on the GPU and is what cameras and full-screen passes draw into.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/io/Assets.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Renderer;

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    std::string name;
    // Bumped when the contents change so backends upload again.
    std::uint64_t version() const { return version_; }
    // The backends holding a copy of it (a picture, or a render target), told when it dies.
    GpuResidency& residency() const { return residency_; }

protected:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t version_ = 1;

private:
    mutable GpuResidency residency_;
};

class Texture2D final : public Texture {
public:
    Texture2D() = default;
    Texture2D(int w, int h, glm::vec4 fill = glm::vec4(0.0f));

    void Resize(int w, int h);
    glm::vec4 GetPixel(int x, int y) const;  // outside the picture: clamped to the edge
    void SetPixel(int x, int y, glm::vec4 colour);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    // Marks the pixels changed (after SetPixel / mutablePixels).
    void Apply() { ++version_; }

    // Copies the renderer's current image (the screen after a frame) into this picture, resizing it.
    bool ReadPixels(Renderer& renderer, std::string* error = nullptr);

    // PNG bytes of the picture (top row first, as image files have it); empty on failure. Without alpha
    // the file is 24-bit RGB, as a photo of the screen should be (the screen's alpha means nothing there).
    std::vector<std::uint8_t> EncodeToPNG(bool withAlpha = true) const;
    // Replaces the picture with a decoded PNG (or any format stb reads); false with the reason.
    bool LoadImage(const std::vector<std::uint8_t>& fileBytes, std::string* error = nullptr);
    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

    // A shared 1x1 white picture for unset texture slots.
    static Texture2D* White();

private:
    std::vector<std::uint8_t> pixels_;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int w, int h, bool withDepth = true) : depth_(withDepth) { Resize(w, h); }
    void Resize(int w, int h);
    bool hasDepth() const { return depth_; }
    // Anti-aliasing samples a pixel (1: none). Backends clamp it to what they offer; readers of the
    // texture see the resolved picture.
    int samples() const { return samples_; }
    void setSamples(int n);

private:
    bool depth_;
    int samples_ = 1;
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::Texture2D, "Texture2D")
NOCHE_ASSET_FIELD(engine::Texture, "Texture2D")
