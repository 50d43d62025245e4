/*
 * Keeps a tree of owned objects: it moves children between owners, finds objects and components,
 * and works out world poses from local ones when they are asked for. Two values are kept up along
 * the tree. A dirty mark spreads down from a changed pose, and the next read refreshes the parents
 * first; a listener count is added up towards the root, so that a pose change can pass over
 * branches where nobody listens. Changes that flip whether an object is effectively active are
 * handed to the world, which runs the hooks; objects without a world only store the change.
 */
#include "platform/scene/SceneObject.h"

#include "platform/base/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace Platform {

SceneObject::SceneObject(std::string name) : Name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the children.
    components.clear();
    children.clear();
}

bool SceneObject::ParentsActive() const {
    for (const SceneObject* o = parent; o; o = o->parent) {
        if (!o->activeSelf) return false;
    }
    return true;
}

bool SceneObject::ActiveInHierarchy() const { return activeSelf && ParentsActive(); }

// Compares the effective state before and after the flag changes, and calls the world only when it
// flips. Under an inactive parent the flag is just stored; the object wakes when the parent does.
void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool was = ActiveInHierarchy();
    activeSelf = active;
    bool now = ActiveInHierarchy();
    if (!world || destroying || was == now) return;
    if (now)
        world->ActivateTree(*this);
    else
        world->DeactivateTree(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent) o = o->parent;
    return *o;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent && (newParent || !world || scene)) return;
    // A null parent skips this walk. Were a loop allowed, walks up the parents would not end.
    for (SceneObject* o = newParent; o; o = o->parent) {
        if (o == this) {
            Log::Error(Format("\"{0}\" cannot become a child of itself or of its own child.", Path()));
            return;
        }
    }
    if (newParent && newParent->world != world) {
        Log::Error(Format("\"{0}\" cannot move between a template and a live scene.", Path()));
        return;
    }
    // The world pose has to be read before the links change, as it is worked out through the old
    // parent.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    bool was = ActiveInHierarchy();

    std::unique_ptr<SceneObject> self;
    if (world) {
        self = world->Detach(*this);
    } else if (parent) {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
        parent->AttachListener(-listeners);
        parent = nullptr;
    }
    // Nobody's list held the object, as for the top of a template, which is owned from outside.
    // Nothing has been changed yet, so the move is dropped.
    if (!self) return;

    if (newParent) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
        newParent->AttachListener(listeners);
        SetWorldAndScene(newParent->world, newParent->scene);
    } else if (world) {
        // Detach leaves the scene pointer as it was, so the object goes to the top of the scene it
        // was in.
        Scene& target = scene ? *scene : world->ActiveScene();
        world->AttachRoot(std::move(self), target);
    } else {
        // A template detached from its parent has no owner left; keep it alive by refusing.
        Log::Error(Format("Template object \"{0}\" cannot be detached.", Name));
        return;
    }

    if (keepWorldPose) {
        if (parent) {
            localPosition = parent->InverseTransformPoint(worldPosition);
            localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            // Scale is undone axis by axis: a world scale of 6 under a parent scale of 2 gives a
            // local 3. A parent axis of 0 gives 0, which avoids dividing by zero.
            Vector3 parentScale = parent->LossyScale();
            localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            localPosition = worldPosition;
            localRotation = worldRotation;
            localScale = worldScale;
        }
    }
    MarkPoseChanged(false);
    NotifyParentChanged();
    if (!world || destroying) return;
    bool now = ActiveInHierarchy();
    // Also when it was active: moved out of a tree that is being woken (by a creation hook), it would otherwise
    // miss its own wake-up. Waking is idempotent, so a tree that is awake already is left as it is.
    if (now)
        world->ActivateTree(*this);
    else if (was)
        world->DeactivateTree(*this);
}

// The child must not be null. Links, listener counts and world are set before OnAttached, because
// the hooks it may run can already look up and down the tree.
SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *child;
    adopted.parent = this;
    children.push_back(std::move(child));
    AttachListener(adopted.listeners);
    adopted.SetWorldAndScene(world, scene);
    adopted.MarkPoseChanged(false);
    if (world) world->OnAttached(adopted);
    return adopted;
}

