#include "engine/core/Layers.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> n(LayerMask::kCount);
        n[0] = "Default";
        return n;
    }();
    return names;
}
std::vector<std::string>& TagNames() {
    static std::vector<std::string> tags{"Untagged"};
    return tags;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return LayerNames()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

std::uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    std::uint32_t m = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void LayerMask::SetNames(const std::vector<std::string>& names) {
    auto& n = LayerNames();
    n.assign(kCount, {});
    for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(kCount); ++i) n[i] = names[i];
    if (n[0].empty()) n[0] = "Default";
}

const std::vector<std::string>& LayerMask::Names() {
    return LayerNames();
}

namespace {
std::array<std::uint32_t, LayerMask::kCount>& IgnoredPairs() {
    static std::array<std::uint32_t, LayerMask::kCount> bits{};
    return bits;
}
}  // namespace

void LayerMask::SetIgnoredCollisions(const std::vector<std::pair<int, int>>& pairs) {
    auto& bits = IgnoredPairs();
    bits.fill(0);
    for (auto [a, b] : pairs) {
        if (a < 0 || a >= kCount || b < 0 || b >= kCount) continue;
        bits[static_cast<std::size_t>(a)] |= 1u << b;
        bits[static_cast<std::size_t>(b)] |= 1u << a;
    }
}

std::uint32_t LayerMask::IgnoredCollisions(int layer) {
    return layer < 0 || layer >= kCount ? 0u : IgnoredPairs()[static_cast<std::size_t>(layer)];
}

bool Tags::IsDefined(std::string_view tag) {
    auto& t = TagNames();
    return std::find(t.begin(), t.end(), tag) != t.end();
}

void Tags::SetTags(const std::vector<std::string>& tags) {
    auto& t = TagNames();
    t.assign({"Untagged"});
    for (auto& s : tags)
        if (std::find(t.begin(), t.end(), s) == t.end()) t.push_back(s);
}

const std::vector<std::string>& Tags::All() {
    return TagNames();
}

}  // namespace engine
