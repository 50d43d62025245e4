#include "platform/scene/Clock.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::chrono::system_clock::time_point Clock::Now() const {
    if (!wallPinned) return std::chrono::system_clock::now();
    auto elapsed = std::chrono::duration<double>(unscaledTime - unscaledAtPin);
    return wallAtPin + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void Clock::SetNow(std::chrono::system_clock::time_point now) {
    wallPinned = true;
    wallAtPin = now;
    unscaledAtPin = unscaledTime;
}

int Clock::BeginFrame(double realSeconds) {
    float real = static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(MaximumDeltaTime)));
    ++frameCount;
    unscaledDeltaTime = real;
    unscaledTime += real;
    deltaTime = real * timeScale;
    time += deltaTime;
    accumulator += deltaTime;
    // Keep the count exact for whole multiples of the step (0.04 s gives two steps, not one).
    int steps = static_cast<int>(std::floor(accumulator / StepTime + 1e-4f));
    if (steps > 0) accumulator = std::max(0.0f, accumulator - static_cast<float>(steps) * StepTime);
    return steps;
}

void Clock::BeginStep() {
    inStep = true;
    // Counted, not summed from the frames: step n happens at n steps' time whatever the frame rate, so what is timed
    // in steps (a gear shift, say) takes the same steps at 30 and at 144 frames a second.
    ++stepCount;
    stepTime = static_cast<double>(stepCount) * static_cast<double>(StepTime);
}

void Clock::EndStep() { inStep = false; }

}  // namespace Platform
