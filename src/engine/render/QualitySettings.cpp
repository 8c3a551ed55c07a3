#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_level{1};
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> table{
        {"Bajo", 1, 0.5f},
        {"Medio", 2, 0.75f},
        {"Alto", 4, 1.0f},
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
