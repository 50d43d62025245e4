/*
 * Implements the scalar, vector and rotation helpers of the world's left-handed, degree-based
 * conventions. Angle functions build on Repeat and DeltaAngle, so they take the short way round,
 * and rotation functions build on Normalized, whose exact zero result marks a direction as
 * unusable. The functions keep no state; SmoothDamp's velocity belongs to the caller, who passes
 * the same variable on each step.
 */
#include "platform/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Platform::Math {

int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself stops the value from overshooting or stopping a rounding error
    // short.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float value, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor rather than a truncating remainder brings negative values into range: -30 with length
    // 360 gives 330.
    float result = value - std::floor(value / length) * length;
    return Clamp(result, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10 Repeat gives 20, which stays; from 10 to 350 it gives 340, which becomes -20.
    // Exactly half a turn stays +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta instead of target, so 350 moves towards 10 through 355 and not back
    // down through 340.
    return MoveTowards(current, current + delta, maxDelta);
}

float PingPong(float value, float length) {
    // One full cycle is there and back, hence twice the length: 3 with length 2 stays 3, and 2 -
    // |3 - 2| gives 1.
    value = Repeat(value, length * 2.0f);
    return length - std::fabs(value - length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Moves like a critically damped spring. velocity is read and written, so it must persist between
// the calls for one motion.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. target is then moved to match, which
    // is why original keeps the real goal for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has passed the goal, from either side; the value then lands on it and
    // velocity becomes 0.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        velocity = deltaTime > 0.0f ? (result - original) / deltaTime : 0.0f;
    }
    return result;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = Magnitude(delta);
    // The zero test prevents a division by zero when maxDistance is negative and the points
    // coincide.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    // Each axis is damped on its own, so maxSpeed bounds each component and not the length of the
    // velocity.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

float Magnitude(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Magnitude(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector2 Normalized(const Vector2& v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // Positive when the cross product points to the side of axis: from Forward to Right about Up
    // is +90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

float Angle(const Vector2& from, const Vector2& to) { return Angle(Vector3(from, 0.0f), Vector3(to, 0.0f)); }

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = SqrMagnitude(onNormal);
    if (sqr < 1e-15f) return Vector3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // The normal must have unit length. With normal Up, (1, -1, 0) becomes (1, 1, 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = SqrMagnitude(v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    // glm::angleAxis expects a unit axis, so one too short to normalise gives no rotation.
    if (n == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion Euler(const Vector3& degrees) {
    // The rightmost factor acts first, which gives the order z, x, y. EulerAngles inverts exactly
    // this product, so the two must change together.
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // Decompose the rotation matrix of R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Column-major: m[column][row]. Element (row 1, column 2) is -sin(x).
    float sinX = -m[2][1];
    // Rounding may leave the sine slightly outside the domain of asin.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis and cannot be
    // told apart. Euler angles (90, 50, 20) come back as about (90, 30, 0), the same rotation.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = Repeat(radians * Rad2Deg, 360.0f);
        // For a tiny negative angle, adding 360 rounds to 360 itself, which must read as 0.
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return Identity();
    // The operand order matters: Up x Forward is Right, and f x r below then gives up again.
    // Swapping either would mirror the basis, which no quaternion can represent.
    Vector3 r = Normalized(Cross(up, f));
    if (r == Vector3(0.0f)) {
        // Forward is parallel to up: any axis at a right angle will do.
        r = Normalized(Cross(std::fabs(f.z) < 0.9f ? Forward : Right, f));
    }
    Vector3 u = Cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
    float d = Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite vectors the cross product vanishes and gives no axis, so any perpendicular one
    // serves. Right fails only when a lies along it, and then Up is used.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Cross(Right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Cross(a, b);
    // With 1 + cos as w and the cross product as the vector part, normalising yields the
    // half-angle quaternion without any trigonometry.
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    // Differences below about 0.16 degrees read as exactly 0, which RotateTowards relies on to
    // finish at its goal and to avoid dividing by zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // Flipping b when the dot product is negative makes the blend take the shorter way.
    Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                                     a.z + (target.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    glm::mat3 r = glm::mat3_cast(rotation);
    Matrix4 m(1.0f);
    // Scaling the columns of the rotation equals rotation times scale, so scale acts along the
    // object's own axes. The rotation must already be normalised, since it is not done here.
    m[0] = Vector4(r[0] * scale.x, 0.0f);
    m[1] = Vector4(r[1] * scale.y, 0.0f);
    m[2] = Vector4(r[2] * scale.z, 0.0f);
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace Platform::Math
