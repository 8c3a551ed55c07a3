#pragma once
// The second group page's button.

#include "engine/io/Registry.h"
#include "menu/SubscribeButton.h"

namespace noche {

class SubscribeButton2 : public SubscribeButton {
    NOCHE_COMPONENT(SubscribeButton2)
public:
    SubscribeButton2() { url = "https://noche-juego.example/grupo"; }
};

}  // namespace noche
