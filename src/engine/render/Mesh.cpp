/*
 * Computes what can be derived from a mesh's arrays (box, triangle counts, normals), checks that
 * the arrays agree, and builds the primitive shapes. Each shape starts with one empty sub-mesh, to
 * which the helpers AddQuad, AddLathe and AddDisc append vertices and indices. Triangles are wound
 * counter-clockwise seen from the side their normals face. The box is cached against version_, so
 * code that edits positions has to mark the mesh changed before asking for it again.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {

// Drops the vertex and index arrays but keeps the box. bounds() has to run first, while the
// positions are still there; the version is not moved here, so the cached box goes on being
// returned. Swapping with an empty temporary gives the memory back, where clear() would keep the
// capacity. The sub-mesh entries remain, now empty, so triangle counts read 0 afterwards.
void Mesh::ReleaseData() {
    bounds();
    std::vector<glm::vec3>().swap(positions);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec2>().swap(uvs);
    std::vector<glm::vec2>().swap(uv2);
    std::vector<glm::vec4>().swap(tangents);
    for (auto& s : submeshes) std::vector<std::uint32_t>().swap(s);
}

const Mesh::Bounds& Mesh::bounds() const {
    if (boundsVersion_ == version_) return bounds_;
    bounds_ = {};
    if (!positions.empty()) {
        // Starts from a real vertex rather than from zero, so a mesh lying away from the origin
        // does not get a box stretched to reach it. With no positions the box stays
        // value-initialised.
        bounds_.min = bounds_.max = positions.front();
        for (const glm::vec3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    boundsVersion_ = version_;
    return bounds_;
}

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (auto& s : submeshes) n += s.size() / 3;
    return n;
}

std::size_t Mesh::triangleCount(std::size_t submesh) const {
    return submesh < submeshes.size() ? submeshes[submesh].size() / 3 : 0;
}

// Sums the face normals at each vertex, then normalises the sums. Vertices shared by several
// triangles come out smooth; an edge stays hard only where the faces have separate vertices.
// Left-over indices that do not make a whole triangle, and triangles naming a missing vertex, are
// passed over.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (auto& s : submeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            if (s[i] >= positions.size() || s[i + 1] >= positions.size() || s[i + 2] >= positions.size())
                continue;
            const glm::vec3& a = positions[s[i]];
            // Unnormalised cross product: bigger triangles weigh more.
            glm::vec3 n = glm::cross(positions[s[i + 1]] - a, positions[s[i + 2]] - a);
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    // A vertex in no triangle, or only in ones without area, has a zero sum. Normalising that
    // would divide by zero, so it gets straight up instead.
    for (auto& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
    MarkChanged();
}

// Returns the first mistake found, or an empty string when the arrays agree. Normals, uvs, uv2 and
// tangents may each be absent, but if present need one entry per position.
std::string Mesh::Validate() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return "normals and positions differ in number";
    if (!uvs.empty() && uvs.size() != n) return "uvs and positions differ in number";
    if (!uv2.empty() && uv2.size() != n) return "uv2 and positions differ in number";
    if (!tangents.empty() && tangents.size() != n) return "tangents and positions differ in number";
    // Compared even when one of them is empty, so weights without indices, or the reverse, are
    // refused.
    if (boneWeights.size() != boneIndices.size()) return "bone weights and bone indices differ in number";
    if (!boneWeights.empty() && boneWeights.size() != n) return "bone weights and positions differ in number";
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        if (submeshes[s].size() % 3 != 0)
            return "sub-mesh " + std::to_string(s) + " is not made of triangles";
        for (std::uint32_t i : submeshes[s])
            if (i >= n)
                return "sub-mesh " + std::to_string(s) + " uses vertex " + std::to_string(i) + " of " +
                       std::to_string(n);
    }
    // All four indices of a vertex are checked whatever their weights, so an unused influence
    // still has to name an existing bind pose.
    for (const auto& bi : boneIndices)
        for (int k = 0; k < 4; ++k)
            if (bi[k] < 0 || static_cast<std::size_t>(bi[k]) >= bindposes.size())
                return "bone index " + std::to_string(bi[k]) + " has no bind pose";
    return {};
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends four vertices of its own and two triangles. The corners run origin, +du, +du+dv, +dv,
// with uv (0, 0) at the origin. Sub-mesh 0 must already exist, which is why callers resize first.
void AddQuad(Mesh& m, glm::vec3 origin, glm::vec3 du, glm::vec3 dv, glm::vec3 normal) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec3 p[4] = {origin, origin + du, origin + du + dv, origin + dv};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(p[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uv[i]);
    }
    // Counter-clockwise seen from the side the normal points to.
    bool ccw = glm::dot(glm::cross(du, dv), normal) > 0.0f;
    auto& idx = m.submeshes[0];
    if (ccw)
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A surface of revolution around Y: profile(t) gives (radius, y) for t in [0, 1] from bottom to top.
template <class Profile>
void AddLathe(Mesh& m, int slices, int stacks, Profile profile) {
    // Each ring has slices + 1 vertices: the last sits where the first does but has u = 1 instead
    // of 0, so the texture does not run backwards across the seam. With 12 slices and 8 stacks
    // that makes 9 rings of 13, or 117 vertices.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j <= stacks; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(stacks);
        auto [r, y, nr, ny] = profile(t);
        for (int i = 0; i <= slices; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            float c = std::cos(a), s = std::sin(a);
            m.positions.push_back({r * c, y, r * s});
            glm::vec3 n(nr * c, ny, nr * s);
            m.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n)
                                                      : glm::vec3(0, ny >= 0 ? 1 : -1, 0));
            m.uvs.push_back({static_cast<float>(i) / static_cast<float>(slices), t});
        }
    }
    auto row = static_cast<std::uint32_t>(slices + 1);
    auto& idx = m.submeshes[0];
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            std::uint32_t b = a + row;
            // b is straight above a, and a + 1 is the next vertex around, which makes both
            // triangles face outward. With 4 slices a row is 5 long, so stack 1, slice 2 has a =
            // base + 7 and b = base + 12.
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// A fan around a centre vertex, with its own rim vertices so that the flat normal is not shared
// with a side wall. The uvs cut a circle out of the texture.
void AddDisc(Mesh& m, int slices, float y, float radius, bool up) {
    auto centre = static_cast<std::uint32_t>(m.positions.size());
    glm::vec3 n(0, up ? 1 : -1, 0);
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= slices; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    auto& idx = m.submeshes[0];
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
        std::uint32_t a = centre + 1 + i;
        // Angles grow from +X towards +Z, which is clockwise seen from above, so the upward disc
        // takes the rim backwards.
        if (up)
            idx.insert(idx.end(), {centre, a + 1, a});
        else
            idx.insert(idx.end(), {centre, a, a + 1});
    }
}

// One ring of a profile: radius, height, then the radial and vertical parts of the normal.
// AddLathe unpacks it by position, so the order of the fields matters.
struct Ring {
    float r, y, nr, ny;
};

}  // namespace

// Side 1, centred on the origin. Every face has its own four vertices, 24 in all, so normals and
// uvs can differ where faces meet.
Mesh Mesh::Cube() {
    Mesh m("Cube");
    m.submeshes.resize(1);
    const float h = 0.5f;
    AddQuad(m, {-h, -h, h}, {2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {0, 0, -2 * h}, {0, 2 * h, 0}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {0, 0, 2 * h}, {0, 2 * h, 0}, {-1, 0, 0});
    AddQuad(m, {-h, h, h}, {2 * h, 0, 0}, {0, 0, -2 * h}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {2 * h, 0, 0}, {0, 0, 2 * h}, {0, -1, 0});
    return m;
}

Mesh Mesh::Plane(int divisions) {
    Mesh m("Plane");
    m.submeshes.resize(1);
    // Zero or less would divide by zero below or give no cells.
    divisions = std::max(divisions, 1);
    const float step = 10.0f / static_cast<float>(divisions);
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            glm::vec3 o(-5.0f + step * static_cast<float>(i), 0, -5.0f + step * static_cast<float>(j));
            // Marks where this cell's uvs begin, so that only its four are rewritten from
            // position: x = -5 gives u = 0, x = 0 gives 0.5, x = 5 gives 1.
            auto before = m.uvs.size();
            AddQuad(m, o, {step, 0, 0}, {0, 0, step}, {0, 1, 0});
            // One texture across the whole plane, not one per cell.
            for (auto k = before; k < m.uvs.size(); ++k)
                m.uvs[k] = {(m.positions[k].x + 5.0f) / 10.0f, (m.positions[k].z + 5.0f) / 10.0f};
        }
    return m;
}

Mesh Mesh::Quad() {
    Mesh m("Quad");
    m.submeshes.resize(1);
    // Faces -Z, towards a camera that looks along +Z.
    AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

Mesh Mesh::Sphere(int slices, int stacks) {
    Mesh m("Sphere");
    m.submeshes.resize(1);
    // Fewer than 3 slices or 2 stacks would enclose no volume.
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    AddLathe(m, slices, stacks, [](float t) {
        // Latitude from -90 to 90 degrees; t = 0.5 is the equator, with radius 0.5 and y = 0.
        float phi = kPi * (t - 0.5f);
        return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    });
    return m;
}

Mesh Mesh::Capsule(int slices, int stacks) {
    Mesh m("Capsule");
    m.submeshes.resize(1);
    slices = std::max(slices, 3);
    // Each cap gets half the stacks, rounded down, and the side adds one more: 8 stacks give 4 + 1
    // + 4 = 9.
    int half = std::max(stacks / 2, 2);
    // Bottom cap, side, top cap as one profile: the side is the straight run between the two halves.
    AddLathe(m, slices, 2 * half + 1, [half](float t) {
        // Back to a ring number: with half = 4, rings 0 to 4 form the bottom cap and 5 to 9 the
        // top, for a total height of 2.
        float k = t * static_cast<float>(2 * half + 1);
        if (k <= static_cast<float>(half)) {
            float phi = kPi * 0.5f * (k / static_cast<float>(half) - 1.0f);
            return Ring{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
        }
        if (k >= static_cast<float>(half + 1)) {
            float phi = kPi * 0.5f * ((k - static_cast<float>(half + 1)) / static_cast<float>(half));
            return Ring{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
        }
        // Rings have whole k, but rounding can put one just past half or just short of half + 1.
        // The straight run meets both caps there with the same radius and normal, so such a ring
        // still lands in place.
        return Ring{0.5f, -0.5f + (k - static_cast<float>(half)), 1.0f, 0.0f};
    });
    return m;
}

Mesh Mesh::Cylinder(int slices) {
    Mesh m("Cylinder");
    m.submeshes.resize(1);
    slices = std::max(slices, 3);
    // One stack is enough for a straight side from y = -1 to 1.
    AddLathe(m, slices, 1, [](float t) { return Ring{0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f}; });
    AddDisc(m, slices, 1.0f, 0.5f, true);
    AddDisc(m, slices, -1.0f, 0.5f, false);
    return m;
}

// Names match exactly, case included; for an unknown one it returns false and leaves out
// untouched.
bool Mesh::MakePrimitive(const std::string& primitiveName, Mesh& out) {
    if (primitiveName == "Cube")
        out = Cube();
    else if (primitiveName == "Plane")
        out = Plane();
    else if (primitiveName == "Quad")
        out = Quad();
    else if (primitiveName == "Sphere")
        out = Sphere();
    else if (primitiveName == "Capsule")
        out = Capsule();
    else if (primitiveName == "Cylinder")
        out = Cylinder();
    else
        return false;
    // Half the slices and stacks: from 24 pixels across down, the outline differs by under half a pixel.
    if (primitiveName == "Sphere") out.coarse = std::make_shared<const Mesh>(Sphere(12, 8));
    if (primitiveName == "Capsule") out.coarse = std::make_shared<const Mesh>(Capsule(12, 8));
    // Read after the assignments above, so it is the version of the finished mesh that the coarse
    // one stands for.
    out.coarseOfVersion = out.version();
    return true;
}

}  // namespace engine
