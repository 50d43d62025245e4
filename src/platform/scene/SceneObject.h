#pragma once

// A scene object: a name, tag, layer and static mark, an own and an inherited active flag, a pose relative to its
// parent, ordered children and ordered components. It owns its children and components. Objects of a template are
// inert: no hooks run and nothing reaches physics or drawing, but their components can be read and called.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

class Scene;
class World;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string Name;
    std::string Tag = "Untagged";
    int Layer = 0;          ///< 0..31, see Layers
    bool IsStatic = false;  ///< scenery that never moves: drawing may merge it

    // ---- Activity --------------------------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsTemplate() const { return !world; }
    bool IsDestroying() const { return destroying; }

    // ---- Hierarchy -------------------------------------------------------------------------------------------
    SceneObject* Parent() const { return parent; }
    /// The top of this object's tree.
    SceneObject& Root();
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t index) const { return *children[index]; }
    /// Moves under a new parent (null: the top of its scene), keeping the world pose or the local one.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    /// Takes a new child at the end of the children (its local pose kept); a live child is activated at once.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by a path of names, "Body/Door_L"; null when absent. Skips objects being destroyed.
    SceneObject* Find(std::string_view path) const;
    /// A direct child by name.
    SceneObject* FindChild(std::string_view name) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    /// "Root/Parent/Name", for messages.
    std::string Path() const;
    Scene* OwnerScene() const { return scene; }
    World* GetWorld() const { return world; }

    // ---- Components ------------------------------------------------------------------------------------------
    template <class T>
    T& AddComponent();
    /// Adds a component made elsewhere (by type name from content).
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T& GetOrAddComponent();
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// Calls the named message on every component that describes it (a no-op for the others); gives how many
    /// components answered.
    int SendMessage(std::string_view name, const std::string* argument = nullptr);

    // ---- Pose ------------------------------------------------------------------------------------------------
    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalPose(const Vector3& position, const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// The scale in world space, ignoring any shear.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPose(const Vector3& position, const Quaternion& rotation);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Right() const { return Rotation() * Math::Right; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    void LookAt(const Vector3& target, const Vector3& up = Math::Up);
    void Translate(const Vector3& offset, bool inWorld = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorld = false);

    const Matrix4& LocalToWorld() const;
    const Matrix4& WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    /// Writes a pose without telling listeners (physics writing back its own result).
    void SetPoseQuietly(const Vector3& position, const Quaternion& rotation);

    std::string DebugName() const override { return Path(); }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class Hooks;

    void MarkPoseChanged(bool notify);
    void MarkWorldDirty();
    void NotifyParentChanged();
    void AttachListener(int delta);
    /// The transform-listening components here and below, found only along branches that have some.
    std::vector<Ref<Component>> Listeners() const;
    void SetWorldAndScene(World* newWorld, Scene* newScene);
    bool ParentsActive() const;

    World* world = nullptr;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroying = false;
    int listeners = 0;  ///< transform-listening components here and below

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1.0f};
    // The world pose, worked out together when first asked for after a change here or above.
    mutable Matrix4 worldMatrix{1.0f};
    mutable Quaternion cachedRotation{1, 0, 0, 0};
    mutable Vector3 cachedScale{1.0f};
    mutable bool worldDirty = true;
    // Its inverse, worked out when first asked for after the world pose was.
    mutable Matrix4 inverseMatrix{1.0f};
    mutable bool inverseDirty = true;
};

// ---- Templates ---------------------------------------------------------------------------------------------------

template <class T>
T& SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    (void)TypeOf<T>();
    return static_cast<T&>(AddComponent(std::make_unique<T>()));
}

namespace Detail {

/// A component as a T, or null. Where a T sits inside a component depends only on the component's own type (no
/// type uses virtual bases), so each type is cast once and the offset reused: a cast that fails compares type names
/// across the libraries, and searches for components run many times a frame. The offsets of the types met lately
/// sit in a small table in front of the map, as a hash look-up costs more than the rest of a search.
template <class T>
T* ComponentAs(Component* component) {
    constexpr std::ptrdiff_t NotOne = std::numeric_limits<std::ptrdiff_t>::min();
    struct Recent {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = NotOne;
    };
    constexpr std::size_t RecentSlots = 64;  // a power of two
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    thread_local std::array<Recent, RecentSlots> recent{};
    const std::type_info* type = &typeid(*component);
    // Type records are at least 16 bytes apart.
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (RecentSlots - 1)];
    if (slot.Type != type) {
        auto found = offsets.find(type);
        if (found == offsets.end()) {
            T* typed = dynamic_cast<T*>(component);
            std::ptrdiff_t offset =
                typed ? reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(component) : NotOne;
            found = offsets.emplace(type, offset).first;
        }
        slot = {type, found->second};
    }
    if (slot.Offset == NotOne) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.Offset);
}

}  // namespace Detail

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components) {
        if (c->IsDestroying()) continue;
        if (auto* typed = Detail::ComponentAs<T>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components) {
        if (c->IsDestroying()) continue;
        if (auto* typed = Detail::ComponentAs<T>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy() && !IsTemplate()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
        if (!includeInactive && !child->ActiveSelf()) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeSelf) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : children) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T& SceneObject::GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return AddComponent<T>();
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Platform
