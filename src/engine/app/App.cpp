#include "engine/app/App.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/app/EventLog.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/SceneFile.h"

namespace engine {

namespace {

constexpr int kOk = 0;
constexpr int kCannotStart = 1;
constexpr int kBadInvocation = 2;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Sinks and listeners point into the world; they go before it does.
class RunHooks {
  public:
    explicit RunHooks(World& world) : world_(world) {
        sink_ = Log::AddSink([this](LogLevel level, std::string_view line) {
            EventLog::Emit(world_, "log", {{"level", LevelName(level)}, {"text", std::string(line)}});
        });
        listener_ = world.scenes().AddSceneLoadedListener([this](Scene& scene, LoadSceneMode mode) {
            EventLog::Emit(world_, "scene_loaded",
                           {{"scene", scene.name()},
                            {"build_index", scene.buildIndex()},
                            {"mode", mode == LoadSceneMode::Single ? "single" : "additive"}});
        });
    }
    ~RunHooks() {
        world_.scenes().RemoveSceneLoadedListener(listener_);
        Log::RemoveSink(sink_);
    }
    RunHooks(const RunHooks&) = delete;
    RunHooks& operator=(const RunHooks&) = delete;

  private:
    World& world_;
    int sink_ = 0;
    int listener_ = 0;
};

}  // namespace

std::filesystem::path App::FindAssetsDir(const std::filesystem::path& fallback) {
    if (const char* env = std::getenv("NOCHE_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_regular_file(dir / "assets" / "project" / "scenes.json", ec))
                return dir / "assets";
            if (dir == dir.parent_path()) break;
        }
    }
    return fallback;
}

int App::Run(int argc, const char* const* argv) {
    std::string error;
    if (!commandLine_.Parse(argc, argv, &error)) {
        std::fprintf(stderr, "noche: %s\n\n%s", error.c_str(), commandLine_.Usage().c_str());
        return kBadInvocation;
    }
    const RunOptions& options = commandLine_.options();
    if (options.help) {
        std::fputs(commandLine_.Usage().c_str(), stdout);
        return kOk;
    }

    // The timeline is checked whole before anything starts, so a typo never plays half a scenario.
    InputScript script;
    if (options.input && !script.Load(*options.input, &error)) {
        std::fprintf(stderr, "noche: %s\n", error.c_str());
        return kBadInvocation;
    }
    if (options.events && !EventLog::Open(*options.events, &error)) {
        std::fprintf(stderr, "noche: %s\n", error.c_str());
        return kBadInvocation;
    }

    int status = kOk;
    {
        Input input;
        FileSceneSource source(FindAssetsDir(defaultAssets_));
        World world(options.seed);
        // Declared after the world so it goes first; it lets go of every collider when it does.
        PhysicsWorld physics(world);
        RunHooks hooks(world);

        EventLog::Emit(world, "start",
                       {{"seed", options.seed},
                        {"fps", options.fps},
                        {"headless", options.headless},
                        {"scene", options.scene ? nlohmann::json(*options.scene) : nlohmann::json()}});
        if (!options.headless) Log::Info("no window yet: the windowed game comes later; running headless");
        if (options.screenshot)
            Log::Info("--screenshot is not active yet (no renderer): no picture will be taken");

        if (options.dataDir) DataDirectory::SetOverride(*options.dataDir);

        if (!source.LoadProject(&error)) {
            Log::Error("cannot start: " + error);
            status = kCannotStart;
        } else {
            world.scenes().SetSource(&source);
            // Every run is headless for now, and headless runs repeat to the frame.
            world.scenes().SetDeterministicLoads(true);
            world.AddSubsystem(&script);  // before input: what it feeds counts this frame
            world.AddSubsystem(&input);

            std::string scene;
            if (options.scene) {
                scene = *options.scene;
                if (directStart_ && !directStart_(world, commandLine_, error)) {
                    Log::Error("cannot start in " + scene + ": " + error);
                    status = kCannotStart;
                }
            } else {
                scene = source.SceneNameAt(0);
                if (scene.empty()) {
                    Log::Error("cannot start: the scene list is empty");
                    status = kCannotStart;
                }
            }
            if (status == kOk && !world.scenes().LoadSceneNow(scene, LoadSceneMode::Single, &error)) {
                Log::Error("cannot load scene " + scene + ": " + error);
                status = kCannotStart;
            }

            if (status == kOk) {
                const double seconds = options.seconds.value_or(kHeadlessTimeLimit);
                // Frames are counted, not summed from float steps, so a run lasts exactly what was asked.
                const double wanted = std::round(seconds * options.fps);
                const auto frames = static_cast<std::int64_t>(std::min(wanted, 1e15));
                const float dt = static_cast<float>(1.0 / options.fps);
                std::int64_t frame = 0;
                while (frame < frames && !world.quitRequested()) {
                    world.Step(dt);
                    ++frame;
                }
                const char* reason = world.quitRequested() ? "quit"
                                     : options.seconds     ? "seconds"
                                                           : "time_limit";
                EventLog::Emit(world, "quit", {{"reason", reason}, {"frames", frame}});
            }
            world.RemoveSubsystem(&input);
            world.RemoveSubsystem(&script);
        }
        if (status != kOk) EventLog::Emit(world, "quit", {{"reason", "error"}});
        // What the world says while it is torn down comes after the end of the run: keep it out.
        EventLog::Close();
    }
    EventLog::Close();
    return status;
}

}  // namespace engine
