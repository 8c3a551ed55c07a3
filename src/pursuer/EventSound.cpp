/*
 * Layers its clip over the assigned source through PlayOneShot, looking for a source on its own
 * object when enabled without one.
 */
#include "pursuer/EventSound.h"

namespace noche {

void EventSound::OnEnable() {
    if (!mySourse) mySourse = GetComponent<engine::AudioSource>();
}

void EventSound::VoidEventSound() {
    if (mySourse && myClip) mySourse->PlayOneShot(myClip);
}

NOCHE_REGISTER(EventSound, engine::Field("myClip", &EventSound::myClip),
               engine::Operation("VoidEventSound", &EventSound::VoidEventSound))

}  // namespace noche
