#pragma once

#include <string>

#include "platform/base/Node.h"

namespace Platform {

/// Reads YAML text into a Node tree that remembers file, line and column. False, with a message naming the
/// place, when the text is not valid YAML.
bool ParseYaml(const std::string& text, const std::string& fileName, Node& result, std::string& error);
bool ParseYamlFile(const std::string& path, const std::string& displayName, Node& result, std::string& error);

}  // namespace Platform
