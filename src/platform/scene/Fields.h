#pragma once

// One field list per type drives three things: loading from content files, deep copies with references inside the
// copied tree remapped, and readable errors. A type describes itself once:
//
//     static void Describe(Fields<Floodlight>& fields) {
//         fields.Add("Lamp", &Floodlight::Lamp);
//         fields.Add("GutterTime", &Floodlight::GutterTime);
//     }
//
// Plain records (setup structs) describe themselves the same way and are read from a map. Enums read by name once
// they specialise EnumNames, or by number.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Node.h"
#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Geometry.h"
#include "platform/math/Math.h"

namespace Platform {

/// What reading a field may ask of the loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Reports a faulty value with the place it came from.
    virtual void Fail(const Node& node, std::string_view message) = 0;
    /// Runs after the whole tree exists, so that references can point anywhere in it.
    virtual void Defer(std::function<void()> action) = 0;
    /// Finds the object or component of the wanted type that a reference names; null (after Fail) when none.
    virtual Object* Resolve(const Node& node, const TypeInfo& wanted, Object* holder) = 0;
    /// The object whose fields are being read (a component or an asset).
    Object* Holder = nullptr;
};

/// Maps the originals of a copied tree to their copies; anything outside the tree maps to itself.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Object* Remap(Object* original) const = 0;
};

/// Names for an enum's values in content files. Specialise with a static Values() returning pairs.
template <class E>
struct EnumNames {
    static std::span<const std::pair<std::string_view, E>> Values() { return {}; }
};

template <class T>
class Fields;

namespace Detail {
template <class T>
concept Describable = requires(Fields<T>& f) { T::Describe(f); };
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace Detail

/// Reading and copying of one value type. Specialised below for every kind of field.
template <class V, class Enable = void>
struct FieldCodec;

/// The type-erased list of a type's fields, base type's first.
class FieldList {
public:
    struct Entry {
        std::string Name;
        /// Reads into the holder (an Object* for objects, the record itself for plain records).
        std::function<bool(void* holder, const Node& node, LoadContext& context)> Read;
        std::function<void(const void* from, void* to, const CopyContext& context)> Copy;
    };
    struct Message {
        std::string Name;
        std::function<void(void* holder, const std::string* argument)> Call;
    };

    const Entry* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries; }
    const Message* FindMessage(std::string_view name) const;

    /// Reads every key of a map; unknown keys are reported.
    bool ReadMap(void* holder, const Node& map, LoadContext& context, std::string_view typeName) const;
    void CopyAll(const void* from, void* to, const CopyContext& context) const;

    void Add(Entry entry);
    void AddMessage(Message message) { messages.push_back(std::move(message)); }
    void Append(const FieldList& base);

private:
    std::vector<Entry> entries;
    std::vector<Message> messages;
};

/// Builds a field list for T. For Object types the holder pointer is an Object*; for records it is a T*.
template <class T>
class Fields {
public:
    explicit Fields(FieldList& list) : list(list) {}

    template <class V>
    Fields& Add(std::string name, V T::* member) {
        list.Add({std::move(name),
                  [member](void* holder, const Node& node, LoadContext& context) {
                      return FieldCodec<V>::Read(node, Cast(holder)->*member, context);
                  },
                  [member](const void* from, void* to, const CopyContext& context) {
                      FieldCodec<V>::Copy(Cast(from)->*member, Cast(to)->*member, context);
                  }});
        return *this;
    }

    /// A field with logic: read and written through a getter and a setter.
    template <class V, class R>
    Fields& Property(std::string name, R (T::*getter)() const, void (T::*setter)(V)) {
        using Value = std::decay_t<V>;
        list.Add({std::move(name),
                  [setter](void* holder, const Node& node, LoadContext& context) {
                      Value value{};
                      if (!FieldCodec<Value>::Read(node, value, context)) return false;
                      (Cast(holder)->*setter)(value);
                      return true;
                  },
                  [getter, setter](const void* from, void* to, const CopyContext& context) {
                      Value value{};
                      FieldCodec<Value>::Copy(static_cast<Value>((Cast(from)->*getter)()), value, context);
                      (Cast(to)->*setter)(value);
                  }});
        return *this;
    }

