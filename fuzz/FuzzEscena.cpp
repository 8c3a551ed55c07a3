// The scene and prefab checker: any text gives a checked file or a reason, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/io/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::scenefile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const engine::ProjectTables project;
    // One small prefab stands for the project's; anything else is missing.
    const PrefabLoader load = [&](const std::string& name, std::vector<std::string>& stack,
                                  std::string& error) -> std::shared_ptr<const FileDesc> {
        if (name != "Caja" || stack.size() > 4) {
            error = "no prefab named " + name;
            return nullptr;
        }
        auto prefab = std::make_shared<FileDesc>();
        prefab->shown = "Caja.json";
        stack.push_back(name);
        const bool ok = DescribeFile(*prefab, R"({"objects": [{"name": "caja", "position": [0, 1, 0]}]})", true,
                                     project, stack, load, error);
        stack.pop_back();
        return ok ? prefab : nullptr;
    };
    for (bool isPrefab : {false, true}) {
        FileDesc file;
        file.shown = "fuzz.json";
        std::vector<std::string> stack;
        std::string error;
        (void)DescribeFile(file, text, isPrefab, project, stack, load, error);
    }
    return 0;
}
