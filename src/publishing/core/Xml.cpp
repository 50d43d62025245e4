/*
 * Finds child elements by name only when they belong to no XML namespace, which is settled by
 * walking up to the nearest default declaration.
 */
#include "publishing/core/Xml.h"

namespace Vandor::Tools {

std::string_view Xml::LocalName(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Xml::InNoNamespace(pugi::xml_node element) {
    if (std::string_view(element.name()).find(':') != std::string_view::npos) return false;
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (node.type() != pugi::node_element) continue;
        // The nearest declaration wins: an empty xmlns puts the element in no namespace even below
        // an ancestor that names one.
        if (pugi::xml_attribute declared = node.attribute("xmlns")) return declared.value()[0] == '\0';
    }
    return true;
}

pugi::xml_node Xml::FirstChild(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name() && InNoNamespace(child)) return child;
    }
    return {};
}

}  // namespace Vandor::Tools
