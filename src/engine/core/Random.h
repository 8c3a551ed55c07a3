#pragma once
#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Seeded random numbers. Float ranges include both ends; integer ranges exclude the upper bound.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void InitState(std::uint32_t seed) { gen_.seed(seed); }

    float value();                  // [0, 1], both ends included
    float Range(float min, float max);
    int Range(int min, int max);   // [min, max); min when max <= min
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();
    glm::vec2 insideUnitCircle();

private:
    std::mt19937 gen_;
};

}  // namespace engine
