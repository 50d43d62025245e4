#pragma once

// Private to the render folder: the OpenGL ES 3.0 declarations. Nothing outside src/platform/render includes it.

#include <GLES3/gl3.h>
