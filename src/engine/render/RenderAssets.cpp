/*
 * Registers a loader for each kind of render asset and then reads the shader table. Each loader
 * turns a name into a new object, or returns null when it cannot. Textures and materials come from
 * files under the assets folder, while meshes are built in code and touch no file.
 */
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Asset names come from files: keep them to plain names inside their folder.
bool PlainName(const std::string& name) {
    // Single slashes inside a name pass, so "walls/brick" reaches a subfolder.
    return !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
           name.front() != '/';
}
}  // namespace

bool RenderAssets::Configure(const std::filesystem::path& assetsDir, std::string* error) {
    Assets::RegisterKind("Mesh", [](const std::string& name) -> std::unique_ptr<Object> {
        auto mesh = std::make_unique<Mesh>();
        if (!Mesh::MakePrimitive(name, *mesh)) return nullptr;
        return mesh;
    });
    // The folder is captured by value, because the loader runs after Configure has returned.
    Assets::RegisterKind("Texture2D", [assetsDir](const std::string& name) -> std::unique_ptr<Object> {
        if (!PlainName(name)) return nullptr;
        auto tex = std::make_unique<Texture2D>();
        std::string why;
        if (!tex->LoadFile(assetsDir / "textures" / (name + ".png"), &why)) {
            Log::Error("Texture2D \"" + name + "\": " + why);
            return nullptr;
        }
        tex->name = name;
        return tex;
    });
    Assets::RegisterKind("Material", [assetsDir](const std::string& name) -> std::unique_ptr<Object> {
        if (!PlainName(name)) return nullptr;
        std::string why;
        auto bytes = ReadWholeFile(assetsDir / "materials" / (name + ".json"), 1u << 20, &why);
        // An unreadable file gives null without a log line, unlike a file with bad content.
        if (!bytes) return nullptr;
        // The final false turns parse exceptions off; bad text yields a discarded document
        // instead.
        auto doc = nlohmann::json::parse(reinterpret_cast<const char*>(bytes->data()),
                                         reinterpret_cast<const char*>(bytes->data()) + bytes->size(), nullptr, false);
        auto mat = std::make_unique<Material>();
        if (doc.is_discarded()) why = "not valid JSON";
        // The discarded test comes first, so LoadJson never gets a document that failed to parse.
        if (doc.is_discarded() || !mat->LoadJson(doc, &why)) {
            Log::Error("materials/" + name + ".json: " + why);
            return nullptr;
        }
        mat->name = name;
        return mat;
    });
    return Shader::LoadTable(assetsDir / "shaders", error);
}

}  // namespace engine
