/*
 * Finds assets in the content library by path, choosing between the game's assets and the
 * engine's. Load returns one asset and, in the two Prefer modes, turns to the second source only
 * when the first has nothing. LoadAll gathers a folder from the sources through LoadAllIn, and
 * MergeAssetsByPriority lets the preferred source win where file names clash. When the application
 * has no content, single loads give null and lists come back empty.
 */
#include "engine/tools/ResourcesManager.h"

#include <set>
#include <unordered_map>

#include "platform/app/Application.h"
#include "platform/base/Format.h"
#include "platform/content/ContentLibrary.h"

namespace TessaroEngine::Tools {
namespace {

Platform::ContentLibrary* Content() {
    Platform::Application* app = Platform::Application::Current();
    return app && app->HasContent() ? &app->Content() : nullptr;
}

/// Resource paths go through the composite formatter, as they always did: doubled braces become single ones.
std::string Resolve(std::string_view path) { return Platform::Format(path); }

std::string_view FileName(std::string_view key) {
    std::size_t slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

}  // namespace

std::string ResourcesManager::GetPath(std::string_view path, bool isGamePath) {
    std::string full(isGamePath ? GameRoot : EngineRoot);
    full += '/';
    full += path;
    return Resolve(full);
}

Platform::Object* ResourcesManager::Load(std::string_view path, const Platform::TypeInfo& type, LoadMode loadMode) {
    Platform::ContentLibrary* content = Content();
    if (!content) return nullptr;
    std::string resolved = Resolve(path);
    // These two only prepare the lookups; the fallback runs, and costs anything, only when it is
    // called.
    auto game = [&] { return content->Load(resolved, type, Platform::LoadMode::GameAssetsOnly); };
    auto engine = [&] { return content->Load(resolved, type, Platform::LoadMode::EngineAssetsOnly); };
    switch (loadMode) {
        case LoadMode::PreferEnineAssets: {
            Platform::Object* found = engine();
            return found ? found : game();
        }
        case LoadMode::GameAssetsOnly:
            return game();
        case LoadMode::EngineAssetsOnly:
            return engine();
        // A value outside the enum counts as PreferGameAssets here, but as PreferEnineAssets in
        // LoadAll.
        case LoadMode::PreferGameAssets:
        default: {
            Platform::Object* found = game();
            return found ? found : engine();
        }
    }
}

Platform::Object* ResourcesManager::Load(std::string_view path, LoadMode loadMode) {
    return Load(path, Platform::TypeOf<Platform::Object>(), loadMode);
}

std::vector<ResourcesManager::NamedAsset> ResourcesManager::LoadAllIn(std::string_view path,
                                                                      const Platform::TypeInfo& type, bool game) {
    std::vector<NamedAsset> found;
    Platform::ContentLibrary* content = Content();
    if (!content) return found;
    std::string folder = Resolve(path);
    std::string prefix = folder;
    // The slash keeps a folder to itself: "ui" takes "ui/star" but not "uikit/star".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    Platform::LoadMode only = game ? Platform::LoadMode::GameAssetsOnly : Platform::LoadMode::EngineAssetsOnly;
    // A resource may have several files (a picture and its description); each path counts once.
    std::set<std::string> seen;
    for (const auto& [key, extension] : content->ResourcePaths(only)) {
        // An empty folder takes every path, and a key equal to the folder counts too, so the path
        // may also name a single resource.
        if (!folder.empty() && key != folder && !key.starts_with(prefix)) continue;
        // Recorded before loading, so a path that fails to load is not tried again for its other
        // files.
        if (!seen.insert(key).second) continue;
        if (Platform::Object* asset = content->Load(key, type, only)) {
            // Only the last part of the path becomes the name, so "a/star" and "b/star" are the
            // same name to the merge.
            found.push_back({std::string(FileName(key)), asset});
        }
    }
    return found;
}

std::vector<Platform::Object*> ResourcesManager::LoadAll(std::string_view path, const Platform::TypeInfo& type,
                                                         LoadMode loadMode) {
    std::vector<NamedAsset> merged;
    switch (loadMode) {
        case LoadMode::GameAssetsOnly:
            merged = LoadAllIn(path, type, true);
            break;
        case LoadMode::EngineAssetsOnly:
            merged = LoadAllIn(path, type, false);
            break;
        case LoadMode::PreferGameAssets:
            // The first argument wins. The single-source modes skip the merge, so there assets
            // that share a name all stay.
            merged = MergeAssetsByPriority(LoadAllIn(path, type, true), LoadAllIn(path, type, false));
            break;
        case LoadMode::PreferEnineAssets:
        default:
            merged = MergeAssetsByPriority(LoadAllIn(path, type, false), LoadAllIn(path, type, true));
            break;
    }
    std::vector<Platform::Object*> assets;
    assets.reserve(merged.size());
    for (const NamedAsset& named : merged) assets.push_back(named.Asset);
    return assets;
}

// With a1 of high priority and a2, b1, b2 of low, where the letter is the name, the low list
// shrinks to a2 and b2 and the result is a1, b2. High-priority assets go through untouched, even
// when they share a name among themselves.
std::vector<ResourcesManager::NamedAsset> ResourcesManager::MergeAssetsByPriority(
    const std::vector<NamedAsset>& highPriority, const std::vector<NamedAsset>& lowPriority) {
    // The low-priority names in the order they first came, each with the last asset of that name.
    std::vector<NamedAsset> low;
    std::unordered_map<std::string, std::size_t> position;
    for (const NamedAsset& asset : lowPriority) {
        // The current size is the slot the asset takes if its name is new; for a repeated name
        // emplace keeps the old slot, and only the asset there is replaced.
        auto [it, added] = position.emplace(asset.Name, low.size());
        if (added)
            low.push_back(asset);
        else
            low[it->second].Asset = asset.Asset;
    }
    std::set<std::string> shadowed;
    for (const NamedAsset& asset : highPriority) shadowed.insert(asset.Name);
    std::vector<NamedAsset> merged = highPriority;
    for (const NamedAsset& asset : low) {
        if (!shadowed.contains(asset.Name)) merged.push_back(asset);
    }
    return merged;
}

}  // namespace TessaroEngine::Tools
