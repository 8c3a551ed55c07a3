/*
 * Turns glTF files into the engine's own models and serves them as assets. Load reads the bytes
 * and FromMemory parses them with tinygltf, whose file access is confined to the model's folder; a
 * Reader then fills the Model in a fixed order, since materials point at textures, skins at nodes,
 * and meshes at materials and skins. Coordinates are mirrored in x on the way in, and the first
 * problem found ends the load with a reason and no model. Bake joins the meshes of the nodes into
 * one, and Configure registers asset makers that load models, hand out baked meshes and copy
 * materials.
 */
#include "engine/model/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/model/ModelTexture.h"
#include "engine/core/Transform.h"
#include "engine/io/Assets.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// Larger files than this are refused before anything is parsed: models of the game are small.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The mirror that turns glTF's right-handed space into the engine's left-handed one.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));

// Negating x alone is the mirror for points and directions. Scales must not go through here: a
// scale along the axes is the same on both sides of the mirror.
glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
// Arguments are in glm's order w, x, y, z. A mirror in x keeps turns about x and reverses turns
// about y and z, so a turn of 90 degrees about y becomes one of -90.
glm::quat Mirror(const glm::quat& q) { return {q.w, q.x, -q.y, -q.z}; }
// kMirror is its own inverse, so the product on both sides restates the transform in mirrored
// space: a point mirrored first and then transformed lands where the transformed point would be
// mirrored.
glm::mat4 Mirror(const glm::mat4& m) { return kMirror * m * kMirror; }

// Why the load stopped; the first reason is kept.
struct Failure {
    std::string reason;
    // Always returns false, so a caller can record the reason and leave in one statement. An outer
    // step may call it again after an inner one failed without hiding the first cause.
    bool Fail(std::string why) {
        if (reason.empty()) reason = std::move(why);
        return false;
    }
};

// Zero stands for a component type that is not handled here. ReadAccessor checks the type against
// its caller's list before it uses this size, so the zero never reaches its stride arithmetic.
int ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// MAT2 and MAT3 give 0 on purpose of use: the readers below ask only for scalars, vectors and
// MAT4, and ReadAccessor has already matched the type when it calls this.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

const char* TypeName(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return "SCALAR";
        case TINYGLTF_TYPE_VEC2: return "VEC2";
        case TINYGLTF_TYPE_VEC3: return "VEC3";
        case TINYGLTF_TYPE_VEC4: return "VEC4";
        case TINYGLTF_TYPE_MAT2: return "MAT2";
        case TINYGLTF_TYPE_MAT3: return "MAT3";
        case TINYGLTF_TYPE_MAT4: return "MAT4";
        default: return "unknown";
    }
}

// Accessor `index` read as numbers, `components` a element, each checked against its buffer. Integer
// components marked normalized come out in [0, 1] (or [-1, 1]); other integers as they are.
bool ReadAccessor(const tinygltf::Model& g, int index, int wantType, const std::string& what,
                  std::vector<double>& out, std::size_t& count, Failure& f,
                  std::initializer_list<int> componentTypes) {
    // Checks run from the accessor to its view to its buffer, and each index is tested for a
    // negative value before the cast to size_t would turn it into a huge one. No byte is touched
    // until the whole range is known to fit.
    if (index < 0 || static_cast<std::size_t>(index) >= g.accessors.size())
        return f.Fail(what + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = g.accessors[static_cast<std::size_t>(index)];
    const std::string where = what + " (accessor " + std::to_string(index) + ")";
    if (a.type != wantType)
        return f.Fail(where + " is " + TypeName(a.type) + ", expected " + TypeName(wantType));
    if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
        return f.Fail(where + " has component type " + std::to_string(a.componentType) + ", not one allowed here");
    if (a.sparse.isSparse) return f.Fail(where + " is sparse, which is not supported");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= g.bufferViews.size())
        return f.Fail(where + " has no buffer view");
    const tinygltf::BufferView& v = g.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= g.buffers.size())
        return f.Fail(where + ": buffer " + std::to_string(v.buffer) + " is missing");
    const std::vector<unsigned char>& data = g.buffers[static_cast<std::size_t>(v.buffer)].data;
    const int n = ComponentCount(a.type);
    const std::size_t elem = static_cast<std::size_t>(n) * static_cast<std::size_t>(ComponentBytes(a.componentType));
    // A stride of zero means the elements are packed one after another. A larger one skips over
    // interleaved data: positions of 12 bytes beside normals of 12 bytes have a stride of 24.
    const std::size_t stride = v.byteStride ? v.byteStride : elem;
    if (stride < elem) return f.Fail(where + ": its stride is shorter than an element");
    // The offset is tested first so that the subtraction cannot wrap. Adding offset and length
    // instead could overflow and let a bad view through.
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
        return f.Fail(where + ": its buffer view runs past the end of buffer " + std::to_string(v.buffer));
    count = a.count;
    if (count > 0) {
        const std::size_t room = a.byteOffset <= v.byteLength ? v.byteLength - a.byteOffset : 0;
        // The last element needs only its own bytes, not a full stride, hence count - 1 strides
        // plus one element. With a view of 36 bytes, elements of 12 and stride 12, (36 - 12) / 12
        // is 2, so a count of 3 fits and 4 does not. Dividing avoids the overflow that count *
        // stride could have.
        if (a.byteOffset > v.byteLength || elem > room || count - 1 > (room - elem) / stride)
            return f.Fail(where + " runs past the end of its buffer view");
    }
    // Sized only after the range check, so a false count in the file cannot ask for more memory
    // than its buffer justifies. An accessor with no elements succeeds and leaves `out` empty.
    out.resize(count * static_cast<std::size_t>(n));
    const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* e = base + i * stride;
        for (int c = 0; c < n; ++c) {
            double x = 0.0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float fl;
                    // Copied with memcpy because an offset or stride from the file may leave the
                    // number unaligned, where reading through a cast pointer would be undefined.
                    std::memcpy(&fl, e + c * 4, 4);
                    x = fl;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, e + c * 4, 4);
                    x = u;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, e + c * 2, 2);
                    x = a.normalized ? u / 65535.0 : u;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s;
                    std::memcpy(&s, e + c * 2, 2);
                    // Signed shorts reach one step further down than up: -32768 / 32767 is a
                    // little below -1, so it is clamped. The signed byte case does the same for
                    // -128.
                    x = a.normalized ? std::max(s / 32767.0, -1.0) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: x = a.normalized ? e[c] / 255.0 : e[c]; break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    auto s = static_cast<std::int8_t>(e[c]);
                    x = a.normalized ? std::max(s / 127.0, -1.0) : s;
                    break;
                }
                default: break;
            }
            // Only float components can trip this. Stopping NaN and infinity here means the range
            // tests, normalizing and key time comparisons further on work with ordinary numbers.
            if (!std::isfinite(x)) return f.Fail(where + " holds a number that is not finite");
            out[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] = x;
        }
    }
    return true;
}

