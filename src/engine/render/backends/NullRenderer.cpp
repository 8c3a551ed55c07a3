/*
 * Stands in for a GPU backend without drawing: it counts clears, draws, blits and triangles, and
 * keeps a record of the copies a real backend would have uploaded. Draw, Blit and SetTarget pass
 * the objects they meet to the Hold helpers, which file each under its residency and version. The
 * tables share one running byte total, and their callbacks take a dropped copy's bytes back out of
 * it. For pixels, only the last colour the screen was cleared to is remembered.
 */
#include "engine/render/backends/NullRenderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Four vertices with positions, normals and uvs, plus one submesh of six indices, come to 48 + 48
// + 32 + 24 = 152 bytes.
std::int64_t MeshBytes(const Mesh& m) {
    std::int64_t n = static_cast<std::int64_t>(m.positions.size() * sizeof(glm::vec3) + m.normals.size() * sizeof(glm::vec3) +
                                               m.uvs.size() * sizeof(glm::vec2) + m.uv2.size() * sizeof(glm::vec2) +
                                               m.boneWeights.size() * sizeof(glm::vec4) + m.boneIndices.size() * sizeof(glm::ivec4));
    for (const auto& s : m.submeshes) n += static_cast<std::int64_t>(s.size() * sizeof(std::uint32_t));
    return n;
}

// Widened to 64 bits before multiplying, so a large picture can't overflow int. Anything but a
// Texture2D counts as 4 bytes a pixel: a 256x144 render texture is 147456.
std::int64_t PictureBytes(const Texture& t) {
    const auto* pic = dynamic_cast<const Texture2D*>(&t);
    return static_cast<std::int64_t>(t.width()) * t.height() * (pic ? pic->bytesPerPixel() : 4);
}

}  // namespace

NullRenderer::NullRenderer(glm::ivec2 size)
    : size_(size),
      meshes_([this](Copy& c) { bytes_ -= c.bytes; }),
      textures_([this](Copy& c) { bytes_ -= c.bytes; }),
      targets_([this](Copy& c) {
          bytes_ -= c.bytes;
          if (c.object == target_) target_ = nullptr;  // drawing goes to the screen from now on
      }),
      programs_([](Copy&) {}),
      materials_([](Copy&) {}) {}

void NullRenderer::HoldTexture(const Texture* t) {
    if (!t) return;
    auto bytes = [t] { return PictureBytes(*t); };
    if (dynamic_cast<const RenderTexture*>(t)) {
        Hold(targets_, t->residency(), t->version(), bytes);
        // Must follow Hold, since the entry is used without a null check. The drop callback
        // compares this pointer with target_, so a dead target isn't left bound for ReadPixels to
        // ask its size.
        targets_.Find(t->residency())->object = t;
    } else {
        Hold(textures_, t->residency(), t->version(), bytes);
        // As a GPU backend would once it has its copy: nothing reads the pixels of a headless night.
        if (const auto* pic = dynamic_cast<const Texture2D*>(t)) pic->ReleasePixels();
    }
}

void NullRenderer::HoldMaterial(const Material* m) {
    if (!m) return;
    auto none = [] { return std::int64_t{0}; };
    if (m->shader()) Hold(programs_, m->shader()->residency(), 1, none);
    Copy* c = materials_.Find(m->residency());
    // A material already held at this version skips the walk over its values; its shader has been
    // held above either way.
    if (c && c->version == m->version()) return;
    Hold(materials_, m->residency(), m->version(), none);
    // The pictures it names are what a GPU backend would upload when the material is first drawn.
    for (const auto& [name, value] : m->values())
        if (auto* t = std::get_if<Texture*>(&value)) HoldTexture(*t);
}

void NullRenderer::SetTarget(RenderTexture* target, glm::ivec4) {
    target_ = target;
    HoldTexture(target);
}

void NullRenderer::Clear(bool colour, bool, const glm::vec4& clearColour) {
    ++stats_.clears;
    if (colour && !target_) screenColour_ = clearColour;
}

void NullRenderer::Draw(const DrawItem& item) {
    ++stats_.drawCalls;
    if (item.mesh) {
        Hold(meshes_, item.mesh->residency(), item.mesh->version(), [&item] { return MeshBytes(*item.mesh); });
        stats_.triangles += static_cast<std::int64_t>(item.mesh->triangleCount(item.submesh));
    } else if (item.quads) {
        Hold(meshes_, item.quads->residency(), item.quads->version(),
             [&item] { return static_cast<std::int64_t>(item.quads->vertices().size() * sizeof(QuadVertex)); });
        const std::size_t available = item.quads->quadCount();
        // The range is cut to the quads that exist: from quad 8 of 10, asking for 5 gives 2 quads,
        // so 4 triangles. Without this test the unsigned subtraction would wrap when firstQuad
        // lies past the end.
        if (item.firstQuad < available)
            stats_.triangles += static_cast<std::int64_t>(2 * std::min(item.quadCount, available - item.firstQuad));
    }
    HoldMaterial(item.material);
    HoldTexture(item.lightmap);
}

void NullRenderer::Blit(RenderTexture& source, RenderTexture* destination, const Material* material, glm::ivec4) {
    ++stats_.blits;
    HoldTexture(&source);
    HoldTexture(destination);
    HoldMaterial(material);
}

GpuResourceCounts NullRenderer::resources() const {
    GpuResourceCounts c;
    c.meshes = meshes_.live();
    c.textures = textures_.live();
    c.targets = targets_.live();
    c.programs = programs_.live();
    c.materials = materials_.live();
    c.bytes = bytes_;
    return c;
}

// Fills the whole image with one colour: opaque black for a render texture, else the last screen
// clear.
bool NullRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string*) {
    size = target_ ? glm::ivec2(target_->width(), target_->height()) : size_;
    glm::vec4 c = glm::clamp(target_ ? glm::vec4(0, 0, 0, 1) : screenColour_, 0.0f, 1.0f);
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128; the clamp above keeps results within a
    // byte.
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f), static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(c.b * 255.0f + 0.5f), static_cast<std::uint8_t>(c.a * 255.0f + 0.5f)};
    rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

}  // namespace engine
