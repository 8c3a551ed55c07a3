#pragma once
// State of one night in the house: at the first frame it decides which tools, keys and locks exist (by
// the chosen difficulty), and it counts the hours, one per capture. The sixth capture loses the game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class EstadoEscena : public engine::SceneService<EstadoEscena> {
    NOCHE_COMPONENT(EstadoEscena)
public:
    // Candidate places; one of each list is shown.
    std::vector<engine::GameObject*> pinzas;
    std::vector<engine::GameObject*> martillos;
    std::vector<engine::GameObject*> tenazas;
    std::vector<engine::GameObject*> codigos;
    std::vector<engine::GameObject*> llavesOxidadas;
    engine::GameObject* soplete = nullptr;
    engine::GameObject* llaveRoja = nullptr;
    engine::GameObject* llaveAzul = nullptr;
    engine::GameObject* cajaDeMadera = nullptr;
    engine::GameObject* electricidad = nullptr;
    engine::GameObject* madera = nullptr;
    engine::GameObject* candadoRojo = nullptr;
    engine::GameObject* candadoAzul = nullptr;
    engine::GameObject* soga = nullptr;
    engine::GameObject* tubo = nullptr;

    void Start() override;

    int ObtenerHora() const { return hora; }
    void SumarHora();
    bool SinVidas() const { return hora > 5; }
    std::string ObtenerHoraEnTexto() const;

private:
    void ColocarObjetos();
    void MostrarUnoDe(const std::vector<engine::GameObject*>& lista);

    std::int32_t hora = 0;
};

}  // namespace noche
