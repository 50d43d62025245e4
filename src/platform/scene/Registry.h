#pragma once

// Types are registered by one plain function per folder (RegisterSceneTypes, RegisterPhysicsTypes, ...), never by
// static constructors. Registration names the base type, makes the type creatable by content and builds its field
// list from the base's list and its own Describe.

#include <memory>
#include <type_traits>

#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Platform {

template <class T, class Base>
void RegisterType() {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base of T");
    auto& info = const_cast<TypeInfo&>(TypeOf<T>());
    info.SetBase(&TypeOf<Base>());
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.SetFactory([] { return std::unique_ptr<Object>(std::make_unique<T>()); });
    }
    auto list = std::make_shared<FieldList>();
    if (const FieldList* baseFields = TypeOf<Base>().Fields()) list->Append(*baseFields);
    // An inherited Describe takes Fields<Base>&, so it does not count here: the base's list is used as it is.
    if constexpr (Detail::Describable<T>) {
        Fields<T> fields(*list);
        T::Describe(fields);
    }
    info.SetFields(std::move(list));
    RegisterTypeName(info);
}

/// Registers a root type (Component, an asset base) that has no registered base.
template <class T>
void RegisterRootType() {
    auto& info = const_cast<TypeInfo&>(TypeOf<T>());
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.SetFactory([] { return std::unique_ptr<Object>(std::make_unique<T>()); });
    }
    auto list = std::make_shared<FieldList>();
    if constexpr (Detail::Describable<T>) {
        Fields<T> fields(*list);
        T::Describe(fields);
    }
    info.SetFields(std::move(list));
    RegisterTypeName(info);
}

void RegisterSceneTypes();

}  // namespace Platform
