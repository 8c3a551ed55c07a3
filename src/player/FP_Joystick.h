#pragma once
// The on-screen stick: a knob (`stick`) that follows the finger inside a circle of `dragRadius` canvas
// units and springs back when released. The interface's event system routes the finger here; tests and
// scripts may hand the knob offset straight to PointerDown / Drag / PointerUp. At a desk, W A S D (or the
// arrows) push the knob while no finger holds it.

#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/io/Registry.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace noche {

// The joystick's two opacities.
struct AlphaControll {
    float idleAlpha = 0.5f;
    float pressedAlpha = 1.0f;
};

class FP_Joystick : public engine::Behaviour, public engine::PointerHandler {
    NOCHE_COMPONENT(FP_Joystick)
public:
    using MovementListener = std::function<void(FP_Joystick&, glm::vec2)>;
    using EndListener = std::function<void(FP_Joystick&)>;

    engine::RectTransform* stick = nullptr;
    float returnRate = 15.0f;
    float dragRadius = 65.0f;
    AlphaControll colorAlpha;
    bool enMovmiento = false;

    // The knob offset over dragRadius; on or past the rim, the offset's direction at length 1.
    glm::vec2 Coordinates() const;
    glm::vec3 MoveInput() const;
    bool IsPressed() const { return pressed; }
    void Enable(bool enable) { isEnabled = enable; }
    bool IsEnabled() const { return isEnabled; }
    // Turns `transformToRotate` toward the stick's direction (x, 0, y), `speed` per second.
    void Rotate(engine::Transform& transformToRotate, float speed);

    // Listeners get an id for the matching unsubscribe.
    int SubscribeToStartJoystickMovement(MovementListener l) { return Add(start_, std::move(l)); }
    int SubscribeToJoystickMovement(MovementListener l) { return Add(move_, std::move(l)); }
    int SubscribeToEndJoystickMovement(EndListener l) { return Add(end_, std::move(l)); }
    void UnsubscribeFromStartJoystickMovement(int id) { Remove(start_, id); }
    void UnsubscribeFromJoystickMovement(int id) { Remove(move_, id); }
    void UnsubscribeFromEndJoystickMovement(int id) { Remove(end_, id); }

    // Pointer events with the finger already turned into a knob offset from the centre, canvas units.
    void PointerDown(glm::vec2 offset);
    void Drag(glm::vec2 offset);
    void PointerUp();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    template <class L>
    static int Add(std::vector<std::pair<int, L>>& list, L l) {
        static int next = 1;
        list.emplace_back(next, std::move(l));
        return next++;
    }
    template <class L>
    static void Remove(std::vector<std::pair<int, L>>& list, int id) {
        std::erase_if(list, [id](const auto& e) { return e.first == id; });
    }
    // The finger's screen point as a knob offset, held to the circle.
    glm::vec2 KnobOffset(glm::vec2 screen);
    void PlaceKnob(glm::vec2 offset);
    void Keyboard();

    bool _returnHandle = false;
    bool pressed = false;
    bool isEnabled = true;
    bool keyboard_ = false;             // the keys, not a finger, hold the knob
    engine::Canvas* _canvas = nullptr;  // the canvas that holds the joystick
    glm::vec3 globalStickPos{0.0f};
    glm::vec2 stickOffset{0.0f};
    engine::CanvasGroup* canvasGroup = nullptr;
    std::vector<std::pair<int, MovementListener>> start_, move_;
    std::vector<std::pair<int, EndListener>> end_;
};

}  // namespace noche

NOCHE_STRUCT(noche::AlphaControll, engine::Member("idleAlpha", &noche::AlphaControll::idleAlpha),
             engine::Member("pressedAlpha", &noche::AlphaControll::pressedAlpha))
