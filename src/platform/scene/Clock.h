#pragma once

#include <chrono>
#include <cstdint>

namespace Platform {

/// Game time, real time and the wall clock of one run. The application feeds it frame times: measured ones in a
/// window, simulated ones in tests and the pilot, so real-time waits are deterministic too.
class Clock {
public:
    /// Physics and step hooks run at this interval of scaled time.
    static constexpr float StepTime = 0.02f;
    /// A longer stall is clamped to this, not caught up.
    float MaximumDeltaTime = 0.1f;  ///< seconds

    /// Scaled seconds since the last frame; inside a physics step it reads the step time.
    float DeltaTime() const { return inStep ? StepTime : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float FixedDeltaTime() const { return StepTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Scaled seconds since the run began; inside a step, the time of that step.
    double Time() const { return inStep ? stepTime : time; }
    double UnscaledTime() const { return unscaledTime; }
    /// Real seconds since the run began, as fed by the application.
    double RealTime() const { return unscaledTime; }
    std::int64_t FrameCount() const { return frameCount; }
    bool InPhysicsStep() const { return inStep; }
    /// How far drawing is between the last two physics steps, 0..1.
    float InterpolationFactor() const { return accumulator / StepTime; }

    /// The wall clock; a test may pin it.
    std::chrono::system_clock::time_point Now() const;
    void SetNow(std::chrono::system_clock::time_point now);
    void ReleaseNow() { wallPinned = false; }

    // Driven by the frame loop.
    /// Starts a frame of the given real duration and returns how many physics steps are due.
    int BeginFrame(double realSeconds);
    void BeginStep();
    void EndStep();

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double stepTime = 0.0;
    std::int64_t stepCount = 0;
    double unscaledTime = 0.0;
    float accumulator = 0.0f;
    std::int64_t frameCount = 0;
    bool inStep = false;
    bool wallPinned = false;
    std::chrono::system_clock::time_point wallAtPin{};
    double unscaledAtPin = 0.0;
};

}  // namespace Platform
