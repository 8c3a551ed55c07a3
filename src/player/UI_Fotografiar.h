#pragma once
// The HUD's photo button: seen and touchable only while the photo camera is in hand; a touch (or the
// key `tecla` on the keyboard) takes a photo with it.

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Image;
}

namespace noche {

class CamaraFotografica;

class UI_Fotografiar : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(UI_Fotografiar)
public:
    std::string tecla = "P";

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent&) override;

private:
    CamaraFotografica* EnMano() const;

    engine::Image* boton = nullptr;
};

}  // namespace noche
