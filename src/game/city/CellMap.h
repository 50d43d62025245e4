#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace Velmora::City {

/// A raster cell as a key: whole numbers, so that equal cells compare equal.
using Cell = Platform::Vector2Int;

inline Cell ToCell(const Platform::Vector2& position) {
    return {static_cast<int>(position.x), static_cast<int>(position.y)};
}
inline Platform::Vector2 ToVector(const Cell& cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }

/// A small map from cells, kept in insertion order (the streaming walks its sets and maps in that order, and a
/// city keeps a few dozen cells at most).
template <class T>
class CellMap {
public:
    using Entry = std::pair<Cell, T>;

    bool Contains(const Cell& cell) const { return Find(cell) != entries.end(); }
    T* Get(const Cell& cell) {
        auto it = Find(cell);
        return it == entries.end() ? nullptr : &it->second;
    }
    const T* Get(const Cell& cell) const {
        auto it = Find(cell);
        return it == entries.end() ? nullptr : &it->second;
    }
    /// Adds or replaces.
    void Set(const Cell& cell, T value) {
        if (T* existing = Get(cell)) {
            *existing = std::move(value);
        } else {
            entries.emplace_back(cell, std::move(value));
        }
    }
    bool Remove(const Cell& cell) {
        auto it = Find(cell);
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    void Swap(CellMap& other) { entries.swap(other.entries); }
    void Reserve(std::size_t capacity) { entries.reserve(capacity); }

private:
    auto Find(const Cell& cell) const {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == cell; });
    }
    auto Find(const Cell& cell) {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == cell; });
    }

    std::vector<Entry> entries;
};

/// A set of cells in insertion order.
class CellSet {
public:
    bool Contains(const Cell& cell) const { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }
    /// False when it was there already.
    bool Add(const Cell& cell) {
        if (Contains(cell)) return false;
        cells.push_back(cell);
        return true;
    }
    bool Remove(const Cell& cell) {
        auto it = std::find(cells.begin(), cells.end(), cell);
        if (it == cells.end()) return false;
        cells.erase(it);
        return true;
    }
    void Clear() { cells.clear(); }
    std::size_t Size() const { return cells.size(); }
    bool Empty() const { return cells.empty(); }
    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }

private:
    std::vector<Cell> cells;
};

}  // namespace Velmora::City
