#pragma once
// Points every module that reads named assets (shaders and materials, animation clips and controllers,
// fonts) at one assets folder. The runner does it at start; tests that load the game's scenes do too.

#include <filesystem>
#include <string>

namespace engine {

// False with the reason when the shader table can't be read; the other kinds never fail here (a missing
// file is reported when something names it).
bool ConfigureAssetKinds(const std::filesystem::path& assetsDir, std::string* error = nullptr);

}  // namespace engine
