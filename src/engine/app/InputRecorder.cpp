/*
 * Records the input fed to a run as a timeline that can be replayed. Once attached, Fed turns each
 * feed into an InputEvent and queues it in pending_. EarlyUpdate, meant to run once a frame,
 * stamps the queue with the frame's time, adds it to events_ as JSON and notes the frame's length
 * in steps_. Write puts both texts into the file, at intervals and again from Finish.
 */
#include "engine/app/InputRecorder.h"

#include <signal.h>

#include <charconv>

#include "engine/app/EventLog.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

// A signal handler may do little more than set a variable of this type, so logging, quitting and
// writing wait for EarlyUpdate. Zero means no signal came.
volatile std::sig_atomic_t gSignal = 0;

void OnSignal(int number) {
    gSignal = number;
}

constexpr int kMaxFinger = 99;  // as a timeline takes them
constexpr std::size_t kMaxText = 256;
constexpr int kStepsALine = 8;

// The shortest text that reads back as the same double.
void AppendNumber(std::string& out, double v) {
    // The shortest form of a double takes at most 24 characters, so the buffer is always large
    // enough and the error code needs no test.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr);
}

// Cuts typed text into pieces a timeline takes, never inside a character.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        // Steps back from byte 256 while the byte at the cut continues a UTF-8 character. If a
        // three-byte character starts at byte 255, the piece ends before it with 255 bytes.
        std::size_t n = std::min(text.size(), kMaxText);
        while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        // Malformed text made only of continuation bytes would step back to 0; cutting at full
        // size keeps the loop from adding empty pieces forever.
        if (n == 0) n = std::min(text.size(), kMaxText);
        out.push_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return out;
}

}  // namespace

InputRecorder::InputRecorder(std::filesystem::path file, float fixedStep)
    : file_(std::move(file)), fixedStep_(fixedStep) {}

// The handlers are set for the whole process and stay in place after the recorder is gone.
void InputRecorder::CatchSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // A second signal finds the default again: a run stuck somewhere still ends.
    action.sa_flags = SA_RESETHAND;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

// The listener holds this, so Detach must be called before the recorder is destroyed.
void InputRecorder::Attach(Input& input) {
    input.SetFeedListener([this](const InputFeed& f) { Fed(f); });
}

void InputRecorder::Detach(Input& input) {
    input.SetFeedListener({});
}

void InputRecorder::Fed(const InputFeed& f) {
    InputEvent e;
    using K = InputFeed::Kind;
    using A = InputEvent::Action;
    switch (f.kind) {
        case K::Key:
            e.kind = InputEvent::Kind::Key;
            e.name = f.name;
            e.down = f.down;
            break;
        case K::MouseButton:
            e.kind = InputEvent::Kind::Mouse;
            e.action = f.down ? A::Down : A::Up;
            e.button = f.button;
            break;
        case K::PlaceMouse:
            e.kind = InputEvent::Kind::Mouse;
            e.action = A::Place;
            e.point = f.point;
            mouse_ = f.point;
            mousePlaced_ = true;
            break;
        case K::MousePosition:
            // A timeline's first point only places the pointer: say where it was before this one moves it.
            if (!mousePlaced_) {
                InputEvent place;
                place.kind = InputEvent::Kind::Mouse;
                place.action = A::Place;
                place.point = mouse_;
                pending_.push_back(place);
                mousePlaced_ = true;
            }
            e.kind = InputEvent::Kind::Mouse;
            e.action = A::Move;
            e.point = f.point;
            mouse_ = f.point;
            break;
        case K::MoveMouse:
            e.kind = InputEvent::Kind::Mouse;
            e.action = A::Move;
            e.delta = f.point;
            // Relative moves are followed too, so a first absolute point can be preceded by the
            // place they led to.
            mouse_ += f.point;
            break;
        case K::MouseCaptured:
            e.kind = InputEvent::Kind::Mouse;
            e.action = A::Capture;
            e.down = f.down;
            break;
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
            if (f.button < 0 || f.button > kMaxFinger) {
                if (!warnedFinger_)
                    Log::Warning("recording: fingers past " + std::to_string(kMaxFinger) + " are left out");
                warnedFinger_ = true;
                // Dropped before it is queued, since a timeline takes fingers 0 to 99 only. The
                // warning comes once.
                return;
            }
            e.kind = InputEvent::Kind::Touch;
            e.action = f.kind == K::TouchDown ? A::Down : f.kind == K::TouchMove ? A::Move : A::Up;
            e.finger = f.button;
            e.point = f.point;
            break;
        case K::CancelTouches:
            e.kind = InputEvent::Kind::Touch;
            e.action = A::Cancel;
            break;
        case K::PadButton:
            e.kind = InputEvent::Kind::PadButton;
            e.name = f.name;
            e.down = f.down;
            break;
        case K::PadAxis:
            e.kind = InputEvent::Kind::PadAxis;
            e.name = f.name;
            e.amount = f.value;
            break;
        case K::Text:
            e.kind = InputEvent::Kind::Text;
            // Each piece is queued here as its own event, hence the return instead of the shared
            // push below. Empty text queues nothing.
            for (std::string_view piece : Pieces(f.name)) {
                e.name = piece;
                pending_.push_back(e);
            }
            return;
        case K::ScreenSize:
            e.kind = InputEvent::Kind::Screen;
            e.vector = glm::vec3(f.point, 0.0f);
            break;
    }
    pending_.push_back(std::move(e));
}

