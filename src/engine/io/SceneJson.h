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

// Parses `text`. On a syntax error `error` reads "line L, column C: what is wrong".
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
// Reads and parses a whole file; `error` says why not (cannot open, too big, a syntax error).
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Line and column (both from 1) of the byte at `offset`.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};
TextPosition PositionOf(std::string_view text, std::size_t offset);

}  // namespace engine
