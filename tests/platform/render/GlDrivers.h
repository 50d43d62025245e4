#pragma once

namespace Velmora::Testing {

/// Keeps every library loaded so far (the GL drivers among them) in memory until the process ends. The drivers
/// keep a few allocations of their own to the end; loaded, the leak checker of sanitised builds can name them and
/// leave them out of its report (see GlDrivers.cpp). Call after a window has been opened.
void PinGlDrivers();

}  // namespace Velmora::Testing
