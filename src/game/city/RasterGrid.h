#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/math/Math.h"

namespace Velmora::City {

/// A width x height grid addressed [column, row], as the raster is.
template <class T>
class RasterGrid {
public:
    RasterGrid() = default;
    RasterGrid(int width, int height, const T& fill = T())
        : width(width),
          height(height),
          cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    T& At(int x, int y) { return cells.at(Index(x, y)); }
    const T& At(int x, int y) const { return cells.at(Index(x, y)); }

private:
    std::size_t Index(int x, int y) const {
        if (!Contains(x, y)) return cells.size();  // at() then throws
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }

    int width = 0;
    int height = 0;
    std::vector<T> cells;
};

/// A cell or direction written as the engine writes a 2D vector: "(3.0, -1.0)"; a negative zero reads as 0.
inline std::string VectorText(const Platform::Vector2& v) {
    return Platform::Format("({0:F1}, {1:F1})", v.x + 0.0f, v.y + 0.0f);
}

}  // namespace Velmora::City
