#pragma once
// Routes fingers to interface widgets. Each frame it reads the Input subsystem's touches (the mouse
// plays finger 0 while no finger touches, for the desktop), finds the front-most widget under each new
// finger and keeps sending that finger's events to it, wherever the finger moves, until it lifts:
//
//   down -> begin-drag (past dragThreshold) -> drag on every move -> up -> click (if lifted over it)
//        -> end-drag
//
// so a joystick and a look pad held by two fingers work at the same time. The receiver is the nearest
// object from the hit widget up that has an enabled PointerHandler. Widgets are hit through their
// rectangles, front to back (later canvases and later siblings first), skipping graphics that are not
// raycast targets and those under a CanvasGroup that does not block raycasts.
//
//   Input input;            world.AddSubsystem(&input);
//   EventSystem events(world);   // after the input, so it sees this frame's fingers
//
// Without touching, the keyboard and a gamepad move a focus over what a finger could press there
// (interactable Selectables and other objects that take taps, not covered by something in front):
// the arrows, the d-pad and the left stick go to the nearest in that direction, Tab and Shift+Tab
// through them in hierarchy order; Return or A taps the focused one as a finger would. An open drop-down
// keeps the focus in its list; a focused slider moves with the arrows along it. Escape, B and Start
// close an open list or tap the topmost BackButton. The focus shows at the first such key and goes at
// any finger or mouse press. While the navigation gate says no (the game plays with those keys), only
// the going back works.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Dropdown;
class Graphic;
class Input;
class Selectable;

class EventSystem final : public Subsystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Pixels a finger moves from where it went down before it counts as dragging.
    float dragThreshold = 10.0f;

    // Whether the finger (the mouse: 0) is over a widget this frame.
    bool IsPointerOverWidget(int finger) const;
    // The object a held finger is routed to, or null.
    GameObject* RoutedObject(int finger) const;
    // The front-most widget that takes fingers at a screen point (as laid out at the start of the frame).
    Graphic* Raycast(glm::vec2 point) const;

    // The widget with the focus (a text field being typed into).
    Selectable* selected() const { return selected_; }
    void SetSelected(Selectable* s);
    // Typed text for the focused widget, delivered at the start of the next frame ("\b" deletes, "\n" ends).
    void FeedText(std::string_view utf8);

    // The keyboard's and gamepad's focus: an object that takes taps, or null.
    GameObject* focused() const { return focus_; }
    void SetFocused(GameObject* object) { focus_ = object; }
    // What the focus can go to now, in hierarchy order (the open drop-down's entries while one is open).
    std::vector<GameObject*> NavigableObjects() const;
    // The focus's rectangle on screen (lower-left, upper-right), for drawing its mark.
    bool FocusRect(glm::vec2& min, glm::vec2& max) const;
    // Whether the keys may move the focus now; null lets them always.
    using NavigationGate = std::function<bool(const World&)>;
    void SetNavigationGate(NavigationGate gate) { gate_ = std::move(gate); }

    void EarlyUpdate(World& world) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    struct Finger {
        int id = 0;
        GameObject* target = nullptr;  // where its events go
        glm::vec2 press{0.0f};
        glm::vec2 last{0.0f};
        bool dragging = false;
    };
    struct Candidate {
        Graphic* graphic;
    };
    Finger* FindFinger(int id);
    void Press(int id, glm::vec2 at);
    void Move(Finger& f, glm::vec2 at);
    void Release(int id, glm::vec2 at, bool canceled);
    void CollectTargets();
    static GameObject* ReceiverFrom(GameObject* hit);
    void Navigate(Input& input);
    bool GoBack(Input& input);
    void Confirm(GameObject& target);
    Dropdown* OpenDropdown() const;
    GameObject* Nearest(const std::vector<GameObject*>& among, glm::vec2 direction) const;

    World& world_;
    std::vector<Finger> fingers_;
    std::vector<int> over_;              // fingers over a widget this frame
    std::vector<Candidate> candidates_;  // raycast targets, back to front
    std::vector<Touch> touches_;         // this frame's, copied
    Selectable* selected_ = nullptr;
    std::string pendingText_;
    bool mouseDown_ = false;  // the mouse is playing finger 0
    GameObject* focus_ = nullptr;
    // What had the focus when a panel came over it, the latest last: closing the panel gives it back.
    std::vector<GameObject*> covered_;
    NavigationGate gate_;
};

}  // namespace engine
