#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace Vandor::Tools {

/// The framework's files name their elements without XML namespaces: an element that is in one is not ours.
class Xml {
public:
    /// True when the element is in no namespace: no prefix, and no default namespace in scope.
    static bool InNoNamespace(pugi::xml_node element);
    /// The first direct child element of that exact name in no namespace; empty when there is none.
    static pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view name);
    /// The name after any prefix.
    static std::string_view LocalName(std::string_view name);
};

}  // namespace Vandor::Tools
