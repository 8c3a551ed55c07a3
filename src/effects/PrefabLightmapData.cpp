#include "effects/PrefabLightmapData.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace noche {

// Every group appends its maps again, so two copies of one prefab get two consecutive ranges.
void PrefabLightmapData::Awake() {
    if (m_RendererInfo.empty()) return;
    auto* render = world().GetSubsystem<engine::RenderSystem>();
    if (!render) return;  // nothing draws: there is no table to add to
    std::vector<engine::LightmapData>& table = render->settings().lightmaps;
    const int n = static_cast<int>(table.size());
    for (engine::Texture2D* map : m_Lightmaps) table.push_back({map, nullptr});
    for (const RendererInfo& info : m_RendererInfo) {
        if (!info.renderer) continue;
        info.renderer->lightmapIndex = info.lightmapIndex + n;
        info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
    }
}

NOCHE_REGISTER(PrefabLightmapData, engine::Field("m_RendererInfo", &PrefabLightmapData::m_RendererInfo),
               engine::Field("m_Lightmaps", &PrefabLightmapData::m_Lightmaps))

}  // namespace noche
