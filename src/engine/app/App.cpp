#include "engine/app/App.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/app/AssetKinds.h"
#include "engine/app/EventLog.h"
#include "engine/app/FramePacer.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/GLRenderer.h"
#include "engine/render/backends/NullRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

// With no display SDL quietly opens its offscreen or dummy driver: the game would run unseen, and
// without --seconds never stop. Those drivers count only when SDL_VIDEODRIVER asks for them by name
// (tests and picture tools do).
bool UnseenFallbackDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current) return false;
    const std::string_view driver = current;
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked) return true;
    // A comma-separated list of names, in any case.
    std::string_view list = asked;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.size() == driver.size() &&
            std::equal(name.begin(), name.end(), driver.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return false;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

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
        EventLog::Follow(world);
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

// The window's size, and the picture's when there is no window.
constexpr glm::ivec2 kWindowSize{1280, 720};

double Rounded(float x) {
    return std::round(static_cast<double>(x) * 1e4) / 1e4;
}

// Takes the --screenshot picture once the run's unscaled time reaches it.
class Screenshooter {
  public:
    Screenshooter(const std::optional<ScreenshotRequest>& request, bool drawing, RenderSystem& render)
        : request_(request), drawing_(drawing), render_(render) {}

    // After each frame.
    void AfterFrame(World& world) {
        if (!request_ || done_ || world.time().unscaledTimeAsDouble() + 1e-9 < request_->seconds) return;
        done_ = true;
        const std::string path = request_->file.string();
        if (!drawing_) {
            Log::Warning("screenshot " + path + " not taken: nothing draws in this run");
            return;
        }
        std::string error;
        if (render_.Screenshot(request_->file, &error))
            EventLog::Emit(world, "screenshot", {{"path", path}});
        else
            Log::Error("screenshot " + path + " not written: " + error);
    }
    // A run that ended before the picture's time says so.
    void Missed(World& world) const {
        if (request_ && !done_)
            Log::Warning("screenshot " + request_->file.string() + " not taken: the run ended at " +
                         std::to_string(world.time().unscaledTimeAsDouble()) + " s");
    }

  private:
    const std::optional<ScreenshotRequest>& request_;
    bool drawing_;
    RenderSystem& render_;
    bool done_ = false;
};

struct RunEnd {
    const char* reason;
    std::int64_t frames;
};

RunEnd RunHeadless(World& world, const RunOptions& options, InputScript& script, Screenshooter& shooter) {
    const double seconds = options.seconds.value_or(App::kHeadlessTimeLimit);
    // Frames are counted, not summed from float steps, so a run lasts exactly what was asked.
    const double wanted = std::round(seconds * options.fps);
    const auto frames = static_cast<std::int64_t>(std::min(wanted, 1e15));
    const float dt = static_cast<float>(1.0 / options.fps);
    // A recording's frames of varying length end the run by time, as the window that played it did.
    const bool recorded = script.hasSteps();
    std::int64_t frame = 0;
    while ((recorded ? world.time().unscaledTimeAsDouble() < seconds : frame < frames) &&
           !world.quitRequested()) {
        world.Step(script.TakeStep().value_or(dt));
        ++frame;
        shooter.AfterFrame(world);
    }
    const char* reason = world.quitRequested() ? "quit" : options.seconds ? "seconds" : "time_limit";
    return {reason, frame};
}

// Seconds since the kernel started this process (its clock ticks at 100 a second), so the time to the
// first picture counts the loading of the program and its libraries too. Negative when unknown.
double SecondsSinceProcessStart() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1.0;
    char line[1024] = {};
    const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = '\0';
    // The command's name may hold spaces and brackets: the fields that count come after the last ')'.
    const char* p = std::strrchr(line, ')');
    if (!p) return -1.0;
    unsigned long long start = 0;
    // state, then 18 fields, then starttime (the 22nd field of the line).
    if (std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &start) != 1)
        return -1.0;
    const long ticks = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(start) / static_cast<double>(ticks);
}

// Logs `scene_shown` once the first frame that draws a newly loaded scene has been presented. A load
// finishes at the end of a frame, so the picture that shows it is the next frame's.
class ShownScenes {
  public:
    explicit ShownScenes(World& world) : world_(world) {
        listener_ = world.scenes().AddSceneLoadedListener([this](Scene& scene, LoadSceneMode mode) {
            if (mode != LoadSceneMode::Single) return;
            AfterFrame();  // the scene before it may have had its frame, drawn before this load ended
            Pending(scene.name());
        });
    }
    ~ShownScenes() { world_.scenes().RemoveSceneLoadedListener(listener_); }
    void Pending(std::string scene) {
        pending_ = std::move(scene);
        loadedAt_ = world_.time().frameCount();
    }
    ShownScenes(const ShownScenes&) = delete;
    ShownScenes& operator=(const ShownScenes&) = delete;

    // After each presented frame.
    void AfterFrame() {
        if (pending_.empty() || world_.time().frameCount() <= loadedAt_) return;
        const double since = SecondsSinceProcessStart();
        EventLog::Emit(world_, "scene_shown",
                       {{"scene", pending_},
                        {"since_start", since < 0 ? nlohmann::json() : nlohmann::json(std::round(since * 1e3) / 1e3)}});
        pending_.clear();
    }

