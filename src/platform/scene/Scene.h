#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

class World;

/// A loaded scene: the top-level objects of one load. Each load of a scene file makes a new Scene, so a handle
/// (Ref<Scene>) names one load, not the file.
class Scene final : public Object {
public:
    Scene(World& world, std::string name, bool persistent);
    ~Scene() override;

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return loaded; }
    bool IsPersistent() const { return persistent; }
    World& GetWorld() const { return *world; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    /// An active top-level object of exactly this name; null when none.
    SceneObject* FindRoot(std::string_view objectName) const;
    std::string DebugName() const override { return "scene \"" + name + "\""; }

private:
    friend class World;
    friend class SceneObject;

    World* world;
    std::string name;
    bool persistent;
    bool loaded = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

/// What a scene file becomes when read: inert top-level trees, copied into a new Scene at every load.
class SceneAsset final : public Object {
public:
    std::string Name;
    std::vector<std::unique_ptr<SceneObject>> Roots;
};

/// A running additive load.
class SceneLoad final : public Object {
public:
    std::string Name;
    int Priority = 0;       ///< higher loads first when several wait
    float Progress = 0.0f;  ///< 0..1
    bool IsDone = false;
    bool Failed = false;
    Ref<Scene> Result;  ///< the loaded scene, once done
    Event<SceneLoad&> OnCompleted;

private:
    friend class World;
    int framesWaited = 0;
};

}  // namespace Platform
