#pragma once
// A shader plus the values of its properties, set and read by property name. Materials named in scene
// fields are files `assets/materials/<name>.json`:
//
//   {"shader": "Standard", "properties": {"_Color": [0.8, 0.1, 0.1, 1], "_Glossiness": 0.2, "_MainTex": "madera"}}
//
// A number is a float, four numbers a colour or vector, a text names a Texture2D asset.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/Assets.h"
#include "engine/render/Shader.h"

namespace engine {

class Material final : public Object {
public:
    // A null shader draws with the error shader.
    explicit Material(Shader* shader = nullptr);
    // A copy with its own property values (what renderer.material hands out in the usual engines).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;

    Shader* shader() const { return shader_; }
    // Keeps the property values; properties the new shader has and this material lacks take its defaults.
    void setShader(Shader* shader);

    void SetFloat(std::string_view property, float value);
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetColor(std::string_view property, const glm::vec4& value);
    void SetVector(std::string_view property, const glm::vec4& value) { SetColor(property, value); }
    void SetTexture(std::string_view property, Texture* value);
    // Unset properties read as 0, transparent black, null.
    float GetFloat(std::string_view property) const;
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    glm::vec4 GetColor(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const { return GetColor(property); }
    Texture* GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return values_.find(property) != values_.end(); }

    // The usual shorthands: "_Color" and "_MainTex".
    glm::vec4 color() const { return GetColor("_Color"); }
    void setColor(const glm::vec4& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(Texture* t) { SetTexture("_MainTex", t); }

    const std::map<std::string, MaterialValue, std::less<>>& values() const { return values_; }
    // Bumped on every change; backends upload uniforms only when it moves.
    std::uint64_t version() const { return version_; }
    // Bumped only when properties are added or the whole set is replaced: a backend that matched the
    // properties to a shader's uniforms keeps that match until this moves.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    // The backends holding such a match, told when the material dies.
    GpuResidency& residency() const { return residency_; }

    // Reads a material description (see above); on a mistake, false with where and what.
    bool LoadJson(const nlohmann::json& description, std::string* error = nullptr);

private:
    void Put(std::string_view property, const MaterialValue& value);
    Shader* shader_ = nullptr;
    std::map<std::string, MaterialValue, std::less<>> values_;
    std::uint64_t version_ = 1;
    std::uint64_t layoutVersion_ = 1;
    mutable GpuResidency residency_;
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::Material, "Material")
