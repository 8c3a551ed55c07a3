/*
 * Keeps one process-wide table of makers by kind and of finished objects by kind and name, guarded
 * by a single mutex. A request looks for a finished object under the lock, runs the maker outside
 * it, then locks again to store the result.
 */
#include "engine/io/Assets.h"

#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, Assets::Maker, std::less<>> makers;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Object>> made;
};
Table& TheTable() {
    static Table t;
    return t;
}
}  // namespace

void Assets::RegisterKind(std::string kind, Maker make) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    t.makers[std::move(kind)] = std::move(make);
}

bool Assets::HasKind(std::string_view kind) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return t.makers.find(kind) != t.makers.end();
}

Assets::Maker Assets::MakerOf(std::string_view kind) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.makers.find(kind);
    return it == t.makers.end() ? Maker{} : it->second;
}

Object* Assets::Get(const std::string& kind, const std::string& name, std::string* error) {
    Table& t = TheTable();
    Maker make;
    {
        std::lock_guard lock(t.mutex);
        auto it = t.makers.find(kind);
        if (it == t.makers.end()) {
            if (error) *error = "unknown asset kind \"" + kind + "\"";
            return nullptr;
        }
        // The kind is checked first, so the error can tell an unknown kind from an unknown name.
        if (auto m = t.made.find({kind, name}); m != t.made.end()) return m->second.get();
        make = it->second;
    }
    // Made outside the lock: a maker may itself ask for other assets.
    std::unique_ptr<Object> obj = make(name);
    // A failure is not stored, so the next request asks the maker again.
    if (!obj) {
        if (error) *error = "no " + kind + " named \"" + name + "\"";
        return nullptr;
    }
    // If the key exists, `try_emplace` leaves `obj` alone; declared before this lock, it dies
    // after the unlock.
    std::lock_guard lock(t.mutex);
    // Another thread may have made it meanwhile; the first one made is the one everyone shares.
    auto [it, inserted] = t.made.try_emplace({kind, name}, std::move(obj));
    return it->second.get();
}

}  // namespace engine
