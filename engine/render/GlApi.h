// engine/render/GlApi.h — the OpenGL entry points of this build: desktop OpenGL 3.3 core through
// libepoxy, or OpenGL ES 3.0 (WebGL 2) in the browser. Engine-internal.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
