#pragma once
// A timeline of input for automated play, read from JSON:
//   {"events": [ {"t": 1.0, "key": "W", "down": true}, {"t": 2.5, "tap": "Jugar"}, ... ]}
// Each event applies at the first frame whose unscaled time reaches its t; events with equal t keep their
// order in the file. The whole file is checked before the run starts.
//
// A recording (`InputRecorder`) adds "steps": [dt, ...], the length of each frame as it was played;
// a run given them steps its frames by them, in order, and by its own step once they are used up.
//
// Add it to the world before the Input subsystem, so what it feeds counts for the same frame.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        Key,
        Mouse,
        Touch,
        Tap,
        PadButton,
        PadAxis,
        Text,
        Screen,
        Set,
        Report,
        Teleport,
        Look,
        Quit
    };
    enum class Action { Down, Up, Move, Place, Capture, Cancel };

    double t = 0.0;
    Kind kind = Kind::Key;
    std::string name;   // key or pad button or axis name, typed text, or the object of a tap or command
    bool down = false;  // key, pad button; mouse capture: on
    float amount = 0.0f;             // pad axis
    nlohmann::json value;            // set: a number, true/false or a text
    Action action = Action::Down;    // mouse, touch
    int button = 0;                  // mouse
    int finger = 0;                  // touch
    std::optional<glm::vec2> point;  // mouse, touch: pixels, origin bottom-left
    std::optional<glm::vec2> delta;  // mouse move: pixels moved, when given as a movement
    glm::vec3 vector{0.0f};          // teleport position, look rotation (Euler degrees); screen size (x, y)

    // Acts on the world by itself (a tap, set, report...), not through the input.
    bool IsCommand() const { return kind == Kind::Tap || kind >= Kind::Set; }
    bool operator==(const InputEvent&) const = default;
};

class InputRecorder;

class InputScript : public Subsystem {
  public:
    // Reads and checks a timeline file. False with "<file>: events[i]: what is wrong"; then it is empty.
    bool Load(const std::filesystem::path& file, std::string* error);
    // The same from a parsed document; `source` names it in errors.
    bool Parse(const nlohmann::json& document, std::string_view source, std::string* error);

    const std::vector<InputEvent>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }
    // The recorded length of the next frame, while there are any left.
    std::optional<float> TakeStep();
    bool hasSteps() const { return !steps_.empty(); }
    const std::vector<float>& steps() const { return steps_; }

    // An event as a timeline holds it: Parse reads it back the same.
    static nlohmann::ordered_json ToJson(const InputEvent& e);
    // Commands (taps, sets, reports...) it carries out go to the recorder too; what it feeds the input
    // reaches the recorder through the input itself.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    void EarlyUpdate(World& world) override;

  private:
    void Apply(World& world, const InputEvent& e);

    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    std::vector<float> steps_;
    std::size_t nextStep_ = 0;
    InputRecorder* recorder_ = nullptr;
    std::map<int, glm::vec2> fingers_;  // last point of each finger, for an "up" without one
    bool warnedNoInput_ = false;
    bool mousePlaced_ = false;  // a mouse point came already
};

}  // namespace engine
