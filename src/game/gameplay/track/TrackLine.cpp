/*
 * Turns the control points into a closed polyline with a running table of distances, and answers
 * questions about the track from those two. Build fills both on the first call to Curve, and the
 * other queries go through Curve, so they find the pair complete. PoseAt and Stations work in
 * metres along the polyline, the map methods from its bounding box, and GetSprite draws it once
 * and keeps the picture. With fewer than three control points the polyline stays empty and the
 * queries return zero, null or default results.
 */
#include "game/gameplay/track/TrackLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora::Gameplay::Track {

using Platform::Vector3;

void TrackLine::Describe(Platform::Fields<TrackLine>& fields) {
    fields.Add("Points", &TrackLine::Points).Add("Width", &TrackLine::Width).Add("Spacing", &TrackLine::Spacing);
    fields.Add("MapSize", &TrackLine::MapSize).Add("MapRoad", &TrackLine::MapRoad);
    fields.Add("MapEdge", &TrackLine::MapEdge).Add("MapStart", &TrackLine::MapStart);
    fields.Add("MapMargin", &TrackLine::MapMargin);
}

namespace {

// A point of the centripetal Catmull-Rom segment from p1 to p2: it neither loops nor overshoots where the control
// points bunch up, as they do at a hairpin.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    // The knot step is the square root of the distance, so points 9 m apart are 3 knots apart. The
    // floor of 1e-3 keeps coinciding control points from giving equal knots and a division by zero
    // below.
    auto knot = [](float t, const Vector3& a, const Vector3& b) {
        return t + std::max(std::sqrt(Platform::Math::Distance(a, b)), 1e-3f);
    };
    float t0 = 0.0f, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    float t = t1 + (t2 - t1) * u;
    Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

void TrackLine::Build() const {
    curve.clear();
    distances.clear();
    std::size_t n = Points.size();
    if (n < 3) return;
    float spacing = std::max(Spacing, 0.5f);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n first keeps the unsigned index from going below zero: for i = 0 of 5 points the
        // four indices are 4, 0, 1 and 2.
        const Vector3& p0 = Points[(i + n - 1) % n];
        const Vector3& p1 = Points[i];
        const Vector3& p2 = Points[(i + 1) % n];
        const Vector3& p3 = Points[(i + 2) % n];
        // Sample finely, then keep points at most the spacing apart along the arc.
        int steps = std::max(1, static_cast<int>(std::ceil(Platform::Math::Distance(p1, p2) / spacing)) * 2);
        // Points 10 m apart at a spacing of 3 give ceil(3.33) * 2 = 8 samples. The fraction stops
        // short of 1 because that point is the next segment's first.
        for (int s = 0; s < steps; ++s) {
            curve.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    // The extra entry closes the loop: four curve points on a square with 10 m sides give 0, 10,
    // 20, 30, 40, the last being the lap length.
    distances.resize(curve.size() + 1, 0.0f);
    for (std::size_t i = 1; i <= curve.size(); ++i) {
        distances[i] = distances[i - 1] + Platform::Math::Distance(curve[i - 1], curve[i % curve.size()]);
    }
}

const std::vector<Vector3>& TrackLine::Curve() const {
    // Once filled, the curve is kept, so later changes to Points or Spacing don't reach it.
    if (curve.empty()) Build();
    return curve;
}

float TrackLine::Length() const {
    if (Curve().empty()) return 0.0f;
    return distances.back();
}

TrackPose TrackLine::PoseAt(float distance) const {
    TrackPose pose;
    const auto& c = Curve();
    float length = Length();
    if (c.empty() || length <= 0.0f) return pose;
    // fmod keeps the sign: on a 100 m lap 250 becomes 50, while -5 stays -5 until the length is
    // added to make 95.
    distance = std::fmod(distance, length);
    if (distance < 0.0f) distance += length;
    pose.Distance = distance;
    // Finds the last entry not beyond the distance: with 0, 10, 20, 30, 40 and a distance of 25,
    // upper_bound stops at 30, so i = 2 and u = 0.5. A tiny negative distance can round to the
    // full length above; the clamp then keeps i on the closing stretch.
    auto it = std::upper_bound(distances.begin(), distances.end(), distance);
    std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - distances.begin() - 1, 0));
    i = std::min(i, c.size() - 1);
    const Vector3& a = c[i];
    const Vector3& b = c[(i + 1) % c.size()];
    float span = distances[i + 1] - distances[i];
    float u = span > 0.0f ? (distance - distances[i]) / span : 0.0f;
    pose.Position = a + (b - a) * u;
    Vector3 along(b.x - a.x, 0.0f, b.z - a.z);
    // A stretch with almost no horizontal extent has no direction to normalise, so the pose keeps
    // its default Forward.
    if (Flat(a, b) > 1e-4f) pose.Forward = Platform::Math::Normalized(along);
    return pose;
}

std::vector<float> TrackLine::Stations(float wantedSpacing) const {
    std::vector<float> stations;
    float length = Length();
    if (length <= 0.0f || wantedSpacing <= 0.0f) return stations;
    // A 1000 m lap at a wanted 300 gives lround(3.33) = 3 stations, near 333.3, 666.7 and 1000.
    // The minimum of one covers a spacing much longer than the lap.
    int count = std::max(1, static_cast<int>(std::lround(length / wantedSpacing)));
    for (int i = 1; i <= count; ++i) stations.push_back(length * static_cast<float>(i) / static_cast<float>(count));
    return stations;
}

