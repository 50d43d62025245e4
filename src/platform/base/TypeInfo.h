#pragma once

// Run-time type facts: a simple name, the base type (set by registration), a factory for types that content
// may name, and the field list (see scene/Fields.h). Types are registered by one plain function per folder.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Platform {

class Object;
class FieldList;

class TypeInfo {
public:
    explicit TypeInfo(const std::type_info& info);

    /// The name without namespaces, as content files name the type: "Floodlight".
    const std::string& Name() const { return name; }
    /// The name with namespaces: "Velmora::World::Floodlight".
    const std::string& FullName() const { return fullName; }
    const TypeInfo* Base() const { return base; }
    std::type_index Index() const { return index; }

    /// True when this is the other type or derives from it; every type is an Object.
    bool IsA(const TypeInfo& other) const;
    /// Makes a default instance; null for a type that was not registered as creatable.
    std::unique_ptr<Object> Create() const { return factory ? factory() : nullptr; }
    bool IsCreatable() const { return static_cast<bool>(factory); }
    /// The described fields, base type's first; null for an undescribed type.
    const FieldList* Fields() const { return fields.get(); }

    // Filled by registration.
    void SetBase(const TypeInfo* baseType) { base = baseType; }
    void SetFactory(std::function<std::unique_ptr<Object>()> make) { factory = std::move(make); }
    void SetFields(std::shared_ptr<const FieldList> list) { fields = std::move(list); }

private:
    std::type_index index;
    std::string name;
    std::string fullName;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Object>()> factory;
    std::shared_ptr<const FieldList> fields;
};

namespace Detail {
TypeInfo& TypeFor(const std::type_info& info);
}

/// The type facts of T, made on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = Detail::TypeFor(typeid(T));
    return info;
}

/// A registered type by its simple name (or full name); null when unknown, and for a simple name that types of two
/// namespaces share (those are found by their full names).
const TypeInfo* FindType(std::string_view name);
/// Every type that was registered by name, in registration order.
const std::vector<const TypeInfo*>& RegisteredTypes();
/// Makes a type known by name to content files. When another type already has its simple name, it is known by its
/// full name only ("TessaroEngine::Gui::Button").
void RegisterTypeName(const TypeInfo& type);
/// Strips a demangled name down to its last component: "a::b::C<int>" gives "C<int>".
std::string SimpleTypeName(std::string_view fullName);

}  // namespace Platform
