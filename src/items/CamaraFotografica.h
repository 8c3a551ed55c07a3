#pragma once
// A photo camera lying in the house: taken like any other object, it lets the player photograph the
// night. A photo is the rendered frame without the interface, written whole as "shared img.png" in the
// data directory (each photo replaces the last), and logged as a `FotoTomada` event. A photo that cannot
// be taken or written leaves one console line, and the next one can still be taken.

#include <string_view>

#include "engine/core/Routine.h"
#include "items/Objeto.h"

namespace noche {

class CamaraFotografica : public Objeto {
    NOCHE_COMPONENT(CamaraFotografica)
public:
    static constexpr std::string_view kArchivo = "shared img.png";

    void accion_general() override;
    void OnDestroy() override;

    // Takes a photo unless one is being taken: two taps in one frame make one photo.
    void TomarFotografia();
    bool fotografiando_ahora() const { return fotografiando; }

private:
    engine::Routine CapturarYCompartir();

    bool fotografiando = false;
    engine::Behaviour* dueño_ = nullptr;  // what the routine runs on
    engine::Coroutine rutina_{};
};

}  // namespace noche
