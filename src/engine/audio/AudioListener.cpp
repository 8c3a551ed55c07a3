/*
 * Keeps enabled listeners in one list shared by all worlds, so Current has to filter by world as
 * it searches.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Enabled listeners of every world, oldest first.
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

NOCHE_REGISTER(AudioListener)

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    auto& list = Enabled();
    // Keeps the order of the rest, so the next oldest takes over.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

AudioListener* AudioListener::Current(const World& w) {
    for (AudioListener* l : Enabled())
        if (&l->world() == &w) return l;
    return nullptr;
}

}  // namespace engine