Platform::Sprite* TrackLine::GetSprite() {
    if (mapSprite) return mapSprite.get();
    const auto& c = Curve();
    if (c.empty()) return nullptr;
    int size = std::clamp(MapSize, 32, 2048);
    float side = MapSide();
    Vector3 centre = MapCentre();
    float perPixel = side / static_cast<float>(size);
    float half = Width * 0.5f;
    // With a side of 512 m on 256 pixels, perPixel is 2 m; a 16 m road then has half = 8 and edge
    // = max(2.8, 5) = 5, so the border stays at least 2.5 pixels wide on a coarse map.
    float edge = std::max(half * 0.35f, 2.5f * perPixel);
    // Distance from every pixel to the nearest stretch of the line, stamped stretch by stretch.
    std::vector<float> nearest(static_cast<std::size_t>(size) * size, std::numeric_limits<float>::max());
    auto toPixel = [&](const Vector3& p) {
        return Platform::Vector2((p.x - (centre.x - side * 0.5f)) / perPixel,
                                 ((centre.z + side * 0.5f) - p.z) / perPixel);
    };
    // Limits the work to a box round each stretch; pixels outside all the boxes keep the maximum
    // distance and come out clear.
    float reach = (half + edge) / perPixel + 2.0f;
    for (std::size_t i = 0; i < c.size(); ++i) {
        Platform::Vector2 a = toPixel(c[i]), b = toPixel(c[(i + 1) % c.size()]);
        int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        Platform::Vector2 ab = b - a;
        // Two identical points would otherwise divide by zero; with the floor t is 0 and the
        // distance is taken to that point.
        float len2 = std::max(glm::dot(ab, ab), 1e-6f);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Platform::Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
                Platform::Vector2 d = p - (a + ab * t);
                float dist = std::sqrt(glm::dot(d, d)) * perPixel;
                float& slot = nearest[static_cast<std::size_t>(y) * size + x];
                slot = std::min(slot, dist);
            }
        }
    }
    mapTexture = std::make_unique<Platform::Texture>(size, size, Platform::Color::Clear());
    mapTexture->Name = "TrackMap";
    mapTexture->Wrap = Platform::TextureWrap::Clamp;
    TrackPose start = PoseAt(0.0f);
    Vector3 across(start.Forward.z, 0.0f, -start.Forward.x);
    // Divides the mixed colour by the resulting alpha: opaque paint at amount 0.5 over a clear
    // pixel gives alpha 0.5 with the paint's full colour, not a darkened one.
    auto blend = [](Platform::Color under, Platform::Color over, float amount) {
        amount = std::clamp(amount, 0.0f, 1.0f) * over.a;
        float a = amount + under.a * (1.0f - amount);
        if (a <= 0.0f) return Platform::Color::Clear();
        auto mix = [&](float u, float o) { return (o * amount + u * under.a * (1.0f - amount)) / a; };
        return Platform::Color(mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a);
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dist = nearest[static_cast<std::size_t>(y) * size + x];
            Platform::Color pixel = Platform::Color::Clear();
            // Coverage fades over one pixel: a centre half a pixel inside the outline gets 0.5,
            // one pixel or more gets 1. The road is painted second because it has to cover the
            // inner part of the border colour.
            pixel = blend(pixel, MapEdge, (half + edge - dist) / perPixel);
            pixel = blend(pixel, MapRoad, (half - dist) / perPixel);
            // The start line: a bar across the road.
            Vector3 world(centre.x - side * 0.5f + (static_cast<float>(x) + 0.5f) * perPixel, 0.0f,
                          centre.z + side * 0.5f - (static_cast<float>(y) + 0.5f) * perPixel);
            Vector3 off = world - Vector3(start.Position.x, 0.0f, start.Position.z);
            float alongStart = std::abs(glm::dot(off, start.Forward));
            float acrossStart = std::abs(glm::dot(off, across));
            // alongStart alone would mark an endless line, so acrossStart keeps other parts of the
            // track that lie level with the start unmarked.
            if (dist < half && acrossStart < half + edge) {
                pixel = blend(pixel, MapStart, (std::max(2.0f * perPixel, 1.2f) - alongStart) / perPixel);
            }
            mapTexture->SetPixel(x, y, pixel);
        }
    }
    mapTexture->Apply();
    mapSprite = std::make_unique<Platform::Sprite>();
    mapSprite->Name = "TrackMap";
    mapSprite->Texture = Platform::Ref<Platform::Texture>(mapTexture.get());
    mapSprite->Area = {0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)};
    return mapSprite.get();
}

Vector3 TrackLine::MapCentre() const {
    const auto& c = Curve();
    if (c.empty()) return Vector3(0.0f);
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Vector3((lo.x + hi.x) * 0.5f, 0.0f, (lo.z + hi.z) * 0.5f);
}

float TrackLine::MapSide() const {
    const auto& c = Curve();
    if (c.empty()) return 0.0f;
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A curve 300 by 200 m with a 16 m road and a 12 m margin gives 300 + 16 + 24 = 340. Width
    // counts once because half the road lies beyond the curve on either side.
    return std::max(hi.x - lo.x, hi.z - lo.z) + Width + 2.0f * MapMargin;
}

}  // namespace Velmora::Gameplay::Track
