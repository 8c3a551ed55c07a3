/*
 * Runs the main menu: it opens and closes panels, plays click sounds, opens links and starts a
 * game. Both ways of starting pass through Preparar, which copies the chosen difficulty, extra
 * locks and code into EstadoJuego before the scene load is requested. The difficulty is read
 * afresh from the current list on each query, so nothing here caches it. Most methods are
 * registered as operations, so the scene can bind them by name.
 */
#include "menu/EstadoMenu.h"

#include "engine/core/Links.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/EstadoJuego.h"
#include "game/Sonidos.h"
#include "menu/AdministradorCodigo.h"

namespace noche {

void EstadoMenu::Awake() {
    // Stays null when the object has no source; the click sounds are then skipped.
    fuente = GetComponent<engine::AudioSource>();
}

void EstadoMenu::Jugar() {
    // Has to come before the load, so that the mode is written and the loading panel is up by the
    // time the next scene starts.
    Preparar();
    // In the background: the loading screen stays up while the opening is read.
    world().scenes().LoadSceneAsync("EscenaPatio");
}

// The household night: the same game mode, straight into its house (it has no opening of its own).
void EstadoMenu::JugarHogar() {
    reproducir_sonido_seleccionar(2, 0.5f);
    Preparar();
    world().scenes().LoadSceneAsync("Hogar");
}

void EstadoMenu::Preparar() {
    const int d = Dificultad();
    const AdministradorCodigo* panel = servicio<AdministradorCodigo>(world());
    // Without a settings object nothing is recorded, but the loading panel still appears and the
    // caller still loads its scene.
    if (EstadoJuego* estado = servicio<EstadoJuego>(world())) {
        // A missing toggle counts as no extra locks.
        estado->bloqueosAdicionales = bloqueosAdicionalesCheck && bloqueosAdicionalesCheck->isOn;
        // The list index is cast straight to the enum, so the order of the list's entries must
        // match the enum's values.
        estado->dificultad = static_cast<EstadoJuego::Dificultad>(d);
        estado->pisosCrujen = PisosCrujen();
        // An empty code field is no code at all: it matches nothing in the house.
        if (panel && !panel->codigo.empty())
            estado->codigoEnEscena = panel->codigo;
        else
            estado->codigoEnEscena.reset();
        estado->modoFantasma = ModoFantasma();
        // Called last, once all the fields above hold the new game's choices.
        estado->RegistrarOpciones();
    }
    if (cargando) cargando->SetActive(true);
}

int EstadoMenu::Dificultad() const {
    return dificultadCheck ? dificultadCheck->value : static_cast<int>(EstadoJuego::Dificultad::Dificil);
}

// An index outside the list matches no difficulty: no creaking floors, no ghost.
bool EstadoMenu::PisosCrujen() const {
    // The rule itself lives in EstadoJuego, so the menu and the game can't disagree about which
    // difficulties creak.
    return EstadoJuego::PisosCrujen(static_cast<EstadoJuego::Dificultad>(Dificultad()));
}

bool EstadoMenu::ModoFantasma() const {
    return EstadoJuego::ModoFantasma(static_cast<EstadoJuego::Dificultad>(Dificultad()));
}

int EstadoMenu::BloqueosPorDificultad() const {
    return CalcularBloqueos();
}

int EstadoMenu::CalcularBloqueos() const {
    // Gathers the two widgets' state and leaves the table to the static overload, which needs no
    // menu object and can be called with any pair of values.
    return CalcularBloqueos(Dificultad(), bloqueosAdicionalesCheck && bloqueosAdicionalesCheck->isOn);
}

int EstadoMenu::CalcularBloqueos(int dificultad, bool adicionales) {
    // The lock count falls from index 1 to 3, and the toggle adds one: index 2 gives 4 locks, or 5
    // with the toggle on. Index 4 shares the row of index 1, so it gives 5 or 6.
    switch (dificultad) {
        case 0:
            // Already at the highest count, so the toggle makes no difference here.
            return 6;
        case 1:
        case 4:
            return adicionales ? 6 : 5;
        case 2:
            return adicionales ? 5 : 4;
        case 3:
            return adicionales ? 4 : 3;
        default:
            // No list entry matches, so callers must check for -1 before using the result as a
            // count.
            return -1;
    }
}

// The press animation and its click are seen before the panel covers them.
void EstadoMenu::ActivarCarpeta(float retraso) {
    // The delay is in the caller's hands: the bound event passes it in, and OpenPlayMenu can also
    // be called directly to open the panel without waiting.
    Invoke(&EstadoMenu::OpenPlayMenu, retraso);
}

void EstadoMenu::OpenPlayMenu() {
    if (carpeta) carpeta->SetActive(true);
}

void EstadoMenu::ClosePlayMenu() {
    if (carpeta) carpeta->SetActive(false);
    // Closing plays sound 2 even if no panel is set. Opening is silent here.
    reproducir_sonido_seleccionar(2, 0.5f);
}

void EstadoMenu::ActivarOpciones(float retraso) {
    // Works as ActivarCarpeta does, with Opciones as the delayed step.
    Invoke(&EstadoMenu::Opciones, retraso);
}

void EstadoMenu::Opciones() {
    if (opciones) opciones->SetActive(true);
}

void EstadoMenu::DesactivarOpciones() {
    if (opciones) opciones->SetActive(false);
    reproducir_sonido_seleccionar(2, 0.5f);
}

void EstadoMenu::ActivarCodigoCartel() {
    if (codigoCartel) codigoCartel->SetActive(true);
    // The code card opens with sound 1 and closes with sound 2, both at volume 0.5.
    reproducir_sonido_seleccionar(1, 0.5f);
}

void EstadoMenu::DesactivarCodigoCartel() {
    if (codigoCartel) codigoCartel->SetActive(false);
    reproducir_sonido_seleccionar(2, 0.5f);
}

void EstadoMenu::selector_de_dificultad_desplegado() {
    // Unfolding the list and picking an entry are quieter than the panel clicks: 0.25 and 0.2
    // against 0.5.
    reproducir_sonido_seleccionar(1, 0.25f);
}

void EstadoMenu::selector_de_dificultad_seleccionado() {
    reproducir_sonido_seleccionar(2, 0.2f);
}

void EstadoMenu::reproducir_sonido_seleccionar(int sonido, float volumen) {
    if (!fuente) return;
    // With no sound bank the source keeps the clip it already has and plays that. The volume is
    // set on the source itself, so each call has to pass its own.
    if (const Sonidos* banco = servicio<Sonidos>(world()))
        fuente->setClip(sonido == 1 ? banco->seleccionar : banco->seleccionar_2);
    fuente->setVolume(volumen);
    fuente->Play();
}

void EstadoMenu::AbrirEnlace(const std::string& url) {
    // The addresses come from the scene's fields; the click handlers below differ only in which
    // one they hand over.
    engine::Links::Open(world(), url);
}

void EstadoMenu::OnClickPrivacyPolicy() {
    AbrirEnlace(privacy_policy_url);
}

void EstadoMenu::OnClickTwitter() {
    AbrirEnlace(twitter_url);
}

void EstadoMenu::OnClickFacebook() {
    AbrirEnlace(facebook_url);
}

void EstadoMenu::OnClickInstagram() {
    AbrirEnlace(instagram_url);
}

void EstadoMenu::OnClickBrakmoor() {
    AbrirEnlace(brakmoor_playstore);
}

NOCHE_REGISTER(EstadoMenu, engine::Field("dificultadCheck", &EstadoMenu::dificultadCheck),
               engine::Field("bloqueosAdicionalesCheck", &EstadoMenu::bloqueosAdicionalesCheck),
               engine::Field("cargando", &EstadoMenu::cargando),
               engine::Field("carpeta", &EstadoMenu::carpeta),
               engine::Field("opciones", &EstadoMenu::opciones),
               engine::Field("codigoCartel", &EstadoMenu::codigoCartel),
               engine::Field("privacy_policy_url", &EstadoMenu::privacy_policy_url),
               engine::Field("brakmoor_playstore", &EstadoMenu::brakmoor_playstore),
               engine::Field("brakmoor_appstore", &EstadoMenu::brakmoor_appstore),
               engine::Field("twitter_url", &EstadoMenu::twitter_url),
               engine::Field("facebook_url", &EstadoMenu::facebook_url),
               engine::Field("instagram_url", &EstadoMenu::instagram_url),
               engine::Operation("Jugar", &EstadoMenu::Jugar),
               engine::Operation("JugarHogar", &EstadoMenu::JugarHogar),
               engine::Operation("ActivarCarpeta", &EstadoMenu::ActivarCarpeta),
               engine::Operation("OpenPlayMenu", &EstadoMenu::OpenPlayMenu),
               engine::Operation("ClosePlayMenu", &EstadoMenu::ClosePlayMenu),
               engine::Operation("ActivarOpciones", &EstadoMenu::ActivarOpciones),
               engine::Operation("Opciones", &EstadoMenu::Opciones),
               engine::Operation("DesactivarOpciones", &EstadoMenu::DesactivarOpciones),
               engine::Operation("ActivarCodigoCartel", &EstadoMenu::ActivarCodigoCartel),
               engine::Operation("DesactivarCodigoCartel", &EstadoMenu::DesactivarCodigoCartel),
               engine::Operation("selector_de_dificultad_desplegado",
                                 &EstadoMenu::selector_de_dificultad_desplegado),
               engine::Operation("selector_de_dificultad_seleccionado",
                                 &EstadoMenu::selector_de_dificultad_seleccionado),
               engine::Operation("OnClickPrivacyPolicy", &EstadoMenu::OnClickPrivacyPolicy),
               engine::Operation("OnClickTwitter", &EstadoMenu::OnClickTwitter),
               engine::Operation("OnClickFacebook", &EstadoMenu::OnClickFacebook),
               engine::Operation("OnClickInstagram", &EstadoMenu::OnClickInstagram),
               engine::Operation("OnClickBrakmoor", &EstadoMenu::OnClickBrakmoor))

}  // namespace noche
