/*
 * Each setter writes one field of the linked effect and does nothing when none is linked.
 */
#include "effects/VHSCanvasControl.h"

#include "effects/VHS_Effect.h"

namespace noche {

void VHSCanvasControl::NoiseTexture(float f) {
    if (_vhs) _vhs->_textureIntensity = f;
}
// The sign picks the direction: 0.2 makes the effect draw offsets between 0 and 0.2, -0.2 between
// -0.2 and 0, while 0 leaves only a rare roll.
void VHSCanvasControl::VerticalOffset(float f) {
    if (_vhs) _vhs->_verticalOffset = f;
}
void VHSCanvasControl::OffsetColor(float f) {
    if (_vhs) _vhs->offsetColor = f;
}
void VHSCanvasControl::OffsetDistortion(float f) {
    if (_vhs) _vhs->_OffsetDistortion = f;
}

NOCHE_REGISTER(VHSCanvasControl, engine::Field("_vhs", &VHSCanvasControl::_vhs),
               engine::Operation("NoiseTexture", &VHSCanvasControl::NoiseTexture),
               engine::Operation("VerticalOffset", &VHSCanvasControl::VerticalOffset),
               engine::Operation("OffsetColor", &VHSCanvasControl::OffsetColor),
               engine::Operation("OffsetDistortion", &VHSCanvasControl::OffsetDistortion))

}  // namespace noche