// These lists name the component types a caller accepts. kUv serves the skin weights as well as
// the texture coordinates, as both may be stored as floats or as unsigned bytes and shorts.
constexpr std::initializer_list<int> kFloat = {TINYGLTF_COMPONENT_TYPE_FLOAT};
constexpr std::initializer_list<int> kUv = {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
constexpr std::initializer_list<int> kJoints = {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};

// Widens each element to a vec4 with zeros in the places the type lacks, so one container serves
// scalars, VEC2, VEC3 and VEC4. It must not be given MAT4, whose 16 components would run past the
// vec4.
bool ReadVec(const tinygltf::Model& g, int index, int type, const std::string& what, std::vector<glm::vec4>& out,
             Failure& f, std::initializer_list<int> componentTypes = kFloat) {
    std::vector<double> raw;
    std::size_t count = 0;
    if (!ReadAccessor(g, index, type, what, raw, count, f, componentTypes)) return false;
    const int n = ComponentCount(type);
    out.assign(count, glm::vec4(0.0f));
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < n; ++c) out[i][c] = static_cast<float>(raw[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)]);
    return true;
}

// A `.gltf`'s other files, kept to its own folder: a name in the file never reaches elsewhere.
struct Folder {
    std::filesystem::path root;
    // Compares whole path components after resolving dots and links, not text: with a root of
    // /a/car, the path /a/car2/x.png fails on "car2", though its text starts the same. The root
    // must already be canonical, which FromMemory sees to. An empty root contains nothing, so each
    // lookup is refused.
    std::optional<std::filesystem::path> Inside(const std::string& path) const {
        std::error_code ec;
        const auto full = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
        if (ec || root.empty()) return std::nullopt;
        auto r = root.begin();
        auto p = full.begin();
        for (; r != root.end(); ++r, ++p)
            if (p == full.end() || *p != *r) return std::nullopt;
        return full;
    }
};

// A path outside the folder is reported as absent, the same answer as for a file that does not
// exist. `user` is the Folder that FromMemory passes along with the callbacks.
bool FolderFileExists(const std::string& path, void* user) {
    auto inside = static_cast<Folder*>(user)->Inside(path);
    std::error_code ec;
    return inside && std::filesystem::is_regular_file(*inside, ec);
}

// Leaves the path untouched, so a tilde or a variable in a file name is taken literally.
std::string FolderExpand(const std::string& path, void*) { return path; }

bool FolderRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    // The folder test is repeated here rather than left to FolderFileExists, so reading does not
    // depend on whether the loader asked first. The resolved path, not the one given, is then
    // opened.
    auto inside = static_cast<Folder*>(user)->Inside(path);
    if (!inside) {
        if (err) *err += "\"" + path + "\" lies outside the model's folder\n";
        return false;
    }
    std::string why;
    auto bytes = ReadWholeFile(*inside, kMaxFileBytes, &why);
    if (!bytes) {
        if (err) *err += why + "\n";
        return false;
    }
    out->resize(bytes->size());
    if (!bytes->empty()) std::memcpy(out->data(), bytes->data(), bytes->size());
    return true;
}

// Fills the write slot of the callback table with a plain refusal.
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// Makes one pass over a parsed glTF file and fills `m`. Both are held by reference and must
// outlive the reader. After a failed Read the model is partly filled and has to be thrown away, as
// FromMemory does.
class Reader {
public:
    Reader(const tinygltf::Model& g, Model& m) : g_(g), m_(m) {}

    bool Read() {
        // The order matters, and && stops at the first failure. Materials look up m_.textures,
        // Skins check joints against m_.nodes, Meshes need nodes, skins and materials, and
        // Animations build their paths from node names and parents.
        return Textures() && Materials() && Nodes() && Skins() && Meshes() && Animations();
    }
    std::string reason() const { return f_.reason; }

private:
    // Adds one texture for each image, so m_.textures is indexed by image. glTF has a separate
    // texture list that refers to images, and Materials goes through it.
    bool Textures() {
        for (std::size_t i = 0; i < g_.images.size(); ++i) {
            const tinygltf::Image& im = g_.images[i];
            if (im.width <= 0 || im.height <= 0 || im.image.empty())
                return f_.Fail("image " + std::to_string(i) + " has no pixels");
            if (im.bits != 8 || im.component != 4)
                return f_.Fail("image " + std::to_string(i) + " is not 8-bit RGBA once read");
            // Four bytes for each pixel: an image of 2 by 2 needs 16. The widths are cast before
            // multiplying so the product is not worked out in int, and the texture is built only
            // from a buffer that is long enough.
            if (im.image.size() < static_cast<std::size_t>(im.width) * 4 * static_cast<std::size_t>(im.height))
                return f_.Fail("image " + std::to_string(i) + " is shorter than its size");
            auto tex = MakeModelTexture(im.name.empty() ? "Image " + std::to_string(i) : im.name, im.width, im.height,
                                        im.image.data());
            m_.textures.push_back(std::move(tex));
        }
        return true;
    }

