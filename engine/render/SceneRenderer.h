// engine/render/SceneRenderer.h — draws the 3D world in the window: every enabled camera in
// increasing depth (into its target texture or the window), each with the sky, an opaque
// pass batched by shader, material and mesh, and a transparent pass back to front, after
// culling renderers by their bounds. Install it once the window backend is up; headless
// runs never install it and so make no GL calls (the components still update).
#pragma once

#include "engine/render/GlDevice.h"

class Texture;

class SceneRenderer {
public:
    // Needs the current backend's window and its GL context. Registers the world pass
    // (order 0) and the screenshot pass (order 1000). False, with the reason in the log,
    // when there is no window or the shaders do not build.
    static bool Install();
    // Frees the GPU resources; call while the GL context is still alive (before the
    // window backend goes). The passes stay registered until Engine::Shutdown and draw
    // nothing after this.
    static void Uninstall();
    static bool IsInstalled();

    // The world pass itself (what Install registers).
    static void Render(int drawableWidth, int drawableHeight);
    // What the last frame cost: draw calls, triangles, culled renderers, cameras.
    static RenderStats LastFrameStats();
    // Readies everything the loaded scenes can draw, their inactive objects too, on the next
    // frame (for a loading screen): GPU copies of every mesh and texture, and one draw of each
    // under the window's first camera before it clears, so the driver builds the program
    // variant of each draw state then rather than on the frame where it first shows. The stats
    // of that frame do not count these draws. Nothing headless.
    static void WarmUp();

    // The share of the window's size the world is drawn at, stretched over the window (the
    // interface is drawn after, at full size): 0.5 ... 1 fixed, or Automatic, which starts at 1
    // and steps down to 0.7 while frames run later than the target frame rate asks, and back up
    // while they have room. 1 by default.
    static constexpr float Automatic = 0;
    static void SetRenderScale(float scale);
    static float RenderScale();  // the share drawn at now
    // The GL name of a texture for the interface's own pass (uploaded when it changed);
    // 0 when the renderer is not installed.
    static unsigned int TextureName(const Texture& texture);
};
