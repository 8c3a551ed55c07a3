#pragma once
// Connects the render module to the named assets: reads the shader table and registers the kinds
// "Material" (assets/materials/<name>.json), "Texture2D" (assets/textures/<name>.png) and "Mesh" (the
// primitives by name: "Cube", "Plane", "Quad", "Sphere", "Capsule", "Cylinder"). Call once at start-up.

#include <filesystem>
#include <string>

namespace engine {

class RenderAssets {
public:
    // False with the reason when the shader table cannot be read; the asset kinds are registered anyway,
    // so scenes still load (unknown shaders draw with the error shader).
    static bool Configure(const std::filesystem::path& assetsDir, std::string* error = nullptr);
};

}  // namespace engine
