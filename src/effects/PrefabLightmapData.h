#pragma once
// Baked light for groups placed as prefabs: on creation the group appends its own light maps to the
// world's table and points its renderers at them. The scene tools fill both lists when baking.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace noche {

struct RendererInfo {
    engine::MeshRenderer* renderer = nullptr;
    int lightmapIndex = 0;                      // into the group's own m_Lightmaps
    glm::vec4 lightmapOffsetScale{1, 1, 0, 0};  // scale xy, offset zw
};

class PrefabLightmapData : public engine::Behaviour {
    NOCHE_COMPONENT(PrefabLightmapData)
public:
    void Awake() override;

private:
    std::vector<RendererInfo> m_RendererInfo;
    std::vector<engine::Texture2D*> m_Lightmaps;
};

}  // namespace noche

NOCHE_STRUCT(noche::RendererInfo, engine::Member("renderer", &noche::RendererInfo::renderer),
             engine::Member("lightmapIndex", &noche::RendererInfo::lightmapIndex),
             engine::Member("lightmapOffsetScale", &noche::RendererInfo::lightmapOffsetScale))
