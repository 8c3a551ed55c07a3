#pragma once
// Writes what a run was played with as an input timeline (`--record FILE`), for `--input` to play it
// again: every call of the input's feed functions (a window's keys, mouse, fingers and pad, a timeline,
// the automated player) stamped with the time of the frame that took it in, and the commands a timeline
// carried out. Replayed with the same seed and flags, the night happens again event for event.
//
// Frames of varying length (a window's) go in as "steps": [dt, ...], which the replay steps by; a run
// whose every frame was its fixed step writes none. A run that ends with its window closed, or on a
// signal, ends its recording with a quit at its last frame, so the replay stops there too.
//
// The file is written whole (temporary file and rename) at the first frame, every few seconds of play
// and at the end, so a night played by hand survives a crash but for its last seconds. A write that
// fails says so in one console line (once, until a write succeeds again) and the run goes on.
//
// Add it to the world after the timeline and before the input, and call Attach before anything feeds.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/app/InputScript.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class InputRecorder : public Subsystem {
public:
    // `fixedStep`: the run's own frame length; frames of any other length make the file keep its steps.
    InputRecorder(std::filesystem::path file, float fixedStep);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Listens to what is fed to `input` from now on.
    void Attach(Input& input);
    void Detach(Input& input);
    // A timeline's command (tap, set, report...), as it is carried out.
    void Command(const World& world, const InputEvent& e);

    // Stamps what came since the last frame with this frame's time, keeps the frame's length, writes the
    // file when it is due and ends the run when a signal asked.
    void EarlyUpdate(World& world) override;

    // The run ended (`reason` as the event log's quit has it): writes the file. False when it could not.
    bool Finish(std::string_view reason);

    // SIGINT, SIGTERM and SIGHUP end the run at the next frame, so the recording is written (a second
    // one ends the program as before).
    static void CatchSignals();

    const std::filesystem::path& file() const { return file_; }
    static constexpr std::chrono::seconds kFlushEvery{5};

private:
    void Fed(const InputFeed& feed);
    void Keep(const InputEvent& e);  // into the file, at the time of this frame
    bool Write();

    std::filesystem::path file_;
    float fixedStep_;
    std::vector<InputEvent> pending_;  // since the last frame
    std::string events_;               // the file's events so far, one a line
    std::string steps_;                // every frame's length so far
    bool varied_ = false;              // a frame was not the fixed step
    std::size_t frames_ = 0;
    double now_ = 0.0;          // the time of the last frame
    glm::vec2 mouse_{0.0f};     // where the input has the pointer
    bool mousePlaced_ = false;  // the file gave a point already
    bool warnedFinger_ = false;
    bool failing_ = false;  // the last write failed (and said so)
    bool stopping_ = false;
    std::chrono::steady_clock::time_point lastWrite_{};
    bool written_ = false;
};

}  // namespace engine
