/*
 * Start plays or stops the object's audio source by the stored number, and turnOn and turnOff
 * change that number and the sound together. The number runs opposite to musicOnOff, 0 going with
 * true and 1 with false, and Start does not touch musicOnOff.
 */
#include "menu/stopMusik.h"

#include "engine/audio/AudioSource.h"
#include "game/AjustesGuardados.h"

namespace noche {

void stopMusik::Start() {
    engine::AudioSource* fuente = GetComponent<engine::AudioSource>();
    if (!fuente) return;
    if (ConAjustesGuardados(world(), [](engine::StoredSettings& a) { return a.GetInt("musikOnOff"); }) != 0)
        fuente->Stop();
    else
        fuente->Play();
}

void stopMusik::turnOn() {
    musicOnOff = true;
    ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { a.SetInt("musikOnOff", 0); });
    // The choice is stored first, so it is kept even when the object has no audio source.
    if (auto* fuente = GetComponent<engine::AudioSource>()) fuente->Play();
}

void stopMusik::turnOff() {
    musicOnOff = false;
    ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { a.SetInt("musikOnOff", 1); });
    if (auto* fuente = GetComponent<engine::AudioSource>()) fuente->Stop();
}

NOCHE_REGISTER(stopMusik, engine::Field("musicOnOff", &stopMusik::musicOnOff),
               engine::Operation("turnOn", &stopMusik::turnOn),
               engine::Operation("turnOff", &stopMusik::turnOff))

}  // namespace noche
