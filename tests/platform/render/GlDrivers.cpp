#include "platform/render/GlDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace Velmora::Testing {

void PinGlDrivers() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // A library already loaded is only marked never to be unloaded; nothing new is loaded.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace Velmora::Testing

/// The leak checker asks for this: allocations the system's drawing stack keeps until exit are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libglapi\n"
           "leak:libGLX_mesa\n";
}
