/*
 * Ties a toggle to the stored captions setting. Start shows the stored value and then listens; a
 * change goes through Cambio, which stores it and passes it to Subtitulos if there is one.
 */
#include "menu/BotonSubtitulos.h"

#include "effects/Subtitulos.h"
#include "engine/ui/Toggle.h"
#include "game/AjustesGuardados.h"

namespace noche {

void BotonSubtitulos::Start() {
    if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
    // With no toggle named and none on this object, nothing is read or listened to.
    if (!m_Toggle) return;
    // Shown as stored before listening, so opening the options writes nothing.
    m_Toggle->SetIsOn(
        ConAjustesGuardados(world(), [](engine::StoredSettings& a) { return a.GetInt("captions"); }) == 1);
    m_Toggle->onValueChanged.AddListener([this, vivo = vivo](bool on) {
        if (*vivo) Cambio(on);
    });
}

void BotonSubtitulos::OnDestroy() {
    *vivo = false;
}

void BotonSubtitulos::Cambio(bool on) {
    ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { a.SetInt("captions", on ? 1 : 0); });
    if (Subtitulos* s = servicio<Subtitulos>(world())) s->Mostrar(on);
}

NOCHE_REGISTER(BotonSubtitulos, engine::Field("m_Toggle", &BotonSubtitulos::m_Toggle))

}  // namespace noche