// Shares the queue with Fed, so commands and input keep the order they came in.
void InputRecorder::Command(const World&, const InputEvent& e) {
    pending_.push_back(e);
}

void InputRecorder::Keep(const InputEvent& e) {
    InputEvent stamped = e;
    stamped.t = now_;
    // The comma goes before every event but the first, so events_ can be put between brackets at
    // any time.
    if (!events_.empty()) events_ += ",\n";
    events_ += InputScript::ToJson(stamped).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void InputRecorder::EarlyUpdate(World& world) {
    // Set before the queue is emptied, because Keep stamps events with it.
    now_ = world.time().unscaledTimeAsDouble();
    const float dt = world.time().unscaledDeltaTime();
    // One differing frame is enough for Write to include the steps, and it then needs them from
    // the first frame on; that is why they are collected even while the pace is even.
    if (dt != fixedStep_) varied_ = true;
    if (frames_ > 0) steps_ += frames_ % kStepsALine == 0 ? ",\n  " : ", ";
    // The float is widened first, so a step of 1/60 is written as 0.01666666753590107.
    AppendNumber(steps_, static_cast<double>(dt));
    ++frames_;

    // gSignal is never reset, so stopping_ keeps this to one time. The quit is queued before the
    // loop below and lands in this same frame, after its input.
    if (gSignal != 0 && !stopping_) {
        stopping_ = true;
        Log::Info("signal " + std::to_string(gSignal) + ": the run ends and its recording is written");
        EventLog::Emit(world, "quit_requested", {{"by", "signal"}});
        world.Quit();
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        pending_.push_back(quit);
    }
    for (const InputEvent& e : pending_) Keep(e);
    pending_.clear();

    // Real time, not the world's. The first frame writes at once, so a path that cannot be written
    // is reported at the start; after that a run that dies loses only what came since the last
    // write.
    const auto clock = std::chrono::steady_clock::now();
    if (!written_ || clock - lastWrite_ >= kFlushEvery) {
        written_ = true;
        lastWrite_ = clock;
        Write();
    }
}

bool InputRecorder::Finish(std::string_view reason) {
    // What came after the last frame was never taken in.
    pending_.clear();
    // The quit gets the last frame's time. One caused by a signal is already in events_ from
    // EarlyUpdate.
    if (reason == "window_closed") {
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        Keep(quit);
    }
    return Write();
}

// Builds the whole document anew each time, so the file is complete JSON after every successful
// write. The steps are left out while every frame has had the fixed length.
bool InputRecorder::Write() {
    std::string text = "{";
    if (varied_) text += "\"steps\": [\n  " + steps_ + "],\n";
    text += "\"events\": [\n" + events_ + (events_.empty() ? "]}\n" : "\n]}\n");
    std::string error;
    if (WriteFileAtomically(file_, text, &error)) {
        failing_ = false;
        return true;
    }
    // Warns once for a row of failures; a success clears the flag, so a later failure is reported
    // again.
    if (!failing_) Log::Warning("recording not written: " + error);
    failing_ = true;
    return false;
}

}  // namespace engine
