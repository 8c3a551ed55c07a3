#pragma once
// Voices on the sound device through OpenAL Soft: one source per voice, one buffer per clip. Where the
// device has the effects extension (ALC_EXT_EFX) a muffled voice also goes through a low-pass filter of
// its own; without it muffling is left to the volume the game sets.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
public:
    // Null with the reason when no device opens.
    static std::unique_ptr<OpenALBackend> Open(std::string* error);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    std::string_view name() const override { return "openal"; }
    VoiceId Play(const AudioData& data, const VoiceParams& params, float offset) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    bool IsAlive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void Advance(float seconds) override;

    // The device filters muffled voices (ALC_EXT_EFX was found).
    bool filters() const { return efx_ != nullptr; }
    // What the device keeps of a voice's highs: 1 unfiltered, down to 0.1 fully muffled.
    float HighGain(VoiceId voice) const;

private:
    struct Efx;  // the extension's entry points
    struct Voice {
        unsigned source = 0;
        unsigned filter = 0;  // made the first time the voice is muffled
    };
    OpenALBackend(void* device, void* context);
    unsigned Buffer(const AudioData& data);
    void Apply(Voice& voice, const VoiceParams& params);
    void Release(Voice& voice);

    void* device_;   // ALCdevice*, kept out of this header
    void* context_;  // ALCcontext*
    std::unique_ptr<Efx> efx_;
    std::map<const AudioData*, unsigned> buffers_;
    std::map<VoiceId, Voice> sources_;
    VoiceId next_ = 1;
    bool warnedFull_ = false;
};

}  // namespace engine
