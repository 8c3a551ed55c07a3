/*
 * Plays clips for one object: one main voice, started by Play, and overlapping one-shots beside
 * it. Setters store a value and push it through Refresh to the voices held. Play and PlayOneShot
 * register the source with the audio system's Track; Sync then drops ended voices, resends the
 * parameters and says whether any are left, while Stop ends them all and untracks. Voice ids
 * belong to the backend, and 0 means no voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

NOCHE_REGISTER(AudioSource, engine::Field("clip", &AudioSource::clip_),
               engine::Field("volume", &AudioSource::volume_), engine::Field("pitch", &AudioSource::pitch_),
               engine::Field("loop", &AudioSource::loop_),
               engine::Field("spatialBlend", &AudioSource::spatialBlend_),
               engine::Field("playOnAwake", &AudioSource::playOnAwake_),
               engine::Field("minDistance", &AudioSource::minDistance_),
               engine::Field("maxDistance", &AudioSource::maxDistance_),
               engine::Operation("Play", &AudioSource::Play), engine::Operation("Stop", &AudioSource::Stop),
               engine::Operation("Pause", &AudioSource::Pause))

// Scene files may hold any number; what is read back and played is kept in range.
float AudioSource::volume() const {
    return std::clamp(volume_, 0.0f, 1.0f);
}
void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Refresh();
}
void AudioSource::setPitch(float p) {
    pitch_ = p;
    Refresh();
}
void AudioSource::setLoop(bool on) {
    loop_ = on;
    Refresh();
}
void AudioSource::setSpatialBlend(float b) {
    spatialBlend_ = std::clamp(b, 0.0f, 1.0f);
    Refresh();
}
void AudioSource::setMinDistance(float d) {
    minDistance_ = std::max(d, 0.0f);
    Refresh();
}
void AudioSource::setMaxDistance(float d) {
    maxDistance_ = std::max(d, 0.0f);
    Refresh();
}
void AudioSource::setMuffle(float m) {
    muffle_ = std::clamp(m, 0.0f, 1.0f);
    Refresh();
}

AudioSystem* AudioSource::System() const {
    return world().GetSubsystem<AudioSystem>();
}

// Builds the full parameter set anew each time, so edits and a moved object reach the voice alike.
// The scale multiplies the clamped volume: 0.5 with a one-shot scale of 0.4 gives a gain of 0.2.
VoiceParams AudioSource::Params(float scale, bool looping) const {
    VoiceParams p;
    p.gain = volume() * std::max(scale, 0.0f);
    p.pitch = pitch_;
    p.loop = looping;
    // The blend is a switch here, not a mix: 0.5 and up is placed in the world, 0.49 is heard as
    // is.
    p.spatial = spatialBlend_ >= 0.5f;
    p.position = transform().position();
    p.minDistance = std::max(minDistance_, 0.0f);
    // Kept at or above the minimum: 10 and 5 become 10 and 10.
    p.maxDistance = std::max(maxDistance_, p.minDistance);
    p.muffle = muffle_;
    return p;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioSystem* sys = System();
    if (sys && main_) sys->backend().Stop(main_);
    main_ = 0;
    paused_ = false;
    // A start time set beforehand serves one Play only; it is cleared even when there is no clip
    // to start.
    const float offset = startAt_;
    startAt_ = 0.0f;
    if (!clip_ || !sys) return;
    main_ = sys->Start(*clip_, Params(1.0f, loop_), offset);
    sys->Track(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioSystem* sys = System();
    if (!sys) return;
    // 0 means no voice was started, so nothing is kept. The scale is stored for Refresh to work
    // out the gain again later.
    if (const VoiceId v = sys->Start(*oneShot, Params(volumeScale, false)); v)
        oneShots_.push_back({v, volumeScale});
    sys->Track(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* sys = System()) {
        if (main_) sys->backend().Stop(main_);
        for (const OneShot& o : oneShots_) sys->backend().Stop(o.voice);
        sys->Untrack(*this);
    }
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    AudioSystem* sys = System();
    if (!sys) return;
    paused_ = true;
    if (main_) sys->backend().SetPaused(main_, true);
    for (const OneShot& o : oneShots_) sys->backend().SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    AudioSystem* sys = System();
    if (!sys || !paused_) return;
    paused_ = false;
    if (main_) sys->backend().SetPaused(main_, false);
    for (const OneShot& o : oneShots_) sys->backend().SetPaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    AudioSystem* sys = System();
    if (!sys) return false;
    if (main_ && sys->backend().IsAlive(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& o) { return sys->backend().IsAlive(o.voice); });
}

bool AudioSource::loopSounding() const {
    if (!loop_ || paused_ || !main_ || !clip_) return false;
    AudioSystem* sys = System();
    return sys && sys->backend().IsAlive(main_);
}

float AudioSource::time() const {
    AudioSystem* sys = System();
    if (sys && main_ && sys->backend().IsAlive(main_)) return sys->backend().Offset(main_);
    return startAt_;
}

// Moves the main voice if it is alive; otherwise the time waits in startAt_ for the next Play, and
// time() reports it meanwhile.
void AudioSource::setTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    AudioSystem* sys = System();
    if (sys && main_ && sys->backend().IsAlive(main_))
        sys->backend().SetOffset(main_, seconds);
    else
        startAt_ = seconds;
}

// The voice belongs to no source: its id is dropped, so it cannot be stopped or changed from here
// and ends with its clip.
void AudioSource::PlayClipAtPoint(World& world, AudioClip* clip, glm::vec3 position, float volume) {
    AudioSystem* sys = world.GetSubsystem<AudioSystem>();
    if (!clip || !sys) return;
    VoiceParams p;
    p.gain = std::clamp(volume, 0.0f, 1.0f);
    p.spatial = true;
    p.position = position;
    sys->Start(*clip, p);
}

void AudioSource::OnEnable() {
    // Runs at each enabling, not just the first.
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Refresh() {
    AudioSystem* sys = System();
    if (!sys) return;
    if (main_) sys->backend().Update(main_, Params(1.0f, loop_));
    for (const OneShot& o : oneShots_) sys->backend().Update(o.voice, Params(o.scale, false));
}

bool AudioSource::Sync() {
    AudioSystem* sys = System();
    if (!sys) return false;
    AudioBackend& b = sys->backend();
    // Ids of ended voices are cleared before Refresh, so it does not update them.
    if (main_ && !b.IsAlive(main_)) main_ = 0;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& o) { return !b.IsAlive(o.voice); }),
                    oneShots_.end());
    Refresh();
    return main_ || !oneShots_.empty();
}

// Drops the ids without telling the backend, unlike Stop, and leaves tracking alone.
void AudioSource::Forget() {
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

}  // namespace engine
