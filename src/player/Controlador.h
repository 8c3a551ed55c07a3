#pragma once
// The interaction controller on the HUD's hand button: it shows what can be done with the element in
// view (icon, name, pointer), does it when the button is pressed, releases or throws what is carried,
// fires the weapon in hand and toggles crouching. At a desk: e takes, r releases, c crouches, space fires.

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture2D;
class Transform;
}  // namespace engine

namespace noche {

class FP_Controller;

class Controlador : public engine::SceneService<Controlador>, public engine::PointerHandler {
    NOCHE_COMPONENT(Controlador)
public:
    engine::Image* imagenPrincipal = nullptr;
    // Shown while something is carried.
    engine::Image* imagenInferior = nullptr;
    // The crouch icon; the crouch button changes it.
    engine::Image* imagenSuperiorIzquierda = nullptr;
    // Indexed by the element's action: Agarrar, Romper, Cortar, Disparar.
    std::vector<engine::Texture2D*> iconos;

private:
    FP_Controller* fp_controller = nullptr;
    engine::Transform* camara = nullptr;

public:
    engine::GameObject* puntero = nullptr;
    engine::Text* texto_seleccion = nullptr;

    void Awake() override;
    void Update() override;
    // The name under the pointer goes with the hand button (the escape, the lost night): nothing is offered.
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent&) override { agarrar_objeto(); }

    // The main action of the element in view, if it offers one.
    void agarrar_objeto();
    // Throws a held bone, then throws whatever is still carried.
    void soltar_objeto();
    void disparar();
    // With pararse true stands up; otherwise toggles, staying down where there is no head room.
    // Returns whether the player is now crouching.
    bool agacharse(bool pararse);
    bool agachado() const;
    void ActualizarIcono();

private:
    engine::Transform* CamaraTf();
};

}  // namespace noche
