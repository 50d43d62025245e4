#pragma once

#include <filesystem>
#include <string>

namespace Velmora::Testing {

// Where the tests find what the build made and what they bring. Only Paths.cpp knows the folders of this checkout,
// so that every other test file compiles the same in any clone (and a compiler cache serves them all).

/// The game's built content folder.
std::filesystem::path ContentFolder();
/// The tests' own data (tests/data), or a folder under it.
std::filesystem::path TestData(const std::filesystem::path& relative = {});
/// The openssl program that makes the network tests' certificates.
std::string OpensslProgram();

}  // namespace Velmora::Testing
