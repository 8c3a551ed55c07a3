#pragma once
// An animation controller as the game sees it: parameters by name and the state last asked for. The
// states and clips behind it are not played yet; callers and tests read back what was set.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class Animator : public Behaviour {
    NOCHE_COMPONENT(Animator)
public:
    ~Animator() override;

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;  // 0 when never set
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void Play(std::string_view stateName);
    const std::string& lastPlayedState() const { return lastPlayed_; }

private:
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string lastPlayed_;
};

}  // namespace engine