  private:
    World& world_;
    int listener_ = 0;
    std::string pending_;
    std::int64_t loadedAt_ = 0;
};

// Real time, until the window closes or the game quits. Frames follow the display's refresh where
// presenting waits for it (vsync); where it does not, or at the pace `fps` asks for (0: none asked), the
// loop sleeps until the next frame's time instead of spinning.
RunEnd RunWindowed(World& world, Input& input, Renderer& renderer, SDL_Window& window,
                   const RunOptions& options, double fps, InputScript& script, Screenshooter& shooter) {
    SdlInput sdl(input);
    if (std::string why; !sdl.EnableGamepads(&why)) Log::Info("no gamepads: " + why);
    auto resized = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(&window, &w, &h);
        // Minimised windows report nothing useful; keep the last size.
        if (w <= 0 || h <= 0) return;
        renderer.SetScreenSize({w, h});
        input.setScreenSize(renderer.screenSize());
        sdl.SetWindowSize({w, h});
    };
    resized();
    if (SDL_GetMouseFocus() == &window) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        sdl.PlaceMouse(x, y);
        // Taken in before the first frame, so the game never sees the pointer jump to where it is.
        input.EarlyUpdate(world);
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point origin = Clock::now();
    auto clock = [origin] { return std::chrono::duration<double>(Clock::now() - origin).count(); };
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(&window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    VsyncWatch vsync(1.0 / refresh);
    std::optional<FramePacer> pacer;
    auto pace = [&](double framesPerSecond, double now) {
        pacer.emplace(1.0 / framesPerSecond);
        pacer->Start(now);
    };
    if (fps > 0.0) {
        pace(fps, clock());
    } else if (SDL_GL_GetSwapInterval() == 0) {
        Log::Info("the display takes no swap interval: frames are paced at 60 a second");
        pace(60.0, clock());
    }

    ShownScenes shown(world);
    // The scene the run starts in was loaded before the first frame.
    if (Scene* first = world.scenes().GetActiveScene()) shown.Pending(first->name());
    double last = clock();
    std::int64_t frame = 0;
    const char* reason = nullptr;
    while (!reason) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                reason = "window_closed";
            } else if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sdl.LoseFocus();
            } else {
                sdl.Handle(e);
            }
        }
        if (sdl.captureChanged() && SDL_SetRelativeMouseMode(sdl.captured() ? SDL_TRUE : SDL_FALSE) != 0)
            Log::Warning(std::string("mouse capture: ") + SDL_GetError());
        if (reason) break;
        if (options.seconds && world.time().unscaledTimeAsDouble() >= *options.seconds) {
            reason = "seconds";
            break;
        }

        const double now = clock();
        // A stall (a dragged window, a debugger) becomes one long frame, not a burst of catching up.
        const float dt = std::min(static_cast<float>(now - last), world.time().maximumDeltaTime());
        // Frames that come far faster than the refresh were not held by it.
        if (!pacer && frame > 0 && !vsync.Frame(now - last)) {
            Log::Info("frames outrun the display's " + std::to_string(refresh) +
                      " Hz: they are paced at 60 a second");
            pace(60.0, now);
        }
        last = now;
        // A recording replayed in a window keeps the frame lengths it was played with.
        world.Step(script.TakeStep().value_or(dt));
        ++frame;
        shown.AfterFrame();
        shooter.AfterFrame(world);
        renderer.Present();
        if (world.quitRequested()) reason = "quit";
        if (pacer) {
            const std::chrono::duration<double> wake(pacer->FrameDone(clock()));
            std::this_thread::sleep_until(origin + std::chrono::duration_cast<Clock::duration>(wake));
        }
    }
    if (sdl.captured()) SDL_SetRelativeMouseMode(SDL_FALSE);
    return {reason, frame};
}

}  // namespace

