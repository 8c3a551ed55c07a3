#pragma once
// What a camera can see of a building laid out as rooms joined by portals (doorways, stairwells, the open
// side of a gallery): the rooms its near plane touches, and every room behind a portal they show, seen
// through the part of the picture the portal covers, narrowed by each portal on the way. What lies only
// in rooms no portal shows, or outside the part of the picture its rooms are seen through, is behind
// walls and need not be drawn. A camera in no room sees everything.
//
// Rooms and portals are boxes in world space. Rooms do not overlap: they meet at the middle of the walls
// between them, so a wall lies in both; a portal is the opening in one. Whatever reaches out of every
// room (an outer wall's outer half, the ground under the house) may be seen from outside and is never
// left out. Portals are always open: a door in one hides nothing
// from the culling, so opening it never waits on it. The picture is worked out in rectangles, so it only
// ever shows more than the walls would.
//
//   RoomCulling rooms;
//   rooms.Set(roomBoxes, portals);            // when the layout changes (or every frame: nothing is freed)
//   rooms.See(projection * view);             // per camera
//   if (rooms.MayShow(box)) Draw(...);

#include <cstddef>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/LightChoice.h"

namespace engine {

class RoomCulling {
public:
    struct Portal {
        WorldBox box;
        std::size_t a = 0, b = 0;  // the rooms it joins, as indices into the rooms given
    };

    // Portals naming a room past the end are left out.
    void Set(std::span<const WorldBox> rooms, std::span<const Portal> portals);
    // Works out what a camera sees; its view volume is taken from the view-projection matrix.
    void See(const glm::mat4& viewProjection);
    // Whether anything is culled for the last camera: false when it stands in no room (or there are none).
    bool culls() const { return culls_; }
    // Whether a box may show for the last camera.
    bool MayShow(const WorldBox& box) const;
    bool RoomSeen(std::size_t room) const { return room < seen_.size() && !seen_[room].Empty(); }

private:
    // A part of the picture, in normalised device coordinates.
    struct Rect {
        glm::vec2 min{1.0f}, max{-1.0f};
        bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    };
    struct Step {
        std::size_t room;
        Rect through;
        int depth;
    };
    Rect RectOf(const WorldBox& box) const;

    std::vector<WorldBox> rooms_;
    std::vector<Portal> portals_;
    std::vector<Rect> seen_;   // per room, where it shows (empty: unseen)
    std::vector<Step> steps_;  // reused by See
    glm::mat4 viewProjection_{1.0f};
    bool culls_ = false;
};

}  // namespace engine
