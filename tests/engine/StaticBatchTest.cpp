// Static batches and culling, without a GPU: merging renderers that never move must draw the very
// triangles they drew alone, with their materials, leave anything that can move alone, come apart when
// one of them changes after all, and no culling may drop what is in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/backends/NullRenderer.h"

using namespace engine;

namespace {

// One triangle as drawn: its corners in world space (rounded to a millimetre, the first corner the
// smallest, winding kept), its normals' directions and its material.
struct Triangle {
    std::array<glm::ivec3, 3> corners;
    std::array<glm::ivec3, 3> normals;
    const Material* material;
    auto key() const {
        auto flat = [](const std::array<glm::ivec3, 3>& a) {
            return std::array<int, 9>{a[0].x, a[0].y, a[0].z, a[1].x, a[1].y, a[1].z, a[2].x, a[2].y, a[2].z};
        };
        return std::make_tuple(flat(corners), flat(normals), material);
    }
    bool operator<(const Triangle& o) const { return key() < o.key(); }
    bool operator==(const Triangle& o) const { return key() == o.key(); }
};

// A backend that keeps every draw's triangles in world space.
struct Triangles final : NullRenderer {
    using NullRenderer::NullRenderer;
    void Draw(const DrawItem& item) override {
        NullRenderer::Draw(item);
        const Mesh& m = *item.mesh;
        const glm::mat3 turn(item.model);
        auto round = [](glm::vec3 v, float scale) { return glm::ivec3(glm::round(v * scale)); };
        const auto& indices = m.submeshes[item.submesh];
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle t{};
            t.material = item.material;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = indices[i + static_cast<std::size_t>(c)];
                t.corners[static_cast<std::size_t>(c)] = round(glm::vec3(item.model * glm::vec4(m.positions[v], 1.0f)), 1000.0f);
                t.normals[static_cast<std::size_t>(c)] = round(glm::normalize(turn * m.normals[v]), 100.0f);
            }
            // The same triangle starts at the same corner whichever way it was listed.
            auto first = static_cast<std::size_t>(
                std::min_element(t.corners.begin(), t.corners.end(),
                                 [](glm::ivec3 a, glm::ivec3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }) -
                t.corners.begin());
            std::rotate(t.corners.begin(), t.corners.begin() + static_cast<std::ptrdiff_t>(first), t.corners.end());
            std::rotate(t.normals.begin(), t.normals.begin() + static_cast<std::ptrdiff_t>(first), t.normals.end());
            drawn.push_back(t);
        }
        meshes.push_back(item.mesh);
        std::vector<glm::vec3>& l = lights.emplace_back();
        for (int i = 0; i < item.lightCount; ++i) l.push_back(item.lights[i].position);
    }
    void BeginFrame() override {
        NullRenderer::BeginFrame();
        drawn.clear();
        meshes.clear();
        lights.clear();
    }
    std::vector<Triangle> Sorted() const {
        std::vector<Triangle> out = drawn;
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<Triangle> drawn;
    std::vector<const Mesh*> meshes;
    std::vector<std::vector<glm::vec3>> lights;  // per draw, where its lights stand, in order
};

// Moves its object: a door, a drawer, a pickable thing.
class Mueve : public Behaviour {};

