/*
 * Keeps a clock for each voice in place of a device. Play enters a voice with its start offset,
 * Advance moves the clocks on and removes the voices that reach their end, and the other calls
 * look a voice up by id and do nothing, or give a neutral answer, when it is gone. The voice holds
 * a pointer to the clip's data, which must outlive it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioData.h"

namespace engine {

VoiceId NullAudioBackend::Play(const AudioData& data, const VoiceParams& params, float offset) {
    const VoiceId id = next_++;
    const Voice voice{&data, params, std::max(0.0f, offset)};
    if (spare_.empty()) {
        voices_.emplace(id, voice);
    } else {
        // The node of a voice that ended: a footstep each half second need not ask the heap.
        auto node = std::move(spare_.back());
        spare_.pop_back();
        // A map key may be changed only while its node is outside the map.
        node.key() = id;
        node.mapped() = voice;
        voices_.insert(std::move(node));
    }
    ++plays_;
    return id;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::Stop(VoiceId voice) {
    // The node is moved to the spares, not freed, for a later Play.
    if (auto it = voices_.find(voice); it != voices_.end()) spare_.push_back(voices_.extract(it));
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

float NullAudioBackend::Offset(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.offset;
}

void NullAudioBackend::SetOffset(VoiceId voice, float seconds) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.offset = std::clamp(seconds, 0.0f, it->second.data->length());
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) {
    listener_ = position;
}

const VoiceParams* NullAudioBackend::Params(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second.params;
}

void NullAudioBackend::Advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const float length = v.data->length();
        // Pitch scales the clock: half a second at pitch 2 moves the voice 1 second into the clip.
        if (!v.paused) v.offset += seconds * std::max(v.params.pitch, 0.0f);
        // A paused voice set to the very end of its clip stays alive while it is paused.
        if (v.offset >= length && !v.paused) {
            // A silent (empty) clip ends at once even when it loops.
            if (v.params.loop && length > 0) {
                // The overshoot carries into the next round: 4.5 seconds in a 2 second loop
                // becomes 0.5.
                v.offset = std::fmod(v.offset, length);
            } else {
                // The iterator steps on before its old node leaves the map.
                spare_.push_back(voices_.extract(it++));
                continue;
            }
        }
        ++it;
    }
}

}  // namespace engine
