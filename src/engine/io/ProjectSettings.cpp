/*
 * Loads the project's JSON settings into one ProjectSettings and stops at the first thing wrong,
 * with a message saying where it is. ReadProjectSettings goes through scenes, layers, ignored
 * pairs, tags and values in that order. The layers must be read before the pairs, because the
 * pairs are written as names and stored as indexes into the layer list. The three name lists share
 * one strict reader, while the named texts have their own because that file is optional.
 * ApplyProjectSettings then hands the finished result to the world's tables.
 */
#include "engine/io/ProjectSettings.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/io/SceneJson.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads {"<key>": ["...", ...]} into `names`; blank entries are allowed only where `allowBlank`. Another
// key is refused unless it is `extraKey`, whose value is handed back in `extra`.
bool ReadNameList(const std::filesystem::path& assetsDir, const char* file, const char* key, bool allowBlank,
                  std::size_t maxCount, std::vector<std::string>& names, std::string* error,
                  const char* extraKey = nullptr, Json* extra = nullptr) {
    const std::filesystem::path rel = std::filesystem::path("project") / file;
    const std::string shown = DisplayPath(assetsDir, rel);
    // Returns false so that a check can report and leave in one statement. An empty place means
    // the file as a whole, and its part of the message is dropped.
    auto fail = [&](const std::string& place, const std::string& reason) {
        if (error) *error = shown + ": " + (place.empty() ? "" : place + ": ") + reason;
        return false;
    };
    Json j;
    std::string parseError;
    if (!ReadJsonFile(assetsDir / rel, j, parseError)) return fail("", parseError);
    if (!j.is_object()) return fail("", "expected an object {\"" + std::string(key) + "\": [...]}");
    // Goes over the keys before looking for the list, so a misspelt key is reported by its own
    // name and not as a missing one. When the extra key is absent, `extra` keeps whatever the
    // caller put in it.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (extraKey && it.key() == extraKey) {
            if (extra) *extra = it.value();
            continue;
        }
        if (it.key() != key) return fail(it.key(), "unknown key \"" + it.key() + "\"");
    }
    auto list = j.find(key);
    if (list == j.end()) return fail("", std::string("missing \"") + key + "\"");
    if (!list->is_array()) return fail(key, "expected a list of names");
    if (list->size() > maxCount)
        return fail(
            key, "at most " + std::to_string(maxCount) + " entries, found " + std::to_string(list->size()));
    std::vector<std::string> out;
    out.reserve(list->size());
    // Blanks are never put in this set, so a layer list may have several unused slots. With
    // ["Suelo", "", "", "Suelo"] both blanks pass and layers[3] is refused as listed twice.
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string place = std::string(key) + "[" + std::to_string(i) + "]";
        const Json& v = (*list)[i];
        if (!v.is_string()) return fail(place, "expected a text");
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty() && !allowBlank) return fail(place, "empty name");
        if (!s.empty() && !seen.insert(s).second) return fail(place, "\"" + s + "\" is listed twice");
        out.push_back(s);
    }
    // Assigned only after the whole list has passed, so a refused file leaves the caller's names
    // as they were.
    names = std::move(out);
    return true;
}

// "ignoreCollisions": [["Hueso", "Ignore Raycast"], ...]: pairs of named layers.
bool ReadIgnoredPairs(const std::filesystem::path& assetsDir, const Json& list,
                      const std::vector<std::string>& layers, std::vector<std::pair<int, int>>& out,
                      std::string* error) {
    out.clear();
    // Null is what the caller's Json still holds when layers.json has no such key, so the pairs
    // are optional.
    if (list.is_null()) return true;
    auto fail = [&](const std::string& place, const std::string& reason) {
        if (error) *error = DisplayPath(assetsDir, "project/layers.json") + ": " + place + ": " + reason;
        return false;
    };
    if (!list.is_array()) return fail("ignoreCollisions", "expected a list of layer pairs");
    // Gives the position in the layer list, which is the layer number, or -1. A blank name is
    // turned away first, since the search would otherwise match it to the first unused slot. With
    // ["Default", "", "Hueso"], "Hueso" gives 2.
    auto layerOf = [&](const Json& v) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) return -1;
        auto it = std::find(layers.begin(), layers.end(), v.get_ref<const std::string&>());
        return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = "ignoreCollisions[" + std::to_string(i) + "]";
        const Json& pair = list[i];
        if (!pair.is_array() || pair.size() != 2) return fail(place, "expected two layer names");
        const int a = layerOf(pair[0]), b = layerOf(pair[1]);
        if (a < 0 || b < 0) return fail(place, "names a layer that is not in \"layers\"");
        // Pairs are kept in the order written. A layer may be paired with itself, and a repeated
        // or mirrored pair is not merged.
        out.emplace_back(a, b);
    }
    return true;
}

