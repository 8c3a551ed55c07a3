#pragma once
// What a drawing backend does. The render system works out what to draw (cameras, renderers, lights,
// fog) and hands the backend ready-made draws; the null backend only counts them, the GL backend draws.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class Mesh;
class QuadBuffer;
class RenderTexture;
class Texture;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// One light as the shaders see it.
struct LightData {
    int type = 2;                  // LightType: 0 spot, 1 directional, 2 point
    glm::vec3 position{0.0f};
    glm::vec3 direction{0, 0, 1};  // where it shines (directional and spot)
    glm::vec3 colour{1.0f};        // already multiplied by intensity
    float range = 10.0f;
    float spotCos = 0.0f;          // cosine of half the spot angle
    bool windowCookie = false;     // a spot shaped as a window of four panes
};
inline constexpr int kMaxLightsPerObject = 4;

// What stays the same for every draw of one camera image.
struct CameraData {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColour{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    bool fogPerVertex = false;  // cheaper: worked out at the corners and blended across
    bool specular = true;
    bool normalMaps = true;     // materials with a relief map (_BumpMap) use it
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
    // Its draws test and write depth (the interface's do not, and so need no depth buffer).
    bool depthTest = true;
};

// How smoothed pictures are sampled.
struct TextureFiltering {
    bool trilinear = true;
    int anisotropy = 1;
    bool operator==(const TextureFiltering&) const = default;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    std::size_t submesh = 0;
    // Without a mesh: quads [firstQuad, firstQuad + quadCount) of a quad buffer (the interface's).
    const QuadBuffer* quads = nullptr;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    LightData lights[kMaxLightsPerObject];
    int lightCount = 0;
    // Skinned draws: one matrix per bone (bone to world times bind pose); model is then the identity.
    std::span<const glm::mat4> bones;
    // Baked light: the texture and where this renderer's part of it lies (scale xy, offset zw).
    const Texture* lightmap = nullptr;
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};
};

struct RenderStats {
    int cameras = 0;      // camera images begun
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int blits = 0;        // full-screen passes
    int clears = 0;
    int overlays = 0;     // interface layer callbacks run
    std::int64_t uploadBytes = 0;  // vertex, index and picture bytes sent to the GPU
    void Reset() { *this = RenderStats{}; }
};

// What a backend keeps for the objects it has been given: each is let go when its object dies.
struct GpuResourceCounts {
    std::size_t meshes = 0;       // meshes and quad buffers
    std::size_t textures = 0;     // pictures (Texture2D)
    std::size_t targets = 0;      // render textures
    std::size_t programs = 0;     // built shaders
    std::size_t materials = 0;    // materials' properties matched to a shader's uniforms
    std::int64_t bytes = 0;       // vertex, index and picture memory, as uploaded
    bool operator==(const GpuResourceCounts&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The picture the frame ends up in (the window, or the offscreen surface), in pixels.
    virtual glm::ivec2 screenSize() const = 0;
    virtual void SetScreenSize(glm::ivec2 size) = 0;
    virtual std::string name() const = 0;
    // Whether drawing makes a picture. The null backend does not, so the render system spares it the
    // scaled 3D image and draws cameras straight to the screen as the counts expect.
    virtual bool makesPictures() const { return true; }
    // Smoothed pictures are sampled this way from now on (the quality level's choice).
    virtual void SetTextureFiltering(const TextureFiltering&) {}

    virtual void BeginFrame() { stats_.Reset(); }
    // The frame's drawing is done: its picture is on the screen, still to be read back (screenshots, the
    // photo camera) until Present.
    virtual void EndFrame() {}
    // Shows the finished frame: a window swaps buffers (what it held is gone); offscreen keeps it.
    virtual void Present() {}

    // Where the next draws go: a render texture, or the screen (null). `viewport` in pixels of the target
    // (x, y, width, height); a zero size means all of it.
    virtual void SetTarget(RenderTexture* target, glm::ivec4 viewport = glm::ivec4(0)) = 0;
    virtual void Clear(bool colour, bool depth, const glm::vec4& clearColour) = 0;
    virtual void BeginCamera(const CameraData& camera) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    // Full-screen pass from `source` into `destination` (null: the screen) through `material`, which reads
    // the source as "_MainTex". A null material copies.
    // `viewport` as for SetTarget (zero: all of the destination).
    virtual void Blit(RenderTexture& source, RenderTexture* destination, const Material* material,
                      glm::ivec4 viewport = glm::ivec4(0)) = 0;

    // The current target's pixels (RGBA, 8 bits, bottom row first); false with the reason.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error) = 0;

    // What this backend holds now for meshes, pictures, render textures, shaders and materials.
    virtual GpuResourceCounts resources() const { return {}; }

    const RenderStats& stats() const { return stats_; }
    RenderStats& mutableStats() { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
