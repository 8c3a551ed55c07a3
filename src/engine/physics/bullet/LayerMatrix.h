#pragma once
// Which layers of one physics world interact: the pairs its world's project never lets meet, and those
// this physics world was told to ignore besides.

#include <array>
#include <cstdint>

namespace engine {
class ProjectTables;
}

namespace engine::bullet {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;
    static bool Valid(int a) { return a >= 0 && a < kLayers; }

    void Ignore(int a, int b, bool ignore);
    // Layers out of range meet everything, as they always have.
    bool Meet(int a, int b, const ProjectTables& project) const;

private:
    std::array<std::uint32_t, kLayers> ignored_{};  // bit b of ignored_[a]: a and b pass through each other
};

}  // namespace engine::bullet