    bool Materials() {
        Shader* standard = Shader::Find("Standard");
        for (std::size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& gm = g_.materials[i];
            auto mat = std::make_unique<Material>(standard);
            mat->name = gm.name.empty() ? "Material " + std::to_string(i) : gm.name;
            const auto& pbr = gm.pbrMetallicRoughness;
            // Starts as opaque white, which is what any factor missing from the list keeps.
            glm::vec4 colour(1.0f);
            for (std::size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c)
                colour[static_cast<int>(c)] = static_cast<float>(pbr.baseColorFactor[c]);
            mat->setColor(colour);
            // Glossiness is the opposite of roughness: 0.25 rough becomes 0.75 glossy. The clamp
            // keeps factors outside 0 to 1 from leaving the range.
            mat->SetFloat("_Glossiness", static_cast<float>(std::clamp(1.0 - pbr.roughnessFactor, 0.0, 1.0)));
            if (gm.emissiveFactor.size() == 3) {
                glm::vec4 glow(0.0f, 0.0f, 0.0f, 1.0f);
                for (int c = 0; c < 3; ++c) glow[c] = static_cast<float>(std::clamp(gm.emissiveFactor[static_cast<std::size_t>(c)], 0.0, 1.0));
                // Black is the same as no glow, so the property is set only when some channel is
                // above zero.
                if (glow.r > 0.0f || glow.g > 0.0f || glow.b > 0.0f) mat->SetColor("_EmissionColor", glow);
            }
            if (pbr.baseColorTexture.index >= 0) {
                const auto t = static_cast<std::size_t>(pbr.baseColorTexture.index);
                if (t >= g_.textures.size())
                    return f_.Fail("material \"" + mat->name + "\" names texture " + std::to_string(t) + ", which does not exist");
                // Two steps lead to the picture: the material names a texture, and the texture
                // names an image. The second index is the one that fits m_.textures; using the
                // first would pick a wrong picture whenever the two lists differ in order.
                const int source = g_.textures[t].source;
                if (source < 0 || static_cast<std::size_t>(source) >= m_.textures.size())
                    return f_.Fail("texture " + std::to_string(t) + " has no image");
                mat->setMainTexture(AsTexture(m_.textures[static_cast<std::size_t>(source)].get()));
            }
            m_.materials.push_back(std::move(mat));
        }
        return true;
    }

