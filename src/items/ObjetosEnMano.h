#pragma once
// The models that appear in front of the camera while something is held, one per child of this object,
// in a fixed order (the names below). Showing one restarts its hand animation.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace noche {

class ObjetosEnMano : public engine::SceneService<ObjetosEnMano> {
    NOCHE_COMPONENT(ObjetosEnMano)
public:
    static constexpr int kModelos = 17;
    // The in-hand models, its children in this order.
    std::array<engine::GameObject*, kModelos> modelos{};
    enum Modelo : int {
        bambu,
        martillo,
        pinza,
        codigo,
        llaveOxidada,
        llaveRoja,
        llaveAzul,
        tenaza,
        caja_de_madera,
        escopeta,
        agarrar,
        soplete,
        mujer,
        botella_1,
        botella_2,
        botella_3,
        camara_fotografica
    };
    // The model of the world's hands; null while the world has none.
    static engine::GameObject* modelo(engine::World& world, Modelo m);

    void Awake() override;
    void Start() override;
    // Switches every model of the world's hands off.
    static void vaciar_manos(engine::World& world);
    // Switches `elemento` on and plays `animacion_inicial` from its start on the first animation
    // controller in it (none for an empty name).
    static void activar_elemento(engine::GameObject* elemento, std::string_view animacion_inicial);
    // Plays a state on the model's controller without switching anything (after a shot, while cutting).
    static void reproducir(engine::GameObject* elemento, std::string_view estado);
};

}  // namespace noche