int SceneObject::SiblingIndex() const {
    // With neither parent nor scene the object searches its own children, where it cannot be, and
    // so gets 0.
    const auto& list = parent ? parent->children : (scene ? scene->roots : children);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (!list) return;
    int current = SiblingIndex();
    // The index is the place after the move. In A, B, C, D, moving A to 2 first leaves B, C, D and
    // then gives B, C, A, D; an index of 10 is cut to 3, the end.
    index = Math::Clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (current == index) return;
    auto moving = std::move((*list)[static_cast<std::size_t>(current)]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, std::move(moving));
}

void SceneObject::SetAsLastSibling() {
    const auto* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children) {
        if (!child->destroying && child->Name == name) return child.get();
    }
    return nullptr;
}

// Walks one part at a time. "Body/Door_L" is cut at 4 into "Body" and the rest "Door_L". ".." goes
// up, "." and empty parts stay in place, and an empty path gives this object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part == "..")
            at = at->parent;
        else if (!part.empty() && part != ".")
            at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

// The walk starts at the object itself, so it counts as its own child.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const {
    std::string path = Name;
    for (const SceneObject* o = parent; o; o = o->parent) path = o->Name + "/" + path;
    return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    // Counted before the world adopts the component, since the hooks run there may move the object
    // and its count along with it.
    if (Hooks::ListensToTransform(added)) AttachListener(1);
    if (world && !destroying) world->AdoptComponent(added);
    return added;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components) {
        if (!c->IsDestroying() && c->Type().IsA(type)) return c.get();
    }
    return nullptr;
}

int SceneObject::SendMessage(std::string_view name, const std::string* argument) {
    int answered = 0;
    // A message may add or destroy components, which would upset a loop over the list itself. The
    // references give null for those already gone.
    std::vector<Ref<Component>> targets;
    for (const auto& c : components) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!c || c->IsDestroying()) continue;
        const FieldList* fields = c->Type().Fields();
        const FieldList::Message* message = fields ? fields->FindMessage(name) : nullptr;
        if (!message) continue;
        ++answered;
        Hooks::Guard(*c, "SendMessage", [&] { message->Call(static_cast<Object*>(c), argument); });
    }
    return answered;
}

// ---- Pose ----------------------------------------------------------------------------------------------------

void SceneObject::SetLocalPosition(const Vector3& position) {
    localPosition = position;
    MarkPoseChanged(true);
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    localRotation = glm::normalize(rotation);
    MarkPoseChanged(true);
}

void SceneObject::SetLocalScale(const Vector3& scale) {
    localScale = scale;
    MarkPoseChanged(true);
}

void SceneObject::SetLocalPose(const Vector3& position, const Quaternion& rotation) {
    localPosition = position;
    localRotation = glm::normalize(rotation);
    MarkPoseChanged(true);
}

const Matrix4& SceneObject::LocalToWorld() const {
    if (worldDirty) {
        Matrix4 local = Math::Compose(localPosition, localRotation, localScale);
        if (parent) {
            // Order matters: asking the parent for its matrix also refreshes its cached rotation
            // and scale, which the next two lines read. Scales are multiplied axis by axis, so (2,
            // 1, 1) over (3, 1, 1) gives (6, 1, 1).
            worldMatrix = parent->LocalToWorld() * local;
            cachedRotation = glm::normalize(parent->cachedRotation * localRotation);
            cachedScale = parent->cachedScale * localScale;
        } else {
            worldMatrix = local;
            cachedRotation = localRotation;
            cachedScale = localScale;
        }
        worldDirty = false;
        inverseDirty = true;
    }
    return worldMatrix;
}

const Matrix4& SceneObject::WorldToLocal() const {
    if (worldDirty || inverseDirty) {
        inverseMatrix = glm::inverse(LocalToWorld());
        // LocalToWorld marks the inverse dirty when it refreshes, so the flag is cleared only
        // after that call.
        inverseDirty = false;
    }
    return inverseMatrix;
}

Vector3 SceneObject::Position() const { return Vector3(LocalToWorld()[3]); }

Quaternion SceneObject::Rotation() const {
    LocalToWorld();
    return cachedRotation;
}

Vector3 SceneObject::LossyScale() const {
    LocalToWorld();
    return cachedScale;
}

