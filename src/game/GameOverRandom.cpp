/*
 * Switches on one randomly drawn entry of GameOver at start; an empty list or a null entry shows
 * nothing, and the other entries are left untouched.
 */
#include "game/GameOverRandom.h"

#include "engine/core/World.h"

namespace noche {

void GameOverRandom::Start() {
    if (GameOver.empty()) return;
    engine::GameObject* elegido =
        GameOver[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(GameOver.size())))];
    if (elegido) elegido->SetActive(true);
}

NOCHE_REGISTER(GameOverRandom, engine::Field("GameOver", &GameOverRandom::GameOver).Required())

}  // namespace noche
