#pragma once
// What a clip's file holds. Its header (format and length) is read once, when the clip is first asked
// for, and kept for the process like the clip itself; that is all gameplay and the silent backend use.
// The samples are decoded only for a backend that mixes them, which copies them into its own buffer and
// lets this copy go, so the process never holds a sound twice. A clip without a file of its own is
// looked up by name in the sound folders: each
// folder's manifest.json ({"clips": {name: file}}) first, then NAME.flac, NAME.wav and NAME.ogg. The
// folders are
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
    // The clip's header: `samples` is empty, `frames()` and `length()` tell its length. The same object
    // each time for the same clip.
    static const AudioData& Of(const AudioClip& clip);
    // The samples of `header` (an object Of gave, or data made in memory, which is copied as it is),
    // read from its file again. False, and `out` silent, when the file is gone or broken since.
    static bool Decode(const AudioData& header, AudioData& out);
    // Length in seconds at normal pitch (0 for silence).
    static float Length(const AudioClip& clip) { return Of(clip).length(); }

    // Searched before the built clips, in the order added; a folder added again keeps its place.
    static void AddSoundsDir(std::filesystem::path dir);
    static std::vector<std::filesystem::path> SoundsDirs();
};

}  // namespace engine
