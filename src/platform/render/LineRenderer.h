#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace Platform {

/// A strip of quads through points, turned to face each camera. Width and colour blend from the first point to the
/// last.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> Points;
    float StartWidth = 0.1f;  ///< world units
    float EndWidth = 0.1f;    ///< world units
    Platform::Color StartColor = Color::White();
    Platform::Color EndColor = Color::White();
    /// Points are world positions; off: they are in the object's own space.
    bool UseWorldSpace = true;
    /// Joins the last point back to the first.
    bool Loop = false;

    LineRenderer();
    ~LineRenderer() override;
    static void Describe(Fields<LineRenderer>& fields);

    Platform::Bounds Bounds() const override;

protected:
    void Collect(DrawCollector& collector) override;

private:
    std::unique_ptr<Mesh> strip;
};

}  // namespace Platform
