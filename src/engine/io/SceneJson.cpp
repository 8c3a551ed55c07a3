/*
 * Reads JSON files whole and turns failures into messages a person can follow. ReadJsonFile chains
 * the two steps, reading the bytes and parsing them, and the second runs only if the first
 * succeeds. Syntax errors go through JsonSyntaxError, which gets line and column from PositionOf.
 * WithoutIndentation is a separate helper for callers that want to parse a shorter text; positions
 * in its result do not match the original.
 */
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
    // Columns count bytes, not characters. In "ab\ncd", offset 4 is the 'd': the line break is at
    // 2, so the column is 4 - 2 = 2.
    p.column = nl == std::string_view::npos ? offset + 1 : offset - nl;
    return p;
}

std::string JsonSyntaxError(std::string_view text, std::size_t byte, std::string_view what) {
    // `byte` counts the characters read, so the offending one is the last of them.
    const TextPosition p = PositionOf(text, byte == 0 ? 0 : byte - 1);
    // Keep the library's reason, without its own prefix and position.
    std::string_view reason = what;
    if (auto at = what.find("parse error"); at != std::string_view::npos)
        if (auto colon = what.find(": ", at); colon != std::string_view::npos)
            reason = what.substr(colon + 2);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " +
           std::string(reason);
}

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
// Characters that run together into one token: numbers, true, false, null and stray words.
bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Setting bit 0x20 folds capitals onto small letters, so one range covers both.
    return (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') || c == '-' || c == '+' ||
           c == '.' || u >= 0x80;
}
}  // namespace

// Copies runs of other characters, then strings untouched, then drops whitespace. { "a": 1 2 }
// becomes {"a":1 2}: the space between 1 and 2 stays, or the fault would turn into the valid
// number 12.
std::string WithoutIndentation(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && text[j] != '"' && !IsSpace(text[j])) ++j;
        out.append(text.substr(i, j - i));
        i = j;
        if (i >= n) break;
        if (text[i] == '"') {
            // The whole string, escapes included.
            for (++j; j < n && text[j] != '"'; ++j)
                if (text[j] == '\\') ++j;
            // In an unfinished string j may have run past the end; the limit keeps the slice
            // inside the text and leaves the string unfinished for the parser to report.
            j = std::min(j + 1, n);
            out.append(text.substr(i, j - i));
        } else {
            while (j < n && IsSpace(text[j])) ++j;
            if (!out.empty() && j < n && IsWordChar(out.back()) && IsWordChar(text[j])) out.push_back(' ');
        }
        i = j;
    }
    return out;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        error = JsonSyntaxError(text, e.byte, e.what());
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double (1e309) is the library's out_of_range, not a parse_error.
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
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
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > kMaxJsonFileBytes) {
        error = "the file is too big (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    // Reading fewer bytes than the size found above counts as a failure, for instance when the
    // file shrank in between. An empty file succeeds with an empty text.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    return ReadTextFile(file, text, error) && ParseJsonText(text, out, error);
}

}  // namespace engine
