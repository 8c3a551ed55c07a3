/*
 * Bakes world-space triangles into one Detour tile with Recast, keeps that tile in a cache file,
 * and answers path, nearest-point and ray queries on it. A fresh bake (Build) and a cache file
 * (Load, then FromBytes) both end in FromTileData, which takes over the tile memory and sets up
 * the Detour mesh and the query object that the queries share. The hash of geometry and settings
 * is stored with the tile, so a cache baked from other input can be turned down. Area numbers run
 * through it all: a polygon of area a carries flag bit a, and a query's area mask picks polygons
 * by those bits.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <glm/geometric.hpp>

#include "engine/io/AtomicFile.h"
#include "engine/io/SceneData.h"

namespace engine {

namespace {

// File layout: magic, version, content hash, checksum of the tile data, its size, then Detour's tile.
constexpr char kMagic[4] = {'N', 'N', 'A', 'V'};
// Part of the geometry hash as well as of the file header, so raising it makes older cache files
// fail on both counts.
constexpr std::uint32_t kVersion = 1;
// 4 magic + 4 version + 8 hash + 8 checksum + 4 size + 4 zero bytes = 32; ToBytes and FromBytes
// use these offsets as literals and must change together.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kMaxFileBytes = 256u << 20;
// Size of the polygon arrays that CalculatePath and Raycast keep on the stack. A longer route is
// cut short, so its last polygon is not the goal and the path is reported as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
// Bounds how far one path search can spread. When the nodes run out, Detour gives back the route
// to the closest polygon it reached, which CalculatePath reports as partial.
constexpr int kMaxQueryNodes = 8192;
// Recast's grid side limit we accept; beyond it the bake would take too long and too much memory.
constexpr int kMaxGridSide = 8192;

// A running byte hash: each call carries on from the value the last one left, so the order of the
// calls is part of the result.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's raw bytes, so T must have no padding; the floats and integers passed
        // here have none.
        Bytes(&v, sizeof v);
    }
};

std::uint64_t Checksum(const unsigned char* p, std::size_t n) {
    Fnv f;
    f.Bytes(p, n);
    return f.h;
}

void Put32(std::byte* out, std::uint32_t v) {
    std::memcpy(out, &v, 4);
}
void Put64(std::byte* out, std::uint64_t v) {
    std::memcpy(out, &v, 8);
}
// memcpy rather than a cast, because a field inside a byte buffer need not be aligned for its
// type. Values stay in the machine's own byte order, as does the tile behind them.
std::uint32_t Get32(const std::byte* in) {
    std::uint32_t v;
    std::memcpy(&v, in, 4);
    return v;
}
std::uint64_t Get64(const std::byte* in) {
    std::uint64_t v;
    std::memcpy(&v, in, 8);
    return v;
}

// Lets callers write `return Fail(error, "..."), nullptr`: the comma runs this first and then
// yields the null result. A null `error` drops the message.
void Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
}

// Frees Recast's intermediate results however the bake ends.
struct RecastScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        // Recast's free functions accept null, so a bake that stops early can leave the later
        // members unset.
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool SettingsValid(const NavBuildSettings& s) {
    // isfinite turns away NaN and infinity, which would otherwise reach the float-to-int
    // conversions in Build. Climb and region area may be zero; sizes that are divided by may not.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    return positive(s.agentRadius) && positive(s.agentHeight) && std::isfinite(s.agentMaxClimb) &&
           s.agentMaxClimb >= 0.0f && std::isfinite(s.agentMaxSlope) && s.agentMaxSlope > 0.0f &&
           s.agentMaxSlope < 90.0f && positive(s.cellSize) && positive(s.cellHeight) &&
           std::isfinite(s.minRegionArea) && s.minRegionArea >= 0.0f;
}

// Detour trusts a tile's counts and indices completely; a forged cache that passes the checksum
// would have it read and write far outside the data. Everything it follows is checked against the
// payload first. We never bake off-mesh connections, so a tile carrying them is not ours.
bool TileIsSound(const unsigned char* data, std::size_t n) {
    // The header has to fit before any of its fields can be read.
    if (n < sizeof(dtMeshHeader)) return false;
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h->vertCount,       h->polyCount,      h->maxLinkCount, h->detailMeshCount,
                          h->detailVertCount, h->detailTriCount, h->bvNodeCount,  h->offMeshConCount};
    // With each count no larger than the payload, the 64-bit size products below cannot overflow.
    for (int c : counts)
        if (c < 0 || static_cast<std::size_t>(c) > n) return false;
    // Ground polygons come first in a tile and off-mesh ones after them, so with none of the
    // latter the off-mesh base equals the polygon count. There is one detail record per polygon,
    // matched by index.
    if (h->polyCount == 0 || h->offMeshConCount != 0 || h->offMeshBase != h->polyCount ||
        h->detailMeshCount != h->polyCount)
        return false;
    // Detour pads each section to a multiple of 4 bytes: 5 becomes (5 + 3) & ~3 = 8.
    const auto align4 = [](std::uint64_t v) { return (v + 3) & ~std::uint64_t{3}; };
    const std::uint64_t header = align4(sizeof(dtMeshHeader));
    const std::uint64_t verts = align4(sizeof(float) * 3 * std::uint64_t(h->vertCount));
    const std::uint64_t polys = align4(sizeof(dtPoly) * std::uint64_t(h->polyCount));
    const std::uint64_t links = align4(sizeof(dtLink) * std::uint64_t(h->maxLinkCount));
    const std::uint64_t details = align4(sizeof(dtPolyDetail) * std::uint64_t(h->detailMeshCount));
    const std::uint64_t detailVerts = align4(sizeof(float) * 3 * std::uint64_t(h->detailVertCount));
    const std::uint64_t detailTris = align4(4 * std::uint64_t(h->detailTriCount));
    const std::uint64_t bvNodes = align4(sizeof(dtBVNode) * std::uint64_t(h->bvNodeCount));
    // An exact match, not just an upper bound: it proves that the section offsets worked out below
    // all lie inside the payload.
    if (header + verts + polys + links + details + detailVerts + detailTris + bvNodes != n) return false;
    const float bounds[] = {h->bmin[0], h->bmin[1], h->bmin[2], h->bmax[0],
                            h->bmax[1], h->bmax[2], h->bvQuantFactor};
    for (float f : bounds)
        if (!std::isfinite(f)) return false;
    // Queries quantise points into 16 bits with this factor.
    if (h->bvQuantFactor <= 0.0f) return false;
    // At a factor of 4 (cells of 0.25) an axis may span up to 65535 / 4 = 16383.75 units before
    // its quantised value leaves 16 bits.
    for (int a = 0; a < 3; ++a)
        if (h->bmin[a] > h->bmax[a] || (h->bmax[a] - h->bmin[a]) * h->bvQuantFactor > 65535.0f) return false;

    for (int a = 0; a < 3; ++a)
        if (std::abs(h->bmin[a]) > kMaxWorldCoordinate || std::abs(h->bmax[a]) > kMaxWorldCoordinate) return false;
    // Every vertex inside the tile's bounds (a metre of slack): a NaN or far vertex leaves Detour's
    // nearest-edge search with no edge at all, and it reads through a null pointer.
    const auto inside = [h](const float* v, int count) {
        // The comparison is a negated "within" because a NaN makes both halves false; testing for
        // "outside" would let it through.
        for (int i = 0; i < count; ++i)
            for (int a = 0; a < 3; ++a)
                if (!(v[i * 3 + a] >= h->bmin[a] - 1.0f && v[i * 3 + a] <= h->bmax[a] + 1.0f)) return false;
        return true;
    };
    if (!inside(reinterpret_cast<const float*>(data + header), h->vertCount)) return false;

    // Sections follow in a fixed order: vertices, polygons, links, detail records, detail
    // vertices, detail triangles, tree nodes. The pointers below add up the sizes in that order.
    const unsigned char* at = data + header + verts;
    const auto* poly = reinterpret_cast<const dtPoly*>(at);
    const auto* detail = reinterpret_cast<const dtPolyDetail*>(at + polys + links);
    const unsigned char* tris = at + polys + links + details + detailVerts;
    if (!inside(reinterpret_cast<const float*>(at + polys + links + details), h->detailVertCount)) return false;
    const auto* bv = reinterpret_cast<const dtBVNode*>(tris + detailTris);
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& p = poly[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND)
            return false;
        for (int v = 0; v < p.vertCount; ++v) {
            if (p.verts[v] >= h->vertCount) return false;
            // A neighbour is none (0), an edge to another tile (flagged), or a polygon of this one plus one.
            if (!(p.neis[v] & DT_EXT_LINK) && p.neis[v] > h->polyCount) return false;
        }
        // The sums are made in 64 bits so that a base near the top of its 32-bit range cannot wrap
        // round and look small.
        const dtPolyDetail& d = detail[i];
        if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h->detailVertCount) ||
            std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h->detailTriCount))
            return false;
        // Points off the mesh are pulled to the nearest edge marked as the polygon's boundary; with no
        // such edge Detour reads through a null pointer.
        bool boundary = false;
        for (int t = 0; t < d.triCount; ++t) {
            // Four bytes per detail triangle: three vertex indices, then edge flags. Indices below
            // the polygon's vertex count name its own corners and the rest its detail vertices;
            // with 5 corners, index 6 is detail vertex 1. The flags use two bits per edge, so a
            // value of 4 marks edge 1 as boundary.
            const unsigned char* tri = tris + (std::size_t(d.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount) return false;
            for (int k = 0; k < 3; ++k) boundary = boundary || (((tri[3] >> (k * 2)) & 0x3) & DT_DETAIL_EDGE_BOUNDARY);
        }
        if (!boundary) return false;
    }
    for (int i = 0; i < h->bvNodeCount; ++i) {
        // A leaf names a polygon; an inner node how many nodes to skip, staying inside the tree.
        const int k = bv[i].i;
        // In a tree of 7 nodes, node 2 may skip at most 5, which lands just past the end. Since a
        // skip is at least 1, a walk through the tree moves forward and ends.
        if (k >= 0 ? k >= h->polyCount : k < -(h->bvNodeCount - i)) return false;
    }
    return true;
}

}  // namespace

// A polygon passes when its flags share a bit with the include mask. Bake sets bit a for area a,
// so mask 5 admits areas 0 and 2, and -1 admits all sixteen bits.
void MakeNavFilter(int areaMask, dtQueryFilter& filter) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<std::uint32_t>(areaMask) & 0xFFFFu));
    filter.setExcludeFlags(0);
}

// ---- geometry ----------------------------------------------------------------------------------------

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area) {
    // New indices are shifted by the vertices already present, so that many shapes can share one
    // list.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The bits of i choose the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // is +x, -y, +z; the face table below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            center + size * glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
    }
    // Two triangles per face; Recast rasterises either winding.
    static constexpr std::uint32_t kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Face {0, 2, 6, 4} gives triangles 0-2-6 and 0-6-4. One area is pushed per triangle, which
    // keeps the three-indices-per-area ratio that Build insists on.
    for (const auto& f : kFaces) {
        for (std::uint32_t k : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(base + k);
        areas.push_back(static_cast<std::uint8_t>(area));
        areas.push_back(static_cast<std::uint8_t>(area));
    }
}

// Appends the whole vertex list, moved to world space, even if some triangles are then skipped;
// skipping vertices would shift the indices of the rest.
void NavGeometry::AddTriangles(const glm::mat4& toWorld, std::span<const glm::vec3> verts,
                               std::span<const std::uint32_t> tris, int area) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& v : verts) vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    // Written as t + 2 < size because size() - 2 would wrap on an empty span. Leftover indices are
    // ignored: 7 of them make two triangles.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        // A triangle pointing past the vertex list is skipped rather than trusted.
        if (tris[t] >= verts.size() || tris[t + 1] >= verts.size() || tris[t + 2] >= verts.size()) continue;
        for (int k = 0; k < 3; ++k) indices.push_back(base + tris[t + k]);
        areas.push_back(static_cast<std::uint8_t>(area));
    }
}

// Covers the settings as well as the triangles, since either changes the bake. The counts go in
// ahead of the vertex and index bytes so that the boundary between the arrays is part of the hash.
// Reordering these calls changes the result and makes existing cache files look stale.
std::uint64_t NavGeometry::Hash(const NavBuildSettings& s) const {
    Fnv f;
    f.Value(kVersion);
    f.Value(s.agentRadius);
    f.Value(s.agentHeight);
    f.Value(s.agentMaxClimb);
    f.Value(s.agentMaxSlope);
    f.Value(s.cellSize);
    f.Value(s.cellHeight);
    f.Value(s.minRegionArea);
    f.Value(vertices.size());
    f.Bytes(vertices.data(), vertices.size() * sizeof(glm::vec3));
    f.Value(indices.size());
    f.Bytes(indices.data(), indices.size() * sizeof(std::uint32_t));
    f.Bytes(areas.data(), areas.size());
    // Zero means "any" to FromBytes.
    return f.h == 0 ? 1 : f.h;
}

// True also when there are triangles but none is walkable: areas from kNavMaxAreas up mark
// obstacles, and a mesh cannot be baked from those alone.
bool NavGeometry::empty() const {
    return std::none_of(areas.begin(), areas.end(), [](std::uint8_t a) { return a < kNavMaxAreas; });
}

// Measured in 3D, so slopes count at full length; a path of no corners or one has length 0.
float NavMeshPath::Length() const {
    float d = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

// ---- bake --------------------------------------------------------------------------------------------

NavMesh::~NavMesh() {
    // The query object points into the mesh, so it goes first. Either may be null when
    // FromTileData gave up half way, which Detour's free functions accept.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Runs the Recast stages in their fixed order, each feeding the next, then has Detour pack the
// result into a tile. Any failure returns null with a reason, and the scratch object frees what
// was made so far.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s,
                                        std::string* error) {
    if (!SettingsValid(s)) return Fail(error, "navigation settings out of range"), nullptr;
    if (geometry.empty() || geometry.indices.size() != geometry.areas.size() * 3)
        return Fail(error, "no walkable geometry to bake"), nullptr;
    // Checked up front because both the loops below and Recast index the vertex array without
    // looking.
    for (std::uint32_t i : geometry.indices)
        if (i >= geometry.vertices.size())
            return Fail(error, "a triangle refers to a missing vertex"), nullptr;
    for (const glm::vec3& v : geometry.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return Fail(error, "walkable geometry has a non-finite vertex"), nullptr;

    // Recast wants most limits in cells. Rounding goes against the agent so that it fits where the
    // mesh says it does: with cells of 0.25, a height of 1.8 becomes ceil(7.2) = 8, a climb of 0.4
    // becomes floor(1.6) = 1, and a radius of 0.6 becomes ceil(2.4) = 3. Region limits are areas,
    // hence the division by the cell size squared: 4 square units are 64 cells.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(4.0f / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;

    const auto nverts = static_cast<int>(geometry.vertices.size());
    const auto ntris = static_cast<int>(geometry.areas.size());
    // Hands the vectors to Recast as a flat float array, which relies on glm::vec3 being three
    // packed floats. Element 0 exists: the checks above found at least one triangle with valid
    // indices.
    const float* verts = &geometry.vertices[0].x;
    // The walkable triangles set the bounds; obstacles beyond them are clipped by the rasteriser.
    for (int axis = 0; axis < 3; ++axis) {
        cfg.bmin[axis] = FLT_MAX;
        cfg.bmax[axis] = -FLT_MAX;
    }
    for (int t = 0; t < ntris; ++t) {
        if (geometry.areas[t] >= kNavMaxAreas) continue;
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = geometry.vertices[geometry.indices[t * 3 + k]];
            rcVmin(cfg.bmin, &v.x);
            rcVmax(cfg.bmax, &v.x);
        }
    }
    // Room above the highest floor for the agent to stand, and a cell around for the edges.
    cfg.bmax[1] += s.agentHeight;
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= s.cellSize;
        cfg.bmax[axis] += s.cellSize;
    }
    // Width counts cells along x and height along z, not upwards. A floor 10 units wide with cells
    // of 0.25 gets a cell of margin on each side: 10.5 / 0.25 = 42.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide)
        return Fail(error, "walkable geometry too large for the cell size (" + std::to_string(cfg.width) +
                               " x " + std::to_string(cfg.height) + " cells)"),
               nullptr;

    // Areas: 0 stays "not walkable" for Recast, so area a is stored as a + 1 until the polygons are made.
    const float minUp = std::cos(s.agentMaxSlope * 3.14159265358979f / 180.0f);
    // Triangles left at the null area are still rasterised below, so obstacles and steep faces
    // block the space they fill instead of vanishing from the bake.
    std::vector<unsigned char> triAreas(ntris, RC_NULL_AREA);
    // Recast takes signed indices, hence the copy.
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
    for (int t = 0; t < ntris; ++t) {
        const glm::vec3& a = geometry.vertices[tris[t * 3]];
        const glm::vec3 n =
            glm::cross(geometry.vertices[tris[t * 3 + 1]] - a, geometry.vertices[tris[t * 3 + 2]] - a);
        const float len = glm::length(n);
        // The y part of the unit normal is the cosine of the slope, so a larger value is flatter;
        // at a 45 degree limit it must be at least about 0.707. The absolute value makes winding
        // irrelevant, and the length test keeps degenerate triangles out of the division.
        if (len > 1e-12f && std::abs(n.y) / len >= minUp && geometry.areas[t] < kNavMaxAreas)
            triAreas[t] = static_cast<unsigned char>(geometry.areas[t] + 1);
    }

    // False turns off Recast's logging and timers; failures show through the return values.
    rcContext ctx(false);
    RecastScratch r;
    r.solid = rcAllocHeightfield();
    if (!r.solid ||
        !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "out of memory for the height field"), nullptr;
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), triAreas.data(), ntris, *r.solid,
                              cfg.walkableClimb))
        return Fail(error, "could not rasterise the walkable geometry"), nullptr;
    // The order matters: this filter makes low steps walkable again, so it runs before the next
    // two, which take away ledges and places too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
        return Fail(error, "could not build the compact height field"), nullptr;
    rcFreeHeightField(r.solid);
    // Cleared so that the scratch destructor does not free it again. Letting go of it here keeps
    // it from adding to the memory of the later stages.
    r.solid = nullptr;
    // Erosion comes first so that regions form on ground where the agent's centre may go, a radius
    // away from walls. The regions are then grown from the distance field, which must exist by
    // that point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "could not build the walkable regions"), nullptr;

    r.cset = rcAllocContourSet();
    if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset))
        return Fail(error, "could not trace the walkable contours"), nullptr;
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh))
        return Fail(error, "could not build the navigation polygons"), nullptr;
    r.dmesh = rcAllocPolyMeshDetail();
    // The detail mesh samples heights from the compact field, which therefore has to live until
    // here.
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *r.dmesh))
        return Fail(error, "could not build the navigation detail mesh"), nullptr;
    if (r.pmesh->npolys == 0) return Fail(error, "nothing walkable is left after the agent's size"), nullptr;
    // Polygons store 16-bit vertex indices, with 0xFFFF kept as the mark for an unused slot.
    if (r.pmesh->nverts >= 0xFFFF) return Fail(error, "too many navigation vertices for one tile"), nullptr;

    for (int i = 0; i < r.pmesh->npolys; ++i) {
        // Undoes the shift made for Recast: area 2 was stored as 3, becomes 2 again and gets flag
        // 1 << 2 = 4, the bit MakeNavFilter looks for.
        const int area = r.pmesh->areas[i] - 1;
        r.pmesh->areas[i] = static_cast<unsigned char>(area);
        r.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    // Detour takes the agent's size in world units, so these come from the settings and not from
    // the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return Fail(error, "Detour refused the navigation data"), nullptr;
    // The tile memory was allocated by Detour and passes to FromTileData here, whether or not that
    // succeeds.
    return FromTileData(data, size, geometry.Hash(s), s, error);
}

// Owns `data` from the call on: it is freed here if the mesh did not take it, and by the mesh
// otherwise. `data` must come from Detour's allocator, as DT_TILE_FREE_DATA has Detour free it.
std::unique_ptr<NavMesh> NavMesh::FromTileData(unsigned char* data, int size, std::uint64_t hash,
                                               const NavBuildSettings& settings, std::string* error) {
    std::unique_ptr<NavMesh> m(new NavMesh());
    m->hash_ = hash;
    m->settings_ = settings;
    m->mesh_ = dtAllocNavMesh();
    if (!m->mesh_ || dtStatusFailed(m->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        // The mesh takes the data only when the tile went in.
        const dtNavMesh* mesh = m->mesh_;
        if (!mesh || mesh->getMaxTiles() == 0 || !mesh->getTile(0)->header) dtFree(data);
        return Fail(error, "the navigation data does not load"), nullptr;
    }
    m->query_ = dtAllocNavMeshQuery();
    // On failure the tile already belongs to the mesh, so destroying m frees mesh and tile
    // together.
    if (!m->query_ || dtStatusFailed(m->query_->init(m->mesh_, kMaxQueryNodes)))
        return Fail(error, "out of memory for navigation queries"), nullptr;
    return m;
}

// ---- cache file --------------------------------------------------------------------------------------

std::vector<std::byte> NavMesh::ToBytes() const {
    // The const pointer selects Detour's public getTile; the overload for a non-const mesh is
    // private.
    const dtNavMesh* mesh = mesh_;
    const dtMeshTile* tile = mesh->getTile(0);
    const auto n = static_cast<std::size_t>(tile->dataSize);
    std::vector<std::byte> out(kHeaderSize + n);
    std::memcpy(out.data(), kMagic, 4);
    Put32(out.data() + 4, kVersion);
    Put64(out.data() + 8, hash_);
    Put64(out.data() + 16, Checksum(tile->data, n));
    Put32(out.data() + 24, static_cast<std::uint32_t>(n));
    Put32(out.data() + 28, 0);
    std::memcpy(out.data() + kHeaderSize, tile->data, n);
    return out;
}

// Checks run from cheap to costly, each making the next one possible: header size, magic, version,
// payload size, checksum, hash, then the tile's structure. The settings are not in the file, so
// the caller must pass the ones it was baked with; a matching hash vouches for them.
std::unique_ptr<NavMesh> NavMesh::FromBytes(std::span<const std::byte> bytes, std::uint64_t expectedHash,
                                            const NavBuildSettings& settings, std::string* error) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return Fail(error, "not a navigation mesh file"), nullptr;
    if (Get32(bytes.data() + 4) != kVersion)
        return Fail(error, "navigation mesh file of version " + std::to_string(Get32(bytes.data() + 4)) +
                               ", expected " + std::to_string(kVersion)),
               nullptr;
    const std::uint64_t hash = Get64(bytes.data() + 8);
    const std::size_t n = Get32(bytes.data() + 24);
    // The size must match exactly: a file of 1032 bytes has to state 1000. Extra bytes at the end
    // are refused as well as missing ones.
    if (n != bytes.size() - kHeaderSize || n < sizeof(dtMeshHeader))
        return Fail(error, "navigation mesh file is truncated"), nullptr;
    const auto* payload = reinterpret_cast<const unsigned char*>(bytes.data() + kHeaderSize);
    if (Checksum(payload, n) != Get64(bytes.data() + 16))
        return Fail(error, "navigation mesh file is damaged"), nullptr;
    if (expectedHash != 0 && hash != expectedHash)
        return Fail(error, "navigation mesh file was baked from other geometry"), nullptr;
    // Detour's allocator, because the mesh will release this block itself.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(n), DT_ALLOC_PERM));
    if (!data) return Fail(error, "out of memory for the navigation mesh"), nullptr;
    std::memcpy(data, payload, n);
    // Checked in Detour's own aligned copy, as Detour will read it.
    if (!TileIsSound(data, n)) {
        dtFree(data);
        return Fail(error, "navigation mesh file does not hold a sound tile"), nullptr;
    }
    return FromTileData(data, static_cast<int>(n), hash, settings, error);
}

bool NavMesh::Save(const std::filesystem::path& path, std::string* error) const {
    std::error_code ec;
    // create_directories also returns false when the folder is already there, so the error code
    // decides whether it failed.
    if (path.has_parent_path() && !std::filesystem::create_directories(path.parent_path(), ec) && ec) {
        if (error) *error = "cannot create '" + path.parent_path().string() + "': " + ec.message();
        return false;
    }
    const std::vector<std::byte> bytes = ToBytes();
    return WriteFileAtomically(path, std::span<const std::byte>(bytes), error);
}

std::unique_ptr<NavMesh> NavMesh::Load(const std::filesystem::path& path, std::uint64_t expectedHash,
                                       const NavBuildSettings& settings, std::string* error) {
    auto bytes = ReadWholeFile(path, kMaxFileBytes, error);
    if (!bytes) return nullptr;
    return FromBytes(*bytes, expectedHash, settings, error);
}

// ---- queries -----------------------------------------------------------------------------------------

int NavMesh::polygonCount() const {
    const dtNavMesh* mesh = mesh_;
    const dtMeshTile* tile = mesh->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// Half-sizes of the box searched around a query point. A radius of 0.5 gives 2 units sideways and
// 0.6 gives 2.4; vertically it is one agent height, which limits snapping to other floors.
glm::vec3 NavMesh::searchExtents() const {
    return {std::max(2.0f, settings_.agentRadius * 4.0f), settings_.agentHeight,
            std::max(2.0f, settings_.agentRadius * 4.0f)};
}

// Snaps both ends to the mesh, finds a corridor of polygons, then pulls it tight into corners. On
// false the path is empty and Invalid; a partial path returns true, so callers that need to arrive
// must look at the status.
bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                            int areaMask) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    dtQueryFilter filter;
    MakeNavFilter(areaMask, filter);
    const glm::vec3 ext = searchExtents();
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(&from.x, &ext.x, &filter, &startRef, start);
    query_->findNearestPoly(&to.x, &ext.x, &filter, &endRef, end);
    // Detour leaves the reference at 0 when no polygon that passes the filter lies in the search
    // box.
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        query_->findPath(startRef, endRef, start, end, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    const bool partial = polys[npolys - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // Moves the end to the point of the last reached polygon closest to the goal; the corners
    // would otherwise aim at a spot outside the corridor.
    if (partial) query_->closestPointOnPoly(polys[npolys - 1], &to.x, end, nullptr);

    float corners[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys, npolys, corners, nullptr, nullptr,
                                                &ncorners, kMaxCorners)))
        return false;
    path.corners.reserve(ncorners);
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Negated so that a NaN distance is refused along with zero and negative ones.
    if (!(maxDistance > 0.0f)) return false;
    dtQueryFilter filter;
    MakeNavFilter(areaMask, filter);
    const glm::vec3 ext(maxDistance);
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &ext.x, &filter, &ref, &nearest.x)) || !ref)
        return false;
    const float d = glm::distance(point, nearest);
    // The search covers a box, whose corners reach beyond maxDistance. With a limit of 1, a point
    // off by (0.8, 0.8, 0) is inside the box but about 1.13 away, so it is refused.
    if (d > maxDistance) return false;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = {0, 1, 0};
    hit.distance = d;
    hit.area = area;
    hit.hit = true;
    return true;
}

// Returns true when the way is blocked, which includes a start with no mesh near it; false means
// the ray got to `to`.
bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    dtQueryFilter filter;
    MakeNavFilter(areaMask, filter);
    const glm::vec3 ext = searchExtents();
    dtPolyRef startRef = 0;
    glm::vec3 start;
    if (dtStatusFailed(query_->findNearestPoly(&from.x, &ext.x, &filter, &startRef, &start.x)) || !startRef) {
        // Off the mesh: blocked where it stands, as the usual engines report it.
        hit.position = from;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    glm::vec3 normal(0.0f);
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    query_->raycast(startRef, &start.x, &to.x, &filter, &t, &normal.x, polys, &npolys, kMaxPathPolys);
    // Detour reports a huge t when no wall was hit, otherwise the fraction travelled: t = 0.25 on
    // a ray from x = 0 to x = 8 stops at x = 2.
    const bool blocked = t <= 1.0f;
    glm::vec3 p = blocked ? start + (to - start) * t : to;
    if (npolys > 0) {
        float h = p.y;
        // The ray is walked in the ground plane, so the y interpolated along it can float above or
        // sink below the surface; the last polygon visited supplies the real height.
        if (SurfaceHeight(polys[npolys - 1], p, h)) p.y = h;
        unsigned char area = 0;
        mesh_->getPolyArea(polys[npolys - 1], &area);
        hit.area = area;
    }
    hit.position = p;
    hit.normal = normal;
    // Measured from the snapped start, after the height was corrected, so it can differ from the
    // distance to `from`.
    hit.distance = glm::distance(start, p);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::SurfaceHeight(std::uint64_t ref, const glm::vec3& point, float& height) const {
    const auto poly = static_cast<dtPolyRef>(ref);
    // Works when the point lies over the polygon. A ray that stops right on an edge may fall just
    // outside through rounding, and the search below handles that case.
    if (dtStatusSucceed(query_->getPolyHeight(poly, &point.x, &height))) return true;
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(poly, &tile, &p))) return false;
    if (p->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) return false;
    // The point clamped onto each detail triangle in the ground plane; the nearest one gives the height.
    const dtPolyDetail& pd = tile->detailMeshes[p - tile->polys];
    const glm::vec2 q(point.x, point.z);
    float best = FLT_MAX;
    for (int j = 0; j < pd.triCount; ++j) {
        const unsigned char* t = &tile->detailTris[(pd.triBase + j) * 4];
        glm::vec3 v[3];
        for (int k = 0; k < 3; ++k) {
            const float* src = t[k] < p->vertCount
                                   ? &tile->verts[p->verts[t[k]] * 3]
                                   : &tile->detailVerts[(pd.vertBase + t[k] - p->vertCount) * 3];
            v[k] = {src[0], src[1], src[2]};
        }
        // Barycentric coordinates in x-z, clamped into the triangle.
        const glm::vec2 a(v[0].x, v[0].z), e1 = glm::vec2(v[1].x, v[1].z) - a,
                                           e2 = glm::vec2(v[2].x, v[2].z) - a;
        const float den = e1.x * e2.y - e1.y * e2.x;
        // The divisor is twice the triangle's area seen from above; near zero the triangle is a
        // sliver or stands upright and gives no usable coordinates.
        if (std::abs(den) < 1e-12f) continue;
        const glm::vec2 d = q - a;
        float u = (d.x * e2.y - d.y * e2.x) / den;
        float w = (e1.x * d.y - e1.y * d.x) / den;
        // Negative weights are cut to 0 and a sum above 1 is scaled back: u = 0.9, w = 0.6 adds up
        // to 1.5 and becomes 0.6 and 0.4, a point on the edge opposite v[0].
        u = std::max(u, 0.0f);
        w = std::max(w, 0.0f);
        if (u + w > 1.0f) {
            const float s = u + w;
            u /= s;
            w /= s;
        }
        const glm::vec2 c = a + u * e1 + w * e2;
        const float dist = glm::dot(c - q, c - q);
        if (dist < best) {
            best = dist;
            // The same weights blend the corner heights: with heights 1, 2 and 1, u = 0.5 and w =
            // 0 give 1.5.
            height = v[0].y + u * (v[1].y - v[0].y) + w * (v[2].y - v[0].y);
        }
    }
    // Still at its start value if the polygon had no triangle that could be used, and then no
    // height was found.
    return best < FLT_MAX;
}

}  // namespace engine
