/*
 * Simulates particles on the processor and draws them as camera-facing quads in a single mesh.
 * Each frame OnFrame calls Simulate, which ages and moves the live particles, removes the expired
 * ones and then emits new ones along the emission cycle; Collect later turns what is left into
 * geometry for one view. Play resets the cycle's clock, its fractional emission and its place
 * among the bursts, and Simulate carries these from frame to frame. Random numbers come from the
 * world, so without a world nothing is emitted or moved.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {
namespace {

constexpr float Gravity = 9.81f;  ///< metres per second squared
/// Half the diagonal of a unit quad: a turned billboard stays inside this.
constexpr float HalfDiagonal = 0.7072f;

}  // namespace

float FloatRange::Pick(Random& random) const { return random.Range(Min, Max); }

// A single draw blends all channels together, so the result lies on the line between the two
// colours and never mixes them channel by channel.
Color ColorRange::Pick(Random& random) const { return Color::Lerp(Min, Max, random.Value()); }

void ColorKey::Describe(Fields<ColorKey>& fields) {
    fields.Add("Time", &ColorKey::Time);
    fields.Add("Value", &ColorKey::Value);
}

void ParticleBurst::Describe(Fields<ParticleBurst>& fields) {
    fields.Add("Time", &ParticleBurst::Time);
    fields.Add("Count", &ParticleBurst::Count);
}

// Accepts a pair as the two ends or a single number for both. A sequence of any other length is
// reported as an error, and value is written only after a successful read.
bool FieldCodec<FloatRange>::Read(const Node& node, FloatRange& value, LoadContext& context) {
    if (node.IsSequence() && node.Size() == 2) {
        float ends[2] = {};
        if (!Detail::ReadFloats(node, ends, 2, context, "a number or a pair [min, max]")) return false;
        value = {ends[0], ends[1]};
        return true;
    }
    double one = 0.0;
    if (!node.IsScalar()) {
        context.Fail(node, "expected a number or a pair [min, max], found " + node.Describe());
        return false;
    }
    if (!Detail::ReadFloat(node, one, context)) return false;
    value = FloatRange(static_cast<float>(one));
    return true;
}

bool FieldCodec<ColorRange>::Read(const Node& node, ColorRange& value, LoadContext& context) {
    if (node.IsSequence() && node.Size() == 2) {
        Color lo, hi;
        bool ok = Detail::ReadColor(node[0], lo, context);
        // The read stands before the && so that the second colour is read even when the first one
        // failed.
        ok = Detail::ReadColor(node[1], hi, context) && ok;
        if (ok) value = {lo, hi};
        return ok;
    }
    Color one;
    if (!Detail::ReadColor(node, one, context)) return false;
    value = ColorRange(one);
    return true;
}

std::span<const std::pair<std::string_view, ParticleShape>> EnumNames<ParticleShape>::Values() {
    static constexpr std::array<std::pair<std::string_view, ParticleShape>, 3> names{{
        {"Cone", ParticleShape::Cone},
        {"Sphere", ParticleShape::Sphere},
        {"Box", ParticleShape::Box},
    }};
    return names;
}

std::span<const std::pair<std::string_view, ParticleSpace>> EnumNames<ParticleSpace>::Values() {
    static constexpr std::array<std::pair<std::string_view, ParticleSpace>, 2> names{{
        {"Local", ParticleSpace::Local},
        {"World", ParticleSpace::World},
    }};
    return names;
}

std::span<const std::pair<std::string_view, ParticleBlend>> EnumNames<ParticleBlend>::Values() {
    static constexpr std::array<std::pair<std::string_view, ParticleBlend>, 2> names{{
        {"Alpha", ParticleBlend::Alpha},
        {"Additive", ParticleBlend::Additive},
    }};
    return names;
}

ParticleSystem::ParticleSystem() {
    CastShadows = false;
    ReceiveShadows = false;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Add("Duration", &ParticleSystem::Duration);
    fields.Add("Looping", &ParticleSystem::Looping);
    fields.Add("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    fields.Add("DestroyWhenDone", &ParticleSystem::DestroyWhenDone);
    fields.Add("MaxParticles", &ParticleSystem::MaxParticles);
    fields.Add("StartLifetime", &ParticleSystem::StartLifetime);
    fields.Add("StartSpeed", &ParticleSystem::StartSpeed);
    fields.Add("StartSize", &ParticleSystem::StartSize);
    fields.Add("StartRotation", &ParticleSystem::StartRotation);
    fields.Add("RotationSpeed", &ParticleSystem::RotationSpeed);
    fields.Add("StartColor", &ParticleSystem::StartColor);
    fields.Add("SizeOverLife", &ParticleSystem::SizeOverLife);
    fields.Add("ColorOverLife", &ParticleSystem::ColorOverLife);
    fields.Add("GravityModifier", &ParticleSystem::GravityModifier);
    fields.Add("Drag", &ParticleSystem::Drag);
    fields.Add("EmissionRate", &ParticleSystem::EmissionRate);
    fields.Add("Bursts", &ParticleSystem::Bursts);
    fields.Add("Shape", &ParticleSystem::Shape);
    fields.Add("ShapeAngle", &ParticleSystem::ShapeAngle);
    fields.Add("Radius", &ParticleSystem::Radius);
    fields.Add("BoxSize", &ParticleSystem::BoxSize);
    fields.Add("SimulationSpace", &ParticleSystem::SimulationSpace);
    fields.Add("Blend", &ParticleSystem::Blend);
    fields.Add("Texture", &ParticleSystem::Texture);
    fields.Message("Play", &ParticleSystem::Play);
    fields.Message("Clear", &ParticleSystem::Clear);
}

Random* ParticleSystem::Source() const {
    World* world = GetWorld();
    return world ? &world->Random : nullptr;
}

// Does nothing while already playing, so repeated calls do not restart the cycle. Particles still
// alive from an earlier run are kept. The played flag stays set from here on; OnFrame uses it to
// tell a finished system from one that never started.
void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    played = true;
    cycleTime = 0.0f;
    emissionDebt = 0.0f;
    nextBurst = 0;
}

// Without clear only emission ends: Simulate goes on ageing the live particles until they expire.
void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

// Works on a stopped system too, and leaves the emission cycle untouched.
void ParticleSystem::Emit(int count) {
    Random* random = Source();
    if (!random) return;
    for (int i = 0; i < count; ++i) EmitOne(*random);
}

void ParticleSystem::EmitOne(Random& random) {
    // A full system returns before drawing any random number, so changing MaxParticles can also
    // change the particles that come later.
    if (static_cast<int>(particles.size()) >= MaxParticles) return;
    // The draws come in a fixed order, so one seed gives one sequence of particles.
    Particle p;
    // The floor keeps the division by Lifetime in Simulate away from zero.
    p.Lifetime = std::max(StartLifetime.Pick(random), 1e-3f);
    float speed = StartSpeed.Pick(random);
    p.StartSize = StartSize.Pick(random);
    p.Rotation = StartRotation.Pick(random);
    p.RotationSpeed = RotationSpeed.Pick(random);
    p.StartColor = StartColor.Pick(random);
    Vector3 position(0.0f);
    Vector3 direction = Math::Forward;
    switch (Shape) {
        case ParticleShape::Cone: {
            Vector2 spot = random.InsideUnitCircle();
            // One random spot sets both the place on the disc and the lean, so particles from the
            // rim fly outward and one from the centre goes straight along +Z. At ShapeAngle 45 the
            // spread is 1, and a rim spot (1, 0) gives (1, 0, 1), which is 45 degrees off the
            // axis. The clamp to 89 avoids the tangent's jump at 90.
            float spread = std::tan(Math::Clamp(ShapeAngle, 0.0f, 89.0f) * Math::Deg2Rad);
            position = Vector3(spot * Radius, 0.0f);
            direction = Math::Normalized(Vector3(spot * spread, 1.0f));
            break;
        }
        case ParticleShape::Sphere: {
            Vector3 inside = random.InsideUnitSphere();
            position = inside * Radius;
            // A spot almost at the centre has no usable direction, so it goes up.
            direction = Math::SqrMagnitude(inside) > 1e-8f ? Math::Normalized(inside) : Math::Up;
            break;
        }
        case ParticleShape::Box: {
            // Separate initialisers run from left to right. As arguments of one constructor call
            // the three draws could come in any order, and a seed would no longer fix the
            // sequence. Subtracting one half centres the box, so BoxSize is its full extent.
            float x = random.Value() - 0.5f, y = random.Value() - 0.5f, z = random.Value() - 0.5f;
            position = Vector3(x, y, z) * BoxSize;
            break;
        }
    }
    // World particles are placed once, at birth, and stay behind when the object moves. Local ones
    // are kept in the object's space and follow it, which is why Bounds and Collect transform them
    // each time.
    if (SimulationSpace == ParticleSpace::World) {
        const SceneObject& o = Owner();
        p.Position = o.TransformPoint(position);
        p.Velocity = o.TransformDirection(direction) * speed;
    } else {
        p.Position = position;
        p.Velocity = direction * speed;
    }
    p.Size = p.StartSize * (SizeOverLife.Empty() ? 1.0f : SizeOverLife.Evaluate(0.0f));
    p.Tint = p.StartColor;
    particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    Random* random = Source();
    if (!random) return;

    Vector3 gravity(0.0f, -Gravity * GravityModifier, 0.0f);
    // Local velocities are in the object's space, so gravity is turned into it to keep pulling
    // down in the world when the object is tilted.
    if (SimulationSpace == ParticleSpace::Local) gravity = Owner().InverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. On a long frame the product can pass 1, and the
    // floor at zero then stops the particle instead of reversing it.
    float keep = std::max(0.0f, 1.0f - Drag * seconds);
    // Expects the keys in ascending Time, as it takes the first segment whose end is not before t.
    // Outside the keys the nearest end's colour holds, and no keys at all means white, which
    // leaves StartColor unchanged.
    auto colorAt = [this](float t) {
        if (ColorOverLife.empty()) return Color::White();
        if (t <= ColorOverLife.front().Time) return ColorOverLife.front().Value;
        for (std::size_t i = 1; i < ColorOverLife.size(); ++i) {
            const ColorKey& a = ColorOverLife[i - 1];
            const ColorKey& b = ColorOverLife[i];
            if (t <= b.Time) return Color::Lerp(a.Value, b.Value, Math::InverseLerp(a.Time, b.Time, t));
        }
        return ColorOverLife.back().Value;
    };
    for (Particle& p : particles) {
        p.Age += seconds;
        p.Velocity = (p.Velocity + gravity * seconds) * keep;
        p.Position += p.Velocity * seconds;
        p.Rotation += p.RotationSpeed * seconds;
        float t = Math::Clamp01(p.Age / p.Lifetime);
        p.Size = p.StartSize * (SizeOverLife.Empty() ? 1.0f : SizeOverLife.Evaluate(t));
        p.Tint = p.StartColor * colorAt(t);
    }
    // Removal comes before emission, so expired particles make room under MaxParticles for this
    // frame's new ones.
    std::erase_if(particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    // Emission walks the cycle so that bursts and the rate land in the right cycle, also across a wrap.
    float duration = std::max(Duration, 0.01f);
    // Indices are sorted, not Bursts itself, so the public list keeps its order. nextBurst counts
    // in this sorted order, and bursts with equal times fire in list order.
    std::vector<std::size_t> bursts(Bursts.size());
    for (std::size_t i = 0; i < bursts.size(); ++i) bursts[i] = i;
    std::stable_sort(bursts.begin(), bursts.end(),
                     [this](std::size_t a, std::size_t b) { return Bursts[a].Time < Bursts[b].Time; });
    float remaining = seconds;
    while (playing && remaining > 0.0f) {
        // A step never crosses the end of the cycle. With a duration of 1, the clock at 0.9 and
        // 0.3 s to go, it takes 0.1, wraps, then takes 0.2.
        float step = std::min(remaining, duration - cycleTime);
        float end = cycleTime + step;
        bool cycleEnds = end >= duration;
        // The fraction is carried over: 10 a second for 0.25 s owes 2.5, so two are emitted now
        // and 0.5 waits.
        emissionDebt += std::max(EmissionRate, 0.0f) * step;
        // A hair of tolerance, so that ten frames of 0.1 s at 10 a second give ten, not nine and a rounding error.
        auto due = static_cast<int>(std::floor(emissionDebt + 1e-4f));
        // The tolerance can emit a particle slightly early, which would leave the debt just below
        // zero.
        emissionDebt = std::max(0.0f, emissionDebt - static_cast<float>(due));
        for (int i = 0; i < due; ++i) EmitOne(*random);
        while (nextBurst < bursts.size()) {
            const ParticleBurst& burst = Bursts[bursts[nextBurst]];
            // A burst exactly at the end of a step waits for the next one, so it fires once. The
            // last step of a cycle has no successor, so there a burst at Time equal to duration
            // still fires; later ones do not fire in that cycle.
            if (burst.Time >= end && !(cycleEnds && burst.Time <= duration)) break;
            for (int i = 0; i < burst.Count; ++i) EmitOne(*random);
            ++nextBurst;
        }
        cycleTime = end;
        remaining -= step;
        if (cycleEnds) {
            if (Looping) {
                cycleTime = 0.0f;
                nextBurst = 0;
            } else {
                playing = false;
            }
        }
    }
}

void ParticleSystem::OnStart() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnFrame() {
    Simulate(Time().DeltaTime());
    // The whole object is destroyed, not just this component, so the systems on its children must
    // have finished as well. Without the played test, a system still waiting for its first Play
    // could remove its object.
    if (!DestroyWhenDone || !played || IsAlive() || Owner().IsDestroying()) return;
    for (const ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system->IsAlive()) return;
    }
    if (World* world = GetWorld()) world->Destroy(Owner());
}

Bounds ParticleSystem::Bounds() const {
    const SceneObject& o = Owner();
    if (particles.empty()) return Platform::Bounds(o.Position(), Vector3(0.0f));
    bool local = SimulationSpace == ParticleSpace::Local;
    Vector3 lo(Math::Infinity), hi(-Math::Infinity);
    for (const Particle& p : particles) {
        Vector3 at = local ? o.TransformPoint(p.Position) : p.Position;
        // A corner of a turned quad can point along any axis, so a particle of size 2 reaches
        // 1.4144 each way. Size is not scaled by the object, here or in Collect.
        Vector3 reach(p.Size * HalfDiagonal);
        lo = glm::min(lo, at - reach);
        hi = glm::max(hi, at + reach);
    }
    return Platform::Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::Collect(DrawCollector& collector) {
    if (particles.empty()) return;
    const RenderView& view = collector.View();
    const SceneObject& o = Owner();
    bool local = SimulationSpace == ParticleSpace::Local;

    order.resize(particles.size());
    std::vector<Vector3> centres(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        order[i] = static_cast<std::uint32_t>(i);
        centres[i] = local ? o.TransformPoint(particles[i].Position) : particles[i].Position;
    }
    // Additive blending sums to the same result in any order, so the sort is skipped.
    if (Blend == ParticleBlend::Alpha) {
        // Back to front, so nearer smoke covers farther smoke.
        std::vector<float> depth(particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i) {
            // The values are only compared with each other, so the squared distance does without a
            // root. An orthographic view has parallel rays, so there depth is measured along its
            // forward axis.
            depth[i] = view.Orthographic ? Math::Dot(centres[i] - view.Position, view.Forward)
                                         : Math::SqrMagnitude(centres[i] - view.Position);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return depth[a] > depth[b]; });
    }

    if (!quads) quads = std::make_unique<Mesh>();
    Mesh& m = *quads;
    std::size_t count = particles.size();
    m.Vertices.resize(count * 4);
    m.Normals.assign(count * 4, -view.Forward);
    m.Uvs.resize(count * 4);
    m.Colors.resize(count * 4);
    m.SubMeshes.assign(1, {});
    auto& indices = m.SubMeshes[0];
    indices.resize(count * 6);
    for (std::size_t k = 0; k < count; ++k) {
        // Slot k takes the k-th particle in draw order, so the triangles in the index list already
        // run from back to front. Both particles and centres are indexed through order.
        const Particle& p = particles[order[k]];
        float half = p.Size * 0.5f;
        float angle = p.Rotation * Math::Deg2Rad;
        // Turns the view's axes by the particle's angle: at 90 degrees right becomes the view's up
        // and up becomes its left, so positive angles turn counter-clockwise on screen.
        Vector3 right = (view.Right * std::cos(angle) + view.Up * std::sin(angle)) * half;
        Vector3 up = (view.Up * std::cos(angle) - view.Right * std::sin(angle)) * half;
        Vector3 c = centres[order[k]];
        std::size_t v = k * 4;
        m.Vertices[v] = c - right - up;
        m.Vertices[v + 1] = c - right + up;
        m.Vertices[v + 2] = c + right + up;
        m.Vertices[v + 3] = c + right - up;
        m.Uvs[v] = {0.0f, 0.0f};
        m.Uvs[v + 1] = {0.0f, 1.0f};
        m.Uvs[v + 2] = {1.0f, 1.0f};
        m.Uvs[v + 3] = {1.0f, 0.0f};
        for (int i = 0; i < 4; ++i) m.Colors[v + i] = p.Tint;
        auto base = static_cast<std::uint32_t>(v);
        // The corners run lower left, upper left, upper right, lower right, so both triangles are
        // clockwise as the camera sees them. The second particle gets 4, 5, 6 and 4, 6, 7.
        std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(k * 6));
    }
    m.MarkChanged();

    DrawCall call;
    call.Geometry = quads.get();
    call.Material = MaterialAt(0);
    call.FallbackShader = Blend == ParticleBlend::Additive ? ShaderKind::Additive : ShaderKind::Transparent;
    call.TextureOverride = Texture.Get();
    call.SoftRoundTexture = true;
    // The corners were built in world space, so the mesh's bounds need no transform, and the
    // call's Transform is not set.
    call.WorldBounds = m.GetBounds();
    call.CastShadows = CastShadows;
    call.ReceiveShadows = ReceiveShadows;
    call.SortingOrder = SortingOrder;
    collector.Add(call);
}

}  // namespace Platform
