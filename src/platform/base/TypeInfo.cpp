/*
 * Keeps one TypeInfo per C++ type in a process-wide registry, found by type index or by name.
 * TypeFor makes the entry on first request; RegisterTypeName later makes it findable by name and
 * lists it in registration order. The registry never removes an entry, so plain pointers to
 * entries stay valid as long as it lives.
 */
#include "platform/base/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/base/Object.h"

namespace Platform {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails, text is null and the raw name is used; free accepts the null.
    std::string result = status == 0 && text ? text : mangled;
    std::free(text);
    return result;
}

struct Registry {
    // Owns the entries. Each has its own heap address that holds as the map grows, which the raw
    // pointers below and the address comparison in IsA rely on.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> ByIndex;
    std::map<std::string, const TypeInfo*, std::less<>> ByName;
    std::vector<const TypeInfo*> Named;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

std::string SimpleTypeName(std::string_view fullName) {
    // The last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    // Stopping one short keeps the look at i + 1 in range, also for an empty name. For
    // "a::b::C<d::E>" start moves to 3, then 6, and the "::" inside the brackets is skipped,
    // giving "C<d::E>".
    for (std::size_t i = 0; i + 1 < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && fullName[i + 1] == ':')
            start = i + 2;
    }
    return std::string(fullName.substr(start));
}

TypeInfo::TypeInfo(const std::type_info& info) : index(info), name(), fullName(Demangle(info.name())) {
    name = SimpleTypeName(fullName);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Every type is an Object, registered or not: asking for one means "any resource".
    if (&other == &TypeOf<Object>()) return true;
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

TypeInfo& Detail::TypeFor(const std::type_info& info) {
    auto& byIndex = Types().ByIndex;
    auto it = byIndex.find(std::type_index(info));
    if (it != byIndex.end()) return *it->second;
    auto made = std::make_unique<TypeInfo>(info);
    // Taken before the move, which leaves made empty.
    TypeInfo& ref = *made;
    byIndex.emplace(std::type_index(info), std::move(made));
    return ref;
}

const TypeInfo* FindType(std::string_view name) {
    auto& byName = Types().ByName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& RegisteredTypes() { return Types().Named; }

void RegisterTypeName(const TypeInfo& type) {
    Registry& registry = Types();
    auto [it, added] = registry.ByName.emplace(type.Name(), &type);
    // Registering a type again changes nothing, so Named lists it once.
    if (!added && it->second == &type) return;
    if (!added) {
        // Two layers may each have a type of one simple name (the canvas button and the framework's world-space
        // one): the first keeps the simple name, the later one is known by its full name.
        auto [full, fullAdded] = registry.ByName.emplace(type.FullName(), &type);
        if (!fullAdded) {
            if (full->second != &type)
                Log::ErrorFormat("Two types are named \"{0}\": {1} and {2}.", type.FullName(), full->second->FullName(),
                                 type.FullName());
            return;
        }
        registry.Named.push_back(&type);
        return;
    }
    registry.ByName.emplace(type.FullName(), &type);
    registry.Named.push_back(&type);
}

}  // namespace Platform