struct StaticBatchTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
        world.AddSubsystem(&render);
        camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
        camera->transform().setPosition({0, 1, -6});
        camera->farClipPlane = 100.0f;
    }
    void TearDown() override { world.RemoveSubsystem(&render); }

    MeshRenderer* Add(const std::string& name, const Mesh& mesh, const Material& material, glm::vec3 at,
                      glm::vec3 degrees = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
        auto* r = world.CreateGameObject(name)->AddComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->transform().setLocalEulerAngles(degrees);
        r->transform().setLocalScale(scale);
        r->mesh = const_cast<Mesh*>(&mesh);
        r->materials = {const_cast<Material*>(&material)};
        return r;
    }
    // A room's worth: boards and posts of two materials, turned and stretched, in one cell (the one from
    // the origin to +kCellSize) and the next.
    void Furnish() {
        Add("floor", cube, wood, {0.5f, 0.1f, 0.5f}, {}, {6, 0.2f, 6});
        Add("board", cube, wood, {1, 0.5f, 1}, {0, 30, 0}, {1, 0.1f, 0.3f});
        Add("post", cylinder, wood, {1.5f, 0.5f, 2}, {10, 0, 5}, {0.2f, 0.5f, 0.2f});
        Add("shelf", cube, paint, {0, 1, 2}, {}, {2, 0.05f, 0.4f});
        Add("shelf 2", cube, paint, {0, 1.5f, 2}, {}, {2, 0.05f, 0.4f});
        Add("next cell", cube, wood, {StaticBatches::kCellSize + 1.0f, 0.5f, 1}, {}, {0.5f, 0.5f, 0.5f});
        Add("next cell 2", cube, wood, {StaticBatches::kCellSize + 1.5f, 0.5f, 1.5f}, {0, 45, 0});
    }
    std::vector<Triangle> Frame() {
        world.Step(1.0f / 60.0f);
        return backend.Sorted();
    }
    std::vector<Triangle> FrameAlone() {
        render.setStaticBatching(false);
        std::vector<Triangle> t = Frame();
        render.setStaticBatching(true);
        return t;
    }

    Mesh cube = Mesh::Cube();
    Mesh cylinder = Mesh::Cylinder();
    Material wood{Shader::Find("Standard")};
    Material paint{Shader::Find("Standard")};
    Triangles backend{{320, 180}};
    RenderSystem render{backend};
    World world;
    Camera* camera = nullptr;
};

}  // namespace

// The merged meshes draw every triangle each renderer drew alone, in the same place, facing and lit
// the same way, with its own material, in fewer draws.
TEST_F(StaticBatchTest, MergedRenderersDrawTheSameTrianglesWithTheirMaterials) {
    Furnish();
    const std::vector<Triangle> alone = FrameAlone();
    const int drawsAlone = backend.stats().drawCalls;
    const std::vector<Triangle> merged = Frame();
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(merged, alone);
    EXPECT_EQ(render.staticBatches().liveCount(), 3u) << "wood and paint here, wood in the next cell";
    EXPECT_EQ(backend.stats().drawCalls, 3);
    EXPECT_EQ(drawsAlone, 7);
    // And it stays so, frame after frame.
    EXPECT_EQ(Frame(), alone);
    EXPECT_EQ(render.staticBatches().liveCount(), 3u);
}

// A merged mesh is lit by the lights its renderers were lit by, even where a lamp between them, too
// short to reach either, would reach into a box around the two.
TEST_F(StaticBatchTest, AMergedMeshKeepsTheLightsOfItsRenderers) {
    Add("left", cube, wood, {0.5f, 0.5f, 0.5f});
    Add("right", cube, wood, {3.5f, 0.5f, 0.5f});
    for (int i = 0; i < 5; ++i) {
        auto* l = world.CreateGameObject("lamp")->AddComponent<Light>();
        l->transform().setPosition({2, 10.0f + static_cast<float>(i), 0.5f});
        l->range = 50;
    }
    auto* between = world.CreateGameObject("between")->AddComponent<Light>();
    between->transform().setPosition({2, 0.5f, 0.5f});
    between->range = 0.9f;
    FrameAlone();
    ASSERT_EQ(backend.lights.size(), 2u);
    const std::vector<glm::vec3> alone = backend.lights[0];
    ASSERT_EQ(backend.lights[1], alone) << "both lit alike, so they may share a batch";
    ASSERT_FALSE(alone.empty());
    Frame();
    ASSERT_EQ(render.staticBatches().liveCount(), 1u);
    ASSERT_EQ(backend.lights.size(), 1u);
    EXPECT_EQ(backend.lights[0], alone);
    // A lamp switched off leaves the batch, as it leaves each renderer.
    world.FindObjectsOfType<Light>()[0]->intensity = 0;
    FrameAlone();
    const std::vector<glm::vec3> dimmer = backend.lights[0];
    Frame();
    EXPECT_EQ(backend.lights[0].size(), dimmer.size());
    EXPECT_EQ(backend.lights[0].front(), dimmer.front());
}

