// Input timelines come from the command line: any file gives a timeline or a reason.
#include <cstddef>
#include <cstdint>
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
    (void)script.Parse(document, "fuzz.json", &error);
    return 0;
}
