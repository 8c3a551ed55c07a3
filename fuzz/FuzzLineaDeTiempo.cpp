// Input timelines come from the command line: any file gives a timeline or a reason. A timeline that
// loads is written out again as a recording writes it, and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    // As the loader reads a file: the library's errors are a refusal.
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, text + size);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    engine::InputScript script;
    std::string error;
    if (!script.Parse(document, "fuzz.json", &error)) return 0;
    nlohmann::json written = nlohmann::json::array();
    for (const engine::InputEvent& e : script.events())
        written.push_back(nlohmann::json::parse(
            engine::InputScript::ToJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    engine::InputScript again;
    if (!again.Parse(nlohmann::json{{"events", written}}, "again.json", &error)) std::abort();
    if (again.events() != script.events()) std::abort();
    return 0;
}
