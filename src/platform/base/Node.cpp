/*
 * Builds and queries content nodes held by value. The Make functions fix a node's kind, Set fills
 * maps, and SetMark attaches the source position that Where prints. Map entries sit in a vector,
 * so a lookup is a linear scan and entries keep insertion order.
 */
#include "platform/base/Node.h"

#include "platform/base/Format.h"

namespace Platform {

Node Node::MakeScalar(std::string text, bool quoted) {
    Node node;
    node.kind = Kind::Scalar;
    node.text = std::move(text);
    node.quoted = quoted;
    return node;
}

Node Node::MakeSequence() {
    Node node;
    node.kind = Kind::Sequence;
    return node;
}

Node Node::MakeMap() {
    Node node;
    node.kind = Kind::Map;
    return node;
}

const Node* Node::Find(std::string_view key) const {
    if (kind != Kind::Map) return nullptr;
    for (const auto& [k, v] : entries) {
        if (k == key) return &v;
    }
    return nullptr;
}

void Node::Set(std::string key, Node value) {
    // Turns a node of any kind into a map; from then on Size and Describe count its entries, not
    // items added before.
    kind = Kind::Map;
    for (auto& [k, v] : entries) {
        if (k == key) {
            // A repeated key replaces the value in its old place, so keys stay unique.
            v = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

const std::string& Node::File() const {
    // Static, so the returned reference outlives the call.
    static const std::string none = "<text>";
    return file ? *file : none;
}

std::string Node::Where() const {
    if (!file) return "<text>";
    return Format("{0}:{1}:{2}", *file, line, column);
}

void Node::SetMark(std::shared_ptr<const std::string> fileName, int lineNumber, int columnNumber) {
    file = std::move(fileName);
    line = lineNumber;
    column = columnNumber;
}

std::string Node::Describe() const {
    switch (kind) {
        case Kind::Null:
            return "nothing";
        case Kind::Scalar:
            return "\"" + text + "\"";
        case Kind::Sequence:
            return Format("a list of {0}", items.size());
        case Kind::Map:
            return Format("a map of {0}", entries.size());
    }
    return {};
}

}  // namespace Platform
