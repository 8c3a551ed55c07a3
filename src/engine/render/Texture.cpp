/*
 * Keeps pictures in memory as rows of bytes, bottom row first, and converts them to and from
 * colours, image files and the renderer's output. A picture read from a file remembers its path in
 * source_, so its bytes can be dropped and read again on demand. Whatever else changes the bytes
 * clears source_, since the file no longer matches them. Resizing and loading raise version_, by
 * which a change can be noticed.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// The cast cuts off the fraction, so adding 0.5 rounds: 0.5 gives 128.0 and so 128, and 1.0 gives
// 255.5 and so 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Pictures bigger than this are refused rather than decoded (a broken or hostile file).
constexpr int kMaxSide = 16384;
}  // namespace

Texture2D::Texture2D(int w, int h, glm::vec4 fill, TextureFormat format) : format_(format) {
    Resize(w, h);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
}

// The old contents are dropped and the new bytes are zero. A size of -5 becomes 0, and 20000
// becomes 16384.
void Texture2D::Resize(int w, int h) {
    width_ = std::clamp(w, 0, kMaxSide);
    height_ = std::clamp(h, 0, kMaxSide);
    source_.clear();
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                       static_cast<std::size_t>(bytesPerPixel()),
                   0);
    ++version_;
}

const std::vector<std::uint8_t>& Texture2D::pixels() const {
    EnsurePixels();
    return pixels_;
}

std::vector<std::uint8_t>& Texture2D::mutablePixels() {
    // The bytes must be there before the path is forgotten; the other way round, released pixels
    // could not be read back.
    EnsurePixels();
    source_.clear();
    return pixels_;
}

void Texture2D::ReleasePixels() const {
    // Without a file to read from, these bytes are the sole copy and are kept.
    if (source_.empty()) return;
    pixels_.clear();
    // clear alone keeps the memory allocated.
    pixels_.shrink_to_fit();
}

void Texture2D::EnsurePixels() const {
    if (!pixels_.empty() || source_.empty() || width_ <= 0 || height_ <= 0) return;
    // A copy does the decoding, so this picture's size and version stay as they are whatever the file
    // holds now; a file that changed its size since is not taken.
    Texture2D again;
    std::string why;
    if (!again.LoadFile(source_, &why) || again.width_ != width_ || again.height_ != height_) {
        if (why.empty()) why = source_.filename().string() + ": its size changed";
        Log::Error("Texture2D \"" + name + "\" cannot be read again (" + why + "); it draws white");
        // The bytes stay empty, so users of pixels() have to allow for that. The path is kept, and
        // a later call tries again.
        return;
    }
    pixels_ = std::move(again.pixels_);
}

// Coordinates outside the picture read the nearest edge pixel, whereas SetPixel ignores them.
glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return glm::vec4(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::vector<std::uint8_t>& px = pixels();
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    // Bytes that could not be read back count as white, the way the texture draws.
    if (px.empty()) return glm::vec4(1.0f);
    if (format_ == TextureFormat::Alpha8) return glm::vec4(1.0f, 1.0f, 1.0f, px[at] / 255.0f);
    // Four bytes per pixel: in a picture 4 wide, pixel (1, 2) is number 9 and starts at byte 36.
    const std::uint8_t* p = &px[at * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Leaves version_ as it is. An Alpha8 picture keeps just the alpha of the colour.
void Texture2D::SetPixel(int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::vector<std::uint8_t>& px = mutablePixels();
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (px.empty()) return;
    if (format_ == TextureFormat::Alpha8) {
        px[at] = ToByte(c.a);
        return;
    }
    std::uint8_t* p = &px[at * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Texture2D::ReadPixels(Renderer& renderer, std::string* error) {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;
    // Read into a local buffer, so a failure leaves this picture unchanged.
    if (!renderer.ReadPixels(rgba, size, error)) return false;
    width_ = size.x;
    height_ = size.y;
    format_ = TextureFormat::RGBA32;
    source_.clear();
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG(bool withAlpha) const {
    std::vector<std::uint8_t> out;
    // The call to pixels() also brings released bytes back, which the direct use of pixels_ below
    // relies on.
    if (width_ <= 0 || height_ <= 0 || pixels().empty()) return out;
    const std::vector<std::uint8_t>* rgba = &pixels_;
    std::vector<std::uint8_t> expanded;
    if (format_ == TextureFormat::Alpha8) {
        // Filled with 255 so the colour is white; the loop then replaces the fourth byte of each
        // pixel.
        expanded.resize(pixels_.size() * 4, 255);
        for (std::size_t i = 0; i < pixels_.size(); ++i) expanded[i * 4 + 3] = pixels_[i];
        rgba = &expanded;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* data = rgba->data();
    if (!withAlpha) {
        rgb.resize(rgba->size() / 4 * 3);
        for (std::size_t i = 0, o = 0; i + 3 < rgba->size(); i += 4, o += 3) {
            rgb[o] = (*rgba)[i];
            rgb[o + 1] = (*rgba)[i + 1];
            rgb[o + 2] = (*rgba)[i + 2];
        }
        data = rgb.data();
    }
    // Image files start at the top row; ours starts at the bottom.
    const int stride = width_ * channels;
    // Starts at the last row in memory and steps backwards by a negative stride: with 3 rows, it
    // writes 2, 1, 0.
    stbi_write_png_to_func(
        [](void* ctx, void* bytes, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            auto* b = static_cast<const std::uint8_t*>(bytes);
            v->insert(v->end(), b, b + size);
        },
        &out, width_, height_, channels, data + static_cast<std::size_t>(height_ - 1) * static_cast<std::size_t>(stride), -stride);
    return out;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error) {
    // stb takes the length as an int, so a longer buffer could not be described to it.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "empty or oversized image";
        return false;
    }
    int w = 0, h = 0, n = 0;
    // Looks at the header alone, so an oversized picture is turned down before memory is taken for
    // its pixels.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n) || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide) {
        if (error) *error = std::string("not a readable image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "bad size");
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; n still tells the file's own channel
    // count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = std::string("not a readable image: ") + stbi_failure_reason();
        return false;
    }
    // Nothing of this picture has been changed up to here, so the failures above leave it whole.
    width_ = w;
    height_ = h;
    format_ = TextureFormat::RGBA32;
    source_.clear();
    pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // Turns the rows over: with h = 3, decoded row 0, the top one, lands in row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(h - 1 - y) * stride], data + static_cast<std::size_t>(y) * stride, stride);
    stbi_image_free(data);
    ++version_;
    return true;
}

bool Texture2D::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::string why;
    auto bytes = ReadWholeFile(path, 256u << 20, &why);
    if (!bytes) {
        if (error) *error = path.filename().string() + ": " + why;
        return false;
    }
    std::vector<std::uint8_t> raw(bytes->size());
    std::memcpy(raw.data(), bytes->data(), raw.size());
    if (!LoadImage(raw, &why)) {
        if (error) *error = path.filename().string() + ": " + why;
        return false;
    }
    name = path.stem().string();
    // Set after LoadImage, which clears it.
    source_ = path;
    return true;
}

// One texture shared by all callers, so a pixel changed in it would show everywhere it is used.
Texture2D* Texture2D::White() {
    static Texture2D white(1, 1, glm::vec4(1.0f));
    return &white;
}

// At least 1 by 1, unlike a Texture2D, which may be empty. The version goes up even when the size
// stays the same.
void RenderTexture::Resize(int w, int h) {
    width_ = std::clamp(w, 1, kMaxSide);
    height_ = std::clamp(h, 1, kMaxSide);
    ++version_;
}

void RenderTexture::setSamples(int n) {
    n = std::clamp(n, 1, 16);
    // Compared after clamping, so asking for 32 when 16 is already set changes nothing and leaves
    // the version alone.
    if (n == samples_) return;
    samples_ = n;
    ++version_;
}

}  // namespace engine
