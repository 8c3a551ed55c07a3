/*
 * Keeps a map of names to 32-bit integers in step with a JSON file. The constructor loads the file
 * once; after that reads are answered from the map alone, while SetInt, and DeleteKey when it
 * removes something, change the map and then rewrite the whole file through Save. A flag raised by
 * a bad load makes the next save copy the old file aside first.
 */
#include "engine/io/StoredSettings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

// Far above any real settings file; refuses to pull something huge into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::optional<int32_t> AsInt32(const nlohmann::json& v) {
    // The unsigned test has to come first, because nlohmann counts an unsigned number as an
    // integer too. 2147483647 passes, 2147483648 gives nullopt, and so do 1.0, true and strings.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void StoredSettings::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;

    std::string error;
    auto bytes = ReadWholeFile(file_, kMaxFileBytes, &error);
    std::string why;
    if (!bytes) {
        why = error;
    } else {
        auto doc =
            nlohmann::json::parse(reinterpret_cast<const char*>(bytes->data()),
                                  reinterpret_cast<const char*>(bytes->data() + bytes->size()), nullptr,
                                  /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            why = "not valid JSON";
        } else if (!doc.is_object()) {
            why = "not a JSON object";
        } else {
            // Entries gather in a local map and reach values_ only if all of them were good, so
            // one bad value drops the whole file instead of leaving half of it in use.
            std::map<std::string, int32_t, std::less<>> read;
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                auto v = AsInt32(it.value());
                if (!v) {
                    why = "the value of '" + it.key() + "' is not a 32-bit integer";
                    break;
                }
                read.emplace(it.key(), *v);
            }
            if (why.empty()) values_ = std::move(read);
        }
    }
    if (!why.empty()) {
        damaged_ = true;
        Log::Warning("stored settings '" + file_.string() + "' are damaged (" + why + "); using defaults");
    }
}

int32_t StoredSettings::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool StoredSettings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void StoredSettings::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    Save();
}

void StoredSettings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

bool StoredSettings::Save() {
    if (damaged_) {
        // The player may want what was in the damaged file; keep a copy before replacing it.
        std::error_code ec;
        auto keep = file_;
        keep += ".damaged";
        std::filesystem::copy_file(file_, keep, std::filesystem::copy_options::overwrite_existing, ec);
        // A failed copy stops the save only while the original still exists; if the file is gone
        // there is nothing left to keep.
        if (ec && std::filesystem::exists(file_)) {
            Log::Warning("cannot keep a copy of damaged settings '" + file_.string() + "': " + ec.message());
            return false;
        }
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    // Keys come from code, but a key that is not UTF-8 must not stop the save.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The flag falls only after the write succeeded. Until then the file on disk is still the
    // damaged one, and the next save has to copy it again.
    if (!SaveFileAtomically(file_, text, "stored settings")) return false;
    damaged_ = false;
    return true;
}

}  // namespace engine