void SceneObject::SetPosition(const Vector3& position) {
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    MarkPoseChanged(true);
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    MarkPoseChanged(true);
}

void SceneObject::SetPose(const Vector3& position, const Quaternion& rotation) {
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    MarkPoseChanged(true);
}

void SceneObject::SetPoseQuietly(const Vector3& position, const Quaternion& rotation) {
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    MarkPoseChanged(false);
}

void SceneObject::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 direction = target - Position();
    // Compares the squared length: closer than a millionth of a unit there is no usable direction,
    // and the rotation stays.
    if (Math::SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(Math::LookRotation(direction, up));
}

void SceneObject::Translate(const Vector3& offset, bool inWorld) {
    // A local offset is turned but not scaled, so 1 forward moves 1 world unit even when the
    // object's scale is 2.
    SetPosition(Position() + (inWorld ? offset : Rotation() * offset));
}

void SceneObject::Rotate(const Vector3& eulerDegrees, bool inWorld) {
    Quaternion turn = Math::Euler(eulerDegrees);
    // The order of the product decides the axes: a turn on the left is about the world's, on the
    // right about the object's own.
    if (inWorld)
        SetRotation(turn * Rotation());
    else
        SetLocalRotation(localRotation * turn);
}

Vector3 SceneObject::TransformPoint(const Vector3& point) const {
    return Vector3(LocalToWorld() * Vector4(point, 1.0f));
}

Vector3 SceneObject::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocal() * Vector4(point, 1.0f));
}

Vector3 SceneObject::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

Vector3 SceneObject::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

Vector3 SceneObject::TransformVector(const Vector3& vector) const {
    // A fourth component of 0 leaves the translation out but keeps rotation and scale;
    // TransformPoint passes 1 to include it.
    return Vector3(LocalToWorld() * Vector4(vector, 0.0f));
}

Vector3 SceneObject::InverseTransformVector(const Vector3& vector) const {
    return Vector3(WorldToLocal() * Vector4(vector, 0.0f));
}

void SceneObject::MarkWorldDirty() {
    // A clean object's descendants may be clean too; a dirty one's are all dirty already.
    if (worldDirty) return;
    // The rule above holds because reading a child's world pose refreshes its parents first, so a
    // refresh leaves no clean object below a dirty one.
    worldDirty = true;
    for (auto& child : children) child->MarkWorldDirty();
}

// Marks before it notifies, so that hooks read the new pose. Listeners in the descendants are told
// too, since their world pose moved as well; a count of 0 saves the walk.
void SceneObject::MarkPoseChanged(bool notify) {
    MarkWorldDirty();
    if (!notify || listeners == 0 || !world) return;
    std::vector<Ref<Component>> targets = Listeners();
    for (const auto& target : targets) {
        if (Component* c = target.Get()) Hooks::TransformChanged(*c);
    }
}

void SceneObject::NotifyParentChanged() {
    if (listeners == 0 || !world) return;
    std::vector<Ref<Component>> targets = Listeners();
    for (const auto& target : targets) {
        if (Component* c = target.Get()) Hooks::ParentChanged(*c);
    }
}

// Goes down with its own stack instead of recursion and drops a branch whose count is 0. An
// object's own listeners come before those of its children, and the last child is visited first.
std::vector<Ref<Component>> SceneObject::Listeners() const {
    std::vector<Ref<Component>> targets;
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (o->listeners == 0) continue;
        for (const auto& c : o->components) {
            if (Hooks::ListensToTransform(*c)) targets.emplace_back(c.get());
        }
        for (const auto& child : o->children) stack.push_back(child.get());
    }
    return targets;
}

// Keeps each count equal to the object's own listeners plus its children's totals. It follows the
// parent links, so it has to be called on the old parent when a branch leaves and on the new one
// when it arrives.
void SceneObject::AttachListener(int delta) {
    if (delta == 0) return;
    for (SceneObject* o = this; o; o = o->parent) o->listeners += delta;
}

void SceneObject::SetWorldAndScene(World* newWorld, Scene* newScene) {
    world = newWorld;
    scene = newScene;
    for (auto& child : children) child->SetWorldAndScene(newWorld, newScene);
}

}  // namespace Platform
