#pragma once
// The project's named layers (32 slots) and tags. Filled from the project settings files at start-up;
// queries build their masks from names at the moment of use.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LayerMask {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);      // empty for an unnamed slot
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static std::uint32_t GetMask(const std::vector<std::string>& names);
    // Slot i gets names[i]; missing slots stay unnamed. Slot 0 is "Default" unless named otherwise.
    static void SetNames(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
    // Layer pairs the project says never collide nor trigger each other, in every physics world.
    static void SetIgnoredCollisions(const std::vector<std::pair<int, int>>& pairs);
    // Bit b set: `layer` and layer b never meet.
    static std::uint32_t IgnoredCollisions(int layer);
};

class Tags {
public:
    static bool IsDefined(std::string_view tag);
    static void SetTags(const std::vector<std::string>& tags);  // "Untagged" is always defined
    static const std::vector<std::string>& All();
};

}  // namespace engine
