#pragma once
// The platform's link opener: outside pages (the privacy policy, the game's channels) open in the
// player's browser. Only http and https addresses are opened; anything else (a file, a script, an app
// scheme) is refused with one console line. Every link asked for is announced on the world's events as
// LinkRequested (the event log's `link`). Nothing opens until the runner installs a way to open: a
// headless run, or a test, never opens a page.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class World;

struct LinkRequested {
    std::string_view url;
    bool opened;
};

class Links {
public:
    // Opens the page; true when the platform took it.
    using Opener = std::function<bool(const std::string& url)>;

    // True when `url` is an http or https address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // Opens `url` if it is a web address and an opener is installed. False when nothing was opened.
    static bool Open(World& world, std::string_view url);

    // The windowed runner installs SDL's opener; an empty one stops opening again.
    static void SetOpener(Opener opener);
    static bool HasOpener();
};

}  // namespace engine
