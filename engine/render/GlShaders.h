// engine/render/GlShaders.h — the GLSL 330 sources of the world's shaders. Engine-internal.
#pragma once

namespace GlShaders {

// The frame block every program shares (layout std140; GlDevice mirrors it).
extern const char* const FrameBlock;
// Meshes, particles and trails: placement and the three vertex modes.
extern const char* const SurfaceVertex;
// Fragment inputs, material uniforms, the hemisphere light and the blob shadows.
extern const char* const SurfaceFragmentCommon;
extern const char* const LitFragment;
extern const char* const UnlitFragment;
extern const char* const WaterFragment;
// The sky: one triangle over the screen, coloured by view direction.
extern const char* const SkyVertex;
extern const char* const SkyFragment;

}  // namespace GlShaders
