/*
 * Looks up, reads and copies the fields of a type through type-erased entries, and parses the
 * values that content files give them. ReadMap finds the entry for each key and calls its Read,
 * which ends in one of the Detail readers. Faults are reported to the LoadContext where they are
 * found and false travels back up, while the remaining keys and list elements are still read.
 * References differ: ResolveLater queues them, so they can fail after Read has returned true.
 */
#include "platform/scene/Fields.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Format.h"

namespace Platform {

// The result points into entries, so a later Add or Append can invalidate it.
const FieldList::Entry* FieldList::Find(std::string_view name) const {
    // A derived type's field of the same name hides the base's, so search from the back.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->Name == name) return &*it;
    }
    return nullptr;
}

const FieldList::Message* FieldList::FindMessage(std::string_view name) const {
    // Searched from the back for the same reason as Find: a derived type's message wins over the
    // base's.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (it->Name == name) return &*it;
    }
    return nullptr;
}

void FieldList::Add(Entry entry) { entries.push_back(std::move(entry)); }

// Puts the base's entries in front whenever it is called: appending a base with Name to a list
// with Lamp gives Name, Lamp. Both searches from the back depend on this order. The base must be
// another list, as a vector cannot insert a range of its own elements.
void FieldList::Append(const FieldList& base) {
    entries.insert(entries.begin(), base.entries.begin(), base.entries.end());
    messages.insert(messages.begin(), base.messages.begin(), base.messages.end());
}

// Fields whose keys are absent from the map keep the values they had.
bool FieldList::ReadMap(void* holder, const Node& map, LoadContext& context, std::string_view typeName) const {
    bool ok = true;
    for (const auto& [key, value] : map.Entries()) {
        const Entry* entry = Find(key);
        if (!entry) {
            context.Fail(value, Format("{0} has no field \"{1}\"", typeName, key));
            ok = false;
            continue;
        }
        // Read stands left of the && so that it still runs after an earlier key has failed;
        // swapped, the first fault would hide the later ones.
        ok = entry->Read(holder, value, context) && ok;
    }
    return ok;
}

void FieldList::CopyAll(const void* from, void* to, const CopyContext& context) const {
    // Walks the entries without Find, so a base field hidden by a derived one of the same name is
    // copied too.
    for (const Entry& entry : entries) entry.Copy(from, to, context);
}

namespace Detail {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool NeedScalar(const Node& node, LoadContext& context, std::string_view what) {
    if (node.IsScalar()) return true;
    context.Fail(node, Format("expected {0}, found {1}", what, node.Describe()));
    return false;
}

}  // namespace

// Case does not matter, so "Yes" and "ON" are accepted. On failure the value is left as it was.
bool ReadBool(const Node& node, bool& value, LoadContext& context) {
    if (!NeedScalar(node, context, "true or false")) return false;
    std::string text = Lower(node.Text());
    if (text == "true" || text == "yes" || text == "on" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "off" || text == "0") {
        value = false;
        return true;
    }
    context.Fail(node, Format("expected true or false, found \"{0}\"", node.Text()));
    return false;
}

bool ReadInt(const Node& node, long long& value, LoadContext& context) {
    if (!NeedScalar(node, context, "a whole number")) return false;
    std::int64_t parsed = 0;
    if (!TryParseInt64(node.Text(), parsed)) {
        context.Fail(node, Format("expected a whole number, found \"{0}\"", node.Text()));
        return false;
    }
    value = parsed;
    return true;
}

bool ReadFloat(const Node& node, double& value, LoadContext& context) {
    if (!NeedScalar(node, context, "a number")) return false;
    std::string text = Lower(node.Text());
    // Infinities are matched before the number parser sees the text, in any case and with or
    // without the leading dot that YAML uses.
    if (text == "inf" || text == ".inf" || text == "infinity") {
        value = Math::Infinity;
        return true;
    }
    if (text == "-inf" || text == "-.inf" || text == "-infinity") {
        value = -Math::Infinity;
        return true;
    }
    if (!TryParseDouble(node.Text(), value)) {
        context.Fail(node, Format("expected a number, found \"{0}\"", node.Text()));
        return false;
    }
    return true;
}

bool ReadText(const Node& node, std::string& value, LoadContext& context) {
    // Tested before NeedScalar, so a null value clears the string and counts as success rather
    // than as a wrong type.
    if (node.IsNull()) {
        value.clear();
        return true;
    }
    if (!NeedScalar(node, context, "text")) return false;
    value = node.Text();
    return true;
}

bool ReadFloats(const Node& node, float* values, int count, LoadContext& context, std::string_view what) {
    // Rectangles and rotations come through here too, so a single 90 for a rotation sets all three
    // angles to 90. With a count of 1 a bare number is refused and a list of one is needed.
    if (node.IsScalar() && count > 1) {
        // One number stands for all components: "Scale: 2".
        double one = 0;
        if (!ReadFloat(node, one, context)) return false;
        for (int i = 0; i < count; ++i) values[i] = static_cast<float>(one);
        return true;
    }
    if (!node.IsSequence() || static_cast<int>(node.Size()) != count) {
        context.Fail(node, Format("expected {0} of {1}, found {2}", what, count, node.Describe()));
        return false;
    }
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        double part = 0;
        ok = ReadFloat(node[static_cast<std::size_t>(i)], part, context) && ok;
        // Written element by element, so a false result can leave the target partly changed.
        // Codecs that must keep the old value on failure pass a local array.
        values[i] = static_cast<float>(part);
    }
    return ok;
}

