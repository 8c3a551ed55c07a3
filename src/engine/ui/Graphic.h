#pragma once
// What every visible widget shares: a colour, whether it takes fingers, and how it turns into quads.
// Widgets that react (buttons, toggles) tint their graphic through crossFadeColor, leaving `color` as
// the scene set it.

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Texture;

// Quads in screen pixels, grouped into runs that share a texture, in drawing order.
struct UiDrawList {
    struct Batch {
        const Texture* texture = nullptr;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };
    std::vector<glm::vec3> positions;  // four per quad: lower-left, upper-left, upper-right, lower-right
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<Batch> batches;

    void Clear();
    std::size_t quadCount() const { return positions.size() / 4; }
    void AddQuad(const Texture* texture, const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max,
                 glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& colour);
};

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    glm::vec4 crossFadeColor{1.0f};

    UiRect rect() const { return LocalRectOf(gameObject()); }
    // The colour it is drawn with: its own, the widget tint and the opacity of the groups above it.
    glm::vec4 EffectiveColor() const;
    // Adds its quads; `colour` is the colour to draw with (EffectiveColor, worked out by the caller).
    virtual void Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
