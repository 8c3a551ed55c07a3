#pragma once
// Where voices are mixed: the sound device (OpenAL Soft) or nothing at all (headless runs, tests).
// The audio system talks to the backend only through this interface.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

struct AudioData;

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;  // placed in the world, fading with distance; else heard as is
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;    // full volume up to here
    float maxDistance = 500.0f;  // no further fading past here
    // 0 clear, 1 heard through a wall: the highs go first. A backend without filters ignores it.
    float muffle = 0.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    // Starts `data` `offset` seconds in. 0 when no voice is free.
    virtual VoiceId Play(const AudioData& data, const VoiceParams& params, float offset) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Playing or paused; a voice that reached its end (and does not loop) is gone.
    virtual bool IsAlive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into its clip.
    virtual float Offset(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, float seconds) = 0;

    // Listener in engine axes (+Z forward, +Y up, +X right).
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    // Once a frame with the real time that passed: voices that ended are let go.
    virtual void Advance(float seconds) = 0;
};

// The sound device when there is one; otherwise the silent backend and one console line saying why.
std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless);

}  // namespace engine