    // Works in passes: copy each node and its child list, then derive the parents from the
    // children, then rule out loops, then collect the roots. Parents can be set only once all
    // nodes exist, because a child may come later in the list than its parent.
    bool Nodes() {
        const std::size_t n = g_.nodes.size();
        m_.nodes.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const tinygltf::Node& gn = g_.nodes[i];
            ModelNode& node = m_.nodes[i];
            node.name = gn.name.empty() ? "Node " + std::to_string(i) : gn.name;
            if (gn.mesh >= 0 && static_cast<std::size_t>(gn.mesh) >= g_.meshes.size())
                return f_.Fail("node \"" + node.name + "\" names mesh " + std::to_string(gn.mesh) + ", which does not exist");
            if (gn.skin >= 0 && static_cast<std::size_t>(gn.skin) >= g_.skins.size())
                return f_.Fail("node \"" + node.name + "\" names skin " + std::to_string(gn.skin) + ", which does not exist");
            node.mesh = gn.mesh;
            node.skin = gn.skin;
            if (gn.matrix.size() == 16) {
                // glTF stores matrices by columns, as glm does, so the 16 numbers are taken in
                // order. The result is split into position, scale and rotation because a ModelNode
                // holds only those.
                glm::dmat4 dm = glm::make_mat4(gn.matrix.data());
                glm::mat4 mm = Mirror(glm::mat4(dm));
                // The length of each of the first three columns is the scale along that axis. A
                // zero length is refused, since the rotation is found by dividing by it.
                glm::vec3 scale(glm::length(glm::vec3(mm[0])), glm::length(glm::vec3(mm[1])), glm::length(glm::vec3(mm[2])));
                if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0)
                    return f_.Fail("node \"" + node.name + "\" has a matrix that flattens it");
                node.position = glm::vec3(mm[3]);
                node.scale = scale;
                node.rotation = glm::quat_cast(glm::mat3(glm::vec3(mm[0]) / scale.x, glm::vec3(mm[1]) / scale.y,
                                                         glm::vec3(mm[2]) / scale.z));
            } else {
                if (gn.translation.size() == 3)
                    node.position = Mirror(glm::vec3(gn.translation[0], gn.translation[1], gn.translation[2]));
                // glTF writes a quaternion as x, y, z, w while glm's constructor wants w first,
                // hence index 3 in front. It is normalized because a file may hold rounded values.
                if (gn.rotation.size() == 4)
                    node.rotation = Mirror(glm::normalize(glm::quat(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                                                                    static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2]))));
                if (gn.scale.size() == 3) node.scale = glm::vec3(gn.scale[0], gn.scale[1], gn.scale[2]);
            }
            for (int c : gn.children) {
                if (c < 0 || static_cast<std::size_t>(c) >= n)
                    return f_.Fail("node \"" + node.name + "\" has child " + std::to_string(c) + ", which does not exist");
                node.children.push_back(c);
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            for (int c : m_.nodes[i].children) {
                ModelNode& child = m_.nodes[static_cast<std::size_t>(c)];
                // A parent below zero means none has been set. One already set shows that the node
                // was listed before, by another node or twice by the same one, and a node that
                // lists itself is caught by the second test.
                if (child.parent >= 0 || static_cast<std::size_t>(c) == i)
                    return f_.Fail("node " + std::to_string(c) + " has more than one parent");
                child.parent = static_cast<int>(i);
            }
        // A loop of nodes would have no root above it: walk up from each one.
        for (std::size_t i = 0; i < n; ++i) {
            int p = m_.nodes[i].parent;
            // Without a loop a climb can visit at most n nodes, so more steps than that prove one.
            // With two nodes that are each other's parent the count reaches 3 and the load fails.
            // PathOf and NodeMatrix climb without such a limit and rely on this check.
            for (std::size_t steps = 0; p >= 0; ++steps, p = m_.nodes[static_cast<std::size_t>(p)].parent)
                if (steps > n) return f_.Fail("the nodes form a loop");
        }
        if (!g_.scenes.empty()) {
            // Without a default scene the first one is used. Nodes outside the chosen scene still
            // stay in m_.nodes, so their indices remain valid; they are just not reached from the
            // roots.
            const std::size_t s = g_.defaultScene >= 0 ? static_cast<std::size_t>(g_.defaultScene) : 0;
            if (s >= g_.scenes.size()) return f_.Fail("the default scene does not exist");
            for (int r : g_.scenes[s].nodes) {
                if (r < 0 || static_cast<std::size_t>(r) >= n || m_.nodes[static_cast<std::size_t>(r)].parent >= 0)
                    return f_.Fail("the scene names node " + std::to_string(r) + ", which is not a root");
                m_.roots.push_back(r);
            }
        } else {
            // With no scene at all, each node without a parent counts as a root.
            for (std::size_t i = 0; i < n; ++i)
                if (m_.nodes[i].parent < 0) m_.roots.push_back(static_cast<int>(i));
        }
        return true;
    }

    bool Skins() {
        for (std::size_t i = 0; i < g_.skins.size(); ++i) {
            const tinygltf::Skin& gs = g_.skins[i];
            ModelSkin skin;
            skin.name = gs.name.empty() ? "Skin " + std::to_string(i) : gs.name;
            const std::string where = "skin \"" + skin.name + "\"";
            if (gs.joints.empty()) return f_.Fail(where + " has no joints");
            // Bounded by the renderer's own limit, so a skin too large to draw is reported at load
            // time with its numbers.
            if (gs.joints.size() > Model::MaxJoints())
                return f_.Fail(where + " has " + std::to_string(gs.joints.size()) + " joints; the renderer takes at most " +
                               std::to_string(Model::MaxJoints()));
            for (int j : gs.joints) {
                if (j < 0 || static_cast<std::size_t>(j) >= m_.nodes.size())
                    return f_.Fail(where + " names joint node " + std::to_string(j) + ", which does not exist");
                skin.joints.push_back(j);
            }
            // Identity is glTF's meaning for a skin that gives no inverse bind matrices, so these
            // stand unless an accessor replaces them below.
            skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1.0f));
            if (gs.inverseBindMatrices >= 0) {
                std::vector<double> raw;
                std::size_t count = 0;
                if (!ReadAccessor(g_, gs.inverseBindMatrices, TINYGLTF_TYPE_MAT4, where + " inverse bind matrices", raw,
                                  count, f_, kFloat))
                    return false;
                // Too few matrices would leave joints without one and read past `raw`; extra ones
                // are ignored. Matrix j starts at raw[j * 16], so joint 2 reads from 32.
                if (count < skin.joints.size())
                    return f_.Fail(where + " has " + std::to_string(count) + " inverse bind matrices for " +
                                   std::to_string(skin.joints.size()) + " joints");
                for (std::size_t j = 0; j < skin.joints.size(); ++j)
                    skin.inverseBindMatrices[j] = Mirror(glm::mat4(glm::make_mat4(&raw[j * 16])));
            }
            m_.skins.push_back(std::move(skin));
        }
        return true;
    }

    bool Meshes() {
        // The skin of each mesh, from the first node that draws it with one.
        std::vector<int> skinOf(g_.meshes.size(), -1);
        for (const ModelNode& node : m_.nodes)
            if (node.mesh >= 0 && node.skin >= 0 && skinOf[static_cast<std::size_t>(node.mesh)] < 0)
                skinOf[static_cast<std::size_t>(node.mesh)] = node.skin;
        for (std::size_t i = 0; i < g_.meshes.size(); ++i)
            if (!MeshAt(i, skinOf[i])) return false;
        return true;
    }

    // Joins the primitives of one glTF mesh into shared vertex arrays, with one submesh and one
    // material index for each primitive. `skin` is the index of the skin to bind, or -1. Raw
    // values are gathered first and mirrored at the end, once it is known which attributes the
    // whole mesh has.
    bool MeshAt(std::size_t index, int skin) {
        const tinygltf::Mesh& gm = g_.meshes[index];
        Mesh mesh(gm.name.empty() ? "Mesh " + std::to_string(index) : gm.name);
        std::vector<int> mats;
        const std::string where = "mesh \"" + mesh.name + "\"";
        bool allNormals = true, allUvs = true, allTangents = true, allSkin = true;
        std::vector<glm::vec4> normals, tangents, uvs, joints, weights, positions;
        for (std::size_t p = 0; p < gm.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = gm.primitives[p];
            const std::string part = where + " primitive " + std::to_string(p);
            // Triangles are glTF's default, so a mode left unset at -1 is accepted beside the
            // explicit one.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                return f_.Fail(part + " draws mode " + std::to_string(prim.mode) + "; only triangles are supported");
            if (!prim.targets.empty()) return f_.Fail(part + " has morph targets, which are not supported");
            auto attr = [&](const char* key) {
                auto it = prim.attributes.find(key);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            if (attr("POSITION") < 0) return f_.Fail(part + " has no POSITION");
            std::vector<glm::vec4> pos;
            if (!ReadVec(g_, attr("POSITION"), TINYGLTF_TYPE_VEC3, part + " POSITION", pos, f_)) return false;
            // The number of vertices already gathered becomes the offset of this primitive's
            // indices. The sum is checked because indices are stored in 32 bits.
            const std::size_t base = positions.size();
            const std::size_t n = pos.size();
            if (base + n > std::numeric_limits<std::uint32_t>::max()) return f_.Fail(where + " has too many vertices");
            positions.insert(positions.end(), pos.begin(), pos.end());
            // Reads an attribute that may be absent. When it is, zeros keep the array level with
            // the positions and `all` drops to false, which leaves the attribute out of the whole
            // mesh even if other primitives have it. A wrong element count is an error, not an
            // absence.
            auto optional = [&](const char* key, int type, std::vector<glm::vec4>& into, bool& all,
                                std::initializer_list<int> types) {
                std::vector<glm::vec4> got;
                if (attr(key) < 0) {
                    all = false;
                    got.assign(n, glm::vec4(0.0f));
                } else {
                    if (!ReadVec(g_, attr(key), type, part + " " + key, got, f_, types)) return false;
                    if (got.size() != n)
                        return f_.Fail(part + " has " + std::to_string(got.size()) + " " + key + " for " + std::to_string(n) + " positions");
                }
                into.insert(into.end(), got.begin(), got.end());
                return true;
            };
            // Joints and weights share the allSkin flag, since either one is useless without the
            // other.
            if (!optional("NORMAL", TINYGLTF_TYPE_VEC3, normals, allNormals, kFloat) ||
                !optional("TEXCOORD_0", TINYGLTF_TYPE_VEC2, uvs, allUvs, kUv) ||
                !optional("TANGENT", TINYGLTF_TYPE_VEC4, tangents, allTangents, kFloat) ||
                !optional("JOINTS_0", TINYGLTF_TYPE_VEC4, joints, allSkin, kJoints) ||
                !optional("WEIGHTS_0", TINYGLTF_TYPE_VEC4, weights, allSkin, kUv))
                return false;
            std::vector<std::uint32_t> tris;
            if (prim.indices >= 0) {
                // Indices are read as doubles, which hold each 32-bit value exactly. ReadVec would
                // pass them through float, where whole numbers above 16777216 begin to be rounded.
                std::vector<double> raw;
                std::size_t count = 0;
                if (!ReadAccessor(g_, prim.indices, TINYGLTF_TYPE_SCALAR, part + " indices", raw, count, f_,
                                  {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}))
                    return false;
                tris.reserve(count);
                for (double v : raw) {
                    if (v >= static_cast<double>(n))
                        return f_.Fail(part + " index " + std::to_string(static_cast<std::uint64_t>(v)) + " is out of range (" +
                                       std::to_string(n) + " vertices)");
                    // Shifted from the primitive's own numbering to the mesh's: if 4 vertices came
                    // before, index 2 becomes 6.
                    tris.push_back(static_cast<std::uint32_t>(base + static_cast<std::size_t>(v)));
                }
            } else {
                // Without indices the vertices are used in order, three to a triangle. The test
                // for whole triangles below covers this case too.
                for (std::size_t v = 0; v < n; ++v) tris.push_back(static_cast<std::uint32_t>(base + v));
            }
            if (tris.size() % 3 != 0) return f_.Fail(part + " has " + std::to_string(tris.size()) + " indices, not whole triangles");
            // glTF's triangles turn the other way once mirrored.
            for (std::size_t t = 0; t + 2 < tris.size(); t += 3) std::swap(tris[t + 1], tris[t + 2]);
            if (prim.material >= 0 && static_cast<std::size_t>(prim.material) >= m_.materials.size())
                return f_.Fail(part + " names material " + std::to_string(prim.material) + ", which does not exist");
            mesh.submeshes.push_back(std::move(tris));
            // Pushed together with the submesh so both lists keep the same order. -1 stays for a
            // primitive without a material.
            mats.push_back(prim.material);
        }
        for (const auto& p : positions) mesh.positions.push_back(Mirror(glm::vec3(p)));
        if (allNormals)
            for (const auto& v : normals) mesh.normals.push_back(Mirror(glm::vec3(v)));
        if (allUvs)
            for (const auto& v : uvs) mesh.uvs.emplace_back(v.x, 1.0f - v.y);  // glTF's V runs down the picture
        // The mirror reverses the cross product of normal and tangent, so w changes sign to keep
        // the bitangent on its mirrored side.
        if (allTangents)
            for (const auto& v : tangents) mesh.tangents.emplace_back(-v.x, v.y, v.z, -v.w);
        // Skin data is written only when a node gave the mesh a skin and each primitive had both
        // joints and weights. Otherwise the mesh stays rigid, which Bake notices through
        // isSkinned().
        if (skin >= 0 && allSkin && !joints.empty()) {
            const ModelSkin& s = m_.skins[static_cast<std::size_t>(skin)];
            for (std::size_t v = 0; v < joints.size(); ++v) {
                glm::ivec4 bi(0);
                for (int k = 0; k < 4; ++k) {
                    // A joint number past the skin's end matters only if its weight pulls on the
                    // vertex. With no weight it is padding, and joint 0 takes its place so that
                    // each stored index stays in range.
                    if (joints[v][k] >= static_cast<float>(s.joints.size()) && weights[v][k] > 0.0f)
                        return f_.Fail(where + " JOINTS_0 names joint " + std::to_string(static_cast<int>(joints[v][k])) +
                                       " of a skin of " + std::to_string(s.joints.size()));
                    bi[k] = joints[v][k] < static_cast<float>(s.joints.size()) ? static_cast<int>(joints[v][k]) : 0;
                }
                mesh.boneIndices.push_back(bi);
                glm::vec4 w = weights[v];
                const float sum = w.x + w.y + w.z + w.w;
                // Weights are scaled to add up to 1: 0.5 and 0.25 become about 0.67 and 0.33. A
                // vertex whose weights add up to nothing follows its first joint fully instead of
                // dividing by zero.
                mesh.boneWeights.push_back(sum > 0.0f ? w / sum : glm::vec4(1, 0, 0, 0));
            }
            // Bind poses and bone names follow the joint order of the skin, the same order the
            // bone indices count in, so one index picks the matching entry of each.
            mesh.bindposes = s.inverseBindMatrices;
            for (int j : s.joints) mesh.boneNames.push_back(m_.nodes[static_cast<std::size_t>(j)].name);
        }
        // Zeros may have been filled in for some primitives, so the normals are worked out anew
        // for the whole mesh. Positions and turned triangles are complete by now, and Bake later
        // reads a normal for each vertex.
        if (!allNormals) mesh.RecalculateNormals();
        if (std::string why = mesh.Validate(); !why.empty()) return f_.Fail(where + ": " + why);
        m_.meshes.push_back(std::move(mesh));
        // Kept parallel to m_.meshes: materialsOf[mesh][submesh] is how Bake finds the material
        // index.
        m_.materialsOf.push_back(std::move(mats));
        return true;
    }

    // Climbs to the root and puts each parent's name in front, giving a path such as
    // "Root/Hip/Leg" that starts with the root itself. The climb ends because Nodes() has refused
    // loops.
    std::string PathOf(int node) const {
        std::string path = m_.nodes[static_cast<std::size_t>(node)].name;
        for (int p = m_.nodes[static_cast<std::size_t>(node)].parent; p >= 0; p = m_.nodes[static_cast<std::size_t>(p)].parent)
            path = m_.nodes[static_cast<std::size_t>(p)].name + "/" + path;
        return path;
    }

    // Makes one clip for each animation and one curve for each channel. Names and parents from
    // Nodes() supply the curve paths, and the same mirror as for the nodes is applied to the keys
    // so that moving and resting poses agree.
    bool Animations() {
        for (std::size_t i = 0; i < g_.animations.size(); ++i) {
            const tinygltf::Animation& ga = g_.animations[i];
            auto clip = std::make_shared<AnimationClip>();
            clip->name = ga.name.empty() ? "Animation " + std::to_string(i) : ga.name;
            const std::string where = "animation \"" + clip->name + "\"";
            for (std::size_t c = 0; c < ga.channels.size(); ++c) {
                const tinygltf::AnimationChannel& ch = ga.channels[c];
                const std::string part = where + " channel " + std::to_string(c);
                if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= m_.nodes.size())
                    return f_.Fail(part + " moves node " + std::to_string(ch.target_node) + ", which does not exist");
                if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= ga.samplers.size())
                    return f_.Fail(part + " has no sampler");
                const tinygltf::AnimationSampler& s = ga.samplers[static_cast<std::size_t>(ch.sampler)];
                AnimationCurve curve;
                curve.path = PathOf(ch.target_node);
                int type = TINYGLTF_TYPE_VEC3;
                if (ch.target_path == "translation") curve.property = CurveProperty::LocalPosition;
                else if (ch.target_path == "scale") curve.property = CurveProperty::LocalScale;
                else if (ch.target_path == "rotation") {
                    curve.property = CurveProperty::LocalRotation;
                    type = TINYGLTF_TYPE_VEC4;
                } else
                    return f_.Fail(part + " animates \"" + ch.target_path + "\", which is not supported");
                // LINEAR is also the meaning of a missing name. Other modes are refused rather
                // than played as straight lines, which would bend the motion without a word.
                if (s.interpolation == "STEP") curve.interpolation = Interpolation::Constant;
                else if (s.interpolation == "LINEAR" || s.interpolation.empty()) curve.interpolation = Interpolation::Linear;
                else return f_.Fail(part + " interpolates \"" + s.interpolation + "\"; LINEAR and STEP are supported");
                std::vector<glm::vec4> times, values;
                if (!ReadVec(g_, s.input, TINYGLTF_TYPE_SCALAR, part + " times", times, f_) ||
                    !ReadVec(g_, s.output, type, part + " values", values, f_))
                    return false;
                if (times.empty()) return f_.Fail(part + " has no keys");
                // Key k takes times[k] and values[k], so the lists must match one to one.
                if (values.size() != times.size())
                    return f_.Fail(part + " has " + std::to_string(values.size()) + " values for " + std::to_string(times.size()) + " times");
                glm::vec3 previous(0.0f);
                for (std::size_t k = 0; k < times.size(); ++k) {
                    // Times must rise strictly from zero or later: two keys at the same time would
                    // leave no span between them to blend over.
                    if (times[k].x < 0.0f || (k > 0 && times[k].x <= times[k - 1].x))
                        return f_.Fail(part + " key times do not rise");
                    Keyframe key;
                    key.time = times[k].x;
                    if (curve.property == CurveProperty::LocalRotation) {
                        // ReadVec put glTF's x, y, z, w into a vec4 in that order, so w is moved
                        // to the front for glm before normalizing and mirroring.
                        const glm::quat q = Mirror(glm::normalize(glm::quat(values[k].w, values[k].x, values[k].y, values[k].z)));
                        glm::vec3 e = EulerFromQuat(q);
                        // Clips blend Euler angles one by one: keep each key within half a turn of the last.
                        if (k > 0)
                            for (int a = 0; a < 3; ++a) e[a] += 360.0f * std::round((previous[a] - e[a]) / 360.0f);
                        // Stores the adjusted angles, not the raw ones, so a spin over many keys
                        // keeps adding up beyond 360 instead of jumping back.
                        previous = e;
                        key.value = glm::vec4(e, 0.0f);
                    } else if (curve.property == CurveProperty::LocalPosition) {
                        key.value = glm::vec4(Mirror(glm::vec3(values[k])), 0.0f);
                    } else {
                        // Scale passes unmirrored, as it does in Nodes().
                        key.value = glm::vec4(glm::vec3(values[k]), 0.0f);
                    }
                    // The latest key of any channel sets the length, so shorter curves do not cut
                    // the clip.
                    clip->length = std::max(clip->length, key.time);
                    curve.keys.push_back(key);
                }
                clip->curves.push_back(std::move(curve));
            }
            m_.clips.push_back(std::move(clip));
        }
        return true;
    }

    const tinygltf::Model& g_;
    Model& m_;
    Failure f_;
};

