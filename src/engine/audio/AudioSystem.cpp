/*
 * Turns a request to sound a clip into a backend voice, and once a frame brings those voices up to
 * date. Start takes the clip's header from ClipData, announces the sound and hands it to the
 * backend, which returns the voice's id. Render then places the listener, moves the backend on and
 * syncs the tracked sources.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipData.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    world_.AddSubsystem(this);
}

AudioSystem::~AudioSystem() {
    // Done in the destructor's body, while the backend member still exists.
    for (AudioSource* s : tracked_) s->Forget();
    world_.RemoveSubsystem(this);
}

VoiceId AudioSystem::Start(const AudioClip& clip, const VoiceParams& params, float offset) {
    const AudioData& data = ClipData::Of(clip);
    if (onSoundStarted_) onSoundStarted_(&clip, params.gain, params.position, params.spatial);
    world_.events().Emit(ClipStarted{clip, params});
    if (data.empty()) return 0;
    return backend_->Play(data, params, offset);
}

void AudioSystem::ForEachLoop(const std::function<void(const AudioClip&, const VoiceParams&)>& visit) const {
    for (const AudioSource* s : tracked_)
        if (s->loopSounding()) visit(*s->clip(), s->LoopParams());
}

void AudioSystem::Track(AudioSource& source) {
    if (std::find(tracked_.begin(), tracked_.end(), &source) == tracked_.end()) tracked_.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
    tracked_.erase(std::remove(tracked_.begin(), tracked_.end(), &source), tracked_.end());
}

void AudioSystem::Render(World&) {
    if (AudioListener* ears = AudioListener::Current(world_)) {
        const Transform& t = ears->transform();
        backend_->SetListener(t.position(), t.forward(), t.up());
    }
    // Advance goes before the syncs, so a voice that ended in this step is already gone when its
    // source is asked about it.
    backend_->Advance(world_.time().unscaledDeltaTime());
    // A source whose voices all ended stops being tracked.
    for (std::size_t i = 0; i < tracked_.size();) {
        AudioSource* s = tracked_[i];
        // After an erase the next source has moved into slot i, so i stays.
        if (s->Sync())
            ++i;
        else
            tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace engine
