#pragma once
// The language of the game, "en" or "es". One manager for the whole run: made with the first scene that
// holds one, kept across scene loads, stored under data key "i" and applied to every translated label.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "game/ElementoTraducido.h"
#include "game/Servicio.h"

namespace noche {

class UI_Traducir;

class ManagerIdioma : public engine::SceneService<ManagerIdioma> {
    NOCHE_COMPONENT(ManagerIdioma)
public:
    std::string idioma;
    std::vector<UI_Traducir*> textos;
    std::vector<ElementoTraducido> elementos;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // 0 for English, 1 for anything else.
    int ObtenerIdioma() const;
    // 0 English, 1 Spanish; other values only refresh the label list.
    void EstablecerIdioma(int nuevo);
    void Ingles();
    void Español();
    void InicializarTextos();
    // The first record with exactly this key, or null.
    const ElementoTraducido* ObtenerTraduccion(std::string_view key) const;

    // A label going away leaves the list, so no pointer outlives it.
    void Olvidar(const UI_Traducir* texto);

private:
    void ActualizarTextos();
    void OnSceneLoaded();

    int listener_ = 0;
};

}  // namespace noche
