// Culling by rooms and portals: what the walls hide is left out, and nothing that may show is. A row of
// three rooms joined by doorways in line, and a fourth beside the first with no way into it:
//
//     z 8 +-------+
//         |   D   |
//     z 4 +-------+-------+-------+
//         |   A   =   B   =   C   |      = a doorway, z 1.5..2.5
//     z 0 +-------+-------+-------+
//        x 0     x 4     x 8     x 12
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Portal.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Room.h"
#include "engine/render/RoomCulling.h"
#include "engine/render/backends/NullRenderer.h"

using namespace engine;

namespace {

WorldBox Box(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

const std::vector<WorldBox> kRooms{
    Box({0, 0, 0}, {4, 3, 4}), Box({4, 0, 0}, {8, 3, 4}), Box({8, 0, 0}, {12, 3, 4}), Box({0, 0, 4}, {4, 3, 8})};
const std::vector<RoomCulling::Portal> kPortals{{Box({3.9f, 0, 1.5f}, {4.1f, 2.2f, 2.5f}), 0, 1},
                                                {Box({7.9f, 0, 1.5f}, {8.1f, 2.2f, 2.5f}), 1, 2}};

glm::mat4 Looking(glm::vec3 eye, glm::vec3 at) {
    // The engine's camera looks down +z of its own space; here a plain right-handed look-at does.
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) * glm::lookAt(eye, at, {0, 1, 0});
}

}  // namespace

// Each case: where the camera stands and looks, then which rooms it sees and whether a few boxes may show.
TEST(RoomCullingTest, SeesThroughPortalsAndNoFurther) {
    const WorldBox inLine = Box({10, 1, 1.8f}, {10.4f, 1.4f, 2.2f});  // in C, straight through both doors
    const WorldBox cornerOfC = Box({11.5f, 2.6f, 0.1f}, {11.9f, 2.9f, 0.4f});  // in C, off the doors' line
    const WorldBox inD = Box({1, 1, 5}, {2, 2, 6});
    const WorldBox outOfD = Box({1, 1, 7.5f}, {2, 2, 8.5f});  // half of it outside every room
    const WorldBox wallAB = Box({3.9f, 0, 0}, {4.1f, 3, 1.5f});
    struct Case {
        const char* what;
        glm::vec3 eye, at;
        bool culls;
        std::vector<bool> rooms;  // A B C D
        bool inLine, cornerOfC, inD, outOfD, wallAB;
    };
    const std::vector<Case> cases{
        {"in A, looking down the doors", {1, 1.5f, 2}, {12, 1.5f, 2}, true, {true, true, true, false},
         true, false, false, true, true},
        {"in A, looking away from the doors", {3, 1.5f, 2}, {0, 1.5f, 2}, true, {true, false, false, false},
         false, false, false, true, false},
        {"in A, facing the wall to D", {2, 1.5f, 1}, {2, 1.5f, 8}, true, {true, false, false, false}, false, false,
         false, true, true},
        // Standing in it, the next door reaches behind the eye, which could show it anywhere.
        {"in the doorway between A and B", {4, 1.5f, 2}, {4, 1.5f, 0}, true, {true, true, true, false}, true,
         false, false, true, true},
        {"in A by the wall, the near plane reaching into B", {3.95f, 1.5f, 0.5f}, {8, 1.5f, 0.5f}, true,
         {true, true, true, false}, true, false, false, true, true},
        {"in no room", {-5, 1.5f, 2}, {12, 1.5f, 2}, false, {false, false, false, false}, true, true, true, true,
         true},
    };
    RoomCulling culling;
    culling.Set(kRooms, kPortals);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        culling.See(Looking(c.eye, c.at));
        EXPECT_EQ(culling.culls(), c.culls);
        for (std::size_t r = 0; r < c.rooms.size(); ++r) EXPECT_EQ(culling.RoomSeen(r), c.rooms[r]) << "room " << r;
        EXPECT_EQ(culling.MayShow(inLine), c.inLine);
        EXPECT_EQ(culling.MayShow(cornerOfC), c.cornerOfC);
        EXPECT_EQ(culling.MayShow(inD), c.inD);
        EXPECT_EQ(culling.MayShow(outOfD), c.outOfD) << "what reaches out of every room may show from outside";
        EXPECT_EQ(culling.MayShow(wallAB), c.wallAB);
    }
}

// Through the render system, from rooms and portals in the scene: a thing carried into view out of a
// walled-off room is drawn as soon as it is there.
TEST(RoomCullingTest, WhatMovesIntoViewIsDrawn) {
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
    // Counting as the null backend does, but taken for one that draws: the culling spares the null one.
    struct Drawing final : NullRenderer {
        using NullRenderer::NullRenderer;
        bool makesPictures() const override { return true; }
    } backend{{320, 180}};
    RenderSystem render{backend};
    World world;
    world.AddSubsystem(&render);
    std::vector<Room*> rooms;
    for (const WorldBox& b : kRooms) {
        Room* r = world.CreateGameObject("room")->AddComponent<Room>();
        r->transform().setPosition(b.centre);
        r->size = b.half * 2.0f;
        rooms.push_back(r);
    }
    for (const RoomCulling::Portal& p : kPortals) {
        Portal* portal = world.CreateGameObject("portal")->AddComponent<Portal>();
        portal->center = p.box.centre;
        portal->size = p.box.half * 2.0f;
        portal->roomA = rooms[p.a];
        portal->roomB = rooms[p.b];
    }
    Camera* camera = world.CreateGameObject("camera")->AddComponent<Camera>();
    camera->transform().setPosition({2, 1.5f, 1});
    camera->transform().LookAt({2, 1.5f, 8});  // at the wall to D
    Mesh cube = Mesh::Cube();
    Material wood{Shader::Find("Standard")};
    auto* thing = world.CreateGameObject("thing")->AddComponent<MeshRenderer>();
    thing->mesh = &cube;
    thing->materials = {&wood};
    thing->transform().setLocalScale(glm::vec3(0.3f));
    auto frame = [&](glm::vec3 at) {
        thing->transform().setPosition(at);
        world.Step(1.0f / 60.0f);
        return backend.stats().drawCalls;
    };
    EXPECT_EQ(frame({2, 1, 6}), 0) << "in D, behind the wall";
    EXPECT_EQ(frame({2, 1, 3}), 1) << "carried into A";
    EXPECT_EQ(frame({2, 1, 6}), 0);
    render.setRoomCulling(false);
    EXPECT_EQ(frame({2, 1, 6}), 1) << "with the culling off, the wall hides nothing from the count";
    world.RemoveSubsystem(&render);
}
