/*
 * Checks how data reaches the disk and comes back: replacing a file in one go, bounded reads,
 * choosing and tidying the data directory, vetting file keys, and a store of integer settings kept
 * as JSON. Tests that touch files work inside a TempDir of their own, which is deleted with them.
 * Failures are provoked for real, by a file size limit, a name taken by a directory or a missing
 * parent. The size limit and the environment belong to the whole process, so small guard objects
 * change them and put them back at the end of their scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/StoredSettings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test. The process id and a random number in its name keep runs at the
// same time apart, and the destructor removes it with all it holds.
struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device rd;
        path = fs::temp_directory_path() /
               ("noche-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed removal there instead of throwing out of
        // a destructor, which would end the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Lists hidden entries too, so a leftover temporary shows up in a comparison. Sorted because
    // directory iteration has no fixed order; it does not descend into subdirectories.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Binary, so every byte comes back as stored. A file that cannot be opened gives an empty string,
// just like an empty one.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes straight to the final name, so that a test can plant a file without going through the
// code it checks.
void Put(const fs::path& p, std::string_view text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Makes every write past `bytes` fail (EFBIG), the way a full disk cuts a write short. Works as root,
// where an unwritable directory would not stop anything.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ kills the process; only with the signal ignored does an
        // oversized write come back as an error.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the signal is still ignored for as long as the low limit
        // holds.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

// Sets or clears an environment variable for one test.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because setenv or unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* v = std::getenv(name)) old_ = v;
        // A null value unsets the variable, while "" sets it to an empty string; the tests need to
        // tell the two apart.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Not copied, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    // Empty when the variable was not set before, in which case the destructor unsets it rather
    // than leaving an empty value.
    std::optional<std::string> old_;
};

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBehind) {
    TempDir dir;
    const auto file = dir.path / "a.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", &error)) << error;
    // The explicit length of 8 takes in the zero byte and the x after it; a plain C string would
    // end at 6.
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("second\0x", 8), &error)) << error;
    EXPECT_EQ(Slurp(file), std::string("second\0x", 8));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.dat"});
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const auto file = dir.path / "a.dat";
    Put(file, "old value");
    std::string error;
    {
        // At most 4 of the 4096 bytes fit. The block ends the limit before the checks, so the
        // writes further down are not cut short.
        FileSizeLimit limit(4);
        EXPECT_FALSE(WriteFileAtomically(file, std::string(4096, 'n'), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(Slurp(file), "old value");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.dat"});

    // The name is taken by a directory: the rename fails, and the directory stays as it was.
    fs::create_directory(dir.path / "b.dat");
    Put(dir.path / "b.dat" / "inside", "x");
    EXPECT_FALSE(WriteFileAtomically(dir.path / "b.dat", "data", &error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_EQ(Slurp(dir.path / "b.dat" / "inside"), "x");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.dat", "b.dat"}));

    // The parent does not exist and is not created, so the failure comes at the first stage,
    // making the temporary.
    EXPECT_FALSE(WriteFileAtomically(dir.path / "missing" / "c.dat", "data", &error));
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;
}

TEST(AtomicFile, ReadWholeFileHonoursItsLimit) {
    TempDir dir;
    Put(dir.path / "f", "12345");
    std::string error;
    // The limit is inclusive: 5 bytes pass with a limit of 5, and with 4 the read is refused, not
    // cut short.
    auto exact = ReadWholeFile(dir.path / "f", 5, &error);
    ASSERT_TRUE(exact) << error;
    EXPECT_EQ(exact->size(), 5u);
    EXPECT_FALSE(ReadWholeFile(dir.path / "f", 4, &error));
    EXPECT_NE(error.find("larger than 4"), std::string::npos) << error;
    EXPECT_FALSE(ReadWholeFile(dir.path / "none", 100, &error));
    EXPECT_FALSE(ReadWholeFile(dir.path, 100, &error));  // a directory
}

class DataDirectoryTest : public ::testing::Test {
  protected:
    TempDir dir;
};

TEST_F(DataDirectoryTest, ChoosesOverrideThenEnvironmentThenXdgThenHome) {
    const auto env = (dir.path / "env").string();
    const auto xdg = (dir.path / "xdg").string();
    const auto home = (dir.path / "home").string();
    // A null variable is unset and "" is set but empty. The last case has both empty and must fall
    // through to HOME, so empty counts as unset. Only the XDG and HOME choices get a "noche"
    // folder appended; the other two paths are used as given.
    struct Case {
        bool override_set;
        const char* env;
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {true, env.c_str(), xdg.c_str(), dir.path / "cli"},
        {false, env.c_str(), xdg.c_str(), dir.path / "env"},
        {false, nullptr, xdg.c_str(), dir.path / "xdg" / "noche"},
        {false, "", "", dir.path / "home" / ".local" / "share" / "noche"},
    };
    // Covers the whole loop, so that the fallback lands in the test's directory and not in the
    // real home.
    EnvVar home_var("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        EnvVar env_var("NOCHE_DATA_DIR", c.env);
        EnvVar xdg_var("XDG_DATA_HOME", c.xdg);
        const DataDirectory data(c.override_set ? std::optional<fs::path>(dir.path / "cli") : std::nullopt);
        EXPECT_EQ(data.Path(), c.expected);
        // Opening creates the directory along with missing parents, such as home/.local/share.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

// A run killed between a save's temporary and its rename leaves the temporary; the next start clears
// it, and only it: our own names, old enough that no running write can own them.
TEST_F(DataDirectoryTest, OpeningClearsTemporariesOfKilledWritesOnly) {
    const fs::path data = dir.path / "data";
    // A directory whose name fits the pattern of a temporary; it must survive.
    fs::create_directories(data / ".d.dat.tmp-aaaaaa");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // The first two are temporaries by name and age. The others each miss one condition: a suffix
    // of three characters, no leading dot, characters outside letters and digits, no suffix at
    // all, and last a proper name that only its recent time protects.
    for (const char* name : {".i.dat.tmp-Ab12cd", ".settings.json.tmp-ZZ9zz9", ".i.dat.tmp-abc", "x.tmp-abcdef",
                             ".i.dat.tmp-ab_cd!", "i.dat", ".i.dat.tmp-recent"}) {
        Put(data / name, "x");
        if (std::string_view(name) != ".i.dat.tmp-recent") fs::last_write_time(data / name, old);
    }
    fs::last_write_time(data / ".i.dat.tmp-recent", fs::file_time_type::clock::now());
    const DataDirectory opened(data);
    ASSERT_EQ(opened.Path(), data);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".d.dat.tmp-aaaaaa", ".i.dat.tmp-ab_cd!", ".i.dat.tmp-abc",
                                              ".i.dat.tmp-recent", "i.dat", "x.tmp-abcdef"}));
}

TEST(DataFileKey, RefusesKeysThatLeaveOrHideInTheDirectory) {
    for (std::string_view ok : {"s", "i", "a.b", "datos_1", "x..y"})
        EXPECT_TRUE(DataDirectory::IsValidFileKey(ok)) << ok;
    // The explicit length of 3 keeps the zero byte inside the key. Dots are refused only at the
    // front, since "a.b" and "x..y" pass above.
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   ".hidden",
                                   "../x",
                                   "a/b",
                                   "/abs",
                                   "a\\b",
                                   std::string("a\0b", 3),
                                   std::string(201, 'k')};
    for (const auto& key : refused) {
        LogCapture log;
        EXPECT_FALSE(DataDirectory::IsValidFileKey(key)) << key;
        EXPECT_EQ(log.Lines().size(), 1u) << key;
    }
}

class StoredSettingsTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir.path / "settings.json"; }
    TempDir dir;
};

TEST_F(StoredSettingsTest, AbsentKeysReadAsDefaultsAndReadingCreatesNothing) {
    StoredSettings s(File());
    EXPECT_EQ(s.GetInt("musikOnOff"), 0);
    EXPECT_EQ(s.GetInt("musikOnOff", 5), 5);
    EXPECT_FALSE(s.HasKey("musikOnOff"));
    // Deleting a key that is not there must not write a file either.
    s.DeleteKey("musikOnOff");
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(StoredSettingsTest, EveryChangeIsOnDiskAtOnce) {
    {
        StoredSettings s(File());
        s.SetInt("graphSettings", 2);
        s.SetInt("NightMareOnOff", INT32_MIN);
        s.SetInt("SkinOnOff", 1);
        s.DeleteKey("SkinOnOff");
    }
    // A second object on the same path has only the file to go by, so it shows what reached the
    // disk; no save call was made.
    StoredSettings again(File());
    EXPECT_EQ(again.GetInt("graphSettings"), 2);
    EXPECT_EQ(again.GetInt("NightMareOnOff"), INT32_MIN);
    EXPECT_FALSE(again.HasKey("SkinOnOff"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"});
}

TEST_F(StoredSettingsTest, ADamagedFileReadsAsEmptyAndIsKeptUntilAValueIsSet) {
    // In turn: cut-off JSON, an array instead of an object, a string value, a fraction, 2^32 (too
    // big for a 32-bit int), an empty file, and bytes that are not UTF-8. One bad value is enough
    // to make the whole file count as damaged.
    const char* damaged[] = {"{\"graphSettings\": 2",
                             "[1, 2]",
                             "{\"graphSettings\": \"2\"}",
                             "{\"graphSettings\": 1.5}",
                             "{\"graphSettings\": 4294967296}",
                             "",
                             "\xff\xfe"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Put(File(), text);
        // Clears the copy set aside by the previous round, so that each text is compared with its
        // own.
        fs::remove(dir.path / "settings.json.damaged");
        LogCapture log;
        StoredSettings s(File());
        EXPECT_FALSE(s.HasKey("graphSettings"));
        EXPECT_EQ(s.GetInt("graphSettings", 7), 7);
        s.DeleteKey("graphSettings");
        // Several reads and a delete have passed, yet the damage is logged once.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("settings.json"));
        EXPECT_EQ(Slurp(File()), text);

        // The first value set moves the damaged text to the .damaged name and starts a new file.
        s.SetInt("musikOnOff", 1);
        EXPECT_EQ(Slurp(dir.path / "settings.json.damaged"), text);
        EXPECT_EQ(StoredSettings(File()).GetInt("musikOnOff"), 1);
        // Still one line: neither the set nor reopening the new file logs anything.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(StoredSettingsTest, TheGamesSettingsLiveInTheDataDirectory) {
    DataDirectory data(dir.path / "data");
    data.Settings().SetInt("SkinOnOff", 1);
    EXPECT_EQ(data.Settings().File(), dir.path / "data" / "settings.json");
    EXPECT_TRUE(fs::exists(dir.path / "data" / "settings.json"));
}

}  // namespace
}  // namespace engine
