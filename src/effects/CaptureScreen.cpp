/*
 * Saves a picture of the screen to a time-stamped file. Capture only starts a coroutine, which
 * fixes the path, waits for the end of the frame and then asks the render system to write. A bad
 * folder or prefix costs only the chosen name, as Ruta puts a fallback in its place; a picture
 * that cannot be taken or written ends in a log warning, and the caller of Capture is not told.
 */
#include "effects/CaptureScreen.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataDirectory.h"
#include "engine/render/RenderSystem.h"

namespace noche {

namespace {

// A folder below the data directory, one plain name after another: nothing absolute, no "..".
bool CarpetaSegura(const std::string& carpeta) {
    // An empty path has no parts, so the loop below would let it through.
    if (carpeta.empty()) return false;
    const std::filesystem::path p(carpeta);
    // Joining a rooted path with `/` would replace the data directory instead of going below it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& parte : p)
        if (!engine::DataDirectory::IsValidFileKey(parte.string())) return false;
    return true;
}

}  // namespace

std::string CaptureScreen::Ruta() const {
    std::optional<engine::DataDirectory> propio;
    const engine::DataDirectory* datos = world().services().Find<engine::DataDirectory>();
    // `propio` lives until the function returns, so the pointer stays valid for the join at the
    // end.
    if (!datos) datos = &propio.emplace();
    std::string dentro = carpeta;
    if (!CarpetaSegura(dentro)) {
        engine::Log::Warning("CaptureScreen: folder \"" + carpeta + "\" is not a folder inside the data directory; using \"capturas\"");
        dentro = "capturas";
    }
    // The local date and time as a file name: no '/', ' ' or ':'.
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    // The stamp takes 19 characters and the terminator, well within 32.
    char sello[32];
    std::strftime(sello, sizeof sello, "%Y-%m-%d_%H-%M-%S", &local);
    std::string nombre = preString + "_" + sello + ".png";
    if (!engine::DataDirectory::IsValidFileKey(nombre)) {
        engine::Log::Warning("CaptureScreen: prefix \"" + preString + "\" is no plain file name; leaving it out");
        nombre = std::string("_") + sello + ".png";
    }
    return (datos->Path() / dentro / nombre).string();
}

void CaptureScreen::Capture() {
    StartCoroutine(Capturar());
}

engine::Routine CaptureScreen::Capturar() {
    // Taken before the wait, so the stamp tells when the coroutine began, not when the file was
    // written.
    const std::string ruta = Ruta();
    co_await engine::WaitForEndOfFrame();
    auto* render = world().GetSubsystem<engine::RenderSystem>();
    if (!render || !render->renderer().makesPictures()) {
        engine::Log::Warning("screenshot " + ruta + " not taken: nothing draws in this run");
        co_return;
    }
    // With an error_code, a folder that cannot be created does not throw out of the coroutine.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(ruta).parent_path(), ec);
    std::string error;
    if (!render->Screenshot(ruta, &error)) engine::Log::Warning("screenshot " + ruta + " not written: " + error);
}

NOCHE_REGISTER(CaptureScreen, engine::Field("preString", &CaptureScreen::preString),
               engine::Field("carpeta", &CaptureScreen::carpeta),
               engine::Operation("Capture", &CaptureScreen::Capture))

}  // namespace noche
