#pragma once
// The menu's controller: which difficulty and extra locks are chosen, the panels it shows and hides, the
// click sounds and the outside links. Play writes the chosen mode into EstadoJuego and goes on to the
// opening scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class Dropdown;
class Toggle;
}  // namespace engine

namespace noche {

class EstadoMenu : public engine::Behaviour {
    NOCHE_COMPONENT(EstadoMenu)
public:
    // The active DificultadSelector puts its own list here.
    engine::Dropdown* dificultadCheck = nullptr;
    engine::Toggle* bloqueosAdicionalesCheck = nullptr;
    engine::GameObject* cargando = nullptr;
    engine::GameObject* carpeta = nullptr;
    engine::GameObject* opciones = nullptr;
    engine::GameObject* codigoCartel = nullptr;
    std::string privacy_policy_url;
    std::string brakmoor_playstore;
    std::string brakmoor_appstore;
    std::string twitter_url;
    std::string facebook_url;
    std::string instagram_url;

    void Awake() override;

    void Jugar();
    void JugarHogar();
    // The selected entry of the list is the difficulty; 1 (Dificil) while there is no list.
    int Dificultad() const;
    bool PisosCrujen() const;
    bool ModoFantasma() const;
    int BloqueosPorDificultad() const;
    // Locks on the exit door for the chosen difficulty and toggle; -1 outside the list.
    int CalcularBloqueos() const;
    static int CalcularBloqueos(int dificultad, bool adicionales);

    void ActivarCarpeta(float retraso);
    void OpenPlayMenu();
    void ClosePlayMenu();
    void ActivarOpciones(float retraso);
    void Opciones();
    void DesactivarOpciones();
    void ActivarCodigoCartel();
    void DesactivarCodigoCartel();
    void selector_de_dificultad_desplegado();
    void selector_de_dificultad_seleccionado();
    // Sound 1 is the bank's seleccionar, any other number seleccionar_2.
    void reproducir_sonido_seleccionar(int sonido, float volumen);

    void OnClickPrivacyPolicy();
    void OnClickTwitter();
    void OnClickFacebook();
    void OnClickInstagram();
    void OnClickBrakmoor();

private:
    // Writes the chosen mode into the settings object and puts up the loading screen.
    void Preparar();
    void AbrirEnlace(const std::string& url);
    engine::AudioSource* fuente = nullptr;
};

}  // namespace noche
