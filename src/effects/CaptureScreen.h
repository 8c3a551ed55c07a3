#pragma once
// A developer's screenshot: `Capture()` writes the next rendered frame, interface and all, as
// <folder>/<preString>_<local date and time>.png. The folder is the setting `carpeta`, a folder inside the
// data directory (default "capturas"); a folder that would leave it, or a prefix that is no plain file
// name, is refused with a console line and the default taken. Two captures within one second overwrite
// each other.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/io/Registry.h"

namespace noche {

class CaptureScreen : public engine::Behaviour {
    NOCHE_COMPONENT(CaptureScreen)
public:
    std::string preString;
    std::string carpeta = "capturas";

    void Capture();
    // The file the next capture goes to (public for the tests).
    std::string Ruta() const;

private:
    engine::Routine Capturar();
};

}  // namespace noche
