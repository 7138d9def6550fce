// engine/render/GlShaders.h — the world's and the interface's shader sources, one source per shader
// for every back-end, and the prelude each back-end puts before them. Engine-internal.
#pragma once

#include <string>

namespace GlShaders {

// The shading languages the sources are written for: desktop OpenGL 3.3 core, and OpenGL ES 3.0
// (WebGL 2 in the browser).
enum class Target { Desktop33, Es30 };

// The target of this build's GL context.
#ifdef __EMSCRIPTEN__
inline constexpr Target BuildTarget = Target::Es30;
#else
inline constexpr Target BuildTarget = Target::Desktop33;
#endif

// The first lines of every shader: the language version and, on ES, the default precisions (the
// same in both stages, as ES wants for uniforms the stages share).
const char* Prelude(Target target);

// Compiles and links a program from a vertex and a fragment source (the prelude goes first).
// The program's name, or 0 with the driver's reason in `error`. Needs a current GL context.
unsigned int Link(Target target, const std::string& vertex, const std::string& fragment, std::string& error);

// The frame block every world program shares (layout std140; GlDevice mirrors it).
extern const char* const FrameBlock;
// Meshes, particles and trails: placement in one of the three vertex modes, chosen by the
// VERTEX_MODE macro (0 mesh, 1 billboard, 2 ribbon) defined before it.
extern const char* const SurfaceVertex;
// Fragment inputs, material uniforms, the hemisphere light and the blob shadows.
extern const char* const SurfaceFragmentCommon;
extern const char* const LitFragment;
extern const char* const UnlitFragment;
extern const char* const WaterFragment;
// The sky: one triangle over the screen, coloured by view direction.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// The interface: textured, tinted quads in window pixels.
extern const char* const UiVertex;
extern const char* const UiFragment;

}  // namespace GlShaders
