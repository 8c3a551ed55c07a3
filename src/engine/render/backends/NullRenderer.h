#pragma once
// Headless drawing: nothing reaches a GPU, every call is cheap, and the counts say what would have been
// drawn. Reading the screen gives the colour it was last cleared to. It keeps account of the copies a GPU
// backend would hold (meshes, pictures, render textures, shaders, materials, and their bytes) and lets
// them go as their objects die, the same way, so tests without a GPU see what a scene leaves behind.

#include "engine/render/GpuResource.h"
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 size = {1280, 720});

    glm::ivec2 screenSize() const override { return size_; }
    void SetScreenSize(glm::ivec2 size) override { size_ = glm::max(size, glm::ivec2(1)); }
    std::string name() const override { return "null"; }
    bool makesPictures() const override { return false; }

    void SetTarget(RenderTexture* target, glm::ivec4 viewport) override;
    void Clear(bool colour, bool depth, const glm::vec4& clearColour) override;
    void BeginCamera(const CameraData&) override { ++stats_.cameras; }
    void Draw(const DrawItem& item) override;
    void Blit(RenderTexture& source, RenderTexture* destination, const Material* material, glm::ivec4 viewport) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error) override;
    GpuResourceCounts resources() const override;

private:
    // What a GPU copy would weigh, and the version it was made from.
    struct Copy {
        std::uint64_t version = 0;
        std::int64_t bytes = 0;
        const void* object = nullptr;  // render textures: which, so the current target never outlives it
    };
    // Keeps account of a copy of `version`; `bytes` (a callable) is asked only when the version is new.
    template <class Bytes>
    void Hold(GpuTable<Copy>& table, GpuResidency& residency, std::uint64_t version, Bytes&& bytes) {
        Copy& c = table.FindOrAdd(residency);
        if (c.version == version) return;
        c.version = version;
        const std::int64_t n = bytes();
        bytes_ += n - c.bytes;
        c.bytes = n;
    }
    void HoldTexture(const Texture* texture);
    void HoldMaterial(const Material* material);

    glm::ivec2 size_;
    RenderTexture* target_ = nullptr;
    glm::vec4 screenColour_{0, 0, 0, 1};
    std::int64_t bytes_ = 0;
    GpuTable<Copy> meshes_;
    GpuTable<Copy> textures_;
    GpuTable<Copy> targets_;
    GpuTable<Copy> programs_;
    GpuTable<Copy> materials_;
};

}  // namespace engine
