#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Platform {

class Random;

/// A number drawn at random between two ends. Content writes one number or a pair: `2` or `[1, 3]`.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    float Pick(Random& random) const;
};

/// A colour drawn at random between two ends. Content writes one colour or a pair.
struct ColorRange {
    Color Min = Color::White();
    Color Max = Color::White();
    ColorRange() = default;
    ColorRange(Color value) : Min(value), Max(value) {}
    ColorRange(Color min, Color max) : Min(min), Max(max) {}
    Color Pick(Random& random) const;
};

/// A colour at a moment of a particle's life (0 born .. 1 gone); keys blend linearly.
struct ColorKey {
    float Time = 0.0f;
    Color Value = Color::White();
    static void Describe(Fields<ColorKey>& fields);
};

/// Many particles at one moment of the system's cycle.
struct ParticleBurst {
    float Time = 0.0f;  ///< seconds into the cycle
    int Count = 10;
    static void Describe(Fields<ParticleBurst>& fields);
};

enum class ParticleShape {
    Cone,    ///< from a disc of Radius, spreading by ShapeAngle around +Z
    Sphere,  ///< from inside a ball of Radius, outward
    Box,     ///< from inside a box of BoxSize, along +Z
};
enum class ParticleSpace {
    Local,  ///< particles move with the object
    World,  ///< particles stay where they were emitted
};
enum class ParticleBlend { Alpha, Additive };

template <>
struct EnumNames<ParticleShape> {
    static std::span<const std::pair<std::string_view, ParticleShape>> Values();
};
template <>
struct EnumNames<ParticleSpace> {
    static std::span<const std::pair<std::string_view, ParticleSpace>> Values();
};
template <>
struct EnumNames<ParticleBlend> {
    static std::span<const std::pair<std::string_view, ParticleBlend>> Values();
};

template <>
struct FieldCodec<FloatRange> : FieldCodecBase<FloatRange> {
    static bool Read(const Node& node, FloatRange& value, LoadContext& context);
};
template <>
struct FieldCodec<ColorRange> : FieldCodecBase<ColorRange> {
    static bool Read(const Node& node, ColorRange& value, LoadContext& context);
};

/// One live particle; positions and velocities are in the simulation space.
struct Particle {
    Vector3 Position{0.0f};
    Vector3 Velocity{0.0f};  ///< metres per second
    float StartSize = 1.0f;
    Color StartColor = Color::White();
    float Rotation = 0.0f;        ///< degrees
    float RotationSpeed = 0.0f;   ///< degrees per second
    float Age = 0.0f;             ///< seconds
    float Lifetime = 1.0f;        ///< seconds
    float Size = 1.0f;            ///< now, world units
    Color Tint = Color::White();  ///< now
};

/// Sparks, dust, smoke and flames: billboards simulated every frame on scaled time, with World::Random, so the
/// same seed gives the same particles. It simulates with no window too; it does not play until told to, unless
/// PlayOnAwake. An effect that removes itself (a hit's sparks and debris) sets DestroyWhenDone on its root system.
class ParticleSystem : public Renderer {
public:
    float Duration = 5.0f;  ///< seconds of one cycle
    bool Looping = true;
    bool PlayOnAwake = false;
    /// Once it has played and neither it nor any particle system below it emits or has particles left, its object
    /// is destroyed.
    bool DestroyWhenDone = false;
    int MaxParticles = 1000;

    FloatRange StartLifetime{5.0f};  ///< seconds
    FloatRange StartSpeed{5.0f};     ///< metres per second
    FloatRange StartSize{1.0f};      ///< world units
    FloatRange StartRotation{0.0f};  ///< degrees
    FloatRange RotationSpeed{0.0f};  ///< degrees per second
    ColorRange StartColor;
    /// Multiplies the start size over life (0..1); empty keeps it.
    Curve SizeOverLife;
    /// Multiplies the start colour over life; empty keeps it.
    std::vector<ColorKey> ColorOverLife;
    float GravityModifier = 0.0f;  ///< times 9.81 m/s² downward
    float Drag = 0.0f;             ///< share of speed lost per second

    float EmissionRate = 10.0f;  ///< particles per second while playing
    std::vector<ParticleBurst> Bursts;

    ParticleShape Shape = ParticleShape::Cone;
    float ShapeAngle = 25.0f;  ///< degrees, cone
    float Radius = 1.0f;       ///< metres, cone and sphere
    Vector3 BoxSize{1.0f};     ///< metres, box
    ParticleSpace SimulationSpace = ParticleSpace::Local;

    ParticleBlend Blend = ParticleBlend::Alpha;
    /// The picture of one particle; empty: a soft round spot. A material in Materials[0] replaces the default.
    Ref<Platform::Texture> Texture;

    ParticleSystem();
    ~ParticleSystem() override;
    static void Describe(Fields<ParticleSystem>& fields);

    /// Starts (or resumes) emitting from the start of a cycle.
    void Play();
    /// Stops emitting; live particles fade out as usual unless cleared.
    void Stop(bool clear = false);
    void Clear();
    /// Emits some particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    /// Seconds into the current cycle.
    float CycleTime() const { return cycleTime; }

    /// Advances the simulation; the frame hook calls it with the scaled frame time.
    void Simulate(float seconds);

    Platform::Bounds Bounds() const override;

protected:
    void OnStart() override;
    void OnFrame() override;
    void Collect(DrawCollector& collector) override;

private:
    void EmitOne(Random& random);
    Random* Source() const;

    std::vector<Particle> particles;
    std::vector<std::uint32_t> order;
    std::unique_ptr<Mesh> quads;
    bool playing = false;
    bool played = false;
    float cycleTime = 0.0f;
    float emissionDebt = 0.0f;
    std::size_t nextBurst = 0;
};

}  // namespace Platform
