/*
 * Runs delayed one-shot actions: Start schedules a method through Invoke, and that method later
 * sets an object's active state or a component's enabled flag. Two base classes hold the target
 * and the wait; the named components built on them differ in constructor arguments and in the
 * field names registered for the same base members.
 */
#include "household/Temporizadores.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace noche {

void MostrarTrasEspera::Start() {
    Invoke(&MostrarTrasEspera::Actuar, espera);
}

// objetivo is read when the wait ends, so a target set or cleared meanwhile counts. mostrar_ is
// fixed by the subclass: ObjectDisabler passes false and hides, DoneSystem passes true and shows.
void MostrarTrasEspera::Actuar() {
    if (objetivo) objetivo->SetActive(mostrar_);
}

// The target must be set before the base Start schedules the hiding; any earlier objetivo is
// overwritten.
void AutoDisableObject::Start() {
    objetivo = &gameObject();
    MostrarTrasEspera::Start();
}

void EncenderTrasEspera::Start() {
    Invoke(&EncenderTrasEspera::Actuar, espera);
}

void EncenderTrasEspera::Actuar() {
    if (objetivo) objetivo->setEnabled(true);
}

// The time is a plain setting, not read from the source: at the default 5 s it goes off then,
// however long the sound is.
void RagdollSound::Start() {
    if (!audioSource) return;
    audioSource->setEnabled(true);
    Invoke(&RagdollSound::Apagar, audioDuration);
}

void RagdollSound::Apagar() {
    if (audioSource) audioSource->setEnabled(false);
}

// No field is registered for espera here, so the constructor's 6.3 s stands.
NOCHE_REGISTER(ActiveItems, engine::Field("activeIt", &ActiveItems::activeIt),
               engine::Field("targetScript", &EncenderTrasEspera::objetivo))
NOCHE_REGISTER(StartIdleScript, engine::Field("activationTime", &EncenderTrasEspera::espera),
               engine::Field("scriptToActivate", &EncenderTrasEspera::objetivo))
NOCHE_REGISTER(AutoDisableObject, engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(ObjectDisabler, engine::Field("objectToDisable", &MostrarTrasEspera::objetivo),
               engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(DoneSystem, engine::Field("on", &MostrarTrasEspera::objetivo),
               engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(StartScriptRadio, engine::Field("objectToDisable", &MostrarTrasEspera::objetivo),
               engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(CameraJumpscaresActive, engine::Field("cameraJumpscare", &MostrarTrasEspera::objetivo),
               engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(TobrikPickUp, engine::Field("item", &MostrarTrasEspera::objetivo),
               engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(TobrikTimeline, engine::Field("item", &MostrarTrasEspera::objetivo),
               engine::Field("disableDelay", &MostrarTrasEspera::espera))
NOCHE_REGISTER(RagdollSound, engine::Field("audioSource", &RagdollSound::audioSource),
               engine::Field("audioDuration", &RagdollSound::audioDuration))

}  // namespace noche
