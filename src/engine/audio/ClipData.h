#pragma once
// The samples of a clip, decoded from its file the first time it plays and kept for the process, like
// the clip itself. A clip without a file of its own is looked up by name in the sound folders: each
// folder's manifest.json ({"clips": {name: file}}) first, then NAME.wav and NAME.ogg. The folders are
// those added here, then the folder the build writes its synthesised clips to.
//
// A clip whose file is missing or unreadable plays as silence, with one console line.

#include <filesystem>
#include <vector>

#include "engine/audio/AudioData.h"

namespace engine {

class AudioClip;

class ClipData {
public:
    static const AudioData& Of(const AudioClip& clip);
    // Length in seconds at normal pitch (0 for silence).
    static float Length(const AudioClip& clip) { return Of(clip).length(); }

    // Searched before the built clips, in the order added.
    static void AddSoundsDir(std::filesystem::path dir);
    static std::vector<std::filesystem::path> SoundsDirs();
};

}  // namespace engine
