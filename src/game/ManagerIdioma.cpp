#include "game/ManagerIdioma.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/CentroDeDatos.h"
#include "game/UI_Traducir.h"

namespace noche {

namespace {
constexpr std::string_view kClave = "i";
}

void ManagerIdioma::Awake() {
    KeepFirstAcrossLoads();
}

void ManagerIdioma::OnEnable() {
    // Only the kept manager listens, and once: the list refresh is the same however often it runs.
    if (duplicate()) return;
    SceneService::OnEnable();
    if (listener_ != 0) return;
    listener_ = world().scenes().AddSceneLoadedListener(
        [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void ManagerIdioma::Start() {
    // A copy that arrived with a reloaded scene is on its way out; the kept language stays.
    if (duplicate()) return;
    const std::optional<std::string> guardado = CentroDeDatos(world()).CargarString(kClave);
    EstablecerIdioma(guardado && *guardado == "es" ? 1 : 0);
}

void ManagerIdioma::OnDestroy() {
    SceneService::OnDestroy();
    if (listener_ != 0) {
        world().scenes().RemoveSceneLoadedListener(listener_);
        listener_ = 0;
    }
}

int ManagerIdioma::ObtenerIdioma() const {
    return idioma == "en" ? 0 : 1;
}

void ManagerIdioma::EstablecerIdioma(int nuevo) {
    ActualizarTextos();
    if (nuevo == 0)
        Ingles();
    else if (nuevo == 1)
        Español();
}

void ManagerIdioma::Ingles() {
    idioma = "en";
    CentroDeDatos(world()).GuardarString(kClave, idioma);
    InicializarTextos();
}

void ManagerIdioma::Español() {
    idioma = "es";
    CentroDeDatos(world()).GuardarString(kClave, idioma);
    InicializarTextos();
}

void ManagerIdioma::InicializarTextos() {
    for (UI_Traducir* t : textos) t->InicializarTexto();
}

const ElementoTraducido* ManagerIdioma::ObtenerTraduccion(std::string_view key) const {
    auto it = std::find_if(elementos.begin(), elementos.end(),
                           [&](const ElementoTraducido& e) { return e.key == key; });
    return it == elementos.end() ? nullptr : &*it;
}

void ManagerIdioma::Olvidar(const UI_Traducir* texto) {
    std::erase(textos, texto);
}

void ManagerIdioma::ActualizarTextos() {
    textos = world().FindObjectsOfType<UI_Traducir>();
}

// Labels of the new scene translate themselves when shown; the list only has to know them.
void ManagerIdioma::OnSceneLoaded() {
    ActualizarTextos();
}

NOCHE_REGISTER(ManagerIdioma, engine::Field("idioma", &ManagerIdioma::idioma),
               engine::Field("textos", &ManagerIdioma::textos),
               engine::Field("elementos", &ManagerIdioma::elementos).Required(),
               engine::Operation("EstablecerIdioma", &ManagerIdioma::EstablecerIdioma),
               engine::Operation("Ingles", &ManagerIdioma::Ingles),
               engine::Operation("Español", &ManagerIdioma::Español),
               engine::Operation("InicializarTextos", &ManagerIdioma::InicializarTextos))

}  // namespace noche
