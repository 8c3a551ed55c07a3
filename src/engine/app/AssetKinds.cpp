#include "engine/app/AssetKinds.h"

#include "engine/animation/AnimationClip.h"
#include "engine/audio/ClipData.h"
#include "engine/model/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Font.h"

namespace engine {

bool ConfigureAssetKinds(const std::filesystem::path& assetsDir, std::string* error) {
    const bool shaders = RenderAssets::Configure(assetsDir, error);
    ModelAssets::Configure(assetsDir);
    AnimationAssets::Configure(assetsDir);
    ConfigureUiAssets(assetsDir);
    // An installed game carries its synthesised clips here; a build tree has them where the build wrote them.
    ClipData::AddSoundsDir(assetsDir / "sounds");
    return shaders;
}

}  // namespace engine
