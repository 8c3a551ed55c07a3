#pragma once
// Which layers of one physics world interact. Meet is the only place that reads the project's ignored
// pairs besides this world's own.

#include <array>
#include <cstdint>

namespace engine::bullet {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;
    static bool Valid(int a) { return a >= 0 && a < kLayers; }

    void Ignore(int a, int b, bool ignore);
    // Layers out of range meet everything, as they always have.
    bool Meet(int a, int b) const;

private:
    std::array<std::uint32_t, kLayers> ignored_{};  // bit b of ignored_[a]: a and b pass through each other
};

}  // namespace engine::bullet
