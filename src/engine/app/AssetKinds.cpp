#include "engine/app/AssetKinds.h"

#include "engine/animation/AnimationClip.h"
#include "engine/model/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Font.h"

namespace engine {

bool ConfigureAssetKinds(const std::filesystem::path& assetsDir, std::string* error) {
    const bool shaders = RenderAssets::Configure(assetsDir, error);
    ModelAssets::Configure(assetsDir);
    AnimationAssets::Configure(assetsDir);
    ConfigureUiAssets(assetsDir);
    return shaders;
}

}  // namespace engine
