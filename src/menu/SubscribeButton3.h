#pragma once
// The donation page's button.

#include "engine/io/Registry.h"
#include "menu/SubscribeButton.h"

namespace noche {

class SubscribeButton3 : public SubscribeButton {
    NOCHE_COMPONENT(SubscribeButton3)
public:
    SubscribeButton3() { url = "https://noche-juego.example/donar"; }
};

}  // namespace noche
