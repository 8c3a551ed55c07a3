#pragma once
// A sound player on a scene object. Play() plays its clip (restarting it); PlayOneShot() layers a clip
// over whatever plays. A source with playOnAwake plays each time it is enabled; disabling it stops it.
// A source that is disabled or switched off plays nothing. Volume stays within 0..1, as it is read back.
//
// spatialBlend: 0 heard as is, 1 placed at the object and fading with distance (full volume up to
// minDistance, then falling as 1/distance until maxDistance). In between, 0.5 and up count as placed.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Behaviour {
    NOCHE_COMPONENT(AudioSource)
public:
    AudioClip* clip() const { return clip_; }
    void setClip(AudioClip* c) { clip_ = c; }
    float volume() const;
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    // How muffled its voices sound, 0..1 (a wall between it and the ears); not a scene field.
    float muffle() const { return muffle_; }
    void setMuffle(float m);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding (not paused).
    bool isPlaying() const;
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // Seconds into the clip; set before Play() to start further in.
    float time() const;
    void setTime(float seconds);

    // A one-shot placed in the world, owned by no object.
    static void PlayClipAtPoint(World& world, AudioClip* clip, glm::vec3 position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Its own clip is sounding in a loop (not paused), as `LoopParams()` tells the device.
    bool loopSounding() const;
    VoiceParams LoopParams() const { return Params(1.0f, true); }

    // For the audio system: pushes position and settings to the live voices; false when none is left.
    bool Sync();
    // The audio system is going away with its voices.
    void Forget();

    AudioSource() = default;
    // A copy (a template copied at run time) has the settings, not the voices.
    AudioSource(const AudioSource& o)
        : Behaviour(o),
          clip_(o.clip_),
          volume_(o.volume_),
          pitch_(o.pitch_),
          loop_(o.loop_),
          spatialBlend_(o.spatialBlend_),
          playOnAwake_(o.playOnAwake_),
          minDistance_(o.minDistance_),
          maxDistance_(o.maxDistance_),
          muffle_(o.muffle_) {}

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioSystem* System() const;
    VoiceParams Params(float scale, bool looping) const;
    void Refresh();

    AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    float spatialBlend_ = 0.0f;
    bool playOnAwake_ = true;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float muffle_ = 0.0f;

    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float startAt_ = 0.0f;
};

}  // namespace engine
