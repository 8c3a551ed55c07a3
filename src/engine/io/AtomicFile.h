#pragma once
// Whole-file reads and writes for the few files the game keeps between runs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a reader
// (or the next run after a crash) sees either the old file or the new one, never half of one.
// On failure the old file is untouched, no temporary is left behind and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

// Writes as WriteFileAtomically and, when it cannot, says so in one console line ("cannot save <what>:
// <why>"). A file that keeps failing (an option saved at every frame onto a full disk) is named once, and
// again only after a write of it has succeeded.
bool SaveFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                        std::string_view what);
bool SaveFileAtomically(const std::filesystem::path& path, std::string_view text, std::string_view what);

// Removes what a write killed between its temporary file and the rename left in `dir`: only files
// named as WriteFileAtomically names its temporaries, and only those older than a minute, so a
// write of another running copy of the game is left alone. Gives how many went.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& dir);
// Whether a file name is one of those temporaries: ".<name>.tmp-" and six letters or digits.
bool IsAtomicTemporaryName(std::string_view name);

// The whole file, or nothing when it is missing, unreadable or longer than `max_bytes`.
std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path, std::size_t max_bytes,
                                                    std::string* error = nullptr);

}  // namespace engine
