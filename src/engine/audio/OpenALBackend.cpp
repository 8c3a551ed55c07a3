/*
 * Plays voices through OpenAL sources. Open sets up the device and its context, which the other
 * calls rely on being current. Play gets the clip's buffer, uploading it on first use, then makes
 * a source, applies the settings and starts it; Update applies new settings to the same source.
 * Stop releases a voice at once, while Advance collects those that ended by themselves.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>

#include "engine/audio/AudioData.h"
#include "engine/audio/ClipData.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// OpenAL's axes are right-handed (-Z forward); ours are left-handed (+Z forward).
void Put(ALuint source, ALenum what, const glm::vec3& v) {
    // Negating Z turns one handedness into the other: a point 5 ahead, at z = 5, is at z = -5 for
    // OpenAL. SetListener must flip the same way, or sounds would come from the wrong side.
    alSource3f(source, what, v.x, v.y, -v.z);
}

void ApplyPlain(ALuint s, const VoiceParams& p) {
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
    // OpenAL wants a pitch above zero, so 0 or less is played at a hundredth of the normal speed.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 3.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        Put(s, AL_POSITION, p.position);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
        alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
        // With rolloff 1 the gain is minDistance / distance between the two limits: with a
        // minDistance of 2, a source 8 away is heard at a quarter.
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // At the listener's ears: no fading, no panning.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
}
}  // namespace

struct OpenALBackend::Efx {
    LPALGENFILTERS genFilters;
    LPALDELETEFILTERS deleteFilters;
    LPALFILTERI filteri;
    LPALFILTERF filterf;
    LPALGETFILTERF getFilterf;

    // Null where the device lacks the extension or an entry point is missing.
    static std::unique_ptr<Efx> Load(ALCdevice* device) {
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return nullptr;
        auto efx = std::make_unique<Efx>();
        efx->genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        efx->deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        efx->filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        efx->filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        efx->getFilterf = reinterpret_cast<LPALGETFILTERF>(alGetProcAddress("alGetFilterf"));
        // All or nothing, so a non-null efx_ means that each pointer can be called.
        if (!efx->genFilters || !efx->deleteFilters || !efx->filteri || !efx->filterf || !efx->getFilterf)
            return nullptr;
        return efx;
    }
};

// Open makes the context current before it calls this, as alGetProcAddress needs one.
OpenALBackend::OpenALBackend(void* device, void* context)
    : device_(device), context_(context), efx_(Efx::Load(static_cast<ALCdevice*>(device))) {}

// Used for new voices and for updates. Once made, a filter stays with its voice: when muffle
// returns to 0 it is set to let everything through.
void OpenALBackend::Apply(Voice& v, const VoiceParams& p) {
    ApplyPlain(v.source, p);
    if (!efx_) return;
    const float muffle = std::clamp(p.muffle, 0.0f, 1.0f);
    if (!v.filter) {
        if (muffle <= 0) return;  // a clear voice needs no filter
        ALuint f = 0;
        // Clears an older error, so the check below speaks of genFilters alone.
        alGetError();
        efx_->genFilters(1, &f);
        // The voice still sounds, only unfiltered, and the next Apply tries again.
        if (alGetError() != AL_NO_ERROR) return;
        efx_->filteri(f, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        v.filter = f;
    }
    // Through a wall the highs fade most; a tenth of them is left when fully muffled.
    efx_->filterf(v.filter, AL_LOWPASS_GAIN, 1.0f);
    // Half muffled, at 0.5, leaves 0.55 of the highs.
    efx_->filterf(v.filter, AL_LOWPASS_GAINHF, 1.0f - 0.9f * muffle);
    // OpenAL copies a filter's values when it is attached, so a changed filter has to be attached
    // again to be heard.
    alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
}

float OpenALBackend::HighGain(VoiceId voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end() || !efx_ || !it->second.filter) return 1.0f;
    ALfloat hf = 1.0f;
    efx_->getFilterf(it->second.filter, AL_LOWPASS_GAINHF, &hf);
    return hf;
}

// Frees the source and its filter but not the buffer, which other voices of the clip may share.
// The caller removes the map entry.
void OpenALBackend::Release(Voice& v) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    if (v.filter && efx_) efx_->deleteFilters(1, &v.filter);
}

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no sound device could be opened";
        return nullptr;
    }
    // The library makes room up front for the mixing state of all its voices (256, some 33 KB each, 8.5 MB),
    // for each auxiliary send too: the game sends nothing to effect slots (its muffling is a filter on the
    // direct path), and without sends that is 1 MB less.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // Each failure undoes what was opened so far, the context before its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the sound device refused a context";
        return nullptr;
    }
    // Close to the usual game-engine rolloff: full volume to the near distance, then 1/distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::~OpenALBackend() {
    // Sources go first, since OpenAL refuses to delete a buffer that a source still uses. The
    // context has to stay current until the buffers are gone too.
    for (auto& [id, v] : sources_) Release(v);
    // A clip that could not be decoded is stored as 0, which alDeleteBuffers ignores.
    for (auto& [data, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Buffers are keyed by the header's address, so a header must stay in place as long as the
// backend. A result of 0 means there is nothing to play.
unsigned OpenALBackend::Buffer(const AudioData& data) {
    if (auto it = buffers_.find(&data); it != buffers_.end()) return it->second;
    // OpenAL keeps its own copy: the decoded samples live only for the upload.
    AudioData pcm;
    if (!ClipData::Decode(data, pcm) || pcm.empty()) {
        buffers_[&data] = 0;  // said once; the clip stays silent
        return 0;
    }
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    buffers_[&data] = b;
    return b;
}

VoiceId OpenALBackend::Play(const AudioData& data, const VoiceParams& params, float offset) {
    if (data.empty()) return 0;
    const ALuint buffer = Buffer(data);
    if (!buffer) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    // Running out of sources is reported once for the backend's lifetime; the sound itself is
    // dropped, with 0 for its id.
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedFull_) Log::Warning("Audio: the sound device has no free voices; some sounds are dropped");
        warnedFull_ = true;
        return 0;
    }
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    Voice voice{s};
    // Settings go in before the source starts, so its first moment already has the right volume
    // and place.
    Apply(voice, params);
    // The offset comes after the buffer is attached, because it is a position within that buffer.
    if (offset > 0) alSourcef(s, AL_SEC_OFFSET, std::min(offset, data.length()));
    alSourcePlay(s);
    // Ids count up and are not OpenAL's source names, which may be given out again after deletion.
    // An old id therefore finds nothing, not a stranger's voice.
    const VoiceId id = next_++;
    sources_[id] = voice;
    return id;
}

void OpenALBackend::Update(VoiceId voice, const VoiceParams& params) {
    if (auto it = sources_.find(voice); it != sources_.end()) Apply(it->second, params);
}

void OpenALBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = sources_.find(voice); it != sources_.end()) {
        if (paused)
            alSourcePause(it->second.source);
        else
            alSourcePlay(it->second.source);
    }
}

void OpenALBackend::Stop(VoiceId voice) {
    if (auto it = sources_.find(voice); it != sources_.end()) {
        Release(it->second);
        sources_.erase(it);
    }
}

bool OpenALBackend::IsAlive(VoiceId voice) const {
    // A voice that ended by itself still counts as alive until the next Advance removes it.
    return sources_.count(voice) > 0;
}

bool OpenALBackend::IsPaused(VoiceId voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

float OpenALBackend::Offset(VoiceId voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return 0.0f;
    ALfloat seconds = 0;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::SetOffset(VoiceId voice, float seconds) {
    if (auto it = sources_.find(voice); it != sources_.end())
        alSourcef(it->second.source, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

void OpenALBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL takes both directions in one array, forward first and then up.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// The device runs its own clock, so the seconds are not needed; this only collects finished
// voices. Paused and looping sources do not report AL_STOPPED and so stay.
void OpenALBackend::Advance(float) {
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Release(it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
