#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/TypeInfo.h"

namespace TessaroEngine::Tools {

/// Loads what ships with the game by path from two resource roots: the game's "Assets" and the framework's
/// "EngineAssets". The game overrides any framework resource (the core template, a manager template, a text) by
/// putting one of the same path into its own root. Everything loaded lives for the whole run. Without a running
/// application with content, every look-up finds nothing.
class ResourcesManager {
public:
    /// Which roots a look-up uses, and which wins. The second name is spelled as the framework always spelled it.
    enum class LoadMode { PreferGameAssets = 0, PreferEnineAssets = 1, GameAssetsOnly = 2, EngineAssetsOnly = 3 };

    static constexpr std::string_view GameRoot = "Assets";
    static constexpr std::string_view EngineRoot = "EngineAssets";

    /// The full path of a resource in the game's root or the framework's: "Assets/Managers".
    static std::string GetPath(std::string_view path, bool isGamePath);

    /// One resource of the type (a template's root component when the type is a component), or null.
    static Platform::Object* Load(std::string_view path, const Platform::TypeInfo& type, LoadMode loadMode);
    static Platform::Object* Load(std::string_view path, LoadMode loadMode);
    template <class T>
    static T* Load(std::string_view path, LoadMode loadMode) {
        return dynamic_cast<T*>(Load(path, Platform::TypeOf<T>(), loadMode));
    }

    /// Every resource of the type in the folder at the path and below it. Merging both roots, the preferred root's
    /// resources come first and win for equal names; the other root adds the names it alone has.
    static std::vector<Platform::Object*> LoadAll(std::string_view path, const Platform::TypeInfo& type,
                                                  LoadMode loadMode);
    template <class T>
    static std::vector<T*> LoadAll(std::string_view path, LoadMode loadMode) {
        std::vector<T*> typed;
        for (Platform::Object* found : LoadAll(path, Platform::TypeOf<T>(), loadMode)) {
            if (auto* t = dynamic_cast<T*>(found)) typed.push_back(t);
        }
        return typed;
    }

    /// A resource and the name it goes by: its file's name without the ending.
    struct NamedAsset {
        std::string Name;
        Platform::Object* Asset = nullptr;
    };
    /// The merge behind LoadAll: every high-priority asset in its order, then the low-priority ones whose names
    /// the high-priority list lacks, in the order their names first came (a later one of a name replaces the value).
    static std::vector<NamedAsset> MergeAssetsByPriority(const std::vector<NamedAsset>& highPriority,
                                                         const std::vector<NamedAsset>& lowPriority);

private:
    static std::vector<NamedAsset> LoadAllIn(std::string_view path, const Platform::TypeInfo& type, bool game);
};

}  // namespace TessaroEngine::Tools
