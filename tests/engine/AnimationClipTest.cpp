// Clip files: reading, sampling curves and finding the events a stretch of playing passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

using namespace engine;
using nlohmann::json;

namespace {

std::unique_ptr<AnimationClip> Clip(const json& j) {
    std::string error;
    auto clip = AnimationClip::FromJson(j, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::vector<float> EventTimes(const AnimationClip& clip, double from, double to, bool start, WrapMode mode) {
    std::vector<const AnimationEvent*> out;
    clip.EventsBetween(from, to, start, mode, out);
    std::vector<float> times;
    for (auto* e : out) times.push_back(e->time);
    return times;
}

}  // namespace

TEST(AnimationClipTest, CurvesSampleAtTheirKeysAndBetweenThem) {
    auto clip = Clip(json::parse(R"({"curves": [
        {"path": "A", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, -2, 0]}]},
        {"path": "A", "property": "localScale", "interpolation": "constant",
         "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}]},
        {"path": "A", "property": "localRotation", "interpolation": "cubic",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}, {"time": 2, "value": [0, 0, 0]}]}]})"));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 2.0f);  // from the last key
    struct Case {
        std::size_t curve;
        float time;
        float x, y;
    } cases[] = {
        {0, 0.0f, 0, 0},  {0, 0.5f, 1, -0.5f},
        {0, 2.0f, 4, -2}, {0, 5.0f, 4, -2},  // linear, held after the end
        {1, 0.99f, 1, 1}, {1, 1.0f, 2, 2},   // constant steps at the key
        {2, 1.0f, 0, 90}, {2, 0.5f, 0, 45},  // smooth, symmetric about its peak
    };
    for (const Case& c : cases) {
        const glm::vec4 v = clip->curves[c.curve].Evaluate(c.time);
        EXPECT_NEAR(v.x, c.x, 1e-4f) << "curve " << c.curve << " at " << c.time;
        EXPECT_NEAR(v.y, c.y, 1e-4f) << "curve " << c.curve << " at " << c.time;
    }
    // A smooth curve eases out of its first key: slower than the straight line early on.
    EXPECT_LT(clip->curves[2].Evaluate(0.25f).y, 22.5f);
}

TEST(AnimationClipTest, BrokenDescriptionsAreRefusedWithWhere) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"curves": [{"path": "A", "property": "size", "keys": [{"time": 0, "value": 1}]}]})",
         "curves[0]: property"},
        {R"({"curves": [{"property": "localPosition", "keys": []}]})", "curves[0]: keys"},
        {R"({"curves": [{"property": "localPosition", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0, "value": [0,0,0]}]}]})",
         "keys[1].time"},
        {R"({"curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0,0]}]}]})",
         "keys[0].value"},
        {R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": "yes"}]}]})", "keys[0].value"},
        {R"({"length": 1, "events": [{"time": 2, "function": "f"}]})", "after the clip's end"},
        {R"({"events": [{"time": 0, "function": "f", "int": 1, "string": "x"}]})", "events[0]"},
        {R"({"wrap": "sometimes"})", "wrap"},
        {R"([1, 2])", "expected an object"},
    };
    for (auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(json::parse(text), &error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << text << " → " << error;
    }
}

TEST(AnimationClipTest, EventsArePassedOncePerCrossing) {
    auto clip = Clip(json::parse(R"({"length": 1, "events": [
        {"time": 0, "function": "a"}, {"time": 0.5, "function": "b"}, {"time": 1, "function": "c"}]})"));
    ASSERT_TRUE(clip);
    struct Case {
        double from, to;
        bool start;
        WrapMode mode;
        std::vector<float> want;
    } cases[] = {
        {0.0, 0.4, true, WrapMode::Clamp, {0.0f}},  // a state just entered fires its first key
        {0.0, 0.4, false, WrapMode::Clamp, {}},
        {0.4, 0.5, false, WrapMode::Clamp, {0.5f}},  // the end of a frame counts, its start does not
        {0.5, 0.6, false, WrapMode::Clamp, {}},
        {0.9, 3.0, false, WrapMode::Clamp, {1.0f}},       // held after the end: nothing more
        {0.9, 1.2, false, WrapMode::Loop, {1.0f, 0.0f}},  // over the loop: the end, then the next start
        {0.4, 2.6, false, WrapMode::Loop, {0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f}},
        {1.6, 1.4, false, WrapMode::Loop, {0.5f}},            // playing backwards
        {0.9, 1.6, false, WrapMode::PingPong, {1.0f, 0.5f}},  // the way back of a ping-pong
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventTimes(*clip, c.from, c.to, c.start, c.mode), c.want) << c.from << " → " << c.to;
}
