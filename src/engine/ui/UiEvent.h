#pragma once
// A widget's event (a button's onClick, a slider's onValueChanged): listeners added in code, and calls
// written in the scene that name an object and one of its components' operations:
//
//   "onClick": [{"target": 12, "operation": "Jugar"},
//               {"target": 12, "operation": "ActivarCarpeta", "argument": 0.2}]
//
// A call without "argument" receives the event's own value (the toggle's state as 0/1, the slider's
// value, the list's index, the field's text). Copies of a widget keep the scene calls, not the code
// listeners (those point at whoever added them).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/io/Registry.h"

namespace engine {

struct UiCall {
    GameObject* target = nullptr;
    std::string operation;
    bool hasArgument = false;
    EventArg argument;
};

// Runs `call` on the first component of its target that has the operation; a console line otherwise.
void InvokeUiCall(const UiCall& call, const EventArg& eventValue);

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& o) : calls(o.calls) {}
    UiEvent& operator=(const UiEvent& o) {
        calls = o.calls;
        return *this;
    }

    int AddListener(Listener l) {
        listeners_.push_back({nextId_, std::move(l)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size() + calls.size()); }

    void Invoke(Args... args) {
        EventArg value = ToArg(args...);
        // Listeners may add or remove listeners while they run.
        auto listeners = listeners_;
        for (auto& [id, l] : listeners) l(args...);
        auto scene = calls;
        for (const UiCall& c : scene) InvokeUiCall(c, value);
    }

    std::vector<UiCall> calls;  // from the scene

private:
    static EventArg ToArg() { return {}; }
    static EventArg ToArg(bool v) { return v ? 1 : 0; }
    static EventArg ToArg(int v) { return v; }
    static EventArg ToArg(float v) { return v; }
    static EventArg ToArg(const std::string& v) { return v; }

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

template <>
struct FieldTraits<UiCall> {
    static std::string Read(const Json& j, UiCall& v, const RefResolver& r);
    static void Remap(UiCall& v, const RemapFn& f) { FieldTraits<GameObject*>::Remap(v.target, f); }
};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
    static std::string Read(const Json& j, UiEvent<Args...>& v, const RefResolver& r) {
        return FieldTraits<std::vector<UiCall>>::Read(j, v.calls, r);
    }
    static void Remap(UiEvent<Args...>& v, const RemapFn& f) {
        FieldTraits<std::vector<UiCall>>::Remap(v.calls, f);
    }
};

}  // namespace engine
