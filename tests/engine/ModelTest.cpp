// Models from glTF files: the game's own models, a skinned and animated one, broken files refused with
// their reason, and a model named in a renderer's fields drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/model/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "support/SoloAssets.h"

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Packs three bytes at a time into 24 bits and writes them as four characters of six bits each.
// The bytes of "hol", 0x68 0x6F 0x6C, split into 26, 6, 61 and 44, which gives "aG9s".
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = bytes[i] << 16;
        // Bytes missing from the last group stay zero in v, so the character that straddles the
        // end is padded with zero bits.
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        // One byte left over gives two characters and "==", two give three and "=". The 44 bytes
        // of the triangle are 14 full groups and two bytes over: 60 characters, the last one "=".
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

// One triangle, its buffer inline: the starting point every broken file below is made from.
json Triangle() {
    // Nine floats take 36 bytes and three 16-bit indices take 6; the last two bytes stay zero as
    // padding.
    std::vector<unsigned char> buf(44, 0);
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t idx[3] = {0, 1, 2};
    // The numbers are copied in the machine's own byte order, which has to be little-endian, as
    // glTF stores its buffers.
    std::memcpy(buf.data(), pos, sizeof pos);
    // The offset of 36 must agree with the byteOffset of the second buffer view below.
    std::memcpy(buf.data() + 36, idx, sizeof idx);
    // Accessor 0 is the positions and accessor 1 the indices. The broken cases edit this document
    // by position, so a change in the order of its arrays changes what they break.
    return json::parse(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "N", "mesh": 0}],
        "meshes": [{"name": "T", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
        "materials": [{"name": "Rojo", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,)" + Base64(buf) + R"("}]})");
}

// Hands the document over as text glTF, not binary. A buffer named by a relative path is looked
// for from `folder`; on refusal the result is null and the reason is in `error`.
std::unique_ptr<Model> FromJson(const json& doc, const fs::path& folder, std::string* error) {
    const std::string text = doc.dump();
    return Model::FromMemory(std::vector<unsigned char>(text.begin(), text.end()), false, folder, error);
}

// Each triangle's winding agrees with its vertex normals as in the engine's own primitives: the mirror
// into the engine's space turned both.
void ExpectFacesOutward(const Mesh& m, const std::string& name) {
    for (const auto& sub : m.submeshes)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            const glm::vec3 a = m.positions[sub[t]], b = m.positions[sub[t + 1]], c = m.positions[sub[t + 2]];
            // The cross product points to the side given by the order of the corners, and its
            // length is twice the triangle's area.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // A triangle with almost no area has no direction to compare, and its dot product of
            // about zero would fail the check below.
            if (glm::length(face) < 1e-9f) continue;
            // The sum is not normalised because only the sign of the dot product counts.
            const glm::vec3 n = m.normals[sub[t]] + m.normals[sub[t + 1]] + m.normals[sub[t + 2]];
            // A failed ASSERT leaves only this function: the first bad triangle is reported and
            // the caller goes on.
            ASSERT_GT(glm::dot(face, n), 0.0f) << name << " triangle " << t / 3;
        }
}

}  // namespace

