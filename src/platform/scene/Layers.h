#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// The 32 object layers by name. The game's layers are set up at start; index 0 is "Default".
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    /// The index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer index, or an empty string.
    static const std::string& LayerToName(int layer);
    /// A mask with the named layers' bits set; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer; used once at start-up.
    static void Define(int layer, std::string name);
    /// Defines the layers every part of the game relies on.
    static void DefineStandard();
};

}  // namespace Platform
