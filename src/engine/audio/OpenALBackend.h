#pragma once
// Voices on the sound device through OpenAL Soft: one source per voice, one buffer per clip.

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

private:
    OpenALBackend(void* device, void* context) : device_(device), context_(context) {}
    unsigned Buffer(const AudioData& data);

    void* device_;   // ALCdevice*, kept out of this header
    void* context_;  // ALCcontext*
    std::map<const AudioData*, unsigned> buffers_;
    std::map<VoiceId, unsigned> sources_;
    VoiceId next_ = 1;
    bool warnedFull_ = false;
};

}  // namespace engine
