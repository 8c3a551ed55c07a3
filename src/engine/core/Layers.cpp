/*
 * Holds the project's layer names, ignored pairs and tags, and turns names into layer numbers and
 * masks. Each setter replaces its whole table. layers_ keeps 32 entries throughout, so a
 * range-checked number can index it directly.
 */
#include "engine/core/Layers.h"

#include <algorithm>

namespace engine {

ProjectTables::ProjectTables() : layers_(kLayerCount), tags_{"Untagged"} { layers_[0] = "Default"; }

void ProjectTables::SetLayers(const std::vector<std::string>& names) {
    layers_.assign(kLayerCount, {});
    for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(kLayerCount); ++i) layers_[i] = names[i];
    if (layers_[0].empty()) layers_[0] = "Default";
}

void ProjectTables::SetIgnoredCollisions(const std::vector<std::pair<int, int>>& pairs) {
    ignored_.fill(0);
    for (auto [a, b] : pairs) {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) continue;
        // Stored both ways, so either layer can be asked. The pair (3, 5) sets bit 5 (32) in entry
        // 3 and bit 3 (8) in entry 5.
        ignored_[static_cast<std::size_t>(a)] |= 1u << b;
        ignored_[static_cast<std::size_t>(b)] |= 1u << a;
    }
}

void ProjectTables::SetTags(const std::vector<std::string>& tags) {
    tags_.assign({"Untagged"});
    for (auto& s : tags)
        if (std::find(tags_.begin(), tags_.end(), s) == tags_.end()) tags_.push_back(s);
}

int ProjectTables::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

std::string ProjectTables::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    return layers_[static_cast<std::size_t>(layer)];
}

bool ProjectTables::MaskOf(const std::vector<std::string>& names, std::uint32_t& mask, std::string* unknown) const {
    std::uint32_t m = 0;
    for (const std::string& n : names) {
        const int l = NameToLayer(n);
        if (l < 0) {
            if (unknown) *unknown = n;
            return false;
        }
        m |= 1u << l;
    }
    // Written only on success: an unknown name leaves the caller's mask untouched. Layers 0 and 3
    // give 1 | 8 = 9, and an empty list gives 0.
    mask = m;
    return true;
}

std::uint32_t ProjectTables::IgnoredCollisions(int layer) const {
    return layer < 0 || layer >= kLayerCount ? 0u : ignored_[static_cast<std::size_t>(layer)];
}

bool ProjectTables::IsTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

}  // namespace engine
