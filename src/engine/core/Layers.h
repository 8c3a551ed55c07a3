#pragma once
// The project's named layers (32 slots), the layer pairs that never meet in physics, the tags and the
// project's named texts (keys and the like that belong to the build, not to a player). Each
// world holds its own (World::project()): the scene source it is given brings the project's, and a test
// sets what it needs. Names are resolved when they come in (a scene, a field), never per frame.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ProjectTables {
public:
    static constexpr int kLayerCount = 32;

    // "Default" on layer 0 and the tag "Untagged", nothing else.
    ProjectTables();

    // Slot i gets names[i]; missing slots stay unnamed. Slot 0 is "Default" unless named otherwise.
    void SetLayers(const std::vector<std::string>& names);
    // Pairs out of range are skipped.
    void SetIgnoredCollisions(const std::vector<std::pair<int, int>>& pairs);
    void SetTags(const std::vector<std::string>& tags);  // "Untagged" is always defined

    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
    std::string LayerToName(int layer) const;      // empty for an unnamed slot
    const std::vector<std::string>& LayerNames() const { return layers_; }
    // The mask of the named layers; false with the first unknown name in `unknown`.
    bool MaskOf(const std::vector<std::string>& names, std::uint32_t& mask, std::string* unknown = nullptr) const;
    // Bit b set: `layer` and layer b never collide nor trigger each other.
    std::uint32_t IgnoredCollisions(int layer) const;

    bool IsTag(std::string_view tag) const;
    const std::vector<std::string>& Tags() const { return tags_; }

    void SetValues(std::map<std::string, std::string, std::less<>> values) { values_ = std::move(values); }
    // The named text, or null when the project has none of that name.
    const std::string* Value(std::string_view name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::vector<std::string> layers_;
    std::array<std::uint32_t, kLayerCount> ignored_{};
    std::vector<std::string> tags_;
    std::map<std::string, std::string, std::less<>> values_;
};

// A set of layers a scene names by their names: "layers": ["Estatico", "Techo"]. Read against the world's
// project when the scene is built; an unknown name fails the load.
struct LayerMask {
    std::uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
};

}  // namespace engine
