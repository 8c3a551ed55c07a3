#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Reason(int err) {
    return std::generic_category().message(err);
}

bool WriteAll(int fd, const std::byte* data, std::size_t size, int* err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the directory entry itself reaches the disk. Best effort: some
// file systems refuse fsync on directories and the data is already safe in the renamed file.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsAtomicTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kRandom = 6;  // mkostemp's XXXXXX
    if (name.size() < 1 + 1 + kMark.size() + kRandom || name.front() != '.') return false;
    const std::string_view tail = name.substr(name.size() - kRandom);
    for (char c : tail)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return name.substr(name.size() - kRandom - kMark.size(), kMark.size()) == kMark;
}

std::size_t RemoveStaleTemporaries(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    std::size_t removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsAtomicTemporaryName(name)) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        const auto written = it->last_write_time(fileEc);
        if (fileEc || now - written < std::chrono::minutes(1)) continue;
        if (fs::remove(it->path(), fileEc)) ++removed;
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                         std::string* error) {
    if (path.filename().empty()) {
        SetError(error, "no file name in '" + path.string() + "'");
        return false;
    }
    const std::filesystem::path dir =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A leading dot keeps the temporary out of the way of anything that lists the directory.
    std::string name = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file in '" + dir.string() + "': " + Reason(errno));
        return false;
    }

    // Keep the permissions of the file being replaced; new files get the usual rw-r--r--. The owner
    // always keeps reading and writing it: a file the game could not read back would be lost at the
    // next start, and again at every start after.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = (st.st_mode & 07777) | 0600;

    int err = 0;
    const char* step = nullptr;
    if (::fchmod(fd, mode) != 0) {
        err = errno;
        step = "set permissions of";
    } else if (!WriteAll(fd, bytes.data(), bytes.size(), &err)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        err = errno;
        step = "flush";
    }
    if (::close(fd) != 0 && !step) {
        err = errno;
        step = "close";
    }
    if (!step && ::rename(name.c_str(), path.c_str()) != 0) {
        err = errno;
        step = "rename over";
    }
    if (step) {
        ::unlink(name.c_str());
        SetError(error, std::string("cannot ") + step + " '" + path.string() + "': " + Reason(err));
        return false;
    }
    SyncDirectory(dir);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return WriteFileAtomically(path, std::as_bytes(std::span(text.data(), text.size())), error);
}

bool SaveFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                        std::string_view what) {
    // Saves come from the main thread and from loads in the background.
    static std::mutex mutex;
    static std::set<std::string> failing;
    std::string error;
    const bool ok = WriteFileAtomically(path, bytes, &error);
    std::lock_guard lock(mutex);
    if (ok)
        failing.erase(path.string());
    else if (failing.insert(path.string()).second)
        Log::Warning("cannot save " + std::string(what) + ": " + error);
    return ok;
}

bool SaveFileAtomically(const std::filesystem::path& path, std::string_view text, std::string_view what) {
    return SaveFileAtomically(path, std::as_bytes(std::span(text.data(), text.size())), what);
}

std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path, std::size_t max_bytes,
                                                    std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, "cannot open '" + path.string() + "': " + Reason(errno));
        return std::nullopt;
    }
    // Only plain files: a directory or a device named like a data file is not one.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, "'" + path.string() + "' is not a regular file");
        return std::nullopt;
    }
    // The size is not trusted (the file may grow, or be a device): read until the end or the limit.
    std::vector<std::byte> data;
    std::byte chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            SetError(error, "cannot read '" + path.string() + "': " + Reason(err));
            return std::nullopt;
        }
        if (n == 0) break;
        if (data.size() + static_cast<std::size_t>(n) > max_bytes) {
            ::close(fd);
            SetError(error, "'" + path.string() + "' is larger than " + std::to_string(max_bytes) + " bytes");
            return std::nullopt;
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    return data;
}

}  // namespace engine
