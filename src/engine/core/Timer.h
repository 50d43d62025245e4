#pragma once

#include <functional>
#include <string>

#include "engine/core/CoreComponent.h"
#include "platform/base/Event.h"

namespace TessaroEngine::Core {

/// A number of seconds, written as minutes and seconds.
class TimeStamp {
public:
    TimeStamp() = default;
    explicit TimeStamp(float seconds) : Seconds(seconds) {}

    float Seconds = 0.0f;

    /// Whole minutes, rounded down.
    int Minutes() const { return SecondsToMinutes(Seconds); }
    /// "mm:ss", each part at least two digits: 61.5 gives "01:01", 6000 gives "100:00".
    static std::string FormatTime(float seconds);
    std::string ToString() const { return FormatTime(Seconds); }
    /// -1 when this time is longer than the other, 1 when shorter, 0 when equal: sorting by it puts the longest
    /// time first.
    int CompareTo(const TimeStamp& other) const;

private:
    static int SecondsToMinutes(float seconds);
};

/// Counts up to a target time or down to zero in scaled game time, updated by the core, and tells when it gets
/// there. Callbacks given to successive starts add up: a timer started twice with one callback calls it twice.
class Timer : public CoreComponent {
public:
    /// The values are the signs applied to elapsed time.
    enum class TimeMode { None = 0, CountUp = 1, CountDown = -1 };
    using TimeReachedHandler = std::function<void()>;

    Timer() = default;

    float TargetTime = 0.0f;  ///< seconds; where the timer stops
    Platform::Event<> OnTimeReached;

    /// None until started.
    TimeMode Mode() const { return timeMode; }
    /// The running time.
    const Core::TimeStamp& TimeStamp() const { return timeStamp; }

    /// Starts at the given time and counts down to 0. The callback, when given, joins OnTimeReached (for the
    /// owner's lifetime when an owner is given).
    void StartCountDown(float startTime, TimeReachedHandler callback = {}, const Platform::Object* owner = nullptr);
    /// Starts at 0 and counts up to the target.
    void StartCountUp(float targetTime, TimeReachedHandler callback = {}, const Platform::Object* owner = nullptr);
    /// Back to 0; mode, target, enabled state and subscribers stay.
    void Reset() { timeStamp = Core::TimeStamp(0.0f); }

    void Update() override;

private:
    void AddCallback(TimeReachedHandler callback, const Platform::Object* owner);

    TimeMode timeMode = TimeMode::None;
    Core::TimeStamp timeStamp;
};

}  // namespace TessaroEngine::Core