// What can move, or is not a plain mesh, is drawn by its own renderer.
TEST_F(StaticBatchTest, WhatCanMoveIsLeftAlone) {
    Furnish();
    Mesh leaf = Mesh::Cube(), thing = Mesh::Cube();
    MeshRenderer* door = Add("door leaf", leaf, wood, {0.5f, 1, 0.5f});
    GameObject* hinge = world.CreateGameObject("hinge");
    hinge->AddComponent<Mueve>();
    door->transform().SetParent(&hinge->transform());
    MeshRenderer* mover = Add("pickable", thing, wood, {0.6f, 1, 0.6f});
    mover->gameObject().AddComponent<Mueve>();
    Mesh twoParts = Mesh::Cube();
    twoParts.submeshes.push_back(twoParts.submeshes[0]);
    MeshRenderer* parts = Add("two parts", twoParts, wood, {0.7f, 1, 0.7f});
    const std::vector<Triangle> alone = FrameAlone();
    EXPECT_EQ(Frame(), alone);
    for (const MeshRenderer* r : {door, mover, parts})
        EXPECT_NE(std::find(backend.meshes.begin(), backend.meshes.end(), r->mesh), backend.meshes.end())
            << r->gameObject().name() << " draws its own mesh";
    EXPECT_FALSE(StaticBatches::StaysPut(*door));
    EXPECT_FALSE(StaticBatches::StaysPut(*mover));
    EXPECT_TRUE(StaticBatches::StaysPut(*Add("plain", cube, wood, {})));
    // A behaviour gone before the first drawing (a switcher that did its work) moves nothing.
    MeshRenderer* papered = Add("papered", cube, wood, {0.8f, 1, 0.8f});
    world.Destroy(papered->gameObject().AddComponent<Mueve>());
    EXPECT_TRUE(StaticBatches::StaysPut(*papered));
}

// Should a merged renderer change after all, its batch comes apart and the picture is what the
// renderers alone would draw.
TEST_F(StaticBatchTest, ABatchComesApartWhenOneOfItsRenderersChanges) {
    struct Case {
        const char* name;
        void (*change)(World&, MeshRenderer&, Material& other);
    };
    const Case cases[] = {
        {"moved", [](World&, MeshRenderer& r, Material&) { r.transform().setPosition({0.3f, 0.2f, 0.1f}); }},
        {"parent moved",
         [](World& w, MeshRenderer& r, Material&) {
             GameObject* p = w.CreateGameObject("parent");
             r.transform().SetParent(&p->transform());
             p->transform().setPosition({0, 0.5f, 0});
         }},
        {"switched off", [](World&, MeshRenderer& r, Material&) { r.setEnabled(false); }},
        {"object switched off", [](World&, MeshRenderer& r, Material&) { r.gameObject().SetActive(false); }},
        {"destroyed", [](World& w, MeshRenderer& r, Material&) { w.Destroy(&r.gameObject()); }},
        {"material changed", [](World&, MeshRenderer& r, Material& other) { r.materials = {&other}; }},
        {"own material", [](World&, MeshRenderer& r, Material&) { r.material()->SetColor("_Color", {1, 0, 0, 1}); }},
        {"mesh changed", [](World&, MeshRenderer& r, Material&) { r.mesh->positions[0].x += 0.25f; r.mesh->MarkChanged(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh own = Mesh::Cube();
        Furnish();
        MeshRenderer* r = Add("changing", own, wood, {0.2f, 0.3f, 0.4f}, {0, 20, 0});
        Frame();
        ASSERT_EQ(render.staticBatches().liveCount(), 3u);
        c.change(world, *r, paint);
        Frame();  // a destroyed object goes at the end of this one
        const std::vector<Triangle> merged = Frame();
        EXPECT_EQ(merged, FrameAlone());
        EXPECT_EQ(render.staticBatches().liveCount(), 2u) << "only the batch it was in";
        for (MeshRenderer* m : world.FindObjectsOfType<MeshRenderer>(true)) world.Destroy(&m->gameObject());
        Frame();
        Frame();
        EXPECT_EQ(render.staticBatches().liveCount(), 0u);
    }
}

// Culling never drops what is in view: neither a merged mesh nor a renderer alone, whatever fog does.
TEST_F(StaticBatchTest, CullingKeepsWhatIsInView) {
    // Fog of density 0.1 squared hides a surface whole from about 25 m of depth in view.
    render.settings().fog = true;
    render.settings().fogMode = FogMode::ExponentialSquared;
    render.settings().fogDensity = 0.1f;
    render.settings().fogColor = {0.03f, 0.03f, 0.05f, 1};
    camera->transform().setPosition({0, 0, 0});
    camera->fieldOfView = 90.0f;
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec4 background;
        bool drawn;
    };
    const glm::vec4 fog = render.settings().fogColor;
    const Case cases[] = {
        {"near", {0, 0, 5}, fog, true},
        {"inside the fog", {0, 0, 20}, fog, true},
        {"just short of full fog", {0, 0, 24.5f}, fog, true},
        {"off to the side, far away but shallow in view", {20, 0, 18}, fog, true},
        {"past full fog", {0, 0, 30}, fog, false},
        {"past full fog before another background", {0, 0, 30}, {0.5f, 0.2f, 0.2f, 1}, true},
        {"behind", {0, 0, -5}, fog, false},
    };
    for (bool batched : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (batched ? ", merged" : ", alone"));
            camera->backgroundColor = c.background;
            // Two of them side by side, so merging has something to merge.
            MeshRenderer* a = Add("a", cube, wood, c.at);
            MeshRenderer* b = Add("b", cube, wood, c.at + glm::vec3(0, 0.5f, 0));
            render.setStaticBatching(batched);
            Frame();
            EXPECT_EQ(backend.drawn.size(), c.drawn ? 24u : 0u) << "both cubes, or neither";
            world.Destroy(&a->gameObject());
            world.Destroy(&b->gameObject());
            Frame();
        }
    }
}

