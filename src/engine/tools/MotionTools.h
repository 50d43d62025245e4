#pragma once

#include <functional>

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Routine.h"

namespace TessaroEngine::Tools {

/// Sine shapes over one unit of t.
enum class CurveType { RiseFall = 0, FallRise = 1, Rise = 2, Fall = 3 };

/// Sine curves, and routines that feed a callback with them once a frame. Run a routine on a component of your
/// choice: host.StartRoutine(CurveTools::FadeIn(0.3f, callback)). Time steps are scaled game time.
class CurveTools {
public:
    using Callback = std::function<void(float)>;

    /// 0 for a type out of range.
    static float GetCurveValue(CurveType curveType, float t);
    /// 1 - (1 - t)^2.
    static float BiasOne(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

    /// Rise-and-fall waves from a starting point on the curve; the first value comes at once and the last is the
    /// exact end value. A duration of 0 gives only the end value.
    static Platform::Routine Pulsate(float startingTime, float timePerWave, float waves, Callback callback);
    static Platform::Routine Pulsate(float timePerWave, float waves, Callback callback) {
        return Pulsate(0.0f, timePerWave, waves, std::move(callback));
    }
    static Platform::Routine PulsateOnce(float timePerWave, Callback callback) {
        return Pulsate(0.0f, timePerWave, 1.0f, std::move(callback));
    }
    /// From 0 up to exactly 1 over the duration in seconds.
    static Platform::Routine FadeIn(float duration, Callback callback) {
        return Pulsate(0.0f, 2.0f * duration, 0.5f, std::move(callback));
    }
    /// From 1 down to exactly 0.
    static Platform::Routine FadeOut(float duration, Callback callback) {
        return Pulsate(0.5f, 2.0f * duration, 0.5f, std::move(callback));
    }
};

/// Pulses that rise from 0 to 1 in the first half of each wave and fall back in the second. Each value already
/// includes a frame's step, and there is no final exact value; infinitely many waves pulse without end.
class MotionTools {
public:
    using Callback = std::function<void(float)>;

    /// 3t^2 - 2t^3 on 0..1, flat at both ends.
    static const Platform::Curve& CurveSmoothInOut();
    /// A wave of period 2 in time.
    static float GetPulsateValue(float time);

    static Platform::Routine Pulsate(float startingTime, float timePerWave, float waves, Callback callback);
    static Platform::Routine Pulsate(float timePerWave, float waves, Callback callback) {
        return Pulsate(0.0f, timePerWave, waves, std::move(callback));
    }
    static Platform::Routine PulsateOnce(float timePerWave, Callback callback) {
        return Pulsate(timePerWave, 1.0f, std::move(callback));
    }
};

/// Animations of a 3D text.
class TextMeshTools {
public:
    /// Rolls the integer the text shows up or down to the new value over the roll time (seconds), ending on it
    /// exactly; a text that is not an integer is left alone.
    static Platform::Routine RollCounter(Platform::Ref<Platform::TextMesh> text, int newValue, float rollTime,
                                         bool smoothInOut = false);
    /// Scales the text from one scale to another and back once.
    static Platform::Routine Pulsate(Platform::Ref<Platform::TextMesh> text, Platform::Vector3 startScale,
                                     Platform::Vector3 endScale, float timePerWave);

private:
    static void SetScale(Platform::Ref<Platform::TextMesh> text, Platform::Vector3 startScale,
                         Platform::Vector3 endScale, float value);
};

}  // namespace TessaroEngine::Tools
