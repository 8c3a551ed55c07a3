#pragma once
// A component another one on the same object cannot work without. Missing, it says so on the console
// once, at Awake, naming both, instead of the owner quietly doing less for the whole run.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Registry.h"

namespace engine {

template <class T>
T* RequireComponent(const Component& owner) {
    T* found = owner.GetComponent<T>();
    if (!found)
        Log::Error(std::string(owner.typeName()) + " on '" + owner.name() + "' needs a " + ComponentTypeName<T>() +
                   " on the same object and has none");
    return found;
}

}  // namespace engine