// Removes line breaks from the end only; breaks inside the text stay. An empty text comes back
// empty.
std::string FirstLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

// Read from the right: scale first, then rotation, then translation. Another order would let the
// scale stretch the position or skew a turned node.
glm::mat4 ModelNode::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

std::size_t Model::MaxJoints() { return SkinnedMeshRenderer::kMaxBones; }

std::unique_ptr<Model> Model::FromMemory(const std::vector<unsigned char>& bytes, bool binary,
                                         const std::filesystem::path& folder, std::string* error) {
    // Gives each refusal one way out: it stores the reason if the caller passed an `error` to
    // receive it and returns null.
    auto fail = [&](std::string why) -> std::unique_ptr<Model> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("the file is empty");
    // Checked here as well as in Load, because bytes can arrive without coming from a file. The
    // limit also ensures that the size fits the unsigned length the loader takes below.
    if (bytes.size() > kMaxFileBytes) return fail("the file is larger than a model may be");
    tinygltf::TinyGLTF loader;
    Folder files;
    std::error_code ec;
    // Made canonical because Inside() compares it with canonical paths. Without a folder the root
    // stays empty, and only data embedded in the model can be read.
    if (!folder.empty()) files.root = std::filesystem::weakly_canonical(folder, ec);
    // The callbacks carry a pointer to `files`, which therefore has to stay alive until the loader
    // call below has returned.
    tinygltf::FsCallbacks fs{&FolderFileExists, &FolderExpand, &FolderRead, &NoWrite, &files};
    loader.SetFsCallbacks(fs);
    tinygltf::Model g;
    std::string err, warn;
    const std::string base = files.root.string();
    const bool ok = binary ? loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), base)
                           : loader.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<unsigned>(bytes.size()), base);
    if (!ok) return fail(FirstLine(err.empty() ? "not a glTF file" : err));
    // Any required extension ends the load, and the loop names the first. Extensions that are used
    // but not required do not stop it, since glTF allows a reader to ignore those.
    for (const std::string& ext : g.extensionsRequired)
        return fail("it requires the extension " + ext + ", which is not supported");
    auto model = std::make_unique<Model>();
    Reader reader(g, *model);
    if (!reader.Read()) return fail(reader.reason());
    return model;
}

