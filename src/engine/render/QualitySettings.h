#pragma once
// The ordered quality presets, lowest first: 0 "Bajo", 1 "Medio" (the level a first run starts at),
// 2 "Alto". A level trades picture for speed: how many lights reach each object and at what fraction of
// the screen's resolution camera images with full-screen passes are drawn.

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    int pixelLightCount;    // lights per object, at most kMaxLightsPerObject
    float resolutionScale;  // of camera images that go through full-screen passes
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out-of-range levels are clamped to the nearest preset.
    static void SetQualityLevel(int level);
    static const QualityLevel& current();
};

}  // namespace engine
