#pragma once
// A widget's event (a button's onClick, a slider's onValueChanged): listeners added in code, and calls
// written in the scene that name an object and one of its components' operations:
//
//   "onClick": [{"target": 12, "operation": "Jugar"},
//               {"target": 12, "operation": "ActivarCarpeta", "argument": 0.2}]
//
// A call without "argument" receives the event's own value (the toggle's state as 0/1, the slider's
// value, the list's index, the field's text). The operation is found on the target while the scene is
// built, so a misspelt one fails the load. Copies of a widget keep the scene calls, not the code
// listeners (those point at whoever added them).

#include <functional>
#include <memory>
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
    // Found when the call is made (a scene's calls while the scene is built): the first component of the
    // target that has the operation.
    Component* receiver = nullptr;
    const OperationFn* op = nullptr;

    // A call of `operation` on `target`, resolved now; an unresolved call (unknown operation) is
    // reported by Bind and never fires.
    static UiCall To(GameObject* target, std::string operation);
    static UiCall To(GameObject* target, std::string operation, EventArg argument);
    // Finds the receiver; false with the reason when no component of the target has the operation.
    bool Bind(std::string* error = nullptr);
};

// Runs a resolved call with the event's value unless the call carries its own argument.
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
        listeners_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(l)}));
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& e : listeners_)
            if (e->id == id) e->id = 0;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->id = 0;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& e : listeners_) n += e->id != 0 ? 1 : 0;
        return n + static_cast<int>(calls.size());
    }

    void Invoke(Args... args) {
        EventArg value = ToArg(args...);
        // Listeners may add or remove listeners while they run: the ones added wait for the next event,
        // the ones removed stay in place (marked) until the outermost dispatch ends.
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = listeners_[i].get();
            if (e->id != 0) e->fn(args...);
        }
        for (std::size_t i = 0; i < calls.size(); ++i) InvokeUiCall(calls[i], value);
        --depth_;
        Compact();
    }

    std::vector<UiCall> calls;  // from the scene

private:
    struct Entry {
        int id;
        Listener fn;
    };

    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const auto& e) { return e->id == 0; });
    }

    static EventArg ToArg() { return {}; }
    static EventArg ToArg(bool v) { return v ? 1 : 0; }
    static EventArg ToArg(int v) { return v; }
    static EventArg ToArg(float v) { return v; }
    static EventArg ToArg(const std::string& v) { return v; }

    // Boxed so a listener keeps its place in memory while others are added during a dispatch.
    std::vector<std::unique_ptr<Entry>> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

template <>
struct FieldTraits<UiCall> {
    static std::string Read(const Json& j, UiCall& v, const RefResolver& r);
    static void Remap(UiCall& v, const RemapFn& f) {
        FieldTraits<GameObject*>::Remap(v.target, f);
        FieldTraits<Component*>::Remap(v.receiver, f);
    }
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