std::unique_ptr<Model> Model::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    auto bytes = ReadWholeFile(file, kMaxFileBytes, &why);
    if (!bytes) {
        if (error) *error = file.filename().string() + ": " + why;
        return nullptr;
    }
    std::vector<unsigned char> raw(bytes->size());
    if (!raw.empty()) std::memcpy(raw.data(), bytes->data(), raw.size());
    // Only the exact ending ".glb" selects the binary form; anything else is parsed as JSON text.
    const bool binary = file.extension() == ".glb";
    // The file's own folder becomes the limit for the buffers and images it names.
    auto model = FromMemory(raw, binary, file.parent_path(), &why);
    if (!model) {
        if (error) *error = file.filename().string() + ": " + why;
        return nullptr;
    }
    // Set last, from the file name without its ending: car.glb gives "car". Bake passes this name
    // on to the baked mesh.
    model->name = file.stem().string();
    return model;
}

// Returns the first match, as names in a file may repeat. The material stays owned by the model,
// so the pointer is good only while the model lives.
Material* Model::FindMaterial(const std::string& materialName) const {
    for (const auto& m : materials)
        if (m->name == materialName) return m.get();
    return nullptr;
}

const AnimationClip* Model::FindClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c->name == clipName) return c.get();
    return nullptr;
}

