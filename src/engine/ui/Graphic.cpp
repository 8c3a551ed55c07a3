/*
 * Collects widget quads into flat vertex arrays cut into texture runs, and works out the colour a
 * widget is drawn with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void UiDrawList::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    batches.clear();
}

void UiDrawList::AddQuad(const Texture* texture, const glm::mat4& m, glm::vec2 a, glm::vec2 b, glm::vec2 uvA,
                         glm::vec2 uvB, const glm::vec4& colour) {
    // Only neighbouring quads share a run, so textures A, A, B, A give three batches and the
    // drawing order holds. This must precede the pushes below: quadCount() is read from positions
    // to give firstQuad.
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, quadCount(), 0});
    ++batches.back().quadCount;
    auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    positions.push_back(at(a.x, a.y));
    positions.push_back(at(a.x, b.y));
    positions.push_back(at(b.x, b.y));
    positions.push_back(at(b.x, a.y));
    uvs.push_back(uvA);
    uvs.push_back({uvA.x, uvB.y});
    uvs.push_back(uvB);
    uvs.push_back({uvB.x, uvA.y});
    for (int i = 0; i < 4; ++i) colors.push_back(colour);
}

glm::vec4 Graphic::EffectiveColor() const {
    glm::vec4 c = color * crossFadeColor;
    c.a *= GroupStateOf(gameObject()).alpha;
    return c;
}

}  // namespace engine
