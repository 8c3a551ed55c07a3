/*
 * Each frame, matches the touch interface to whether the desk controller is enabled. Without a
 * controller the touch controls stay in use.
 */
#include "menu/PCControll.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "player/SC_FPSController.h"
#include "player/UI_Agacharse.h"

namespace noche {

void PCControll::Start() {
    // Saved before Update first replaces the sprite; otherwise the touch picture would be lost.
    if (agacharseImage) imagenPropia = agacharseImage->sprite;
}

void PCControll::Update() {
    const bool escritorio = jugadorScript && jugadorScript->enabled();
    // The two states are opposites, so being equal means a switch is due: a joystick still active
    // while the desk controller runs gets hidden.
    if (joystick && joystick->activeSelf() == escritorio) joystick->SetActive(!escritorio);
    if (settings && settings->activeSelf() == escritorio) settings->SetActive(!escritorio);
    if (agacharseImage) agacharseImage->sprite = escritorio ? replacementImage : imagenPropia;
    // Only the script is switched off, so the picture stays visible. The stand button below gets
    // the same treatment.
    if (agacharseScript) agacharseScript->setEnabled(!escritorio);
    if (standObject)
        if (auto* dePie = standObject->GetComponent<UI_Agacharse>()) dePie->setEnabled(!escritorio);
}

NOCHE_REGISTER(PCControll, engine::Field("joystick", &PCControll::joystick),
               engine::Field("settings", &PCControll::settings),
               engine::Field("agacharseObject", &PCControll::agacharseObject),
               engine::Field("standObject", &PCControll::standObject),
               engine::Field("agacharseImage", &PCControll::agacharseImage),
               engine::Field("jugadorScript", &PCControll::jugadorScript),
               engine::Field("replacementImage", &PCControll::replacementImage),
               engine::Field("agacharseScript", &PCControll::agacharseScript))

}  // namespace noche
