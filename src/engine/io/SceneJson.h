#pragma once
// Reading the project's JSON files (scenes, prefabs, settings) with errors that point into the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Largest file the loader reads; a bigger one is certainly not a scene.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 256u << 20;

// The whole file; `error` says why not (no such file, too big, unreadable).
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error);
// Parses `text`. On a syntax error `error` reads "line L, column C: what is wrong".
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
// Both of the above.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// "line L, column C: reason" for a syntax error the JSON library reported after reading `byte`
// characters of `text`, with the library's own message `what`.
std::string JsonSyntaxError(std::string_view text, std::size_t byte, std::string_view what);

// The same JSON without the whitespace between tokens (one space stays where two words would join,
// so a broken text stays broken). Reading it gives exactly what reading `text` gives, faster.
std::string WithoutIndentation(std::string_view text);

// Line and column (both from 1) of the byte at `offset`.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPosition PositionOf(std::string_view text, std::size_t offset);

}  // namespace engine
