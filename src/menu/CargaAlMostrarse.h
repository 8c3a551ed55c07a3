#pragma once
// A watcher that loads one scene as soon as its trigger object is shown (an animation or a cutscene
// reaching its end shows it). The scene is the watcher's own; `menuSceneName` is kept for the scenes that
// set it and changes nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class CargaAlMostrarse : public engine::Behaviour {
    NOCHE_COMPONENT(CargaAlMostrarse)
public:
    engine::GameObject* triggerObject = nullptr;
    std::string menuSceneName;

    // Without a scene of its own (the base as a scene places it) it never loads anything.
    explicit CargaAlMostrarse(const char* escena = "") : escena_(escena) {}

    void Update() override;

private:
    const char* escena_;
    bool cargando_ = false;
};

}  // namespace noche
