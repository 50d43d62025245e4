#pragma once

// The content library reads everything a designer writes: templates (object trees), data assets, scenes, textures,
// sounds and text, from two resource roots, "Assets" (the game's) and "EngineAssets" (the framework's), beside the
// folder "Scenes". A resource is named by its path under a root without extension: "Cars/Saloon". Everything loaded
// lives for the whole run at a stable address, so it can be compared by identity.
//
// Object trees are YAML:
//     name: Gate
//     position: [0, 0, 12]
//     components:
//       - BoxCollider: {Size: [3, 1, 0.2]}
//       - Floodlight: {Lamp: ./Pole/Lamp}      # a reference inside this tree
//     children:
//       - use: Props/Pole                      # another template, with overrides
//         set: {Lamp/Light.Color: "#ffe9c4"}
// A data asset names its type: "asset: Material". A faulty file is reported with its name, line and what is wrong.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Node.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Which roots a look-up uses and which wins for equal names.
enum class LoadMode { PreferGameAssets = 0, PreferEngineAssets = 1, GameAssetsOnly = 2, EngineAssetsOnly = 3 };

/// A text resource: "Version", settings XML, a city layout.
class TextAsset final : public Object {
public:
    std::string Name;
    std::string Text;
};

class ContentLibrary {
public:
    /// Makes a resource of some type from a file; false with a reason when it cannot.
    using FileLoader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string& error)>;
    /// Makes a mesh from an inline shape description ({shape: Box, Size: [...]}).
    using ShapeBuilder = std::function<std::unique_ptr<Object>(const Node& description, LoadContext& context)>;

    explicit ContentLibrary(std::filesystem::path directory);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// False when the folder holds no content (no "Assets" or "EngineAssets" folder).
    bool IsValid() const { return valid; }
    const std::filesystem::path& Directory() const { return directory; }

    /// Adds the scenes of another folder (its ".yaml" files) beside the content's own; a name already known keeps its
    /// scene. Tests keep their own scenes so.
    void AddSceneFolder(const std::filesystem::path& folder);

    /// Teaches the library a file ending ("png", "wav") and the type it gives.
    void AddFileLoader(std::string extension, const TypeInfo& type, FileLoader loader);
    void SetShapeBuilder(ShapeBuilder builder) { shapeBuilder = std::move(builder); }

    /// A resource of the given type (a template's root component when the type is a component); null when none.
    Object* Load(std::string_view path, const TypeInfo& type, LoadMode mode = LoadMode::PreferGameAssets);
    template <class T>
    T* Load(std::string_view path, LoadMode mode = LoadMode::PreferGameAssets) {
        return dynamic_cast<T*>(Load(path, TypeOf<T>(), mode));
    }
    /// Every resource of the type under a folder and its subfolders, in path order.
    std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& type,
                                 LoadMode mode = LoadMode::PreferGameAssets);
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder, LoadMode mode = LoadMode::PreferGameAssets) {
        std::vector<T*> typed;
        for (Object* o : LoadAll(folder, TypeOf<T>(), mode)) {
            if (auto* t = dynamic_cast<T*>(o)) typed.push_back(t);
        }
        return typed;
    }
    /// The template (object tree) at a path.
    SceneObject* LoadTemplate(std::string_view path, LoadMode mode = LoadMode::PreferGameAssets);

    /// A scene file by name; null (logged) when missing or faulty.
    const SceneAsset* LoadScene(std::string_view name);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    /// Every resource path of a root, with its file ending.
    std::vector<std::pair<std::string, std::string>> ResourcePaths(LoadMode mode) const;

    /// Reads an object tree from parsed text (tests, tools); null after logging when faulty.
    std::unique_ptr<SceneObject> BuildTemplate(const Node& spec, std::string_view name);
    /// Keeps an object made in code for the rest of the run.
    template <class T>
    T& Keep(std::unique_ptr<T> object) {
        T& kept = *object;
        kept_.push_back(std::move(object));
        return kept;
    }

    /// Content errors logged so far.
    int ErrorCount() const { return errorCount; }
    /// Files loaded so far.
    std::size_t LoadedCount() const { return cache.size(); }

private:
    friend class ContentContext;
    struct Entry {
        std::string Extension;  ///< everything after the first '.', e.g. "png" or "sprite.yaml"
        std::filesystem::path File;
    };
    using Index = std::map<std::string, std::vector<Entry>, std::less<>>;

    void IndexRoot(const std::filesystem::path& root, Index& index);
    const std::vector<Entry>* FindEntries(std::string_view path, LoadMode mode) const;
    Object* LoadEntry(const Entry& entry, std::string_view path, const TypeInfo& type);
    Object* LoadYaml(const Entry& entry, std::string_view path);
    std::unique_ptr<Object> BuildAsset(const Node& spec, std::string_view name, class ContentContext& context);
    std::unique_ptr<SceneObject> BuildObject(const Node& spec, std::string_view defaultName, ContentContext& context);
    void ApplyOverride(SceneObject& root, const std::string& key, const Node& value, ContentContext& context);
    std::string Display(const std::filesystem::path& file) const;

    std::filesystem::path directory;
    bool valid = false;
    Index game;
    Index engine;
    std::map<std::string, std::filesystem::path, std::less<>> scenes;
    std::map<std::string, std::unique_ptr<SceneAsset>, std::less<>> loadedScenes;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> cache;    ///< by file path
    std::map<std::string, std::unique_ptr<Object>, std::less<>> derived;  ///< sprites made from textures
    std::map<std::string, std::pair<const TypeInfo*, FileLoader>, std::less<>> fileLoaders;
    std::vector<std::string> loading;  ///< files being read, to catch templates that use themselves
    std::vector<std::unique_ptr<Object>> kept_;
    ShapeBuilder shapeBuilder;
    int errorCount = 0;
};

}  // namespace Platform