bool ReadColor(const Node& node, Color& value, LoadContext& context) {
    if (node.IsScalar()) {
        if (Color::TryParse(node.Text(), value)) return true;
        context.Fail(node,
                     Format("expected a colour (\"#rrggbb\", \"#rrggbbaa\" or a name), found \"{0}\"", node.Text()));
        return false;
    }
    if (node.IsSequence() && (node.Size() == 3 || node.Size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] becomes the opaque colour (1, 0.5, 0, 1). The parts
        // are used as written, with no scaling from 0..255.
        float parts[4] = {0, 0, 0, 1};
        bool ok = true;
        for (std::size_t i = 0; i < node.Size(); ++i) {
            double part = 0;
            ok = ReadFloat(node[i], part, context) && ok;
            parts[i] = static_cast<float>(part);
        }
        value = {parts[0], parts[1], parts[2], parts[3]};
        return ok;
    }
    context.Fail(node, Format("expected a colour, found {0}", node.Describe()));
    return false;
}

bool ReadCurve(const Node& node, Curve& value, LoadContext& context) {
    if (!node.IsSequence()) {
        context.Fail(node, Format("expected a list of keys [time, value] or [time, value, in, out], found {0}",
                                  node.Describe()));
        return false;
    }
    std::vector<CurveKey> keys;
    std::vector<bool> explicitTangents;
    bool ok = true;
    for (const Node& item : node.Items()) {
        if (!item.IsSequence() || (item.Size() != 2 && item.Size() != 4)) {
            context.Fail(item, "a curve key is [time, value] or [time, value, in tangent, out tangent]");
            ok = false;
            continue;
        }
        float parts[4] = {};
        for (std::size_t i = 0; i < item.Size(); ++i) {
            double part = 0;
            ok = ReadFloat(item[i], part, context) && ok;
            parts[i] = static_cast<float>(part);
        }
        keys.push_back({parts[0], parts[1], parts[2], parts[3]});
        // Pushed together with the key, and for accepted keys only, so both lists keep the same
        // indices when a faulty item is skipped.
        explicitTangents.push_back(item.Size() == 4);
    }
    // Keys without tangents get smooth ones: the mean slope of their neighbours, the slope of the one segment at
    // either end, so that two keys give a straight line.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Needs a second pass because a tangent depends on the next key. Neighbours are taken in
        // list order; nothing is sorted here.
        if (explicitTangents[i]) continue;
        auto slope = [&](std::size_t a, std::size_t b) {
            float dt = keys[b].Time - keys[a].Time;
            // Two keys at the same time would divide by zero; their slope counts as flat.
            return dt == 0.0f ? 0.0f : (keys[b].Value - keys[a].Value) / dt;
        };
        float tangent = 0.0f;
        // Keys [0, 0], [1, 2], [3, 2] have segment slopes 2 and 0 and so get the tangents 2, 1 and
        // 0. A single key keeps 0.
        if (keys.size() >= 2) {
            if (i == 0)
                tangent = slope(0, 1);
            else if (i + 1 == keys.size())
                tangent = slope(i - 1, i);
            else
                tangent = 0.5f * (slope(i - 1, i) + slope(i, i + 1));
        }
        keys[i].InTangent = tangent;
        keys[i].OutTangent = tangent;
    }
    // Assigned even when some items failed: the curve then holds the accepted keys and the result
    // is false.
    value = Curve(std::move(keys));
    return ok;
}

bool ReadEnum(const Node& node, long long& value, const std::vector<std::pair<std::string_view, long long>>& names,
              LoadContext& context) {
    if (!NeedScalar(node, context, "a name or a number")) return false;
    for (const auto& [name, v] : names) {
        // Names must match exactly, case included, unlike the words in ReadBool.
        if (name == node.Text()) {
            value = v;
            return true;
        }
    }
    std::int64_t number = 0;
    // A number needs no matching name, which is how an enum without EnumNames is read.
    if (TryParseInt64(node.Text(), number)) {
        value = number;
        return true;
    }
    std::string known;
    for (const auto& [name, v] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    context.Fail(node, Format("unknown value \"{0}\"{1}", node.Text(), known.empty() ? "" : " (known: " + known + ")"));
    return false;
}

void ResolveLater(const Node& node, const TypeInfo& wanted, LoadContext& context, std::function<void(Object*)> assign) {
    // Read now, because context.Holder may name another object by the time the deferred action
    // runs.
    Object* holder = context.Holder;
    const TypeInfo* type = &wanted;
    // The node and assign are stored in the action, but the context is held by reference and the
    // type by pointer, so both must still exist when it runs, as must whatever assign writes to.
    // When nothing is found, assign receives null.
    context.Defer(
        [node, type, holder, &context, assign = std::move(assign)] { assign(context.Resolve(node, *type, holder)); });
}

}  // namespace Detail
}  // namespace Platform
