/*
 * Chooses the voice backend so that the result is never null: when the device fails to open, its
 * error text is logged and the silent backend stands in.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    std::string error;
    if (auto device = OpenALBackend::Open(&error)) return device;
    Log::Warning("Audio: " + error + "; the game plays silently");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
