/*
 * Finds an asset in two steps, first the section by name, then the entry within it. AssetManager
 * passes the request to its library, which hands it on to the section. Both levels copy their
 * lists into hash maps on the first request, so lists and names must be complete before then. A
 * failed look-up logs a warning and returns null.
 */
#include "engine/tools/AssetLibrary.h"

#include "platform/base/Log.h"

namespace TessaroEngine::Tools {

void AssetLibraryEntry::Describe(Platform::Fields<AssetLibraryEntry>& fields) {
    fields.Add("Name", &AssetLibraryEntry::Name);
    fields.Add("Asset", &AssetLibraryEntry::Asset);
}

void AssetLibrarySection::Describe(Platform::Fields<AssetLibrarySection>& fields) {
    fields.Add("Name", &AssetLibrarySection::Name);
    fields.Add("Entries", &AssetLibrarySection::Entries);
}

void AssetLibrarySection::EnsureHashExists() {
    if (hashed) return;
    hashed = true;
    // Assignment lets a later entry replace an earlier one of the same name: "A" filed first as x
    // and then as y gives y.
    for (const AssetLibraryEntry& entry : Entries) entryHash[entry.Name] = entry.Asset;
}

Platform::Object* AssetLibrarySection::GetAsset(std::string_view assetName) {
    EnsureHashExists();
    auto found = entryHash.find(std::string(assetName));
    // A name that was never filed warns, while an entry whose asset is empty gives null without a
    // warning.
    if (found == entryHash.end()) {
        Platform::Log::Warning("Can't find asset \"" + std::string(assetName) + "\" in " + Name + ".");
        return nullptr;
    }
    return found->second.Get();
}

void AssetLibrary::Describe(Platform::Fields<AssetLibrary>& fields) { fields.Add("Sections", &AssetLibrary::Sections); }

void AssetLibrary::EnsureHashExists() {
    if (!hashed) ConstructSectionHash();
}

void AssetLibrary::ConstructSectionHash() {
    hashed = true;
    sectionHash.clear();
    for (const auto& section : Sections) {
        if (!section) continue;
        // Unlike entries, sections keep the first of a name, because emplace does not replace.
        // Assets filed just in the second one are not found through the library.
        if (!sectionHash.emplace(section->Name, section).second) {
            Platform::Log::Warning("Asset section \"" + section->Name + "\" is listed twice; the first one is used.");
        }
    }
}

Platform::Object* AssetLibrary::GetAsset(std::string_view sectionName, std::string_view assetName) {
    EnsureHashExists();
    auto found = sectionHash.find(std::string(sectionName));
    // A section that has gone since the map was built is reported like an unknown one.
    if (found == sectionHash.end() || !found->second) {
        Platform::Log::Warning("Asset section \"" + std::string(sectionName) + "\" not found.");
        return nullptr;
    }
    return found->second->GetAsset(assetName);
}

void AssetManager::Describe(Platform::Fields<AssetManager>& fields) { fields.Add("Library", &AssetManager::Library); }

Platform::Object* AssetManager::GetAsset(std::string_view sectionName, std::string_view assetName) {
    AssetManager* manager = Instance();
    // A missing manager and a manager without a library end in the same warning.
    AssetLibrary* library = manager ? manager->Library.Get() : nullptr;
    if (!library) {
        Platform::Log::Warning("AssetLibrary not set for AssetManager.");
        return nullptr;
    }
    return library->GetAsset(sectionName, assetName);
}

}  // namespace TessaroEngine::Tools