// A round primitive small in the picture is drawn with its coarse stand-in, one close by in full; a
// mesh changed since the stand-in was made is always drawn as it is now.
TEST_F(StaticBatchTest, SmallRoundThingsUseTheirCoarseStandIn) {
    Mesh sphere;
    ASSERT_TRUE(Mesh::MakePrimitive("Sphere", sphere));
    ASSERT_TRUE(sphere.coarse);
    EXPECT_LT(sphere.coarse->triangleCount(), sphere.triangleCount() / 2);
    EXPECT_EQ(sphere.coarse->submeshes.size(), sphere.submeshes.size());
    Mesh edited;
    ASSERT_TRUE(Mesh::MakePrimitive("Sphere", edited));
    edited.positions[0] *= 1.01f;
    edited.MarkChanged();
    camera->transform().setPosition({0, 0, 0});
    struct Case {
        const char* name;
        const Mesh* mesh;
        float distance;
        float size;
        const Mesh* drawn;
    };
    // The image is 180 pixels high with a 60 degree view: a metre one metre ahead is some 156 pixels.
    const Case cases[] = {
        {"a bulb close by", &sphere, 1.0f, 0.2f, &sphere},
        {"a bulb across the room", &sphere, 8.0f, 0.2f, sphere.coarse.get()},
        {"a big ball across the room", &sphere, 8.0f, 3.0f, &sphere},
        {"a changed sphere across the room", &edited, 8.0f, 0.2f, &edited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a behaviour, so it is not merged.
        GameObject* holder = world.CreateGameObject("lamp");
        holder->AddComponent<Mueve>();
        MeshRenderer* r = Add("bulb", *c.mesh, wood, {0, 0, c.distance}, {}, glm::vec3(c.size));
        r->transform().SetParent(&holder->transform());
        Frame();
        ASSERT_EQ(backend.meshes.size(), 1u);
        EXPECT_EQ(backend.meshes[0], c.drawn);
        world.Destroy(holder);
        Frame();
    }
}