TEST(ModelGltf, TheGameModelsLoadSmallWithTheirNamedMaterials) {
    struct Caso {
        const char* archivo;
        std::vector<std::string> materiales;
    } casos[] = {
        {"pinza", {"Metal", "Mango"}}, {"tenaza", {"Metal", "Mango"}}, {"martillo", {"Madera", "Metal"}},
        {"soplete", {"Lata", "Bronce", "Boquilla"}}, {"llave_oxidada", {"Llave"}}, {"llave_roja", {"Llave"}},
        {"llave_azul", {"Llave"}}, {"codigo", {"Papel", "Pliegue"}}, {"escopeta", {"Metal", "Madera"}},
        {"bambu", {"Bambu", "Nudo"}}, {"caja", {"Tabla", "Marco"}}, {"botella", {"Vidrio", "Etiqueta", "Tapa"}},
        {"hueso", {"Hueso"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        std::string error;
        auto model = Model::Load(fs::path(NOCHE_ASSETS_DIR) / "models" / (std::string(c.archivo) + ".glb"), &error);
        ASSERT_NE(model, nullptr) << error;
        // Bake fills this with indices into model->materials, and their order must be that of the
        // names in the table above.
        std::vector<int> mats;
        const Mesh baked = model->Bake(&mats);
        EXPECT_EQ(baked.Validate(), "");
        EXPECT_GE(baked.triangleCount(), 12u);
        EXPECT_LE(baked.triangleCount(), 600u);
        // Held in a hand: nothing of it more than a metre across.
        const glm::vec3 size = baked.bounds().max - baked.bounds().min;
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.0f);
        // Both lists are indexed together below, so their lengths must agree first.
        ASSERT_EQ(mats.size(), c.materiales.size());
        for (std::size_t i = 0; i < mats.size(); ++i) {
            // Checked before the cast: a negative index would become a huge unsigned one.
            ASSERT_GE(mats[i], 0);
            EXPECT_EQ(model->materials[static_cast<std::size_t>(mats[i])]->name, c.materiales[i]);
            EXPECT_NE(model->FindMaterial(c.materiales[i]), nullptr);
        }
        ExpectFacesOutward(baked, c.archivo);
    }
}

TEST(ModelGltf, ASkinAndItsClipReachTheEngine) {
    std::string error;
    auto model = Model::Load(fs::path(NOCHE_TEST_DATA_DIR) / "gltf" / "brazo.glb", &error);
    ASSERT_NE(model, nullptr) << error;
    ASSERT_EQ(model->skins.size(), 1u);
    const ModelSkin& skin = model->skins[0];
    ASSERT_EQ(skin.joints.size(), 2u);
    EXPECT_EQ(model->nodes[static_cast<std::size_t>(skin.joints[0])].name, "Hombro");
    EXPECT_EQ(model->nodes[static_cast<std::size_t>(skin.joints[1])].name, "Codo");
    // The elbow's inverse bind matrix undoes its place one metre up.
    EXPECT_NEAR(glm::vec3(skin.inverseBindMatrices[1][3]).y, -1.0f, 1e-6f);
    // The joint's place, one metre up, times its inverse bind, one metre down, is the identity.
    // The comparison is exact, so both matrices must come through without rounding.
    EXPECT_EQ(model->NodeMatrix(skin.joints[1]) * skin.inverseBindMatrices[1], glm::mat4(1.0f));

    ASSERT_EQ(model->meshes.size(), 1u);
    const Mesh& arm = model->meshes[0];
    ASSERT_TRUE(arm.isSkinned());
    EXPECT_EQ(arm.bindposes.size(), 2u);
    // These are positions in the skin's joint list, 0 for Hombro and 1 for Codo, not node numbers
    // of the model. The last two slots are unused and weigh nothing.
    EXPECT_EQ(arm.boneIndices[0], glm::ivec4(0, 1, 0, 0));
    EXPECT_EQ(arm.boneWeights[0], glm::vec4(1, 0, 0, 0));  // the shoulder's row
    EXPECT_EQ(arm.boneWeights[5], glm::vec4(0, 1, 0, 0));  // the hand's
    EXPECT_FALSE(arm.normals.empty());                      // worked out, the file has none
    EXPECT_EQ(arm.boneNames, (std::vector<std::string>{"Hombro", "Codo"}));
    // Baked for a scene, the mesh keeps its skin as it is.
    const Mesh baked = model->Bake();
    ASSERT_TRUE(baked.isSkinned());
    // The bind poses belong to these positions: moving the vertices into another space without
    // changing the matrices would deform the arm even at rest.
    EXPECT_EQ(baked.positions, arm.positions);
    EXPECT_EQ(baked.boneIndices, arm.boneIndices);
    EXPECT_EQ(baked.boneNames, arm.boneNames);
    EXPECT_EQ(baked.bindposes, arm.bindposes);

    // The skinned renderer takes the mesh as it is: at the bind pose every bone's matrix is the identity,
    // and bending the elbow moves its bone alone.
    World world;
    // The two objects repeat the file's bind pose, the elbow one metre above the shoulder; any
    // other placing would not give identity matrices below.
    GameObject* hombro = world.CreateGameObject("Hombro");
    GameObject* codo = world.CreateGameObject("Codo");
    codo->transform().SetParent(&hombro->transform());
    codo->transform().setLocalPosition({0, 1, 0});
    auto* skinned = world.CreateGameObject("Piel")->AddComponent<SkinnedMeshRenderer>();
    // The renderer points into the model's own mesh. The model is declared before the world, so it
    // outlives the renderer.
    skinned->mesh = &model->meshes[0];
    // The order must be that of the skin's joints, since the vertices pick their bones by position
    // in this list.
    skinned->bones = {&hombro->transform(), &codo->transform()};
    ASSERT_EQ(skinned->UpdatePalette().size(), 2u);
    for (const glm::mat4& m : skinned->UpdatePalette())
        for (int c = 0; c < 4; ++c) EXPECT_LT(glm::length(m[c] - glm::mat4(1.0f)[c]), 1e-5f);
    codo->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The palette has to be asked for again after the bend. The shoulder's entry stays the
    // identity because turning a child does not move its parent.
    const auto& palette = skinned->UpdatePalette();
    EXPECT_EQ(palette[0], glm::mat4(1.0f));
    // The corner starts at (x, 2). Seen from the elbow at (0, 1) it is (x, 1), a quarter turn
    // makes that (-1, x), and adding the elbow back gives (-1, 1 + x).
    const glm::vec3 mano = glm::vec3(palette[1] * glm::vec4(arm.positions[5], 1.0f));
    // The hand's corner, a metre above the elbow, swung a quarter turn round it.
    EXPECT_NEAR(mano.x, -1.0f, 1e-5f);
    EXPECT_NEAR(mano.y, 1.0f + arm.positions[5].x, 1e-5f);

    const AnimationClip* clip = model->FindClip("Doblar");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    ASSERT_EQ(clip->curves.size(), 2u);
    const AnimationCurve& bend = clip->curves[0];
    // The path joins node names from the root down, and so includes Raiz, which is not a joint of
    // the skin.
    EXPECT_EQ(bend.path, "Raiz/Hombro/Codo");
    EXPECT_EQ(bend.property, CurveProperty::LocalRotation);
    EXPECT_EQ(bend.interpolation, Interpolation::Linear);
    // A quarter turn about Z in glTF is a quarter turn the other way once X is mirrored.
    const glm::quat end = QuatFromEuler(glm::vec3(bend.Evaluate(1.0f)));
    const glm::quat want = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1; abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(end, want)), 1.0f, 1e-5f);
    // Halfway through, a linear curve must have turned half as far: 45 of the 90 degrees.
    const glm::quat half = QuatFromEuler(glm::vec3(bend.Evaluate(0.5f)));
    EXPECT_NEAR(std::abs(glm::dot(half, glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 0, 1)))), 1.0f, 1e-4f);
    const AnimationCurve& step = clip->curves[1];
    EXPECT_EQ(step.path, "Raiz/Hombro");
    EXPECT_EQ(step.interpolation, Interpolation::Constant);
    // A step curve does not blend: just before 0.5 the first value still holds in full, and at 0.5
    // the new one is already there.
    EXPECT_EQ(step.Evaluate(0.49f), glm::vec4(0.0f));
    EXPECT_EQ(glm::vec3(step.Evaluate(0.5f)), glm::vec3(-1, 0, 0));
}

