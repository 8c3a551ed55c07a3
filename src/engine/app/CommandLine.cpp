/*
 * Turns the program's arguments into RunOptions and a list of the flags given. The constructor
 * fills a table of flags, pairing a check on the text with an action that stores it; Parse looks
 * each argument up there, runs the check, then the action, and notes the flag in given_. Has and
 * Value read given_, the way back for flags that have no action, and Usage prints the table. Flags
 * must be in the table before Parse runs.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Zero passes. It also judges the part of --screenshot after the @.
std::string NonNegativeSeconds(std::string_view v) {
    auto n = CommandLine::ParseNumber(v);
    if (!n) return "expected a number of seconds";
    if (*n < 0.0) return "seconds cannot be negative";
    return {};
}

}  // namespace

// from_chars ignores the locale and takes no leading space or plus sign, and ptr != end turns away
// "1.5s". It does read "inf" and "nan", which is why isfinite is tested.
std::optional<double> CommandLine::ParseNumber(std::string_view text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A number too big for 64 bits sets ec, so it gives nullopt rather than a clipped value; "12.0"
// stops at the dot and fails too.
std::optional<std::int64_t> CommandLine::ParseInteger(std::string_view text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Usage prints the flags in the order added here. The actions dereference the parsed numbers
// untested, so each check must refuse whatever its parser refuses.
CommandLine::CommandLine() {
    Add({"--help", "", "show this text and stop", {}, [](RunOptions& o, std::string_view) {
             o.help = true;
         }});
    Add({"--headless",
         "",
         "run without a window, at a fixed frame step",
         {},
         [](RunOptions& o, std::string_view) { o.headless = true; }});
    Add({"--scene", "NAME", "start in this scene (default: the first of the scene list)",
         [](std::string_view v) { return v.empty() ? std::string("expected a scene name") : std::string(); },
         [](RunOptions& o, std::string_view v) { o.scene = std::string(v); }});
    Add({"--seed", "N", "seed of the random numbers, 0..4294967295 (default 1)",
         [](std::string_view v) {
             // Read as 64 bits so that -1 and 4294967296 are seen and refused here; the cast to 32
             // bits below then cannot wrap.
             auto n = ParseInteger(v);
             if (!n || *n < 0 || *n > std::numeric_limits<std::uint32_t>::max())
                 return std::string("expected a whole number from 0 to 4294967295");
             return std::string();
         },
         [](RunOptions& o, std::string_view v) { o.seed = static_cast<std::uint32_t>(*ParseInteger(v)); }});
    Add({"--seconds", "S", "stop after S seconds (default: at quit, at most 60 s headless)",
         NonNegativeSeconds, [](RunOptions& o, std::string_view v) { o.seconds = *ParseNumber(v); }});
    Add({"--fps", "F", "frames a second, above 0 and at most 1000: the fixed step headless (default 60), the pace in a window",
         [](std::string_view v) {
             auto n = ParseNumber(v);
             if (!n || *n <= 0.0 || *n > 1000.0)
                 return std::string("expected a number above 0 and at most 1000");
             return std::string();
         },
         [](RunOptions& o, std::string_view v) { o.fps = *ParseNumber(v); }});
    Add({"--input", "FILE", "replay an input timeline (JSON)",
         [](std::string_view v) { return v.empty() ? std::string("expected a file") : std::string(); },
         [](RunOptions& o, std::string_view v) { o.input = std::filesystem::path(v); }});
    Add({"--record", "FILE", "write what the run was played with there, as an input timeline to replay",
         [](std::string_view v) { return v.empty() ? std::string("expected a file") : std::string(); },
         [](RunOptions& o, std::string_view v) { o.record = std::filesystem::path(v); }});
    Add({"--events", "FILE", "write the event log there, one JSON object a line",
         [](std::string_view v) { return v.empty() ? std::string("expected a file") : std::string(); },
         [](RunOptions& o, std::string_view v) { o.events = std::filesystem::path(v); }});
    Add({"--screenshot", "FILE@SECONDS", "save a picture of the screen (PNG) at that many seconds of the run",
         [](std::string_view v) {
             auto at = v.rfind('@');
             if (at == std::string_view::npos || at == 0) return std::string("expected FILE@SECONDS");
             if (!NonNegativeSeconds(v.substr(at + 1)).empty())
                 return std::string("expected FILE@SECONDS with a number of seconds, not negative");
             return std::string();
         },
         [](RunOptions& o, std::string_view v) {
             auto at = v.rfind('@');
             o.screenshot =
                 ScreenshotRequest{std::filesystem::path(v.substr(0, at)), *ParseNumber(v.substr(at + 1))};
         }});
    Add({"--data-dir", "DIR", "keep saved data in DIR instead of the user's own",
         [](std::string_view v) { return v.empty() ? std::string("expected a directory") : std::string(); },
         [](RunOptions& o, std::string_view v) { o.dataDir = std::filesystem::path(v); }});
}

// A flag with a known name replaces the old one in its place. Replacing an engine flag through
// AddSwitch or AddValue drops its action, so its RunOptions field then keeps the default.
void CommandLine::Add(Flag flag) {
    for (Flag& f : flags_)
        if (f.name == flag.name) {
            f = std::move(flag);
            return;
        }
    flags_.push_back(std::move(flag));
}

void CommandLine::AddSwitch(std::string name, std::string help) {
    Add({std::move(name), "", std::move(help), {}, {}});
}

void CommandLine::AddValue(std::string name, std::string valueName, std::string help, Check check) {
    Add({std::move(name), std::move(valueName), std::move(help), std::move(check), {}});
}

// The pointer goes into flags_, so a later Add may leave it dangling.
const CommandLine::Flag* CommandLine::FindFlag(std::string_view name) const {
    for (const Flag& f : flags_)
        if (f.name == name) return &f;
    return nullptr;
}

// Stops at the first fault. Nothing is cleared at the start, so a second call adds to the first
// and a flag repeated across the two counts as given twice.
bool CommandLine::Parse(std::span<const std::string> args, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the first = splits, so a value may contain more of them: "--input=a=b" gives "a=b".
        // Without the leading "--" the argument stays whole and is reported as a stray one.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            if (!arg.starts_with("-")) return fail("unexpected argument '" + std::string(arg) + "'");
            return fail("unknown flag '" + std::string(name) + "'");
        }
        if (Has(flag->name)) return fail(flag->name + " is given twice");
        if (flag->valueName.empty()) {
            // "--headless=" is refused as well: its value is empty, but it is there.
            if (value) return fail(flag->name + " takes no value");
            value = std::string_view();
        } else if (!value) {
            // A flag right after another means the value was forgotten, not that it starts with "--".
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--"))
                return fail(flag->name + " needs a value (" + flag->valueName + ")");
            // Moves past the value so the loop does not take it for a flag. "--seconds -5" gets
            // this far and is left to the check; a value starting with "--" has to be given with
            // =.
            value = args[++i];
        }
        if (flag->check)
            if (std::string why = flag->check(*value); !why.empty())
                return fail(flag->name + " '" + std::string(*value) + "': " + why);
        if (flag->apply) flag->apply(options_, *value);
        // Noted last, so Has does not report a flag whose value was refused. The text is copied
        // because the views end with the caller's arguments.
        given_.emplace_back(flag->name, std::string(*value));
    }
    return true;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string* error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(std::span<const std::string>(args), error);
}

bool CommandLine::Has(std::string_view name) const {
    for (const auto& [n, v] : given_)
        if (n == name) return true;
    return false;
}

// A switch that was given yields an empty string, one that was not yields nullopt.
std::optional<std::string> CommandLine::Value(std::string_view name) const {
    for (const auto& [n, v] : given_)
        if (n == name) return v;
    return std::nullopt;
}

std::string CommandLine::Usage(std::string_view program) const {
    std::string out = "usage: " + std::string(program);
    // column is the length of the current line. For "noche" it starts at 12, and wrapped lines get
    // 12 spaces plus the one before each part, lining up under the first flag.
    std::size_t column = out.size();
    const std::size_t indent = out.size() + 1;
    for (const Flag& f : flags_) {
        std::string part = "[" + f.name + (f.valueName.empty() ? "" : " " + f.valueName) + "]";
        if (column + 1 + part.size() > 100) {
            out += "\n" + std::string(indent - 1, ' ');
            column = indent - 1;
        }
        out += " " + part;
        column += 1 + part.size();
    }
    out += "\n\n";
    for (const Flag& f : flags_) {
        std::string left = "  " + f.name + (f.valueName.empty() ? "" : " " + f.valueName);
        // Help starts at column 28. "  --screenshot FILE@SECONDS" has 27 characters and still fits
        // with one space; anything longer puts its help on the next line.
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "\n" + std::string(28, ' ');
        out += left + f.help + "\n";
    }
    out +=
        "\nExit status: 0 after a normal run, 1 when the game cannot start or a scene fails to load,\n"
        "2 for a bad command line, input timeline or event log file.\n";
    return out;
}

}  // namespace engine
