#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
    world_.AddSubsystem(this);
}

EventSystem::~EventSystem() {
    world_.RemoveSubsystem(this);
}

bool EventSystem::IsPointerOverWidget(int finger) const {
    return std::find(over_.begin(), over_.end(), finger) != over_.end();
}

GameObject* EventSystem::RoutedObject(int finger) const {
    for (const Finger& f : fingers_)
        if (f.id == finger) return f.target;
    return nullptr;
}

EventSystem::Finger* EventSystem::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
    if (s == selected_) return;
    Selectable* old = selected_;
    selected_ = s;
    if (old) old->OnDeselect();
    if (s) s->OnSelect();
}

void EventSystem::FeedText(std::string_view utf8) {
    pendingText_ += utf8;
}

void EventSystem::CollectTargets() {
    candidates_.clear();
    auto walk = [this](auto&& self, GameObject& g, GroupState state) -> void {
        if (!g.activeInHierarchy() || g.IsDestroyed()) return;
        state = CombineGroups(state, g);
        if (state.blocksRaycasts)
            for (auto& c : g.components())
                if (auto* gr = dynamic_cast<Graphic*>(c.get());
                    gr && !c->IsDestroyed() && gr->enabled() && gr->raycastTarget)
                    candidates_.push_back({gr});
        for (Transform* child : g.transform().children()) self(self, child->gameObject(), state);
    };
    for (Canvas* canvas : Canvas::RootCanvases(world_)) walk(walk, canvas->gameObject(), GroupState{});
}

Graphic* EventSystem::Raycast(glm::vec2 point) const {
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it)
        if (RectangleContainsScreenPoint(it->graphic->gameObject(), point)) return it->graphic;
    return nullptr;
}

GameObject* EventSystem::ReceiverFrom(GameObject* hit) {
    for (GameObject* g = hit; g;) {
        if (!PointerHandlersOn(*g).empty()) return g;
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

namespace {
template <class Fn>
void Send(GameObject* target, PointerEvent& e, Fn fn) {
    if (!target || target->IsDestroyed()) return;
    e.target = target;
    for (PointerHandler* h : PointerHandlersOn(*target)) fn(*h, e);
}
}  // namespace

void EventSystem::Press(int id, glm::vec2 at) {
    if (FindFinger(id)) Release(id, at, true);
    Graphic* hit = Raycast(at);
    if (hit) over_.push_back(id);
    GameObject* target = hit ? ReceiverFrom(&hit->gameObject()) : nullptr;
    // A press anywhere but on the focused widget takes the focus away.
    if (selected_ && (!target || target != &selected_->gameObject())) SetSelected(nullptr);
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
    GameObject* target = f.target;
    if (!f.dragging) {
        if (glm::length(at - f.press) < dragThreshold) return;
        f.dragging = true;
        Send(target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnBeginDrag(ev); });
    }
    Send(target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
}

void EventSystem::Release(int id, glm::vec2 at, bool canceled) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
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
        if (hit && ReceiverFrom(&hit->gameObject()) == f.target)
            Send(f.target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnPointerClick(ev); });
    }
    if (f.dragging) Send(f.target, e, [](PointerHandler& h, const PointerEvent& ev) { h.OnEndDrag(ev); });
}

void EventSystem::EarlyUpdate(World& world) {
    over_.clear();
    Input* input = world.GetSubsystem<Input>();
    if (!input) return;
    Canvas::UpdateAllLayouts(world, input->screenSize());
    CollectTargets();

    if (!pendingText_.empty()) {
        const std::string text = std::move(pendingText_);
        pendingText_.clear();
        if (selected_) selected_->OnTextInput(text);
    }

    const std::vector<Touch> touches = input->touches();
    if (!touches.empty() && mouseDown_) {
        // Fingers take over from the mouse.
        mouseDown_ = false;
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
                    if (Finger* f = FindFinger(t.fingerId)) Move(*f, t.position);
                    break;
                case TouchPhase::Ended:
                    Release(t.fingerId, t.position, false);
                    break;
                case TouchPhase::Canceled:
                    Release(t.fingerId, t.position, true);
                    break;
            }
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
        if (mouseDown_ && input->GetMouseButtonUp(0)) {
            mouseDown_ = false;
            Release(0, at, false);
        }
        if (!IsPointerOverWidget(0) && Raycast(at)) over_.push_back(0);
    }
    // A finger the input no longer lists (and no mouse) ends without a click.
    for (std::size_t i = 0; i < fingers_.size();) {
        const int id = fingers_[i].id;
        const bool listed =
            std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (listed || (id == 0 && mouseDown_)) {
            ++i;
            continue;
        }
        Release(id, fingers_[i].last, true);
    }
}

void EventSystem::OnObjectDestroyed(GameObject& object) {
    for (Finger& f : fingers_)
        if (f.target == &object) f.target = nullptr;
    if (selected_ && &selected_->gameObject() == &object) selected_ = nullptr;
    std::erase_if(candidates_, [&object](const Candidate& c) { return &c.graphic->gameObject() == &object; });
}

}  // namespace engine
