/*
 * Decides whether a link may be opened and passes accepted ones to a single opener shared by the
 * whole process. Open checks the address first, calls the opener if one is installed, and then
 * announces the outcome on the world's events even when nothing opened. A refused address also
 * logs a warning; a missing opener is silent.
 */
#include "engine/core/Links.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

Links::Opener& TheOpener() {
    static Links::Opener opener;
    return opener;
}

// `prefix` must be given in lower case, because only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool Links::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A browser handed spaces or control characters may read them as something else.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, end);
    return !host.empty() && host.find('@') == std::string_view::npos;
}

bool Links::Open(World& world, std::string_view url) {
    const std::string link(url);
    bool opened = false;
    if (!IsWebAddress(url)) {
        Log::Warning("link not opened: \"" + link + "\" is not an http or https address");
    } else if (const Opener& opener = TheOpener()) {
        opened = opener(link);
    }
    // The event's url views the local `link`, so a listener that keeps it must copy it.
    world.events().Emit(LinkRequested{link, opened});
    return opened;
}

void Links::SetOpener(Opener opener) {
    TheOpener() = std::move(opener);
}

bool Links::HasOpener() {
    return static_cast<bool>(TheOpener());
}

}  // namespace engine
