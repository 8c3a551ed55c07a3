#pragma once
// The project's named layers (32 slots) and tags. Filled from the project settings files at start-up;
// queries build their masks from names at the moment of use.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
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
};

class Tags {
public:
    static bool IsDefined(std::string_view tag);
    static void SetTags(const std::vector<std::string>& tags);  // "Untagged" is always defined
    static const std::vector<std::string>& All();
};

}  // namespace engine
