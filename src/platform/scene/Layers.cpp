/*
 * Maps layer numbers 0 to 31 to names and back through one process-wide table, and turns lists of
 * names into bit masks. The table is built on first use with only slot 0 named. Define fills the
 * rest, so lookups and masks see only what has been defined by then.
 */
#include "platform/scene/Layers.h"

#include <array>

namespace Platform {
namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> made;
        made[0] = "Default";
        return made;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        // Unnamed slots never match, so an empty name gives -1; a name held by two layers gives
        // the lower index.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // With the standard layers, "Water" (4) and "UI" (5) give 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::DefineStandard() {
    Define(0, "Default");
    Define(1, "TransparentFX");
    Define(2, "IgnoreRaycast");
    Define(4, "Water");
    Define(5, "UI");
    Define(8, "Vehicles");
    Define(9, "Props");
    Define(10, "Floor");
    Define(11, "IgnoreDamage");
    Define(12, "VehicleIgnore");
}

}  // namespace Platform