std::filesystem::path App::FindAssetsDir(const std::filesystem::path& fallback) {
    if (const char* env = std::getenv("NOCHE_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            // Beside the program (a build or unpacked tree), or where `cmake --install` puts them.
            for (const std::filesystem::path& assets : {dir / "assets", dir / "share" / "noche" / "assets"})
                if (std::filesystem::is_regular_file(assets / "project" / "scenes.json", ec)) return assets;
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
        std::optional<InputRecorder> recorder;
        if (options.record) {
            recorder.emplace(*options.record,
                             options.headless ? static_cast<float>(1.0 / options.fps) : 0.0f);
            recorder->Attach(input);
            script.SetRecorder(&*recorder);
            InputRecorder::CatchSignals();
        }
        const std::filesystem::path assets = FindAssetsDir(defaultAssets_);
        FileSceneSource source(assets);
        // Drawing outlives the world: what the world tears down may still let go of its overlays.
        std::unique_ptr<Renderer> renderer;
        std::optional<RenderSystem> render;
        // Outlives the world, which holds it among its services.
        DataDirectory dataDir(options.dataDir);
        World world(options.seed);
        world.services().Provide(dataDir);
        // Declared after the world so it goes first; it lets go of every collider when it does.
        PhysicsWorld physics(world);
        // Bakes (or takes from its cache) the navigation mesh of every scene loaded.
        NavigationSystem navigation(world);
        RunHooks hooks(world);
        if (worldHook_) worldHook_(world, commandLine_);

        EventLog::Emit(world, "start",
                       {{"seed", options.seed},
                        {"fps", options.fps},
                        {"headless", options.headless},
                        {"scene", options.scene ? nlohmann::json(*options.scene) : nlohmann::json()}});

        SDL_Window* window = nullptr;
        if (!options.headless) {
            auto gl = GLRenderer::Create({.size = kWindowSize, .offscreen = false, .title = "Noche"}, &error);
            // The renderer leaves its context current on the window it made; events come from that window.
            if (gl) window = SDL_GL_GetCurrentWindow();
            if (gl && !window) error = std::string("no window behind the GL context: ") + SDL_GetError();
            if (window && UnseenFallbackDriver()) {
                error = std::string("no display; SDL fell back to its \"") + SDL_GetCurrentVideoDriver() +
                        "\" driver, and a window there is never seen";
                window = nullptr;
            }
            if (window) {
                renderer = std::move(gl);
            } else {
                Log::Error("cannot open the game's window: " + error + " (--headless plays without one)");
                status = kCannotStart;
            }
        } else if (options.screenshot) {
            // Headless pictures come from an offscreen GL context; without one the run goes on unseen.
            if (auto gl = GLRenderer::Create({.size = kWindowSize, .offscreen = true}, &error))
                renderer = std::move(gl);
            else
                Log::Warning("no offscreen GL (" + error + "): --screenshot will take no picture");
        }
        const bool drawing = renderer != nullptr;
        if (!renderer) renderer = std::make_unique<NullRenderer>(kWindowSize);
        render.emplace(*renderer);
        input.setScreenSize(renderer->screenSize());
        input.SetGamepadBindings(gamepad_);

        std::optional<AudioSystem> audio;
        if (status == kOk) {
            if (!ConfigureAssetKinds(assets, &error))
                Log::Warning("shaders: " + error + "; objects draw with the error shader");
            audio.emplace(world, MakeAudioBackend(options.headless));
            audio->SetOnSoundStarted(
                [&world](const AudioClip* clip, float volume, glm::vec3 at, bool spatial) {
                    EventLog::Emit(world, "sound",
                                   {{"clip", clip ? clip->name() : std::string()},
                                    {"volume", Rounded(volume)},
                                    {"position", {Rounded(at.x), Rounded(at.y), Rounded(at.z)}},
                                    {"spatial", spatial}});
                });
            if (!source.LoadProject(&error)) {
                Log::Error("cannot start: " + error);
                status = kCannotStart;
            }
        }

        std::optional<EventSystem> events;
        std::optional<UiRenderer> interfaceLayer;
        if (status == kOk) {
            world.scenes().SetSource(&source);
            // Headless runs repeat to the frame; a window loads in the background as the game does, but
            // while it records or replays a recording, where a load must end at the same frame.
            world.scenes().SetDeterministicLoads(options.headless || recorder || script.hasSteps());
            world.AddSubsystem(&script);  // before input: what it feeds counts this frame
            if (recorder) world.AddSubsystem(&*recorder);
            world.AddSubsystem(&input);
            world.AddSubsystem(&*render);
            // After the input, so a finger reaches its widget in the frame it touches.
            events.emplace(world);
            events->SetNavigationGate(navigationGate_);
            interfaceLayer.emplace(world, *render);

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
                // Outside pages open only from a window a player sits at.
                if (window)
                    Links::SetOpener([](const std::string& url) {
                        if (SDL_OpenURL(url.c_str()) == 0) return true;
                        Log::Warning("cannot open " + url + ": " + SDL_GetError());
                        return false;
                    });
                Screenshooter shooter(options.screenshot, drawing, *render);
                const double pace = commandLine_.Has("--fps") ? options.fps : 0.0;
                const RunEnd end =
                    window ? RunWindowed(world, input, *renderer, *window, options, pace, script, shooter)
                           : RunHeadless(world, options, script, shooter);
                shooter.Missed(world);
                if (recorder) recorder->Finish(end.reason);
                EventLog::Emit(world, "quit", {{"reason", end.reason}, {"frames", end.frames}});
                Links::SetOpener({});
            }
            interfaceLayer.reset();
            events.reset();
            world.RemoveSubsystem(&*render);
            world.RemoveSubsystem(&input);
            if (recorder) world.RemoveSubsystem(&*recorder);
            world.RemoveSubsystem(&script);
        }
        if (recorder) {
            recorder->Detach(input);
            script.SetRecorder(nullptr);
        }
        if (status != kOk) EventLog::Emit(world, "quit", {{"reason", "error"}});
        // What the world says while it is torn down comes after the end of the run: keep it out.
        EventLog::Close();
    }
    EventLog::Close();
    return status;
}

}  // namespace engine
