/*
 * Shapes the raw draws of one seeded generator into floats, integers and points. Several methods
 * redraw until a result fits, so the number of draws per call varies, and an added call shifts
 * every later result for the same seed.
 */
#include "engine/core/Random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24-1 reaches both 0 and 1.
    return static_cast<float>(gen_() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because the span of two ints can exceed an int. With span 10, 2^32 % 10
    // is 6, so limit is 4294967290 and the top six draws are retried.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every index equally likely.
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = gen_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float l = glm::length(p);
        // Very short vectors are redrawn, which avoids dividing by zero.
        if (l > 1e-4f) return p / l;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
