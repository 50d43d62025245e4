#pragma once

#include <memory>

#include "platform/render/Texture.h"

namespace Platform {
class MeshRenderer;
class SceneObject;
}  // namespace Platform

namespace Velmora::City {

/// How the ground light of a tile is baked.
struct GroundLightSettings {
    int Size = 128;              ///< texels a side
    int Directions = 24;         ///< horizon directions looked along from each texel
    float Reach = 14.0f;         ///< m looked along each direction
    float Strength = 0.6f;       ///< how dark a texel walled in on every side gets
    float CoveredShade = 0.55f;  ///< light under a roof or a tree's crown
    float CoverHeight = 0.5f;    ///< m above the floor from which something covers the ground below it
};

/// The light that reaches a tile's ground from the open sky, baked into a picture over the floor's ground plan
/// (its bounds in x and z; the first row is the far z edge): dark under and beside buildings, in corners and under
/// trees, full light in the open. Everything under the root shades the ground except the renderers that read a
/// lightmap themselves, which are the ground. The sun's own shadow is left to the renderer, since a tile may be
/// laid in any of four headings.
std::unique_ptr<Platform::Texture> BakeGroundLight(const Platform::SceneObject& root,
                                                   const Platform::MeshRenderer& floor,
                                                   const GroundLightSettings& settings = {});

}  // namespace Velmora::City
