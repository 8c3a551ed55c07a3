#pragma once
// Shaders are found by name. The table `assets/shaders/shaders.json` lists each name with its GLSL files
// and the default values its properties start with in a new material:
//
//   {"shaders": {"Standard": {"vertex": "Standard.vert", "fragment": "Standard.frag",
//                             "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white"}}}}
//
// Sources carry no #version line: the GL backend prefixes the one of the context it got (ES 3.00 or 3.30).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Texture;

// A material property: a float, a colour / vector, or a texture.
using MaterialValue = std::variant<float, glm::vec4, Texture*>;

class Shader final : public Object {
public:
    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    const std::map<std::string, MaterialValue, std::less<>>& defaults() const { return defaults_; }
    bool isErrorShader() const { return error_; }
    // The backends holding a program built from it; refreshed sources (LoadTable) let them go.
    GpuResidency& residency() const { return residency_; }

    // The shader of that name; an unknown name gives the error shader (bright magenta, so the mistake shows)
    // and one console line the first time the name is asked for.
    static Shader* Find(std::string_view name);
    // The shader drawn in place of broken or missing ones.
    static Shader* ErrorShader();

    // Where the table and sources live; reads the table. Names already handed out stay valid.
    static bool LoadTable(const std::filesystem::path& shadersDir, std::string* error = nullptr);

    Shader(std::string name, std::string vertex, std::string fragment, bool error = false)
        : name_(std::move(name)), vertex_(std::move(vertex)), fragment_(std::move(fragment)), error_(error) {}
    std::map<std::string, MaterialValue, std::less<>>& mutableDefaults() { return defaults_; }

private:
    std::string name_;
    std::string vertex_;
    std::string fragment_;
    std::map<std::string, MaterialValue, std::less<>> defaults_;
    bool error_ = false;
    mutable GpuResidency residency_;
};

}  // namespace engine
