// engine/render/GpuResources.h — identities of meshes and textures, and the list of those
// destroyed since the window's renderer last looked, so it can free their GPU copies.
// Engine-internal; headless runs never record anything.
#pragma once

#include <cstdint>
#include <vector>

class GpuResources {
public:
    static uint32_t NextId();
    // Called by a mesh or texture as it goes.
    static void Released(uint32_t id);
    // The renderer's side: while active, released ids are kept for it to collect.
    static void SetTracking(bool active);
    static void TakeReleased(std::vector<uint32_t>& out);
};