    /// A method that SendMessage can call by name, with no argument.
    Fields& Message(std::string name, void (T::*method)()) {
        list.AddMessage({std::move(name), [method](void* holder, const std::string*) { (Cast(holder)->*method)(); }});
        return *this;
    }
    /// A method that SendMessage can call by name, with a text argument.
    Fields& Message(std::string name, void (T::*method)(const std::string&)) {
        list.AddMessage({std::move(name), [method](void* holder, const std::string* argument) {
                             static const std::string empty;
                             (Cast(holder)->*method)(argument ? *argument : empty);
                         }});
        return *this;
    }

private:
    static T* Cast(void* holder) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(static_cast<Object*>(holder));
        } else {
            return static_cast<T*>(holder);
        }
    }
    static const T* Cast(const void* holder) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const T*>(static_cast<const Object*>(holder));
        } else {
            return static_cast<const T*>(holder);
        }
    }
    FieldList& list;
};

/// The field list of a plain record type, built once.
template <class T>
const FieldList& RecordFields() {
    static const FieldList list = [] {
        FieldList made;
        Fields<T> fields(made);
        T::Describe(fields);
        return made;
    }();
    return list;
}

// ---- Codecs --------------------------------------------------------------------------------------------------

namespace Detail {
bool ReadBool(const Node& node, bool& value, LoadContext& context);
bool ReadInt(const Node& node, long long& value, LoadContext& context);
bool ReadFloat(const Node& node, double& value, LoadContext& context);
bool ReadText(const Node& node, std::string& value, LoadContext& context);
bool ReadFloats(const Node& node, float* values, int count, LoadContext& context, std::string_view what);
bool ReadColor(const Node& node, Color& value, LoadContext& context);
bool ReadCurve(const Node& node, Curve& value, LoadContext& context);
bool ReadEnum(const Node& node, long long& value, const std::vector<std::pair<std::string_view, long long>>& names,
              LoadContext& context);
void ResolveLater(const Node& node, const TypeInfo& wanted, LoadContext& context, std::function<void(Object*)> assign);
}  // namespace Detail

