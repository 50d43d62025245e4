/*
 * Turns YAML text into the platform's own Node tree: yaml-cpp parses the whole text first, then
 * its tree is copied node by node with source positions, and a yaml-cpp exception from either step
 * becomes an error message.
 */
#include "platform/content/Yaml.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

#include "platform/base/Format.h"

namespace Platform {
namespace {

// Recurses depth first; the file name is one shared string that the nodes are marked with.
Node Convert(const YAML::Node& yaml, const std::shared_ptr<const std::string>& file) {
    Node node;
    switch (yaml.Type()) {
        case YAML::NodeType::Scalar: {
            // yaml-cpp tags a quoted scalar "!", which keeps "12" in quotes apart from a bare 12.
            bool quoted = yaml.Tag() == "!";
            node = Node::MakeScalar(yaml.Scalar(), quoted);
            break;
        }
        case YAML::NodeType::Sequence:
            node = Node::MakeSequence();
            for (const auto& item : yaml) node.Add(Convert(item, file));
            break;
        case YAML::NodeType::Map:
            node = Node::MakeMap();
            for (const auto& entry : yaml) {
                // A key that is itself a list or map throws here, and ParseYaml reports it.
                node.Set(entry.first.as<std::string>(), Convert(entry.second, file));
            }
            break;
        default:
            break;
    }
    YAML::Mark mark = yaml.Mark();
    // yaml-cpp counts lines and columns from 0, people from 1.
    node.SetMark(file, mark.line + 1, mark.column + 1);
    return node;
}

}  // namespace

bool ParseYaml(const std::string& text, const std::string& fileName, Node& result, std::string& error) {
    auto file = std::make_shared<const std::string>(fileName);
    try {
        YAML::Node root = YAML::Load(text);
        // Assigned only once the conversion is complete, so a failure leaves the caller's result
        // as it was.
        result = Convert(root, file);
        if (result.IsNull()) result.SetMark(file, 1, 1);
        return true;
    } catch (const YAML::Exception& e) {
        error = Format("{0}:{1}:{2}: {3}", fileName, e.mark.line + 1, e.mark.column + 1, e.msg);
        return false;
    }
}

bool ParseYamlFile(const std::string& path, const std::string& displayName, Node& result, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Format("{0}: cannot be read", displayName);
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseYaml(buffer.str(), displayName, result, error);
}

}  // namespace Platform
