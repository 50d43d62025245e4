/*
 * Keeps a clock as a signed running sum. A start call sets the time, the mode and the target, and
 * Update then adds the frame's time multiplied by the mode's value, 1 or -1. On reaching the end
 * it pins the clock to the target, disables the timer and raises OnTimeReached.
 */
#include "engine/core/Timer.h"

#include <cmath>

#include "platform/scene/World.h"

namespace TessaroEngine::Core {
namespace {

/// At least two digits.
void WritePadded(std::string& out, int value) {
    if (value <= 9) out += '0';
    out += std::to_string(value);
}

}  // namespace

int TimeStamp::SecondsToMinutes(float seconds) { return static_cast<int>(std::floor(seconds / 60.0f)); }

std::string TimeStamp::FormatTime(float seconds) {
    int minutes = SecondsToMinutes(seconds);
    // Both parts are rounded down: 125.9 gives 2 minutes, leaves 5.9 seconds and is written
    // "02:05".
    int secs = static_cast<int>(std::floor(seconds - static_cast<float>(minutes) * 60.0f));
    std::string text;
    text.reserve(10);
    WritePadded(text, minutes);
    text += ':';
    WritePadded(text, secs);
    return text;
}

int TimeStamp::CompareTo(const TimeStamp& other) const {
    if (Seconds > other.Seconds) return -1;
    if (Seconds < other.Seconds) return 1;
    return 0;
}

void Timer::AddCallback(TimeReachedHandler callback, const Platform::Object* owner) {
    if (!callback) return;
    if (owner)
        OnTimeReached.Subscribe(owner, std::move(callback));
    else
        OnTimeReached.Subscribe(std::move(callback));
}

void Timer::StartCountDown(float startTime, TimeReachedHandler callback, const Platform::Object* owner) {
    timeStamp = Core::TimeStamp(startTime);
    timeMode = TimeMode::CountDown;
    AddCallback(std::move(callback), owner);
    // Update copies TargetTime into the clock at the end, so a target left by an earlier count up
    // must be replaced by 0.
    TargetTime = 0.0f;
    Enabled = true;
}

void Timer::StartCountUp(float targetTime, TimeReachedHandler callback, const Platform::Object* owner) {
    timeStamp = Core::TimeStamp(0.0f);
    timeMode = TimeMode::CountUp;
    AddCallback(std::move(callback), owner);
    TargetTime = targetTime;
    Enabled = true;
}

void Timer::Update() {
    Platform::World* world = Platform::World::Current();
    if (!world) return;
    // In mode None the factor is 0 and neither test below can hold, so an unstarted timer stands
    // still.
    timeStamp.Seconds += world->Time.DeltaTime() * static_cast<float>(static_cast<int>(timeMode));
    bool reached = (timeMode == TimeMode::CountDown && timeStamp.Seconds <= 0.0f) ||
                   (timeMode == TimeMode::CountUp && timeStamp.Seconds >= TargetTime);
    if (!reached) return;
    timeStamp.Seconds = TargetTime;
    // Disabled before raising, so a callback that starts the timer again leaves it enabled.
    Enabled = false;
    OnTimeReached.Raise();
}

}  // namespace TessaroEngine::Core
