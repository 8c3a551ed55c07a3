/*
 * Stores a material's property values by name and fills them from JSON. The setters share Put, and
 * two counters record what moved: version_ on every write, layoutVersion_ when a name is added or
 * the shader is set. Loading parses into a separate map, swaps it in, then lets setShader add the
 * shader's defaults and move both counters.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace engine {

// A property value as files write it: a number, 2 to 4 numbers (missing ones 0, alpha 1), or a texture name.
bool ParseMaterialValue(const nlohmann::json& j, MaterialValue& out, std::string& error) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 4) {
            error = "expected 2 to 4 numbers";
            return false;
        }
        // Starts from the defaults for missing parts: [0.5, 0.2] ends as (0.5, 0.2, 0, 1).
        glm::vec4 v(0, 0, 0, 1);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                error = "expected 2 to 4 numbers";
                return false;
            }
            v[static_cast<int>(i)] = j[i].get<float>();
        }
        out = v;
        return true;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (name == "white") {
            out = static_cast<Texture*>(Texture2D::White());
            return true;
        }
        std::string why;
        auto* tex = dynamic_cast<Texture*>(Assets::Get("Texture2D", name, &why));
        if (!tex) {
            error = why;
            return false;
        }
        out = tex;
        return true;
    }
    if (j.is_null()) {
        // A null still creates the property, so setShader finds the name taken and does not put
        // the shader's default texture there.
        out = static_cast<Texture*>(nullptr);
        return true;
    }
    error = "expected a number, 2 to 4 numbers or a texture name";
    return false;
}

Material::Material(Shader* shader) { setShader(shader); }

void Material::setShader(Shader* shader) {
    // Falls back before the loop below, which reads the defaults through shader_.
    shader_ = shader ? shader : Shader::ErrorShader();
    for (auto& [k, v] : shader_->defaults())
        if (values_.find(k) == values_.end()) values_[k] = v;
    ++version_;
    // Moves even when no default was added, because a match to the old shader's uniforms does not
    // hold for the new one.
    ++layoutVersion_;
}

void Material::Put(std::string_view property, const MaterialValue& value) {
    // The map's transparent comparison looks up the string_view directly; a std::string is built
    // only when a new name is inserted.
    auto it = values_.find(property);
    if (it == values_.end()) {
        values_.emplace(std::string(property), value);
        ++layoutVersion_;  // a new property: what backends matched to uniforms is out of date
    } else {
        it->second = value;
    }
    // Moves even if the new value equals the old one; nothing is compared.
    ++version_;
}

void Material::SetFloat(std::string_view property, float value) { Put(property, value); }
void Material::SetColor(std::string_view property, const glm::vec4& value) { Put(property, value); }
void Material::SetTexture(std::string_view property, Texture* value) { Put(property, value); }

float Material::GetFloat(std::string_view property) const {
    auto it = values_.find(property);
    if (it == values_.end()) return 0.0f;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // A colour read as a float gives its first component: (0.8, 0.1, 0.1, 1) reads as 0.8.
    if (auto* v = std::get_if<glm::vec4>(&it->second)) return v->x;
    return 0.0f;
}

glm::vec4 Material::GetColor(std::string_view property) const {
    auto it = values_.find(property);
    if (it == values_.end()) return glm::vec4(0.0f);
    if (auto* v = std::get_if<glm::vec4>(&it->second)) return *v;
    // The other way round, 0.2 reads as (0.2, 0, 0, 0), with alpha 0 rather than 1.
    if (auto* f = std::get_if<float>(&it->second)) return glm::vec4(*f, 0, 0, 0);
    return glm::vec4(0.0f);
}

Texture* Material::GetTexture(std::string_view property) const {
    auto it = values_.find(property);
    if (it == values_.end()) return nullptr;
    if (auto* t = std::get_if<Texture*>(&it->second)) return *t;
    return nullptr;
}

bool Material::LoadJson(const nlohmann::json& d, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!d.is_object()) return fail("expected {\"shader\": name, \"properties\": {...}}");
    if (!d.contains("shader") || !d["shader"].is_string()) return fail("shader: expected the name of a shader");
    std::map<std::string, MaterialValue, std::less<>> props;
    if (d.contains("properties")) {
        if (!d["properties"].is_object()) return fail("properties: expected an object");
        for (auto it = d["properties"].begin(); it != d["properties"].end(); ++it) {
            std::string why;
            MaterialValue v;
            // The first bad property ends the load, and its name leads the message, as in
            // "properties._Color: expected 2 to 4 numbers".
            if (!ParseMaterialValue(it.value(), v, why)) return fail("properties." + it.key() + ": " + why);
            props[it.key()] = v;
        }
    }
    // Only a fully read description changes the material.
    values_ = std::move(props);
    // Must follow the swap: the defaults fill only names the description left out, and this call
    // is what moves both counters for the replaced values.
    setShader(Shader::Find(d["shader"].get<std::string>()));
    return true;
}

}  // namespace engine
