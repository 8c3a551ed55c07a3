#pragma once
// Plays nothing, but keeps every voice's clock so a headless game sees sounds start, run and end as
// on a device. Counts what was started, for tests.

#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    VoiceId Play(const AudioData& data, const VoiceParams& params, float offset) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    bool IsAlive(VoiceId voice) const override { return voices_.count(voice) > 0; }
    bool IsPaused(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void Advance(float seconds) override;

    int playCount() const { return plays_; }
    int liveVoices() const { return static_cast<int>(voices_.size()); }
    // What a live voice was last told; null once it is gone.
    const VoiceParams* Params(VoiceId voice) const;
    const glm::vec3& listenerPosition() const { return listener_; }

private:
    struct Voice {
        const AudioData* data;
        VoiceParams params;
        float offset;
        bool paused = false;
    };
    std::map<VoiceId, Voice> voices_;
    std::vector<std::map<VoiceId, Voice>::node_type> spare_;  // nodes of ended voices, used again
    VoiceId next_ = 1;
    int plays_ = 0;
    glm::vec3 listener_{0.0f};
};

}  // namespace engine
