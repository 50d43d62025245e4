#pragma once

// A parsed content tree: scalars, sequences and maps in file order, each with the file, line and column it came
// from, so that every complaint about content can say where. The YAML reader builds it; field lists read it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class Node {
public:
    enum class Kind { Null, Scalar, Sequence, Map };

    Node() = default;
    static Node MakeScalar(std::string text, bool quoted = false);
    static Node MakeSequence();
    static Node MakeMap();

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    /// A scalar written in quotes is always text, never null or a number.
    bool IsQuoted() const { return quoted; }

    const std::string& Text() const { return text; }
    const std::vector<Node>& Items() const { return items; }
    const std::vector<std::pair<std::string, Node>>& Entries() const { return entries; }
    std::size_t Size() const { return kind == Kind::Map ? entries.size() : items.size(); }

    /// The value under a key of a map; null when absent or not a map.
    const Node* Find(std::string_view key) const;
    const Node& operator[](std::size_t index) const { return items[index]; }

    void Add(Node item) { items.push_back(std::move(item)); }
    void Set(std::string key, Node value);

    /// "file:line:column" (1-based), or "<text>" when the node was made in code.
    std::string Where() const;
    const std::string& File() const;
    int Line() const { return line; }
    int Column() const { return column; }
    void SetMark(std::shared_ptr<const std::string> file, int line, int column);
    const std::shared_ptr<const std::string>& FileHandle() const { return file; }

    /// A readable one-line form for messages.
    std::string Describe() const;

private:
    Kind kind = Kind::Null;
    bool quoted = false;
    std::string text;
    std::vector<Node> items;
    std::vector<std::pair<std::string, Node>> entries;
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;
};

}  // namespace Platform
