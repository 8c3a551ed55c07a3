#pragma once
// The world's sound: starts voices on the backend, moves them with their sources and the listener once a
// frame (after LateUpdate, so they follow the frame's final positions), and tells whoever listens which
// sound started where. Sounds run on real time: a time scale of 0 does not pause them, the game does.
//
//   World world;
//   AudioSystem audio(world, MakeAudioBackend(headless));   // joins the world; leaves it when destroyed
//   audio.SetOnSoundStarted([&](const AudioClip* clip, float volume, glm::vec3 at, bool spatial) { ... });

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;

// On the world's events each time a clip starts, for whoever shows or reacts to what is heard.
struct ClipStarted {
    const AudioClip& clip;
    const VoiceParams& params;
};

class AudioSystem final : public Subsystem {
public:
    // Without a backend the world stays silent (the null backend).
    explicit AudioSystem(World& world, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    World& world() const { return world_; }
    AudioBackend& backend() const { return *backend_; }

    using SoundStarted =
        std::function<void(const AudioClip* clip, float volume, glm::vec3 position, bool spatial)>;
    void SetOnSoundStarted(SoundStarted hook) { onSoundStarted_ = std::move(hook); }

    // Starts a clip and tells the hook; 0 when it has no samples to play (it still counts as started).
    VoiceId Start(const AudioClip& clip, const VoiceParams& params, float offset = 0.0f);

    // Every source whose own clip sounds in a loop now, with what its voice is told (for captions, which
    // remind the player of a steady sound now and then). `visit` should not start or stop sounds.
    void ForEachLoop(const std::function<void(const AudioClip&, const VoiceParams&)>& visit) const;

    // Sources with live voices, kept in step each frame.
    void Track(AudioSource& source);
    void Untrack(AudioSource& source);

    void Render(World&) override;

private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    SoundStarted onSoundStarted_;
    std::vector<AudioSource*> tracked_;
};

}  // namespace engine
