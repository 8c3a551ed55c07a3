#pragma once
// How the household night ends. A strike that lands, the old woman's capture or the girl's stare lose
// it: the game-over card, then the menu. Going out wins it: the "escaped" card, then the menu. Whatever
// ends the night calls Perder or Escapar; the first call wins and later ones are ignored, so two enemies
// striking in one frame log one death. An ending that begins stops the night the same way (its own
// sequence shows its screen and goes back to the menu); the good one hangs on Escapar.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace engine {
class GameObject;
}

namespace noche {

class Jugador;

class NocheHogar : public engine::SceneService<NocheHogar> {
    NOCHE_COMPONENT(NocheHogar)
public:
    engine::GameObject* gameOver = nullptr;  // the lost night's card
    engine::GameObject* escapado = nullptr;  // the won night's card
    engine::GameObject* fundido = nullptr;   // the black fade before the menu
    float segundosDerrota = 5.0f;
    float segundosHuida = 6.0f;
    std::string escenaFinal = "Menu";
    // The name logged when the base pursuer (dressed as the old woman) catches the player.
    std::string nombrePerseguidor = "old_woman";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The night is lost to `por` (logged as the death's cause).
    void Perder(std::string_view por);
    // The night is won: the player went out.
    void Escapar();
    bool terminada() const { return terminada_; }
    bool perdida() const { return perdida_; }

private:
    // The loss without its log line (already written by whoever caused it).
    void Terminar();
    void Perdida();
    // Won: the player stands still, the controls go.
    void Concluir();
    engine::Routine Cerrar(float segundos);
    void Retener();

    Jugador* jugador_ = nullptr;
    engine::Subscription capturas_;
    engine::Subscription aparicion_;
    engine::Subscription finales_;
    bool terminada_ = false;
    bool perdida_ = false;
};

}  // namespace noche
