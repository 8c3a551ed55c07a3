/*
 * Keeps a toggle and its label in step with one stored integer, whose key the derived class
 * supplies through clave. Cambio updates the cached value before storing it, and Update redraws
 * from that cache.
 */
#include "menu/OpcionGuardada.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/AjustesGuardados.h"

namespace noche {

void OpcionGuardada::Start() {
    if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
    if (m_Toggle)
        m_Toggle->onValueChanged.AddListener([this, vivo = vivo_](bool on) {
            if (*vivo) Cambio(on);
        });
    guardado_ = ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { return a.GetInt(clave()); });
    // Other values are left to the every-frame rule.
    if (guardado_ == 0 || guardado_ == 1) Mostrar(guardado_ == 1);
}

void OpcionGuardada::Update() {
    // Any non-zero value counts as on, so a stored 2 shows the switch on.
    Mostrar(guardado_ != 0);
}

void OpcionGuardada::OnDestroy() {
    *vivo_ = false;
}

void OpcionGuardada::Cambio(bool on) {
    guardado_ = on ? 1 : 0;
    ConAjustesGuardados(world(), [&](engine::StoredSettings& a) { a.SetInt(clave(), guardado_); });
    Mostrar(on);
}

void OpcionGuardada::Mostrar(bool on) {
    // Set without notifying, or redrawing would run Cambio and write the settings again.
    if (m_Toggle && m_Toggle->isOn != on) m_Toggle->SetIsOnWithoutNotify(on);
    if (extraScaryText && extraScaryText->activeSelf() != on) extraScaryText->SetActive(on);
}

}  // namespace noche
