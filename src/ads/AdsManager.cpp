/*
 * Answers a button press by switching objects on. Nothing here switches them off again, so
 * repeated presses can leave several subjects showing.
 */
#include "ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace noche {

void AdsManager::OnButtonClicked() {
    if (levelDone) levelDone->SetActive(true);
    if (adSubjects.empty()) return;
    // Drawn from the world's shared generator, so a press also shifts its later numbers.
    engine::GameObject* elegido =
        adSubjects[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(adSubjects.size())))];
    if (elegido) elegido->SetActive(true);
}

NOCHE_REGISTER(AdsManager, engine::Field("levelDone", &AdsManager::levelDone),
               engine::Field("adSubjects", &AdsManager::adSubjects),
               engine::Field("button", &AdsManager::button),
               engine::Operation("OnButtonClicked", &AdsManager::OnButtonClicked))

}  // namespace noche
