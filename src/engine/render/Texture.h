#pragma once
// Pictures: Texture2D keeps its pixels in memory (RGBA, 8 bits a channel, or a white picture's coverage
// alone, one byte a pixel; first row at the bottom as GL reads them); RenderTexture lives only on the GPU
// and is what cameras and full-screen passes draw into.
//
// A picture read from a file lets its pixels go once a renderer holds them (see ReleasePixels): they are
// decoded from the file again if anything asks for them later, a second renderer or a lost context.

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
// Alpha8: white, with one byte of coverage a pixel (the glyph atlas); reads as (1, 1, 1, a).
enum class TextureFormat { RGBA32, Alpha8 };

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
    Texture2D(int w, int h, glm::vec4 fill = glm::vec4(0.0f), TextureFormat format = TextureFormat::RGBA32);

    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    void Resize(int w, int h);
    glm::vec4 GetPixel(int x, int y) const;  // outside the picture: clamped to the edge
    void SetPixel(int x, int y, glm::vec4 colour);
    // Rows of width × bytesPerPixel(). Empty only for an empty picture, or one whose file broke since.
    const std::vector<std::uint8_t>& pixels() const;
    // The picture is then the program's own: it is no longer read from its file again.
    std::vector<std::uint8_t>& mutablePixels();
    // Marks the pixels changed (after SetPixel / mutablePixels).
    void Apply() { ++version_; }
    // For a renderer that has copied the pixels: a picture read from a file frees them (what it shows
    // stays the same); any other keeps them.
    void ReleasePixels() const;
    // Whether the pixels are in memory now (false after ReleasePixels until something asks for them).
    bool holdsPixels() const { return !pixels_.empty(); }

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
    // Decoded again from the file when they were let go.
    void EnsurePixels() const;
    mutable std::vector<std::uint8_t> pixels_;
    std::filesystem::path source_;  // the file the pixels can be read from again; empty for none
    TextureFormat format_ = TextureFormat::RGBA32;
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