// values.json: {"values": {"<name>": "<text>", ...}}. The file may be missing: then there are none.
bool ReadValues(const std::filesystem::path& assetsDir, std::map<std::string, std::string, std::less<>>& out,
                std::string* error) {
    const std::filesystem::path rel = std::filesystem::path("project") / "values.json";
    out.clear();
    std::error_code ec;
    // The overload with an error_code is used so that a failed lookup does not throw.
    if (!std::filesystem::exists(assetsDir / rel, ec)) return true;
    auto fail = [&](const std::string& place, const std::string& reason) {
        if (error) *error = DisplayPath(assetsDir, rel) + ": " + (place.empty() ? "" : place + ": ") + reason;
        return false;
    };
    Json j;
    std::string parseError;
    if (!ReadJsonFile(assetsDir / rel, j, parseError)) return fail("", parseError);
    if (!j.is_object()) return fail("", "expected an object {\"values\": {...}}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "values") return fail(it.key(), "unknown key \"" + it.key() + "\"");
    auto values = j.find("values");
    if (values == j.end()) return fail("", "missing \"values\"");
    if (!values->is_object()) return fail("values", "expected an object of named texts");
    for (auto it = values->begin(); it != values->end(); ++it) {
        if (!it.value().is_string()) return fail("values." + it.key(), "expected a text");
        // Entries go straight into `out`, so a later failure leaves it partly filled. The caller
        // passes a field of its local copy, which it drops on failure.
        out.emplace(it.key(), it.value().get<std::string>());
    }
    return true;
}

}  // namespace

// A trailing slash leaves the last path component empty, so it is stripped before the folder's
// name is taken. For "/games/noche/assets/" and "project/tags.json" the result is
// "assets/project/tags.json", with forward slashes on every platform.
std::string DisplayPath(const std::filesystem::path& assetsDir, const std::filesystem::path& relative) {
    std::filesystem::path base = assetsDir.lexically_normal();
    if (base.filename().empty()) base = base.parent_path();
    return (base.filename() / relative).generic_string();
}

// The leading dot rule covers ".", ".." and hidden files, while dots further in are fine: "a..b"
// passes. Both kinds of slash and the colon of a drive letter are refused on every platform, so a
// project does not load on one system and fail on another. An embedded NUL would cut the name
// short in C file calls.
bool IsSafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

// Everything is gathered in a local `s`, and each step returns at once on failure with the error
// already written by the reader that found it.
bool ReadProjectSettings(const std::filesystem::path& assetsDir, ProjectSettings& out, std::string* error) {
    ProjectSettings s;
    if (!ReadNameList(assetsDir, "scenes.json", "scenes", false, 1u << 16, s.scenes, error)) return false;
    for (std::size_t i = 0; i < s.scenes.size(); ++i)
        if (!IsSafeAssetName(s.scenes[i])) {
            if (error)
                *error = DisplayPath(assetsDir, "project/scenes.json") + ": scenes[" + std::to_string(i) +
                         "]: \"" + s.scenes[i] + "\" is not a usable file name";
            return false;
        }
    // Starts as null, which ReadIgnoredPairs takes as no pairs.
    Json ignored;
    // Blanks are allowed here only, because a name's position is its layer number: removing an
    // unused slot would renumber the layers after it.
    if (!ReadNameList(assetsDir, "layers.json", "layers", true, ProjectTables::kLayerCount, s.layers, error,
                      "ignoreCollisions", &ignored))
        return false;
    if (!ReadIgnoredPairs(assetsDir, ignored, s.layers, s.ignoredCollisions, error)) return false;
    if (!ReadNameList(assetsDir, "tags.json", "tags", false, 1u << 16, s.tags, error)) return false;
    if (!ReadValues(assetsDir, s.values, error)) return false;
    // The single point where the caller's settings change, reached after every file has passed.
    out = std::move(s);
    return true;
}

// Passes the lists on as they are. The checks on names, counts and pairs live in
// ReadProjectSettings, so settings built by hand arrive here unchecked.
void ApplyProjectSettings(const ProjectSettings& settings, ProjectTables& tables) {
    tables.SetLayers(settings.layers);
    tables.SetIgnoredCollisions(settings.ignoredCollisions);
    tables.SetTags(settings.tags);
    tables.SetValues(settings.values);
}

}  // namespace engine
