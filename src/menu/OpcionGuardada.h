#pragma once
// A switch of the options kept in the stored settings under one key (1 on, 0 off, absent off), with a
// label that shows while it is on. The stored value wins over the widget: each frame the toggle and
// the label follow it, and a change of the toggle is stored at once.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace noche {

class OpcionGuardada : public engine::Behaviour {
public:
    engine::GameObject* extraScaryText = nullptr;
    // Its own toggle unless the scene names one.
    engine::Toggle* m_Toggle = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Cambio(bool on);

protected:
    virtual std::string_view clave() const = 0;

private:
    void Mostrar(bool on);

    // Read once and after each change: a frame reads no file.
    int guardado_ = 0;
    // The toggle may be another object's and outlive this one; its listener asks this first.
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

}  // namespace noche
