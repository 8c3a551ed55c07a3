#include "engine/animation/Animator.h"

namespace engine {

namespace {
template <class V>
V Lookup(const std::map<std::string, V, std::less<>>& m, std::string_view name) {
    auto it = m.find(name);
    return it == m.end() ? V{} : it->second;
}
}  // namespace

// Out of line so the class, and with it its registration, lives in this file.
Animator::~Animator() = default;

void Animator::SetInteger(std::string_view name, int value) {
    ints_.insert_or_assign(std::string(name), value);
}
int Animator::GetInteger(std::string_view name) const {
    return Lookup(ints_, name);
}
void Animator::SetBool(std::string_view name, bool value) {
    bools_.insert_or_assign(std::string(name), value);
}
bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools_, name);
}
void Animator::SetTrigger(std::string_view name) {
    triggers_.insert_or_assign(std::string(name), true);
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_.insert_or_assign(std::string(name), false);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers_, name);
}
void Animator::Play(std::string_view stateName) {
    lastPlayed_ = stateName;
}

NOCHE_REGISTER(Animator)

}  // namespace engine
