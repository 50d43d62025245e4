#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Manager.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Tools {

/// An asset filed under a name.
struct AssetLibraryEntry {
    std::string Name;
    Platform::Ref<Platform::Object> Asset;
    static void Describe(Platform::Fields<AssetLibraryEntry>& fields);
};

/// Named assets of one kind; its own name is the section's. Of several entries with one name the last wins.
class AssetLibrarySection : public Platform::Object {
public:
    std::string Name;  ///< the file's name unless given
    std::vector<AssetLibraryEntry> Entries;

    static void Describe(Platform::Fields<AssetLibrarySection>& fields);

    /// The asset of that name (which may itself be empty), or null with a warning.
    Platform::Object* GetAsset(std::string_view assetName);
    /// Builds the look-up from the entries as they are now, once.
    void EnsureHashExists();

private:
    std::unordered_map<std::string, Platform::Ref<Platform::Object>> entryHash;
    bool hashed = false;
};

/// Assets filed by section and name, so that code can fetch one by name. The look-ups are built on first use and
/// not rebuilt.
class AssetLibrary : public Platform::Object {
public:
    std::vector<Platform::Ref<AssetLibrarySection>> Sections;

    static void Describe(Platform::Fields<AssetLibrary>& fields);

    Platform::Object* GetAsset(std::string_view sectionName, std::string_view assetName);
    /// The asset when it is a T; null, silently, when it is of another type.
    template <class T>
    T* GetAsset(std::string_view sectionName, std::string_view assetName) {
        return dynamic_cast<T*>(GetAsset(sectionName, assetName));
    }
    void EnsureHashExists();

private:
    void ConstructSectionHash();

    std::unordered_map<std::string, Platform::Ref<AssetLibrarySection>> sectionHash;
    bool hashed = false;
};

/// Holds the game's asset library for the run.
class AssetManager : public Core::Manager<AssetManager> {
public:
    Platform::Ref<AssetLibrary> Library;

    static void Describe(Platform::Fields<AssetManager>& fields);
    bool IsPersistentManager() const override { return true; }

    static Platform::Object* GetAsset(std::string_view sectionName, std::string_view assetName);
    template <class T>
    static T* GetAsset(std::string_view sectionName, std::string_view assetName) {
        return dynamic_cast<T*>(GetAsset(sectionName, assetName));
    }
};

}  // namespace TessaroEngine::Tools
