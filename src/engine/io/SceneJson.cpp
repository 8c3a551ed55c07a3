#include "engine/io/SceneJson.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

TextPosition PositionOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition p;
    const std::string_view before = text.substr(0, offset);
    p.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const auto nl = before.rfind('\n');
    p.column = nl == std::string_view::npos ? offset + 1 : offset - nl;
    return p;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, so the offending one is the last of them.
        const TextPosition p = PositionOf(text, e.byte == 0 ? 0 : e.byte - 1);
        // Keep the library's reason, without its own prefix and position.
        std::string what = e.what();
        std::string reason = what;
        if (auto at = what.find("parse error"); at != std::string::npos)
            if (auto colon = what.find(": ", at); colon != std::string::npos) reason = what.substr(colon + 2);
        error = "line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " + reason;
        return false;
    }
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file (" + ec.message() + ")";
        return false;
    }
    if (size > kMaxJsonFileBytes) {
        error = "the file is too big (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = "cannot read the file";
        return false;
    }
    return ParseJsonText(text, out, error);
}

}  // namespace engine
