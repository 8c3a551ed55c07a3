#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_level{1};
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    // Bajo suits the slowest phones: a half-resolution image, the moon and the nearest lamp, fog per
    // vertex, flat surfaces. Medio has three lights, fog per pixel, highlights and relief on a
    // three-quarter image, without anti-aliasing: that would double what a software or weak renderer
    // shades, and the stretch to the screen softens the edges. Alto draws every pixel with four lights,
    // relief and 4x anti-aliasing.
    static const std::vector<QualityLevel> table{
        {"Bajo", 2, 0.5f, 1, FogQuality::PerVertex, false, false, false, 1},
        {"Medio", 3, 0.75f, 1, FogQuality::PerPixel, true, true, true, 1},
        {"Alto", 4, 1.0f, 4, FogQuality::PerPixel, true, true, true, 4},
    };
    return table;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : levels()) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() { return g_level.load(); }

void QualitySettings::SetQualityLevel(int level) {
    g_level.store(std::clamp(level, 0, static_cast<int>(levels().size()) - 1));
}

const QualityLevel& QualitySettings::current() { return levels()[static_cast<std::size_t>(GetQualityLevel())]; }

}  // namespace engine
