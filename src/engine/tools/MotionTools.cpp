/*
 * Drives callbacks and 3D texts with values that change over time, one step a frame. Each routine
 * adds up its own time from TimeStep and waits for the next frame between steps.
 * CurveTools::Pulsate closes with an exact end value, while MotionTools::Pulsate, which
 * TextMeshTools::Pulsate builds on, stops after its last step.
 */
#include "engine/tools/MotionTools.h"

#include <cmath>
#include <string>

#include "platform/base/Format.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Tools {
namespace {

constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;

// Without a current world the step is 0, so a running routine repeats its value each frame.
float TimeStep() {
    Platform::World* world = Platform::World::Current();
    return world ? world->Time.DeltaTime() : 0.0f;
}

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

float CurveTools::GetCurveValue(CurveType curveType, float t) {
    // The offset of half pi starts each shape at its lowest or highest point. At t = 0, 0.5 and 1,
    // Rise gives 0, 0.5 and 1, and RiseFall gives 0, 1 and 0.
    switch (curveType) {
        case CurveType::RiseFall:
            return (std::sin(2.0f * t * Pi - HalfPi) + 1.0f) * 0.5f;
        case CurveType::FallRise:
            return (std::sin(2.0f * t * Pi + HalfPi) + 1.0f) * 0.5f;
        case CurveType::Rise:
            return (std::sin(t * Pi - HalfPi) + 1.0f) * 0.5f;
        case CurveType::Fall:
            return (std::sin(t * Pi + HalfPi) + 1.0f) * 0.5f;
    }
    return 0.0f;
}

Platform::Routine CurveTools::Pulsate(float startingTime, float timePerWave, float waves, Callback callback) {
    float duration = timePerWave * waves;
    float elapsed = 0.0f;
    // A duration of 0 never enters the loop, so the scale (infinite for a wave of no time) is never used.
    while (elapsed < duration) {
        callback(GetCurveValue(CurveType::RiseFall, startingTime + elapsed / timePerWave));
        // The frame waited for is the one whose time counts.
        co_await Platform::NextFrame();
        elapsed += TimeStep();
    }
    // The end lies the number of waves past the start, whatever the wave's length.
    callback(GetCurveValue(CurveType::RiseFall, startingTime + waves));
}

const Platform::Curve& MotionTools::CurveSmoothInOut() {
    static const Platform::Curve curve = Platform::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return curve;
}

float MotionTools::GetPulsateValue(float time) { return (std::sin(time * Pi - HalfPi) + 1.0f) * 0.5f; }

Platform::Routine MotionTools::Pulsate(float startingTime, float timePerWave, float waves, Callback callback) {
    if (!(timePerWave > 0.0f)) {
        // A wave of no time ends at once, on the value a whole pulse ends on.
        callback(std::isfinite(waves) ? GetPulsateValue(2.0f * waves) : 0.0f);
        co_return;
    }
    // startingTime is in seconds here and uses up part of the total: starting at 0.5 with one wave
    // of 1 s leaves only the falling half.
    float current = startingTime;
    float total = timePerWave * waves;
    // Maps one wave to the period of 2 in GetPulsateValue: a wave of 0.5 s gives 4, so the peak
    // comes at 0.25 s.
    float scale = 2.0f / timePerWave;
    while (total >= current) {
        current += TimeStep();
        callback(GetPulsateValue(current * scale));
        co_await Platform::NextFrame();
    }
}

Platform::Routine TextMeshTools::RollCounter(Platform::Ref<Platform::TextMesh> text, int newValue, float rollTime,
                                             bool smoothInOut) {
    if (!text) co_return;
    int startValue = 0;
    if (!Platform::TryParseInt(Trim(text->Text), startValue)) co_return;
    float time = 0.0f;
    while (time < rollTime) {
        // The text can go away during the wait, so it is tested again before each use.
        if (!text) co_return;
        float f = time / rollTime;
        if (smoothInOut) f = MotionTools::CurveSmoothInOut().Evaluate(f);
        float shown = Platform::Math::Lerp(static_cast<float>(startValue), static_cast<float>(newValue), f);
        text->Text = std::to_string(Platform::Math::RoundToInt(shown));
        time += TimeStep();
        co_await Platform::NextFrame();
    }
    // The loop ends short of f = 1, and a float cannot hold every large int, so the target is
    // written directly. With a roll time of 0 this is the only write.
    if (text) text->Text = std::to_string(newValue);
}

void TextMeshTools::SetScale(Platform::Ref<Platform::TextMesh> text, Platform::Vector3 startScale,
                             Platform::Vector3 endScale, float value) {
    if (text) text->Owner().SetLocalScale(Platform::Math::Lerp(startScale, endScale, value));
}

Platform::Routine TextMeshTools::Pulsate(Platform::Ref<Platform::TextMesh> text, Platform::Vector3 startScale,
                                         Platform::Vector3 endScale, float timePerWave) {
    // The pulse supplies the last argument, the value. SetScale tests the reference on each call,
    // so when the text goes away the pulse runs on without effect.
    MotionTools::Callback scale = std::bind_front(&TextMeshTools::SetScale, text, startScale, endScale);
    Platform::Routine pulse = MotionTools::PulsateOnce(timePerWave, std::move(scale));
    co_await std::move(pulse);
}

}  // namespace TessaroEngine::Tools
