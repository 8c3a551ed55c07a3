#pragma once
// The menu's code panel: the player may type one of a list of codes before a game; the accepted code,
// in the form stored in the list, goes with the game into the house.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/Servicio.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

namespace noche {

class AdministradorCodigo : public engine::SceneService<AdministradorCodigo> {
    NOCHE_COMPONENT(AdministradorCodigo)
public:
    // The last one created.

    engine::InputField* campoDeEntrada = nullptr;
    engine::Image* imagenDelBoton = nullptr;
    engine::Text* codigoDelBoton = nullptr;
    std::vector<std::string> codigos;
    engine::Image* imagenDelCampo = nullptr;
    glm::vec4 colorNormal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 colorDeError{1.0f, 0.9f, 0.9f, 1.0f};
    std::string codigo;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Index of the first code equal to the field's text, letter case aside; -1 when none.
    int Analizar(const engine::InputField* campo) const;
    void Aceptar();
    void Rechazar();
    void VaciarCampoDeEntrada();
    void AclararCampoDeEntrada();

private:
    void Olvidar();
    // The button's own colour, as the scene made it: forgetting a code gives it back.
    glm::vec4 colorDelBoton_{1.0f, 1.0f, 1.0f, 1.0f};
    // The field may outlive the panel or go first; its listener asks this before touching the panel.
    std::shared_ptr<bool> vivo = std::make_shared<bool>(true);
};

}  // namespace noche
