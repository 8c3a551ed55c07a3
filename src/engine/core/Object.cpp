/*
 * Issues the instance ids and looks up class descriptions, fields and operations by name, with
 * null for a miss.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/ClassInfo.h"

namespace engine {

std::uint64_t Object::NextId() {
    static std::uint64_t next = 1;
    return next++;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    return it == fields.end() ? nullptr : &*it;
}

const OperationFn* ClassInfo::FindOperation(std::string_view opName) const {
    auto it = operations.find(opName);
    return it == operations.end() ? nullptr : &it->second;
}

namespace {
// Built on first use, so registering from another file's static initialiser works in whatever
// order those run.
std::map<std::string, const ClassInfo*, std::less<>>& Table() {
    static std::map<std::string, const ClassInfo*, std::less<>> table;
    return table;
}
}  // namespace

// Only the address is kept, so `info` must outlive its entry; a second class with the same name
// replaces the first.
void ComponentRegistry::Add(const ClassInfo& info) { Table()[info.name] = &info; }

const ClassInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

// The map's ordering makes this list sorted by name, not by registration.
std::vector<const ClassInfo*> ComponentRegistry::All() {
    std::vector<const ClassInfo*> out;
    for (auto& [n, i] : Table()) out.push_back(i);
    return out;
}

}  // namespace engine
