/*
 * Routes touches, the mouse, typed text and navigation keys to the widgets. EarlyUpdate lays out
 * the canvases, collects the graphics that can be hit, delivers text, then turns pointer input
 * into Press, Move and Release and hands the keys to Navigate. Raycast reads candidates_, which is
 * refilled once per EarlyUpdate, so layout and collection must come before any hit test. A finger
 * keeps the target it was pressed on until it is released. selected_ is the widget receiving text;
 * focus_ is the object the keys act on, and a pointer press clears it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
    world_.AddSubsystem(this);
}

// Calls into the world, so the world must outlive this object.
EventSystem::~EventSystem() {
    world_.RemoveSubsystem(this);
}

bool EventSystem::IsPointerOverWidget(int finger) const {
    return std::find(over_.begin(), over_.end(), finger) != over_.end();
}

// Null for a finger that is not down, for one pressed where nothing takes taps, and for one whose
// target has been destroyed.
GameObject* EventSystem::RoutedObject(int finger) const {
    for (const Finger& f : fingers_)
        if (f.id == finger) return f.target;
    return nullptr;
}

// The pointer leads into fingers_, so a Press or Release, which add and remove entries, can leave
// it dangling.
EventSystem::Finger* EventSystem::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
    if (s == selected_) return;
    Selectable* old = selected_;
    // Stored before the callbacks run, so a callback that asks for the same selection again
    // returns at once instead of recursing.
    selected_ = s;
    if (old) old->OnDeselect();
    if (s) s->OnSelect();
}

// Held until the next EarlyUpdate, which gives it to the selected widget or drops it when there is
// none.
void EventSystem::FeedText(std::string_view utf8) {
    pendingText_ += utf8;
}

void EventSystem::CollectTargets() {
    candidates_.clear();
    auto walk = [this](auto&& self, GameObject& g, GroupState state) -> void {
        if (!g.activeInHierarchy() || g.IsDestroyed()) return;
        state = CombineGroups(state, g);
        // A group that does not block raycasts hides only the graphics here; the walk still goes
        // down, because a group below with ignoreParentGroups can turn hits on again.
        if (state.blocksRaycasts)
            for (auto& c : g.components())
                if (auto* gr = dynamic_cast<Graphic*>(c.get());
                    gr && !c->IsDestroyed() && gr->enabled() && gr->raycastTarget)
                    candidates_.push_back({gr});
        for (Transform* child : g.transform().children()) self(self, child->gameObject(), state);
    };
    for (Canvas* canvas : Canvas::RootCanvases(world_)) walk(walk, canvas->gameObject(), GroupState{});
}

// candidates_ is in drawing order, so reading it backwards finds the topmost graphic first.
// Objects made since the last CollectTargets, such as a list just opened, cannot be hit yet.
Graphic* EventSystem::Raycast(glm::vec2 point) const {
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
        if (RectangleContainsScreenPoint(it->graphic->gameObject(), point)) return it->graphic;
    return nullptr;
}

// Climbs from the graphic hit to the nearest object with a pointer handler, so a tap on a button's
// label reaches the button. Null when no ancestor has one.
GameObject* EventSystem::ReceiverFrom(GameObject* hit) {
    for (GameObject* g = hit; g;) {
        if (!PointerHandlersOn(*g).empty()) return g;
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

namespace {
// Gives the event to each handler on the target, and does nothing for a null or destroyed one, so
// callers need not check.
template <class Fn>
void Send(GameObject* target, PointerEvent& e, Fn fn) {
    if (!target || target->IsDestroyed()) return;
    e.target = target;
    for (PointerHandler* h : PointerHandlersOn(*target)) fn(*h, e);
}
}  // namespace

void EventSystem::Press(int id, glm::vec2 at) {
    // The same id is still down, so its earlier press is ended as canceled; otherwise two entries
    // would share one id.
    if (FindFinger(id)) Release(id, at, true);
    Graphic* hit = Raycast(at);
    if (hit) over_.push_back(id);
    GameObject* target = hit ? ReceiverFrom(&hit->gameObject()) : nullptr;
    // A press anywhere but on the focused widget takes the focus away.
    if (selected_ && (!target || target != &selected_->gameObject())) SetSelected(nullptr);
    // A finger or the mouse took over from the keys.
    focus_ = nullptr;
    covered_.clear();
    // Recorded before OnPointerDown goes out, so RoutedObject already knows the finger while the
    // handlers run. Press and last position start equal.
    fingers_.push_back({id, target, at, at, false});
    PointerEvent e;
    e.pointerId = id;
    e.position = e.pressPosition = at;
    Send(target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerDown(ev); });
}

void EventSystem::Move(Finger& f, glm::vec2 at) {
    if (at == f.last) return;
    PointerEvent e;
    e.pointerId = f.id;
    e.position = at;
    e.pressPosition = f.press;
    e.delta = at - f.last;
    f.last = at;
    // The sends below use this copy, and f is not read after the first of them, as a handler may
    // change fingers_.
    GameObject* target = f.target;
    if (!f.dragging) {
        // last has already moved on, so the first drag event carries only the latest step. With a
        // threshold of 10, going to 6 pixels is silent and then going to 12 sends OnBeginDrag and
        // OnDrag with a delta of 6. Once dragging, coming back inside the threshold changes
        // nothing.
        if (glm::length(at - f.press) < dragThreshold) return;
        f.dragging = true;
        Send(target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnBeginDrag(ev); });
    }
    Send(target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
}

void EventSystem::Release(int id, glm::vec2 at, bool canceled) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    // Copied and removed before any handler runs, so handlers see the finger as already up and may
    // change fingers_. The order is up, click, end of drag.
    const Finger f = *it;
    fingers_.erase(it);
    PointerEvent e;
    e.pointerId = id;
    e.position = at;
    e.pressPosition = f.press;
    e.delta = at - f.last;
    Send(f.target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerUp(ev); });
    if (!canceled && f.target) {
        Graphic* hit = Raycast(at);
        // A click needs the topmost receiver at the release point to be the pressed object:
        // sliding off a button cancels it, while going from its label to its background does not.
        if (hit && ReceiverFrom(&hit->gameObject()) == f.target)
            Send(f.target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerClick(ev); });
    }
    // Sent for canceled fingers too, so each OnBeginDrag can be matched by an end.
    if (f.dragging) Send(f.target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnEndDrag(ev); });
}

void EventSystem::EarlyUpdate(World& world) {
    over_.clear();
    Input* input = world.GetSubsystem<Input>();
    if (!input) return;
    Canvas::UpdateAllLayouts(world, input->screenSize());
    CollectTargets();

    // What the platform typed this frame, then what was fed here directly.
    if (!input->typedText().empty() && selected_) selected_->OnTextInput(input->typedText());
    if (!pendingText_.empty()) {
        // Taken out before the handler runs, so text fed from inside it waits for the next frame.
        // The clear follows because a moved-from string has no guaranteed content.
        const std::string text = std::move(pendingText_);
        pendingText_.clear();
        if (selected_) selected_->OnTextInput(text);
    }

    // A copy, kept from frame to frame: handlers run below may feed the input.
    touches_ = input->touches();
    const std::vector<Touch>& touches = touches_;
    if (!touches.empty() && mouseDown_) {
        // Fingers take over from the mouse.
        mouseDown_ = false;
        // The mouse uses id 0, which a finger may carry as well, so its press has to end before
        // the touches are handled. It ends as canceled and so without a click.
        Release(0, input->mousePosition(), true);
    }
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            switch (t.phase) {
                case TouchPhase::Began:
                    Press(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    // A finger without an entry, for instance one never seen to begin, is ignored.
                    if (Finger* f = FindFinger(t.fingerId)) Move(*f, t.position);
                    break;
                case TouchPhase::Ended:
                    Release(t.fingerId, t.position, false);
                    break;
                case TouchPhase::Canceled:
                    Release(t.fingerId, t.position, true);
                    break;
            }
            // Press has already recorded the fingers that began. An ended touch still counts for
            // this frame, so a tap's last frame is also reported as over a widget.
            if (t.phase != TouchPhase::Began && Raycast(t.position)) over_.push_back(t.fingerId);
        }
    } else {
        const glm::vec2 at = input->mousePosition();
        if (input->GetMouseButtonDown(0)) {
            mouseDown_ = true;
            Press(0, at);
        } else if (mouseDown_ && input->GetMouseButton(0)) {
            if (Finger* f = FindFinger(0)) Move(*f, at);
        }
        // Not an else of the branches above: a button that goes down and up within one frame gets
        // both its Press and its Release.
        if (mouseDown_ && input->GetMouseButtonUp(0)) {
            mouseDown_ = false;
            Release(0, at, false);
        }
        // A hovering mouse counts without being pressed. The check avoids listing 0 twice after a
        // Press.
        if (!IsPointerOverWidget(0) && Raycast(at)) over_.push_back(0);
    }
    // Runs after the pointers, so a press in this frame has already cleared focus_ and a key
    // pressed with it starts afresh.
    Navigate(*input);
    // A finger the input no longer lists (and no mouse) ends without a click.
    for (std::size_t i = 0; i < fingers_.size();) {
        const int id = fingers_[i].id;
        const bool listed =
            std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (listed || (id == 0 && mouseDown_)) {
            ++i;
            continue;
        }
        // Release erases the entry, so i stays where it is and the next finger moves into its
        // place.
        Release(id, fingers_[i].last, true);
    }
}

// Drops the raw pointers kept here before they dangle. A finger whose target dies stays listed
// with a null one, so its later moves and release send nothing. selected_ is cleared directly,
// without an OnDeselect to the dying widget.
void EventSystem::OnObjectDestroyed(GameObject& object) {
    for (Finger& f : fingers_)
        if (f.target == &object) f.target = nullptr;
    if (selected_ && &selected_->gameObject() == &object) selected_ = nullptr;
    if (focus_ == &object) focus_ = nullptr;
    std::erase(covered_, &object);
    std::erase_if(candidates_, [&object](const Candidate& c) { return &c.graphic->gameObject() == &object; });
}

// ---- keyboard and gamepad ------------------------------------------------------------------------

namespace {

// A tap from the keys carries no finger.
constexpr int kKeysPointer = -1;

struct ScreenBox {
    glm::vec2 min, max;
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// The upright box around the four corners, which is larger than the widget when that is rotated.
// Root canvases are placed so that world units are screen pixels, so the result can be compared
// with pointer positions.
ScreenBox BoxOf(const GameObject& g) {
    const auto corners = WorldCornersOf(g);
    // Seeded with a corner instead of zeros, which would stretch the box to the screen's origin.
    ScreenBox b{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& c : corners) {
        b.min = glm::min(b.min, glm::vec2(c));
        b.max = glm::max(b.max, glm::vec2(c));
    }
    return b;
}

// Not switched off by a canvas group, and when it is a widget, an interactable one.
bool TakesTapsNow(const GameObject& g) {
    if (!g.activeInHierarchy() || !GroupStateOf(g).interactable) return false;
    // An object with no enabled Selectable, such as a dropdown entry, passes on its group state
    // alone. With several, one that is interactable is enough.
    bool widget = false;
    for (const auto& c : g.components()) {
        auto* s = dynamic_cast<const Selectable*>(c.get());
        if (!s || c->IsDestroyed() || !s->enabled()) continue;
        widget = true;
        if (s->IsInteractable()) return true;
    }
    return !widget;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* g) {
    return std::find(list.begin(), list.end(), g) != list.end();
}

}  // namespace

Dropdown* EventSystem::OpenDropdown() const {
    for (Dropdown* d : world_.FindObjectsOfType<Dropdown>())
        if (d->IsExpanded() && d->isActiveAndEnabled()) return d;
    return nullptr;
}

// Lists what the keys can reach, in drawing order, so front() is the first drawn. An open dropdown
// is modal: only its entries are returned, and the rest of the interface is out of reach until it
// closes.
std::vector<GameObject*> EventSystem::NavigableObjects() const {
    std::vector<GameObject*> out;
    if (Dropdown* d = OpenDropdown()) {
        for (GameObject* item : d->items())
            if (item && !item->IsDestroyed() && item->activeInHierarchy()) out.push_back(item);
        return out;
    }
    const Input* input = world_.GetSubsystem<Input>();
    const glm::vec2 screen = input ? input->screenSize() : glm::vec2(1280.0f, 720.0f);
    // A point of one of its graphics, on screen, where a finger would reach it (nothing in front).
    static constexpr glm::vec2 kSamples[] = {
        {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (const Candidate& c : candidates_) {
        GameObject& shown = c.graphic->gameObject();
        if (shown.IsDestroyed() || !shown.activeInHierarchy()) continue;
        GameObject* receiver = ReceiverFrom(&shown);
        // A receiver with several graphics is listed once. If this graphic turns out to be
        // covered, a later one may still bring the receiver in.
        if (!receiver || Contains(out, receiver) || !TakesTapsNow(*receiver)) continue;
        const ScreenBox box = BoxOf(shown);
        for (glm::vec2 f : kSamples) {
            // For a box from (100, 100) to (300, 200), the sample {0.25, 0.75} is the point (150,
            // 175). Several samples let a partly covered widget still count.
            const glm::vec2 p = box.min + (box.max - box.min) * f;
            if (p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) continue;
            // As Raycast, leaving out what went away since the frame began.
            Graphic* hit = nullptr;
            for (auto it = candidates_.rbegin(); it != candidates_.rend() && !hit; ++it) {
                GameObject& o = it->graphic->gameObject();
                if (!o.IsDestroyed() && o.activeInHierarchy() && RectangleContainsScreenPoint(o, p))
                    hit = it->graphic;
            }
            // The topmost graphic may be a different one, such as the widget's own label, as long
            // as it leads to the same receiver.
            if (hit && ReceiverFrom(&hit->gameObject()) == receiver) {
                out.push_back(receiver);
                break;
            }
        }
    }
    return out;
}

// Leaves min and max untouched when it returns false.
bool EventSystem::FocusRect(glm::vec2& min, glm::vec2& max) const {
    if (!focus_ || focus_->IsDestroyed() || !focus_->activeInHierarchy()) return false;
    const ScreenBox b = BoxOf(*focus_);
    min = b.min;
    max = b.max;
    return true;
}

// The nearest that way: its centre must lie beyond the focus's, and the cost is the gap between their
// facing edges plus twice how far off to the side it lies (nothing when the two overlap across the way),
// so a small box right under a wide one beats a far one lined up with its centre. `direction` is one of
// the four arrows.
GameObject* EventSystem::Nearest(const std::vector<GameObject*>& among, glm::vec2 direction) const {
    struct Tramo {
        float lo, hi;
    };
    // A box's extent along an axis-aligned unit vector.
    const auto sobre = [](const ScreenBox& b, glm::vec2 u) {
        // A negative direction swaps the ends: for {0, -1}, a box from y 100 to 200 projects to
        // -100 and -200, so they are sorted into lo = -200 and hi = -100.
        const float p = glm::dot(b.min, u), q = glm::dot(b.max, u);
        return Tramo{std::min(p, q), std::max(p, q)};
    };
    const glm::vec2 across{-direction.y, direction.x};
    // Needs a focus; Navigate calls this only once focus_ is set.
    const ScreenBox a = BoxOf(*focus_);
    const Tramo aAlong = sobre(a, direction), aAcross = sobre(a, across);
    GameObject* best = nullptr;
    float bestCost = 0.0f, bestSide = 0.0f;
    int bestRank = 0;
    for (GameObject* g : among) {
        if (g == focus_) continue;
        const ScreenBox b = BoxOf(*g);
        const glm::vec2 d = b.center() - a.center();
        const float along = glm::dot(d, direction);
        // Skips boxes whose centre is level with the focus or behind it, with half a pixel of
        // slack for rounding.
        if (along <= 0.5f) continue;
        const float side = std::abs(glm::dot(d, across));
        const Tramo bAlong = sobre(b, direction), bAcross = sobre(b, across);
        const float gap = bAlong.lo - aAlong.hi;
        // Going right from a box at x 0 to 100, y 0 to 50: one at x 130 to 180 in the same row
        // costs 30. One at x 110 to 160, y 90 to 140 has a gap of 10 and lies 40 to the side, so
        // it costs 90 and loses.
        const float offside = std::max({0.0f, bAcross.lo - aAcross.hi, aAcross.lo - bAcross.hi});
        // First what lies wholly beyond the focus, within about 60 degrees of the key's direction or
        // straight across from it; then what is that way but overlaps it (a wide box beside a small one);
        // only then anything on that side.
        const bool inCone = offside == 0.0f || side <= along * 2.0f;
        const int rank = !inCone ? 2 : gap >= -0.5f ? 0 : 1;
        const float cost = std::max(0.0f, gap) + 2.0f * offside;
        // Rank decides before cost, and equal costs go to the smaller sideways distance between
        // centres. A full tie keeps the earlier entry in the list.
        if (!best || rank < bestRank ||
            (rank == bestRank && (cost < bestCost || (cost == bestCost && side < bestSide)))) {
            best = g;
            bestCost = cost;
            bestSide = side;
            bestRank = rank;
        }
    }
    return best;
}

void EventSystem::Confirm(GameObject& target) {
    // A slider moves with the arrows; a tap in its middle would throw its value there.
    if (target.GetComponent<Slider>()) return;
    // Looked up before the tap, because the tap may close it and the focus then has to return to
    // that dropdown.
    Dropdown* open = OpenDropdown();
    PointerEvent e;
    e.pointerId = kKeysPointer;
    e.position = e.pressPosition = BoxOf(target).center();
    SendTap(target, e);
    if (open) {
        // An entry picked (or the list gone): back to the list's own widget.
        if (!open->IsExpanded()) focus_ = &open->gameObject();
        return;
    }
    // The tap opened this dropdown, so the focus moves onto the entry for the current value. The
    // clamp covers a value outside the list: 7 among three entries gives the last.
    if (auto* d = target.GetComponent<Dropdown>(); d && d->IsExpanded() && !d->items().empty()) {
        const auto i =
            static_cast<std::size_t>(std::clamp(d->value, 0, static_cast<int>(d->items().size()) - 1));
        focus_ = d->items()[i];
    }
}

// Does one thing per press, in this order: closes an open dropdown, else drops the text selection,
// else taps the topmost BackButton. With none of them it returns false and consumes nothing.
bool EventSystem::GoBack(Input& input) {
    const bool back =
        input.GetKeyDown("Escape") || input.GetPadButtonDown("B") || input.GetPadButtonDown("Start");
    if (!back) return false;
    auto used = [&input] {
        input.ConsumeKeyDown("Escape");
        input.ConsumePadButtonDown("B");
        input.ConsumePadButtonDown("Start");
        return true;
    };
    if (Dropdown* d = OpenDropdown()) {
        d->Hide();
        // Moves the focus only if there was one, so closing a list opened by pointer does not make
        // a focus appear.
        if (focus_) focus_ = &d->gameObject();
        return used();
    }
    if (selected_) {
        SetSelected(nullptr);
        return used();
    }
    BackButton* b = BackButton::Topmost(world_);
    if (!b) return false;
    PointerEvent e;
    e.pointerId = kKeysPointer;
    e.position = e.pressPosition = BoxOf(b->gameObject()).center();
    SendTap(b->gameObject(), e);
    return used();
}

void EventSystem::Navigate(Input& input) {
    // Comes before the gate, so going back works even while gate_ refuses navigation. An empty
    // gate_ allows it.
    const bool wentBack = GoBack(input);
    if (gate_ && !gate_(world_)) {
        focus_ = nullptr;
        return;
    }
    // One thing a frame: what going back closed is still in this frame's picture.
    if (wentBack) return;
    // A text field being typed into keeps the keys for itself.
    if (selected_) return;

    auto pressed = [&input](std::string_view key, std::string_view pad, std::string_view stick) {
        return input.GetKeyDown(key) || input.GetPadButtonDown(pad) || input.GetPadButtonDown(stick);
    };
    glm::vec2 direction(0.0f);
    // Later keys overwrite earlier ones, so Up with Right means Right. The result is never
    // diagonal, as Nearest expects one axis.
    if (pressed("Up", "DPadUp", "LeftStickUp")) direction = {0.0f, 1.0f};
    if (pressed("Down", "DPadDown", "LeftStickDown")) direction = {0.0f, -1.0f};
    if (pressed("Left", "DPadLeft", "LeftStickLeft")) direction = {-1.0f, 0.0f};
    if (pressed("Right", "DPadRight", "LeftStickRight")) direction = {1.0f, 0.0f};
    const bool tab = input.GetKeyDown("Tab");
    const bool backwards = input.GetKey("LeftShift") || input.GetKey("RightShift");
    const bool confirm = input.GetKeyDown("Return") || input.GetPadButtonDown("A");
    const bool moved = direction != glm::vec2(0.0f) || tab;
    // Without a focus or a key there is nothing to track, which spares building the list on idle
    // frames. With a focus it is built each frame, to notice when the focused object becomes
    // unreachable.
    if (!focus_ && !moved && !confirm) return;

    const std::vector<GameObject*> items = NavigableObjects();
    // The focused one went. Something came over it: it is kept for when that goes, and the first there
    // is takes the focus. Its own panel closed: the focus goes back to what that panel had covered.
    if (focus_ && !Contains(items, focus_)) {
        GameObject* back = nullptr;
        if (focus_->activeInHierarchy()) {
            if (std::ranges::find(covered_, focus_) == covered_.end()) covered_.push_back(focus_);
        } else if (const auto at = std::find_if(covered_.rbegin(), covered_.rend(),
                                                [&items](GameObject* g) { return Contains(items, g); });
                   at != covered_.rend()) {
            back = *at;
            // prev(at.base()) is the very element at refers to, so it goes along with everything
            // covered after it. From A, B, C with C unreachable and B reachable, B takes the focus
            // and only A remains.
            covered_.erase(std::prev(at.base()), covered_.end());
        }
        focus_ = back ? back : items.empty() ? nullptr : items.front();
    }
    if (!moved && !confirm) return;
    if (tab) input.ConsumeKeyDown("Tab");
    if (confirm) {
        input.ConsumeKeyDown("Return");
        input.ConsumePadButtonDown("A");
    }
    if (items.empty()) return;
    // A confirm without a focus stops here too, so it cannot tap something that was not yet
    // marked.
    if (!focus_) {
        // The first key only shows where the focus is.
        focus_ = tab && backwards ? items.back() : items.front();
        return;
    }
    if (direction != glm::vec2(0.0f)) {
        if (auto* slider = focus_->GetComponent<Slider>(); slider && slider->IsInteractable()) {
            const bool vertical = slider->direction == SliderDirection::BottomToTop ||
                                  slider->direction == SliderDirection::TopToBottom;
            const bool reversed = slider->direction == SliderDirection::RightToLeft ||
                                  slider->direction == SliderDirection::TopToBottom;
            // An arrow across the slider's axis gives 0 and falls through to Nearest, so the focus
            // can leave the slider.
            const float push = vertical ? direction.y : direction.x;
            if (push != 0.0f) {
                const float range = slider->maxValue - slider->minValue;
                float step = range / 10.0f;
                // Whole-number sliders move by at least 1: a range of 4 gives 0.4, which rounds to
                // 0 and is raised to 1, while 25 gives 2.5 and rounds to 3. The sign of an
                // inverted range is kept.
                if (slider->wholeNumbers)
                    step = std::max(1.0f, std::round(std::abs(step))) * (range < 0 ? -1.0f : 1.0f);
                // On a slider from 0 to 1 each press moves 0.1. For a reversed one, Right lowers
                // the value, so the handle follows the arrow.
                slider->SetValue(slider->value + step * push * (reversed ? -1.0f : 1.0f));
                return;
            }
        }
        // With nothing that way, the focus stays where it is.
        if (GameObject* next = Nearest(items, direction)) focus_ = next;
        return;
    }
    if (tab) {
        const auto n = static_cast<std::ptrdiff_t>(items.size());
        const auto at = std::find(items.begin(), items.end(), focus_) - items.begin();
        // Wraps at both ends: of four, forward from 3 is (3 + 1) % 4 = 0, and backwards from 0 is
        // (0 + 3) % 4 = 3. Adding n - 1 avoids a negative remainder. focus_ is in items, since a
        // missing one was replaced above.
        focus_ = items[static_cast<std::size_t>((at + (backwards ? n - 1 : 1)) % n)];
        return;
    }
    // Only a confirm gets this far; an arrow or Tab in the same frame takes precedence.
    Confirm(*focus_);
}

}  // namespace engine
