#include "items/CamaraFotografica.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectory.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/Eventos.h"
#include "game/UI_Canvas.h"
#include "items/ObjetosEnMano.h"

namespace noche {

namespace {

// The interface, switched off for the frame of a photo and back on however the routine ends (a scene
// unloaded under it included).
class SinInterfaz {
public:
    explicit SinInterfaz(engine::World& world) {
        for (engine::Canvas* c : engine::Canvas::RootCanvases(world)) ocultos_.push_back(c);
        for (engine::Canvas* c : ocultos_) c->setEnabled(false);
    }
    ~SinInterfaz() {
        for (engine::Canvas* c : ocultos_)
            if (!c->IsDestroyed()) c->setEnabled(true);
    }
    SinInterfaz(const SinInterfaz&) = delete;
    SinInterfaz& operator=(const SinInterfaz&) = delete;

private:
    std::vector<engine::Canvas*> ocultos_;
};

// Clears the busy flag however the routine ends.
struct AlTerminar {
    bool& bandera;
    ~AlTerminar() { bandera = false; }
};

}  // namespace

void CamaraFotografica::accion_general() {
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::modelo(world(), ObjetosEnMano::camara_fotografica), "E_Agarrar");
}

void CamaraFotografica::TomarFotografia() {
    if (fotografiando) return;
    // Held, the camera's own object is out of the world; the routine runs on the HUD it hides for a
    // frame (or, lying in a room with no HUD, on the camera itself).
    engine::Behaviour* dueño = servicio<UI_Canvas>(world());
    if (!dueño || !dueño->isActiveAndEnabled()) dueño = this;
    if (!dueño->isActiveAndEnabled()) {
        engine::Log::Warning("photo not taken: nothing in the scene can take it");
        world().events().Emit(FotoTomada{"", false});
        return;
    }
    fotografiando = true;
    dueño_ = dueño;
    rutina_ = dueño->StartCoroutine(CapturarYCompartir());
}

void CamaraFotografica::OnDestroy() {
    // The routine runs on the HUD and reaches into this camera: it goes with it.
    if (fotografiando && dueño_ && dueño_ != this && !dueño_->IsDestroyed()) dueño_->StopCoroutine(rutina_);
    Objeto::OnDestroy();
}

engine::Routine CamaraFotografica::CapturarYCompartir() {
    AlTerminar libre{fotografiando};
    co_await engine::NextFrame();
    // A world without a data directory of its own (a test room) uses the one the environment names.
    std::optional<engine::DataDirectory> propio;
    const engine::DataDirectory* datos = world().services().Find<engine::DataDirectory>();
    if (!datos) datos = &propio.emplace();
    const std::string ruta = (datos->Path() / std::string(kArchivo)).string();
    engine::Texture2D foto;
    std::string error;
    bool leida = false;
    {
        SinInterfaz sin(world());
        co_await engine::WaitForEndOfFrame();
        auto* render = world().GetSubsystem<engine::RenderSystem>();
        if (!render || !render->renderer().makesPictures())
            error = "nothing draws in this run";
        else
            leida = render->CaptureScreen(foto, &error);
    }
    bool ok = false;
    if (leida) {
        const std::vector<std::uint8_t> png = foto.EncodeToPNG(false);
        if (png.empty())
            error = "could not encode the picture";
        else
            ok = engine::WriteFileAtomically(ruta, std::as_bytes(std::span(png)), &error);
    }
    if (!ok) engine::Log::Warning("photo " + ruta + " not taken: " + error);
    world().events().Emit(FotoTomada{ruta, ok});
}

NOCHE_REGISTER(CamaraFotografica, engine::Inherit(Objeto::StaticClassInfo()),
               engine::Operation("TomarFotografia", &CamaraFotografica::TomarFotografia))

}  // namespace noche