// Starts at the node and multiplies each parent's matrix in from the left, so for a node under A
// under B the result is B * A * node. A negative index gives the identity. The climb has no limit
// of its own and needs parents free of loops.
glm::mat4 Model::NodeMatrix(int node) const {
    glm::mat4 m(1.0f);
    for (int n = node; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
        m = nodes[static_cast<std::size_t>(n)].LocalMatrix() * m;
    return m;
}

// Runs over the nodes twice: first to learn which attributes and which skin they have in common,
// then to copy. A mesh drawn by two nodes is copied twice, each time with that node's placement.
// If given, `submeshMaterials` receives one material index for each submesh of the result, in the
// same order, with -1 for none.
Mesh Model::Bake(std::vector<int>* submeshMaterials) const {
    Mesh out(name);
    if (submeshMaterials) submeshMaterials->clear();
    bool uvs = true, tangents = true;
    // Every mesh on one skin: the baked mesh keeps it (glTF places a skinned mesh by its joints, never by
    // its node, so its vertices stay as they are).
    int skin = -2;
    for (const ModelNode& node : nodes)
        if (node.mesh >= 0) {
            const Mesh& m = meshes[static_cast<std::size_t>(node.mesh)];
            // A single mesh without texture coordinates or tangents drops them from the result,
            // because a vertex array must be full or empty.
            uvs = uvs && !m.uvs.empty();
            tangents = tangents && !m.tangents.empty();
            const int own = node.skin >= 0 && m.isSkinned() ? node.skin : -1;
            // -2 means no mesh seen yet, and -1 means rigid or mixed. Nodes with skins 0 and 0
            // give 0, while 0 and 1 give -1. Once -1, it stays -1, because a later skin no longer
            // equals it.
            skin = skin == -2 || skin == own ? own : -1;
        }
    const bool skinned = skin >= 0;
    if (skinned) {
        out.bindposes = skins[static_cast<std::size_t>(skin)].inverseBindMatrices;
        for (int j : skins[static_cast<std::size_t>(skin)].joints) out.boneNames.push_back(nodes[static_cast<std::size_t>(j)].name);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].mesh < 0) continue;
        const Mesh& m = meshes[static_cast<std::size_t>(nodes[i].mesh)];
        const glm::mat4 to = skinned ? glm::mat4(1.0f) : NodeMatrix(static_cast<int>(i));
        if (skinned) {
            out.boneWeights.insert(out.boneWeights.end(), m.boneWeights.begin(), m.boneWeights.end());
            out.boneIndices.insert(out.boneIndices.end(), m.boneIndices.begin(), m.boneIndices.end());
        }
        // The inverse transpose keeps normals at right angles to their surface when a node scales
        // its axes unevenly; the plain matrix would tilt them. Tangents lie in the surface, so
        // they take the plain matrix below.
        const glm::mat3 normalTo = glm::inverseTranspose(glm::mat3(to));
        // Taken before this mesh's vertices are added, so it is the offset for its indices: after
        // 100 vertices, index 5 becomes 105.
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        for (std::size_t v = 0; v < m.positions.size(); ++v) {
            out.positions.push_back(glm::vec3(to * glm::vec4(m.positions[v], 1.0f)));
            out.normals.push_back(glm::normalize(normalTo * m.normals[v]));
            if (uvs) out.uvs.push_back(m.uvs[v]);
            if (tangents)
                out.tangents.emplace_back(glm::normalize(glm::mat3(to) * glm::vec3(m.tangents[v])), m.tangents[v].w);
        }
        for (std::size_t s = 0; s < m.submeshes.size(); ++s) {
            std::vector<std::uint32_t> tris;
            tris.reserve(m.submeshes[s].size());
            for (std::uint32_t idx : m.submeshes[s]) tris.push_back(base + idx);
            // A mirroring node turns its triangles round.
            if (glm::determinant(glm::mat3(to)) < 0.0f)
                for (std::size_t t = 0; t + 2 < tris.size(); t += 3) std::swap(tris[t + 1], tris[t + 2]);
            out.submeshes.push_back(std::move(tris));
            // Pushed right beside the submesh, since the list's only link to the submeshes is its
            // order.
            if (submeshMaterials) submeshMaterials->push_back(materialsOf[static_cast<std::size_t>(nodes[i].mesh)][s]);
        }
    }
    return out;
}