TEST(ModelGltf, BrokenFilesAreRefusedWithTheirReason) {
    const fs::path dir = fs::temp_directory_path() / ("noche-gltf-" + std::to_string(::getpid()));
    fs::create_directories(dir / "modelo");
    // This file exists and has the 44 bytes the buffer declares, so the case that names it can
    // fail only for lying outside `modelo`.
    std::ofstream(dir / "fuera.bin", std::ios::binary) << std::string(44, '\0');
    {
        std::string error;
        // The unbroken triangle must load; otherwise the refusals below would not be due to the
        // one change each case makes.
        ASSERT_NE(FromJson(Triangle(), dir / "modelo", &error), nullptr) << error;
    }
    // Each case edits a whole triangle document and names a piece of the reason expected. With a
    // count of 4 the positions need 48 bytes of a 36-byte view; with a count of 2 only vertices 0
    // and 1 remain while the indices still name 2.
    struct Caso {
        const char* nombre;
        std::function<void(json&)> romper;
        const char* motivo;
    } casos[] = {
        {"a missing buffer file", [](json& d) { d["buffers"][0]["uri"] = "nada.bin"; }, "nada.bin"},
        {"a buffer outside the model's folder", [](json& d) { d["buffers"][0]["uri"] = "../fuera.bin"; }, "not found : ../fuera.bin"},
        {"a wrong accessor type", [](json& d) { d["accessors"][0]["type"] = "VEC2"; }, "is VEC2, expected VEC3"},
        {"an accessor past its view", [](json& d) { d["accessors"][0]["count"] = 4; }, "runs past the end of its buffer view"},
        {"an index out of range", [](json& d) { d["accessors"][0]["count"] = 2; }, "index 2 is out of range"},
        {"lines, not triangles", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; }, "only triangles"},
        {"a material that is not there", [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 3; }, "material 3"},
        {"a node its own child", [](json& d) { d["nodes"][0]["children"] = {0}; }, "more than one parent"},
        {"an unsupported extension", [](json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }, "KHR_draco_mesh_compression"},
        {"too many joints",
         [](json& d) {
             json joints = json::array();
             // One joint more than the limit of 32. Node 0 is the triangle's own, so J0 to J32
             // become nodes 1 to 33, hence i + 1.
             for (int i = 0; i < 33; ++i) {
                 d["nodes"].push_back({{"name", "J" + std::to_string(i)}});
                 joints.push_back(i + 1);
             }
             d["skins"] = {{{"joints", joints}}};
         },
         "33 joints; the renderer takes at most 32"},
        {"a cubic spline animation",
         [](json& d) {
             // The sampler borrows the triangle's indices as times and its positions as values.
             // The expected reason makes sure it is the interpolation that gets refused, not these
             // borrowed accessors.
             d["animations"] = json::parse(R"([{"samplers": [{"input": 1, "output": 0, "interpolation": "CUBICSPLINE"}],
                                             "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]}])");
         },
         "LINEAR and STEP"},
        {"an animation of morph weights",
         [](json& d) {
             // No interpolation is given, which glTF takes as LINEAR, so the target path is what
             // has to be refused.
             d["animations"] = json::parse(R"([{"samplers": [{"input": 1, "output": 0}],
                                             "channels": [{"sampler": 0, "target": {"node": 0, "path": "weights"}}]}])");
         },
         "\"weights\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh copy for every case, so that no damage carries over to the next.
        json doc = Triangle();
        c.romper(doc);
        std::string error;
        EXPECT_EQ(FromJson(doc, dir / "modelo", &error), nullptr);
        // A null result alone could come from some other fault; the text ties the refusal to the
        // change made.
        EXPECT_NE(error.find(c.motivo), std::string::npos) << "got: " << error;
    }
    // Not a model at all, as a binary and as text, and nothing.
    for (bool binary : {true, false}) {
        std::string error;
        // Four bytes are too few for the 12-byte header of a binary glTF, and the same bytes as
        // text are not JSON.
        EXPECT_EQ(Model::FromMemory({'h', 'o', 'l', 'a'}, binary, dir, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(Model::Load(dir / "nada.glb", &error), nullptr);
    EXPECT_NE(error.find("nada.glb"), std::string::npos);
    fs::remove_all(dir);
}

TEST(ModelGltf, AModelNamedInARendererDraws) {
    // Both asset folders are set before any name is looked up, since the fields below find their
    // mesh and materials by name.
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
    ModelAssets::Configure(NOCHE_ASSETS_DIR);
    NullRenderer backend{{320, 180}};
    RenderSystem render{backend};
    World world;
    world.AddSubsystem(&render);
    auto* camera = world.CreateGameObject("Camara")->AddComponent<Camera>();
    // One metre back from the origin, where the model stands; an unturned object faces +z, so the
    // camera looks at it.
    camera->transform().setPosition({0, 0, -1});
    auto* r = world.CreateGameObject("Pinza")->AddComponent<MeshRenderer>();
    const noche::pruebas::SoloAssets refs;
    const ClassInfo& info = MeshRenderer::StaticClassInfo();
    // The fields are set by name through the class description. apply returns an empty string when
    // the value is taken and the reason when it is refused.
    EXPECT_EQ(info.FindField("mesh")->apply(*r, "modelos/pinza", refs), "");
    EXPECT_EQ(info.FindField("materials")->apply(*r, json::parse(R"(["modelos/pinza/Metal", "modelos/pinza/Mango"])"), refs), "");
    ASSERT_NE(r->mesh, nullptr);
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[1]->name, "modelos/pinza/Mango");
    EXPECT_EQ(r->materials[1]->shader(), Shader::Find("Standard"));
    // The grips keep the file's blue.
    EXPECT_GT(r->materials[1]->color().b, r->materials[1]->color().r);
    // The primitives still resolve, and a name that is no model or material is refused.
    EXPECT_NE(Assets::Get("Mesh", "Cube"), nullptr);
    // A second renderer takes the refused names, so the one that gets drawn keeps its mesh and
    // materials. This one never receives a mesh, and so adds nothing to the counts below.
    auto* otro = world.CreateGameObject("Otro")->AddComponent<MeshRenderer>();
    EXPECT_NE(info.FindField("mesh")->apply(*otro, "modelos/nada", refs), "");
    EXPECT_NE(info.FindField("materials")->apply(*otro, json::parse(R"(["modelos/pinza/Nada"])"), refs), "");
    EXPECT_EQ(Assets::Get("Model", "../scenes/Scene"), nullptr);

    // One frame is enough: the backend's counts are read straight after it.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(backend.stats().cameras, 1);
    EXPECT_EQ(backend.stats().drawCalls, 2);  // one a material
    // The triangles of both draw calls add up to the whole mesh, so no part is left out or drawn
    // twice.
    EXPECT_EQ(static_cast<std::size_t>(backend.stats().triangles), r->mesh->triangleCount());
    EXPECT_GT(backend.stats().triangles, 50);
    // The world was given the address of a local render system, so it is taken out before the
    // locals are destroyed.
    world.RemoveSubsystem(&render);
}
