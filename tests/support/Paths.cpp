/*
 * Hands out paths fixed at compile time by macros.
 */
#include "support/Paths.h"

namespace Velmora::Testing {

std::filesystem::path ContentFolder() { return VELMORA_CONTENT_DIR; }

std::filesystem::path TestData(const std::filesystem::path& relative) {
    std::filesystem::path data = VELMORA_TEST_DATA_DIR;
    // Joining an empty path would leave a trailing separator on the folder.
    return relative.empty() ? data : data / relative;
}

std::string OpensslProgram() { return VELMORA_OPENSSL_PROGRAM; }

}  // namespace Velmora::Testing