namespace {
constexpr std::string_view kPrefix = "modelos/";

// Accepts a bare name only, with no separators and no two dots in a row, so that the path built
// from it stays directly in the models folder. It is stricter than needed for that: "a..b" is
// refused too.
bool PlainModelName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('/') == std::string::npos;
}
}  // namespace

// Registers three kinds. Mesh and Material wrap the maker that was there before, while Model gets
// its own. The folder is captured by value because the makers run long after this call has
// returned.
void ModelAssets::Configure(const std::filesystem::path& assetsDir) {
    Assets::RegisterKind("Model", [assetsDir](const std::string& name) -> std::unique_ptr<Object> {
        if (!PlainModelName(name)) return nullptr;
        const auto folder = assetsDir / "models";
        std::error_code ec;
        auto file = folder / (name + ".glb");
        // The binary file is preferred when both exist. If neither does, the .gltf path is still
        // passed to Load, whose failure is then logged with that name.
        if (!std::filesystem::exists(file, ec)) file = folder / (name + ".gltf");
        std::string why;
        auto model = Model::Load(file, &why);
        if (!model) Log::Error("models/" + why);
        return model;
    });
    // "modelos/<model>" is the model baked into one mesh; other names go to the kind as it was.
    Assets::Maker meshes = Assets::MakerOf("Mesh");
    // The old maker has to be fetched before this call replaces it, and the lambda keeps its own
    // copy. It may be empty, in which case names without the prefix give null.
    Assets::RegisterKind("Mesh", [meshes](const std::string& name) -> std::unique_ptr<Object> {
        // Searching from position 0 only makes this a test for a leading prefix. For "modelos/car"
        // the model asked for is "car"; a further slash in the name is refused by the Model maker.
        if (name.rfind(kPrefix, 0) != 0) return meshes ? meshes(name) : nullptr;
        auto* model = dynamic_cast<Model*>(Assets::Get("Model", name.substr(kPrefix.size())));
        if (!model) return nullptr;
        auto baked = std::make_unique<Mesh>(model->Bake());
        // The baked mesh is the only one made of the model (asset names are made once): the model's own
        // meshes would be a second copy of every vertex, kept for nothing. Their names and parts stay.
        for (Mesh& m : model->meshes) {
            Mesh emptied(m.name);
            // The submesh count survives so that Bake with a material list still reports the right
            // materials in order, although no vertices are left to copy. Anything that needs the
            // vertices must take them from the baked mesh.
            emptied.submeshes.resize(m.submeshes.size());
            m = std::move(emptied);
        }
        return baked;
    });
    Assets::Maker materials = Assets::MakerOf("Material");
    Assets::RegisterKind("Material", [materials](const std::string& name) -> std::unique_ptr<Object> {
        if (name.rfind(kPrefix, 0) != 0) return materials ? materials(name) : nullptr;
        const std::string rest = name.substr(kPrefix.size());
        // The first slash ends the model name and the rest is the material: "modelos/car/Red"
        // gives "car" and "Red". Later slashes belong to the material's name.
        const auto slash = rest.find('/');
        if (slash == std::string::npos) return nullptr;
        auto* model = dynamic_cast<Model*>(Assets::Get("Model", rest.substr(0, slash)));
        Material* m = model ? model->FindMaterial(rest.substr(slash + 1)) : nullptr;
        if (!m) return nullptr;
        // The model owns its material, while a maker must return an object that the caller owns,
        // so a copy is handed out. It takes the full asset name, and the original keeps the short
        // one FindMaterial searches for.
        auto copy = std::make_unique<Material>(*m);
        copy->name = name;
        return copy;
    });
}

}  // namespace engine
