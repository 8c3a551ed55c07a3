/*
 * Works out each frame whether the torso gun should be active from the state of the other guns.
 */
#include "household/TobrikChangeWeapon.h"

#include "engine/core/GameObject.h"

namespace noche {

namespace {
// A missing object counts as not shown, and so does one under an inactive parent.
bool Shown(const engine::GameObject* g) {
    return g && g->activeInHierarchy();
}
}  // namespace

void TobrikChangeWeapon::Update() {
    if (!OnTorso) return;
    const bool show = Shown(GunInArms) && !Shown(SelectedGun) && !Shown(InPlayerHandGun);
    // Compares the object's own flag, the one SetActive changes, so an inactive parent does not
    // cause a call every frame.
    if (OnTorso->activeSelf() != show) OnTorso->SetActive(show);
}

NOCHE_REGISTER(TobrikChangeWeapon, engine::Field("SelectedGun", &TobrikChangeWeapon::SelectedGun),
               engine::Field("InPlayerHandGun", &TobrikChangeWeapon::InPlayerHandGun),
               engine::Field("GunInArms", &TobrikChangeWeapon::GunInArms),
               engine::Field("OnTorso", &TobrikChangeWeapon::OnTorso))

}  // namespace noche
