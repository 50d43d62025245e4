#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Velmora::Testing {

/// The folder that VELMORA_PICTURES names, made when missing; empty when the variable is unset.
inline std::string PicturesFolder() {
    const char* out = std::getenv("VELMORA_PICTURES");
    if (!out) return {};
    std::filesystem::create_directories(out);
    return out;
}

}  // namespace Velmora::Testing
