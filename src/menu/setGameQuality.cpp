#include "menu/setGameQuality.h"

#include "engine/io/StoredSettings.h"
#include "engine/render/QualitySettings.h"
#include "menu/graphicsSettings.h"

namespace noche {

void setGameQuality::Start() {
    const int nivel =
        graphicsSettings::NivelGuardado(engine::StoredSettings::Instance().GetInt("graphSettings"));
    if (nivel >= 0) engine::QualitySettings::SetQualityLevel(nivel);
}

NOCHE_REGISTER(setGameQuality)

}  // namespace noche
