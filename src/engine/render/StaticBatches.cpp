/*
 * Merges renderers that are not expected to move into world-space meshes, and takes a mesh apart
 * when one of its sources changes. Update sorts the enabled renderers into those still whole in a
 * batch, those newly met and fit to merge, and the loose rest; Build then groups the new ones. The
 * tie between the two sides is the mark on the renderer, holding its batch's index and serial and
 * what it looked like when merged. Since marks hold indices, dead batches keep their slots until
 * none is live.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <tuple>

#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Components that neither move their object nor switch it: what a wall, a shelf or a floor is made of.
bool Inert(std::string_view type) {
    // Exact names: a type not listed here, a skinned renderer included, keeps its object out of
    // the batches.
    return type == "MeshRenderer" || type == "BoxCollider" || type == "SphereCollider" || type == "CapsuleCollider" ||
           type == "MeshCollider";
}

// Still as it was merged.
bool Unchanged(const MeshRenderer& r, const Mesh* mesh, const Material* material, int layer, std::uint64_t transform,
               std::uint64_t meshVersion) {
    // The versions catch edits made in place, where the pointers stay equal. The recorded mesh
    // pointer is compared but not followed, as that mesh may be gone by now.
    return r.mesh == mesh && r.mesh->version() == meshVersion && r.transform().version() == transform &&
           r.materialFor(0) == material && r.gameObject().layer() == layer && r.lightmapIndex < 0;
}

}  // namespace

StaticBatches::StaticBatches() = default;
StaticBatches::~StaticBatches() = default;

bool StaticBatches::StaysPut(const MeshRenderer& r) {
    // One part only, because Build copies submeshes[0] and asks for material 0.
    if (!r.mesh || r.mesh->isSkinned() || r.mesh->submeshes.size() != 1 || r.lightmapIndex >= 0) return false;
    if (r.typeName() != "MeshRenderer" || !r.mesh->Validate().empty()) return false;
    // Parents count too, since moving one carries the renderer along.
    for (const Transform* t = &r.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c.get() != t && !Inert(c->typeName()) && !r.world().Leaving(*c)) return false;
    return true;
}

// Expects a live batch, or live_ would be counted down twice. The renderers' marks still name it
// afterwards; Update clears them.
void StaticBatches::Dissolve(Batch& b) {
    b.mesh.reset();
    b.live = false;
    --live_;
}

void StaticBatches::Update(World& world, std::span<const LightData> lights, std::span<const Light* const> sources,
                           std::vector<MeshRenderer*>& loose) {
    loose.clear();
    fresh_.clear();
    for (Batch& b : batches_) b.seen = 0;
    for (MeshRenderer* r : world.ObjectsOfType<MeshRenderer>()) {
        // A renderer skipped here is not counted, so its batch falls short: of 5 sources 4 are
        // seen, and the batch dissolves.
        if (!r->enabled() || !r->mesh) continue;
        MeshRenderer::BatchMark& m = r->batchMark_;
        // Serial 0 means in no batch. The index alone is not enough: after batches_ is emptied, a
        // mark of index 0 and serial 3 may meet a new batch in slot 0 with serial 9, and must not
        // match it.
        if (m.serial != 0) {
            Batch* b = m.batch < batches_.size() ? &batches_[m.batch] : nullptr;
            if (b && b->live && b->serial == m.serial &&
                Unchanged(*r, m.mesh, m.material, m.layer, m.transformVersion, m.meshVersion)) {
                ++b->seen;
                continue;
            }
            if (b && b->serial == m.serial) b->broken = true;
            m.serial = 0;
        } else if (!m.seen) {
            // The mark stays set, so StaysPut is asked once per renderer. One that fails it, or
            // later leaves a batch, draws on its own from then on.
            m.seen = true;
            if (StaysPut(*r)) {
                fresh_.push_back(r);
                continue;
            }
        }
        loose.push_back(r);
    }
    // A batch not found whole this frame lost a renderer (moved, changed, switched off or gone): the
    // rest of it draws on its own from now on.
    bool broke = false;
    for (Batch& b : batches_) {
        if (!b.live || (!b.broken && b.seen == b.sources)) continue;
        Dissolve(b);
        broke = true;
    }
    // A second pass is needed because the intact members were passed over before the loss was
    // known. If the third of 5 moved, it is in `loose` already with serial 0, and the other four
    // are added here.
    if (broke) {
        for (MeshRenderer* r : world.ObjectsOfType<MeshRenderer>()) {
            MeshRenderer::BatchMark& m = r->batchMark_;
            if (m.serial == 0 || (m.batch < batches_.size() && batches_[m.batch].live && batches_[m.batch].serial == m.serial))
                continue;
            m.serial = 0;
            if (r->enabled() && r->mesh) loose.push_back(r);
        }
        // Must come before Build, which records indices into batches_. Serials go on rising, so
        // old marks match nothing new.
        if (live_ == 0) batches_.clear();
    }
    if (!fresh_.empty()) Build(fresh_, lights, sources, loose);
}

void StaticBatches::Build(std::span<MeshRenderer* const> fresh, std::span<const LightData> lights,
                          std::span<const Light* const> sources, std::vector<MeshRenderer*>& loose) {
    std::vector<Part>& parts = parts_;
    parts.clear();
    for (MeshRenderer* r : fresh) {
        const WorldBox box = WorldBoxOf(r->mesh->bounds(), r->transform().localToWorldMatrix());
        Part p{r, r->materialFor(0), r->gameObject().layer(), {}, {}, parts.size()};
        // floor rather than a plain cast, which rounds towards zero: a centre at -1 gives -0.25
        // and so cell -1, where a cast would put it in cell 0 together with +1.
        for (int i = 0; i < 3; ++i) p.cell[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(box.centre[i] / kCellSize));
        ChooseLights(box, lights, candidates_);
        p.lights.fill(-1);
        // Stored as indices, best first, with -1 in the unused slots. The order is part of the
        // key, so lights 2, 5 and 5, 2 do not share a batch.
        for (std::size_t i = 0; i < p.lights.size() && i < candidates_.size(); ++i)
            p.lights[i] = candidates_[i].light - lights.data();
        parts.push_back(p);
    }
    // In the order seen among equals, which std::sort keeps by the tie-breaker (stable_sort would ask
    // for a buffer each time).
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return std::less<>()(std::tuple_cat(a.key(), std::tie(a.order)), std::tuple_cat(b.key(), std::tie(b.order)));
    });
    // Equal keys now lie side by side. With keys A A B, the first run is 0 to 2 and becomes a
    // batch; the second holds one renderer, which goes to `loose`.
    for (std::size_t first = 0; first < parts.size();) {
        std::size_t end = first + 1;
        while (end < parts.size() && parts[end].key() == parts[first].key()) ++end;
        if (end - first == 1) {
            loose.push_back(parts[first].renderer);  // nothing to merge it with
            first = end;
            continue;
        }
        Batch b;
        b.mesh = std::make_unique<Mesh>("Static batch");
        b.mesh->drawnOnly = true;
        b.material = parts[first].material;
        for (std::size_t i = 0; i < b.lights.size(); ++i) {
            const std::ptrdiff_t l = parts[first].lights[i];
            // Kept as pointers, because an index means something only within this frame's list of
            // lights.
            b.lights[i] = l >= 0 && static_cast<std::size_t>(l) < sources.size() ? sources[static_cast<std::size_t>(l)] : nullptr;
        }
        b.layer = parts[first].layer;
        b.sources = end - first;
        b.serial = nextSerial_++;
        b.live = true;
        Mesh& out = *b.mesh;
        std::vector<std::uint32_t>& indices = out.submeshes.emplace_back();
        for (std::size_t i = first; i < end; ++i) {
            MeshRenderer& r = *parts[i].renderer;
            const Mesh& in = *r.mesh;
            const glm::mat4 model = r.transform().localToWorldMatrix();
            // Normals turn as the shader turns them (the model's upper 3x3), so the light falls the same.
            const glm::mat3 turn(model);
            // Indices count from the start of their own mesh: after a first one of 24 vertices,
            // index 5 of the second becomes 29.
            const auto base = static_cast<std::uint32_t>(out.positions.size());
            for (std::size_t v = 0; v < in.positions.size(); ++v) {
                out.positions.push_back(glm::vec3(model * glm::vec4(in.positions[v], 1.0f)));
                // Missing normals and uvs are filled in, so the arrays stay as long as the
                // positions.
                const glm::vec3 n = v < in.normals.size() ? in.normals[v] : glm::vec3(0, 1, 0);
                const glm::vec3 turned = turn * n;
                const float length = glm::length(turned);
                // A model matrix scaled to nothing gives length 0, which must not be divided by.
                out.normals.push_back(length > 0.0f ? turned / length : glm::vec3(0, 1, 0));
                out.uvs.push_back(v < in.uvs.size() ? in.uvs[v] : glm::vec2(0.0f));
            }
            for (std::uint32_t index : in.submeshes[0]) indices.push_back(base + index);
            MeshRenderer::BatchMark& m = r.batchMark_;
            // The slot the batch takes when it is pushed below, so nothing else may be added to
            // batches_ before that.
            m.batch = batches_.size();
            m.serial = b.serial;
            m.transformVersion = r.transform().version();
            m.mesh = r.mesh;
            m.meshVersion = r.mesh->version();
            m.material = parts[i].material;
            m.layer = parts[i].layer;
        }
        batches_.push_back(std::move(b));
        ++live_;
        first = end;
    }
}

}  // namespace engine
