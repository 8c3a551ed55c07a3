// The link opener: only web addresses go out, only where an opener is installed (a window), and every
// link asked for is logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/EventLog.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The accepted list also covers an upper-case scheme and host, a path, a query and a fragment.
TEST(Links, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    for (const char* bien : {"https://noche-juego.example", "http://noche-juego.example/privacidad?x=1#a",
                             "HTTPS://Noche-Juego.example/canal"})
        EXPECT_TRUE(Links::IsWebAddress(bien)) << bien;
    // Each entry breaks one thing: no scheme, a scheme other than http or https, no host after the
    // slashes, a user name before the host, or a space or newline somewhere in the text. The
    // address has to match as a whole, so even a leading space refuses it.
    for (const char* mal :
         {"", "noche-juego.example", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "https://",
          "https:///camino", "https://usuario@host.example", "https://host .example",
          "https://host.example/\n", "market://details?id=1", " https://host.example"})
        EXPECT_FALSE(Links::IsWebAddress(mal)) << mal;
}

struct LinksTest : ::testing::Test {
    std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("noche-links-" + std::to_string(::getpid()) + ".jsonl");
    World world;
    std::vector<std::string> abiertos;

    void SetUp() override {
        // A failed ASSERT here skips the test body, so no test runs without its log; TearDown
        // still runs.
        ASSERT_TRUE(EventLog::Open(log));
        EventLog::Follow(world);
    }
    void TearDown() override {
        // The installed opener captures this fixture's `this`, so it must be gone before the
        // fixture is destroyed.
        Links::SetOpener({});
        EventLog::Close();
        std::filesystem::remove(log);
    }
    void Instalar() {
        Links::SetOpener([this](const std::string& url) {
            abiertos.push_back(url);
            return true;
        });
    }
    std::vector<std::string> Lineas() {
        // The log is closed before it is read, so that its lines are in the file. Call this after
        // the last link has been opened.
        EventLog::Close();
        std::vector<std::string> out;
        std::ifstream in(log);
        for (std::string l; std::getline(in, l);)
            if (l.find("\"ev\":\"link\"") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(LinksTest, AnAddressThatIsNotHttpIsRefusedWithOneConsoleLineAndLogged) {
    Instalar();
    LogCapture consola;
    EXPECT_FALSE(Links::Open(world, "file:///home/jugador/secreto"));
    EXPECT_TRUE(abiertos.empty());
    // An ASSERT, because the lines are indexed further down.
    ASSERT_EQ(consola.Lines().size(), 1u);
    EXPECT_TRUE(consola.Contains("not an http or https address"));
    const auto lineas = Lineas();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NE(lineas[0].find("\"opened\":false"), std::string::npos);
    EXPECT_NE(lineas[0].find("\"url\":\"file:///home/jugador/secreto\""), std::string::npos);
}

TEST_F(LinksTest, AWebAddressOpensOnlyWhereAnOpenerIsInstalled) {
    EXPECT_FALSE(Links::Open(world, "https://noche-juego.example/canal"));  // headless: no opener
    Instalar();
    EXPECT_TRUE(Links::Open(world, "https://noche-juego.example/canal"));
    // Only the second request is here: the one made without an opener is not kept and replayed
    // once one is installed.
    EXPECT_EQ(abiertos, std::vector<std::string>{"https://noche-juego.example/canal"});
    const auto lineas = Lineas();
    // The request that found no opener is logged too, and the lines stand in the order of the
    // calls.
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_NE(lineas[0].find("\"opened\":false"), std::string::npos);
    EXPECT_NE(lineas[1].find("\"opened\":true"), std::string::npos);
}

}  // namespace
}  // namespace engine
