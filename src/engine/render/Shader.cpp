/*
 * Looks shaders up by name and fills the table they come from. LoadTable reads and checks the
 * whole of shaders.json into a map of its own before it takes the lock, so a file that fails
 * leaves the table as it was. Find searches under the same mutex and falls back to the built-in
 * error shader, so its callers get a shader to draw with in either case. A reload moves new
 * contents into the existing objects, which is why pointers from Find outlast it.
 */
#include "engine/render/Shader.h"

#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Built in, so a missing or broken shader still shows as loud magenta rather than nothing.
constexpr const char* kErrorVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 a_BoneWeights;
layout(location = 5) in vec4 a_BoneIndices;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform int u_Skinned;
uniform mat4 u_Bones[32];
void main() {
    vec4 p = vec4(a_Position, 1.0);
    if (u_Skinned != 0) {
        p = (u_Bones[int(a_BoneIndices.x)] * p) * a_BoneWeights.x + (u_Bones[int(a_BoneIndices.y)] * p) * a_BoneWeights.y +
            (u_Bones[int(a_BoneIndices.z)] * p) * a_BoneWeights.z + (u_Bones[int(a_BoneIndices.w)] * p) * a_BoneWeights.w;
    }
    gl_Position = u_Projection * u_View * u_Model * p;
}
)";
constexpr const char* kErrorFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// The mutex guards both containers. std::less<> lets them be searched with a string_view without
// building a string first.
struct ShaderTable {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::set<std::string, std::less<>> reported;  // unknown names already written to the console
};
// Built on first use, so a call made while other statics are still being set up finds it ready.
ShaderTable& Table() {
    static ShaderTable t;
    return t;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error) {
    auto bytes = ReadWholeFile(path, 4u << 20, error);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

}  // namespace

// Defined in another source file; the signature here has to match that definition or the program
// does not link.
bool ParseMaterialValue(const nlohmann::json& j, MaterialValue& out, std::string& error);

// Lives outside the table, so LoadTable does not touch it.
Shader* Shader::ErrorShader() {
    static Shader error("Hidden/InternalErrorShader", kErrorVertex, kErrorFragment, true);
    return &error;
}

Shader* Shader::Find(std::string_view name) {
    ShaderTable& t = Table();
    std::lock_guard lock(t.mutex);
    // The table comes first: an entry in shaders.json under the error shader's own name is what
    // Find returns, while ErrorShader still gives the built-in one.
    if (auto it = t.shaders.find(name); it != t.shaders.end()) return it->second.get();
    if (name == "Hidden/InternalErrorShader") return ErrorShader();
    // insert tells whether the name was new, so a shader asked for every frame is logged once.
    // LoadTable does not empty this set.
    if (t.reported.insert(std::string(name)).second)
        Log::Error("Shader \"" + std::string(name) + "\" not found; drawing with the error shader");
    return ErrorShader();
}

bool Shader::LoadTable(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "shaders.json: " + why;
        return false;
    };
    std::string why;
    auto text = ReadText(dir / "shaders.json", &why);
    if (!text) return fail(why);
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("shaders") || !doc["shaders"].is_object())
        return fail("expected {\"shaders\": {name: {\"vertex\": file, \"fragment\": file}}}");
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> loaded;
    for (auto it = doc["shaders"].begin(); it != doc["shaders"].end(); ++it) {
        const auto& e = it.value();
        const std::string where = "shaders." + it.key();
        if (!e.is_object() || !e.contains("vertex") || !e["vertex"].is_string() || !e.contains("fragment") ||
            !e["fragment"].is_string())
            return fail(where + ": expected \"vertex\" and \"fragment\" file names");
        auto vs = ReadText(dir / e["vertex"].get<std::string>(), &why);
        if (!vs) return fail(where + ".vertex: " + why);
        auto fs = ReadText(dir / e["fragment"].get<std::string>(), &why);
        if (!fs) return fail(where + ".fragment: " + why);
        auto shader = std::make_unique<Shader>(it.key(), *vs, *fs);
        // Properties are optional; without them the shader starts with no defaults.
        if (e.contains("properties")) {
            if (!e["properties"].is_object()) return fail(where + ".properties: expected an object");
            for (auto p = e["properties"].begin(); p != e["properties"].end(); ++p) {
                MaterialValue v;
                if (!ParseMaterialValue(p.value(), v, why)) return fail(where + ".properties." + p.key() + ": " + why);
                shader->mutableDefaults()[p.key()] = v;
            }
        }
        loaded[it.key()] = std::move(shader);
    }
    ShaderTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Shaders already handed out keep their address; their sources are refreshed in place.
    for (auto& [name, s] : loaded) {
        // Assigning into the old object keeps its address and replaces its defaults along with its
        // sources. Shaders the new file no longer lists stay in the table.
        if (auto old = t.shaders.find(name); old != t.shaders.end()) *old->second = std::move(*s);
        else t.shaders[name] = std::move(s);
    }
    return true;
}

}  // namespace engine
