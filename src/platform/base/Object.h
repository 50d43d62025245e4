#pragma once

// Object is the base of everything that can vanish: scene objects, components and assets. Ref<T> is a
// generation-checked handle to one: it turns false once the object is destroyed and is never reused, so it can be
// stored, compared and used as a map key. Using a dead Ref throws DeadReference; the frame loop logs that with
// the component's path and goes on.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/base/TypeInfo.h"

namespace Platform {

class Object;

namespace Detail {

/// Shared between an object and its handles; outlives the object while handles exist.
struct Anchor {
    Object* Target = nullptr;
    std::uint64_t Id = 0;
    std::uint32_t Count = 0;
};

/// Intrusive, single-threaded count on an Anchor.
class AnchorPtr {
public:
    AnchorPtr() = default;
    explicit AnchorPtr(Anchor* anchor) : anchor(anchor) { Retain(); }
    AnchorPtr(const AnchorPtr& other) : anchor(other.anchor) { Retain(); }
    AnchorPtr(AnchorPtr&& other) noexcept : anchor(other.anchor) { other.anchor = nullptr; }
    AnchorPtr& operator=(const AnchorPtr& other) {
        if (this != &other && anchor != other.anchor) {
            Release();
            anchor = other.anchor;
            Retain();
        }
        return *this;
    }
    AnchorPtr& operator=(AnchorPtr&& other) noexcept {
        if (this != &other) {
            Release();
            anchor = other.anchor;
            other.anchor = nullptr;
        }
        return *this;
    }
    ~AnchorPtr() { Release(); }

    Anchor* Get() const { return anchor; }

private:
    void Retain() {
        if (anchor) ++anchor->Count;
    }
    void Release() {
        if (anchor && --anchor->Count == 0) delete anchor;
        anchor = nullptr;
    }
    Anchor* anchor = nullptr;
};

}  // namespace Detail

/// Thrown when a dead or empty Ref is used.
class DeadReference : public std::logic_error {
public:
    explicit DeadReference(const std::string& what) : std::logic_error(what) {}
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The run-time type of this object.
    const TypeInfo& Type() const;
    /// Unique for the whole process and never reused; objects made in the same order get the same ids.
    std::uint64_t InstanceId() const { return anchor.Get()->Id; }
    /// A readable name for messages (scene objects give their path).
    virtual std::string DebugName() const;

    const Detail::AnchorPtr& AnchorHandle() const { return anchor; }

private:
    Detail::AnchorPtr anchor;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor(object ? object->AnchorHandle() : Detail::AnchorPtr()) {}
    Ref(T& object) : anchor(object.AnchorHandle()) {}
    template <class U>
        requires std::is_base_of_v<T, U> && (!std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : anchor(other.AnchorHandle()) {}

    /// The object, or null when empty or destroyed.
    T* Get() const {
        Detail::Anchor* a = anchor.Get();
        return a && a->Target ? static_cast<T*>(a->Target) : nullptr;
    }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True once set, even when the object has died since.
    bool WasSet() const { return anchor.Get() != nullptr; }
    /// True when it was set and the object has died.
    bool IsDead() const { return anchor.Get() && !anchor.Get()->Target; }
    void Reset() { anchor = Detail::AnchorPtr(); }

    /// A view of the same object as another type; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(Get())));
    }

    /// Identity: two handles to one object are equal, also after it died.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return anchor.Get() == other.AnchorHandle().Get();
    }
    /// A handle equals null when empty or dead.
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object && (object || !anchor.Get() || IsDead()); }
    /// Orders by creation, so ordered containers iterate the same way in every run.
    bool operator<(const Ref& other) const { return Id() < other.Id(); }

    std::uint64_t Id() const { return anchor.Get() ? anchor.Get()->Id : 0; }
    const Detail::AnchorPtr& AnchorHandle() const { return anchor; }

private:
    T& Deref() const {
        T* object = Get();
        if (!object) {
            throw DeadReference(std::string(IsDead() ? "Use of a destroyed " : "Use of an empty reference to ") +
                                TypeOf<T>().Name());
        }
        return *object;
    }
    Detail::AnchorPtr anchor;
};

/// The handle of an object, deduced.
template <class T>
Ref<T> RefTo(T* object) {
    return Ref<T>(object);
}

/// True when the handle is empty or its object is destroyed.
template <class T>
bool IsNull(const Ref<T>& ref) {
    return ref.Get() == nullptr;
}

}  // namespace Platform

template <class T>
struct std::hash<Platform::Ref<T>> {
    std::size_t operator()(const Platform::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.AnchorHandle().Get());
    }
};
