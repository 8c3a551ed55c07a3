#include "engine/render/RoomCulling.h"

#include <algorithm>
#include <array>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// A cycle of rooms is walked round again only while it shows more, and never deeper than this.
constexpr int kMaxDepth = 16;

// How far past a room's box the picture may still start in it: a camera pressed against a wall, or
// pushed into one, may see through to the far side.
constexpr float kStartMargin = 0.2f;

bool Holds(const WorldBox& box, glm::vec3 p) {
    const glm::vec3 d = glm::abs(p - box.centre) - box.half - kStartMargin;
    return d.x <= 0.0f && d.y <= 0.0f && d.z <= 0.0f;
}

}  // namespace

void RoomCulling::Set(std::span<const WorldBox> rooms, std::span<const Portal> portals) {
    rooms_.assign(rooms.begin(), rooms.end());
    portals_.clear();
    for (const Portal& p : portals)
        if (p.a < rooms.size() && p.b < rooms.size() && p.a != p.b) portals_.push_back(p);
    // Each room's rectangle only grows, so the walk pushes a few steps per portal at most in practice.
    steps_.reserve(16 + 4 * portals_.size());
    seen_.reserve(rooms_.size());
}

RoomCulling::Rect RoomCulling::RectOf(const WorldBox& box) const {
    Rect r{glm::vec2(1.0f), glm::vec2(-1.0f)};
    int behind = 0;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = box.centre + box.half * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                                   i & 4 ? 1.0f : -1.0f);
        const glm::vec4 clip = viewProjection_ * glm::vec4(corner, 1.0f);
        if (clip.w <= 1e-6f) {
            ++behind;
            continue;
        }
        const glm::vec2 p = glm::vec2(clip) / clip.w;
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    // Wholly behind the eye it shows nowhere; reaching round it, it may show anywhere.
    if (behind == 8) return Rect{};
    if (behind > 0) return {glm::vec2(-1.0f), glm::vec2(1.0f)};
    r.min = glm::max(r.min, glm::vec2(-1.0f));
    r.max = glm::min(r.max, glm::vec2(1.0f));
    return r;
}

void RoomCulling::See(const glm::mat4& viewProjection) {
    viewProjection_ = viewProjection;
    seen_.assign(rooms_.size(), Rect{});
    steps_.clear();
    culls_ = false;
    if (rooms_.empty()) return;
    // The rooms the picture starts in: those the near plane's corners lie in or next to, so a wall the
    // near plane cuts through shows the room behind it whole.
    const glm::mat4 unproject = glm::inverse(viewProjection);
    const Rect whole{glm::vec2(-1.0f), glm::vec2(1.0f)};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = unproject * glm::vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, -1.0f, 1.0f);
        const glm::vec3 corner = glm::vec3(p) / p.w;
        for (std::size_t r = 0; r < rooms_.size(); ++r)
            if (Holds(rooms_[r], corner)) steps_.push_back({r, whole, 0});
    }
    if (steps_.empty()) return;
    culls_ = true;
    while (!steps_.empty()) {
        const Step s = steps_.back();
        steps_.pop_back();
        Rect& seen = seen_[s.room];
        if (!seen.Empty() && glm::all(glm::lessThanEqual(seen.min, s.through.min)) &&
            glm::all(glm::greaterThanEqual(seen.max, s.through.max)))
            continue;
        if (seen.Empty()) {
            seen = s.through;
        } else {
            seen.min = glm::min(seen.min, s.through.min);
            seen.max = glm::max(seen.max, s.through.max);
        }
        if (s.depth >= kMaxDepth) continue;
        for (const Portal& p : portals_) {
            if (p.a != s.room && p.b != s.room) continue;
            Rect through = RectOf(p.box);
            through.min = glm::max(through.min, s.through.min);
            through.max = glm::min(through.max, s.through.max);
            if (!through.Empty()) steps_.push_back({p.a == s.room ? p.b : p.a, through, s.depth + 1});
        }
    }
}

bool RoomCulling::MayShow(const WorldBox& box) const {
    if (!culls_) return true;
    // Flat boxes count as thin ones, so how much of them the rooms hold is still a volume.
    const glm::vec3 half = glm::max(box.half, glm::vec3(1e-3f));
    const float volume = half.x * half.y * half.z;
    float held = 0.0f;
    Rect r;
    bool measured = false;
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const glm::vec3 lo = glm::max(box.centre - half, rooms_[i].centre - rooms_[i].half);
        const glm::vec3 hi = glm::min(box.centre + half, rooms_[i].centre + rooms_[i].half);
        if (!(lo.x < hi.x && lo.y < hi.y && lo.z < hi.z)) continue;
        held += (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z) * 0.125f;
        const Rect& seen = seen_[i];
        if (seen.Empty()) continue;
        if (!measured) {
            r = RectOf(box);
            measured = true;
        }
        if (std::max(r.min.x, seen.min.x) < std::min(r.max.x, seen.max.x) &&
            std::max(r.min.y, seen.min.y) < std::min(r.max.y, seen.max.y))
            return true;
    }
    // A part in no room may be seen from anywhere (rooms do not overlap, so what they hold adds up).
    return held < volume * 0.999f;
}

}  // namespace engine