template <class V>
struct FieldCodecBase {
    static void Copy(const V& from, V& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : FieldCodecBase<bool> {
    static bool Read(const Node& node, bool& value, LoadContext& context) {
        return Detail::ReadBool(node, value, context);
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : FieldCodecBase<V> {
    static bool Read(const Node& node, V& value, LoadContext& context) {
        long long parsed = 0;
        if (!Detail::ReadInt(node, parsed, context)) return false;
        value = static_cast<V>(parsed);
        return true;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : FieldCodecBase<V> {
    static bool Read(const Node& node, V& value, LoadContext& context) {
        double parsed = 0;
        if (!Detail::ReadFloat(node, parsed, context)) return false;
        value = static_cast<V>(parsed);
        return true;
    }
};

template <>
struct FieldCodec<std::string> : FieldCodecBase<std::string> {
    static bool Read(const Node& node, std::string& value, LoadContext& context) {
        return Detail::ReadText(node, value, context);
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : FieldCodecBase<glm::vec<N, float, glm::defaultp>> {
    static bool Read(const Node& node, glm::vec<N, float, glm::defaultp>& value, LoadContext& context) {
        return Detail::ReadFloats(node, &value[0], N, context, "a list of numbers");
    }
};

template <int N>
struct FieldCodec<glm::vec<N, int, glm::defaultp>> : FieldCodecBase<glm::vec<N, int, glm::defaultp>> {
    static bool Read(const Node& node, glm::vec<N, int, glm::defaultp>& value, LoadContext& context) {
        float parts[N] = {};
        if (!Detail::ReadFloats(node, parts, N, context, "a list of whole numbers")) return false;
        for (int i = 0; i < N; ++i) value[i] = static_cast<int>(parts[i]);
        return true;
    }
};

/// Rectangles are written [x, y, width, height].
template <>
struct FieldCodec<Rect> : FieldCodecBase<Rect> {
    static bool Read(const Node& node, Rect& value, LoadContext& context) {
        float parts[4] = {};
        if (!Detail::ReadFloats(node, parts, 4, context, "a rectangle [x, y, width, height]")) return false;
        value = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : FieldCodecBase<Quaternion> {
    static bool Read(const Node& node, Quaternion& value, LoadContext& context) {
        Vector3 euler(0.0f);
        if (!Detail::ReadFloats(node, &euler[0], 3, context, "three angles in degrees")) return false;
        value = Math::Euler(euler);
        return true;
    }
};

template <>
struct FieldCodec<Color> : FieldCodecBase<Color> {
    static bool Read(const Node& node, Color& value, LoadContext& context) {
        return Detail::ReadColor(node, value, context);
    }
};

template <>
struct FieldCodec<Curve> : FieldCodecBase<Curve> {
    static bool Read(const Node& node, Curve& value, LoadContext& context) {
        return Detail::ReadCurve(node, value, context);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : FieldCodecBase<E> {
    static bool Read(const Node& node, E& value, LoadContext& context) {
        std::vector<std::pair<std::string_view, long long>> names;
        for (const auto& [name, v] : EnumNames<E>::Values()) names.emplace_back(name, static_cast<long long>(v));
        long long parsed = 0;
        if (!Detail::ReadEnum(node, parsed, names, context)) return false;
        value = static_cast<E>(parsed);
        return true;
    }
};

/// References are resolved once the whole tree exists; copies point into the copied tree.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Node& node, Ref<T>& value, LoadContext& context) {
        if (node.IsNull() || (node.IsScalar() && !node.IsQuoted() && (node.Text() == "null" || node.Text() == "~"))) {
            value.Reset();
            return true;
        }
        Ref<T>* slot = &value;
        Detail::ResolveLater(node, TypeOf<T>(), context,
                             [slot](Object* found) { *slot = Ref<T>(dynamic_cast<T*>(found)); });
        return true;
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& context) {
        T* original = from.Get();
        to = original ? Ref<T>(dynamic_cast<T*>(context.Remap(original))) : Ref<T>();
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const Node& node, std::vector<V>& value, LoadContext& context) {
        if (node.IsNull()) {
            value.clear();
            return true;
        }
        if (!node.IsSequence()) {
            context.Fail(node, "expected a list, found " + node.Describe());
            return false;
        }
        // Sized first: deferred references keep pointers to the elements.
        value.clear();
        value.resize(node.Size());
        bool ok = true;
        for (std::size_t i = 0; i < node.Size(); ++i) ok = FieldCodec<V>::Read(node[i], value[i], context) && ok;
        return ok;
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const CopyContext& context) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Copy(from[i], to[i], context);
    }
};

template <class V, std::size_t N>
struct FieldCodec<std::array<V, N>> {
    static bool Read(const Node& node, std::array<V, N>& value, LoadContext& context) {
        if (!node.IsSequence() || node.Size() != N) {
            context.Fail(node, "expected a list of " + std::to_string(N) + ", found " + node.Describe());
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < N; ++i) ok = FieldCodec<V>::Read(node[i], value[i], context) && ok;
        return ok;
    }
    static void Copy(const std::array<V, N>& from, std::array<V, N>& to, const CopyContext& context) {
        for (std::size_t i = 0; i < N; ++i) FieldCodec<V>::Copy(from[i], to[i], context);
    }
};

/// A plain record with its own Describe, read from a map.
template <class V>
struct FieldCodec<V, std::enable_if_t<Detail::Describable<V> && !std::is_base_of_v<Object, V>>> {
    static bool Read(const Node& node, V& value, LoadContext& context) {
        if (node.IsNull()) return true;
        if (!node.IsMap()) {
            context.Fail(node, "expected a map of fields, found " + node.Describe());
            return false;
        }
        return RecordFields<V>().ReadMap(&value, node, context, TypeOf<V>().Name());
    }
    static void Copy(const V& from, V& to, const CopyContext& context) {
        to = from;
        RecordFields<V>().CopyAll(&from, &to, context);
    }
};

}  // namespace Platform
