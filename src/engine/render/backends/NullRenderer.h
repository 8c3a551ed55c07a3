#pragma once
// Headless drawing: nothing reaches a GPU, every call is cheap, and the counts say what would have been
// drawn. Reading the screen gives the colour it was last cleared to.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 size = {1280, 720}) : size_(size) {}

    glm::ivec2 screenSize() const override { return size_; }
    void SetScreenSize(glm::ivec2 size) override { size_ = glm::max(size, glm::ivec2(1)); }
    std::string name() const override { return "null"; }
    bool makesPictures() const override { return false; }

    void SetTarget(RenderTexture* target, glm::ivec4 viewport) override;
    void Clear(bool colour, bool depth, const glm::vec4& clearColour) override;
    void BeginCamera(const CameraData&) override { ++stats_.cameras; }
    void Draw(const DrawItem& item) override;
    void Blit(RenderTexture&, RenderTexture*, const Material*, glm::ivec4) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error) override;

private:
    glm::ivec2 size_;
    RenderTexture* target_ = nullptr;
    glm::vec4 screenColour_{0, 0, 0, 1};
};

}  // namespace engine
