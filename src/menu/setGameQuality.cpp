/*
 * Start turns the stored number into a level with graphicsSettings' mapping and applies it; an
 * unknown number gives -1 and leaves the engine's level alone.
 */
#include "menu/setGameQuality.h"

#include "engine/render/QualitySettings.h"
#include "game/AjustesGuardados.h"
#include "menu/graphicsSettings.h"

namespace noche {

void setGameQuality::Start() {
    const int nivel = graphicsSettings::NivelGuardado(
        ConAjustesGuardados(world(), [](engine::StoredSettings& a) { return a.GetInt("graphSettings"); }));
    if (nivel >= 0) engine::QualitySettings::SetQualityLevel(nivel);
}

NOCHE_REGISTER(setGameQuality)

}  // namespace noche
