#pragma once

#include <memory>
#include <vector>

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace Velmora::Gameplay::Track {

/// A place along a track's centre line: where it is, which way the road runs there, and how far along it lies.
struct TrackPose {
    Platform::Vector3 Position{0.0f};
    Platform::Vector3 Forward{0.0f, 0.0f, 1.0f};  ///< flat, unit length
    float Distance = 0.0f;                        ///< metres from the start line
};

/// The centre line of a closed track and the width of its road, said once: the layout builds the road, the
/// barriers, the racing line and the checkpoints from it, and the mission screens and the HUD show it as the
/// track's map (asked for as a sprite, it draws itself). The control points are in driving order and joined by a
/// smooth curve; the first one is the start and finish line.
class TrackLine : public Platform::Object, public Platform::SpriteSource {
public:
    std::vector<Platform::Vector3> Points;  ///< control points of the loop, metres
    float Width = 16.0f;                    ///< metres of road
    float Spacing = 3.0f;                   ///< metres between the points of the smooth curve, at most
    int MapSize = 256;                      ///< pixels of the map's square picture
    Platform::Color MapRoad = Platform::Color(0.96f, 0.94f, 0.88f, 1.0f);
    Platform::Color MapEdge = Platform::Color(0.11f, 0.11f, 0.12f, 0.9f);
    Platform::Color MapStart = Platform::Color(0.96f, 0.72f, 0.0f, 1.0f);
    float MapMargin = 12.0f;  ///< metres of ground round the road, on the map and on the ground the layout lays

    static void Describe(Platform::Fields<TrackLine>& fields);

    /// The smooth closed curve through the control points, at most Spacing apart (the last point is not repeated).
    const std::vector<Platform::Vector3>& Curve() const;
    /// Metres once round.
    float Length() const;
    /// The pose at a distance from the start (wrapped round the loop).
    TrackPose PoseAt(float distance) const;
    /// Evenly spaced distances round the loop, as near to the wanted spacing as a whole number allows; the first is
    /// one step after the start, the last is the start itself (a full lap).
    std::vector<float> Stations(float wantedSpacing) const;

    /// The square of ground the map shows (and the layout lays): its middle, on the ground plane, and its side.
    Platform::Vector3 MapCentre() const;
    float MapSide() const;

    /// The map: the road drawn from above over a clear background, north up, the start line marked.
    Platform::Sprite* GetSprite() override;

private:
    void Build() const;

    mutable std::vector<Platform::Vector3> curve;
    mutable std::vector<float> distances;  ///< along the curve to each point; one more entry for the closing one
    std::unique_ptr<Platform::Texture> mapTexture;
    std::unique_ptr<Platform::Sprite> mapSprite;
};

}  // namespace Velmora::Gameplay::Track
