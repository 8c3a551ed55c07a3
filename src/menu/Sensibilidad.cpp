/*
 * Links the sensitivity slider, the camera and the value stored under "s". Enabling the panel
 * loads from the store, or fills it on first use; AsignarValor carries a slider change to the
 * camera and the store.
 */
#include "menu/Sensibilidad.h"

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/CentroDeDatos.h"
#include "player/FP_CameraLook.h"

namespace noche {

void Sensibilidad::Awake() {
    if (!slider) slider = GetComponent<engine::Slider>();
    if (!cameraLook) cameraLook = world().FindObjectOfType<FP_CameraLook>(true);
}

void Sensibilidad::OnEnable() {
    if (!slider) return;
    // 0 is what a missing file reads as: a stored 0 counts as never set.
    const float guardada = CentroDeDatos(world()).CargarFloat("s");
    if (guardada == 0.0f) {
        // The first value comes from the camera, or from the built-in default when there is none,
        // and is stored so that later openings find it.
        const float propia =
            cameraLook ? cameraLook->LookSensitivity : FP_CameraLook::kLookSensitivityInicial;
        slider->SetValueWithoutNotify(propia);
        CentroDeDatos(world()).GuardarFloat("s", propia);
    } else {
        // Placed without the change event, since the value is already stored.
        slider->SetValueWithoutNotify(guardada);
        if (cameraLook) cameraLook->LookSensitivity = guardada;
    }
}

void Sensibilidad::AsignarValor() {
    if (!slider) return;
    if (cameraLook) cameraLook->LookSensitivity = slider->value;
    CentroDeDatos(world()).GuardarFloat("s", slider->value);
}

NOCHE_REGISTER(Sensibilidad, engine::Field("slider", &Sensibilidad::slider),
               engine::Field("cameraLook", &Sensibilidad::cameraLook),
               engine::Operation("AsignarValor", &Sensibilidad::AsignarValor))

}  // namespace noche
