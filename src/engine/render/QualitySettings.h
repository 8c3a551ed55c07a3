#pragma once
// The ordered quality presets, lowest first: 0 "Bajo", 1 "Medio" (the level a first run starts at),
// 2 "Alto". A level trades picture for speed: the resolution the 3D image is drawn at (the interface
// always draws at the screen's own), how many lights reach each object, whether fog is worked out per
// vertex or per pixel, anti-aliasing, highlights, relief maps and texture filtering. The render system reads the
// current level every frame, so a change shows on the next one.

#include <string>
#include <vector>

namespace engine {

enum class FogQuality { PerVertex, PerPixel };

struct QualityLevel {
    std::string name;
    int pixelLightCount;    // lights per object, at most kMaxLightsPerObject
    float resolutionScale;  // of the 3D image against the screen (and of camera images with passes)
    int msaaSamples;        // 1 for none; the backend gives what its context offers, at most this
    FogQuality fog;
    bool specular;          // the soft highlight of lit surfaces
    bool normalMaps;        // the relief maps of floors, tiles and walls
    bool trilinear;         // blend between mipmap levels (else the nearest level)
    int anisotropy;         // 1 for none; where the context offers it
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
