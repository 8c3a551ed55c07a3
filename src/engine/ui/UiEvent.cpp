/*
 * Turns a target and an operation name into a callable pair, receiver and function, and runs it
 * when an event fires. Calls come either from code through To, or from scene JSON through Read;
 * both resolve the name once in Bind, so InvokeUiCall does no lookup by name.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

UiCall UiCall::To(GameObject* target, std::string operation) {
    UiCall c;
    c.target = target;
    c.operation = std::move(operation);
    c.Bind();
    return c;
}

UiCall UiCall::To(GameObject* target, std::string operation, EventArg argument) {
    // Binding before the argument is set is fine, since Bind looks only at target and operation.
    UiCall c = To(target, std::move(operation));
    c.hasArgument = true;
    c.argument = std::move(argument);
    return c;
}

bool UiCall::Bind(std::string* error) {
    // Cleared first, so a failed bind leaves no stale receiver and InvokeUiCall skips the call.
    receiver = nullptr;
    op = nullptr;
    if (target)
        for (auto& c : target->components()) {
            if (c->IsDestroyed() || !c->classInfo()) continue;
            if (const OperationFn* found = c->classInfo()->FindOperation(operation)) {
                receiver = c.get();
                op = found;
                return true;
            }
        }
    const std::string reason =
        "unknown operation \"" + operation + "\" on " + (target ? target->name() : std::string("nothing"));
    if (error)
        *error = reason;
    else
        Log::Warning("interface event: " + reason);
    return false;
}

void InvokeUiCall(const UiCall& call, const EventArg& eventValue) {
    // Checked on every call, because the receiver or its object may have been destroyed since
    // binding.
    if (!call.op || !call.receiver || call.receiver->IsDestroyed()) return;
    if (!call.target || call.target->IsDestroyed()) return;
    (*call.op)(*call.receiver, call.hasArgument ? call.argument : eventValue);
}

std::string FieldTraits<UiCall>::Read(const Json& j, UiCall& v, const RefResolver& r) {
    if (!j.is_object()) return "expected {\"target\": id, \"operation\": name}";
    // Filled apart from v, so an error at any member leaves v as it was.
    UiCall out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "target") {
            if (auto err = FieldTraits<GameObject*>::Read(value, out.target, r); !err.empty())
                return "target: " + err;
        } else if (key == "operation") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                return "operation: expected the name of an operation";
            out.operation = value.get<std::string>();
        } else if (key == "argument") {
            out.hasArgument = true;
            // Integers are tested before general numbers because is_number also accepts them: true
            // is stored as the int 1, 3 as an int, 0.2 as a float.
            if (value.is_boolean())
                out.argument = value.get<bool>() ? 1 : 0;
            else if (value.is_number_integer())
                out.argument = value.get<int>();
            else if (value.is_number())
                out.argument = value.get<float>();
            else if (value.is_string())
                out.argument = value.get<std::string>();
            else
                return "argument: expected a number, true/false or a text";
        } else {
            return "unknown member \"" + key + "\"";
        }
    }
    if (!out.target) return "target: expected an object id";
    // Passing err makes Bind hand the reason back to the caller instead of logging a warning.
    if (out.operation.empty()) return "operation: missing";
    // Every object and component of the scene exists by the time fields are filled.
    if (std::string err; !out.Bind(&err)) return err;
    v = std::move(out);
    return {};
}

}  // namespace engine
