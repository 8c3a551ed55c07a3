/*
 * Ties a toggle to the music source and to the stored "musikOnOff" value, which runs inverted: 0
 * is on, 1 is off. Start hooks the listener and then applies the stored value; later changes go
 * through Cambio, which stores first and then plays or stops.
 */
#include "menu/ClickOnOffMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/AjustesGuardados.h"

namespace noche {

void ClickOnOffMusic::Start() {
    if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
    if (!m_Toggle) return;
    // The lambda holds its own copy of the shared pointer, so the flag can still be read once this
    // component is gone.
    m_Toggle->onValueChanged.AddListener([this, vivo = vivo](bool on) {
        if (*vivo) Cambio(on);
    });
    const int guardado =
        ConAjustesGuardados(world(), [](engine::StoredSettings& a) { return a.GetInt("musikOnOff"); });
    // Any value other than 0 or 1 leaves the toggle as the scene set it.
    if (guardado == 0)
        m_Toggle->SetIsOn(true);
    else if (guardado == 1)
        m_Toggle->SetIsOn(false);
}

void ClickOnOffMusic::OnDestroy() {
    *vivo = false;
}

void ClickOnOffMusic::Cambio(bool on) {
    ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { a.SetInt("musikOnOff", on ? 0 : 1); });
    engine::AudioSource* fuente = musicHolder ? musicHolder->GetComponent<engine::AudioSource>() : nullptr;
    // The choice is already stored by now, even with no source to act on.
    if (!fuente) return;
    if (on)
        fuente->Play();
    else
        fuente->Stop();
}

NOCHE_REGISTER(ClickOnOffMusic, engine::Field("m_Toggle", &ClickOnOffMusic::m_Toggle),
               engine::Field("musicHolder", &ClickOnOffMusic::musicHolder))

}  // namespace noche
