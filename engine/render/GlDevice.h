// engine/render/GlDevice.h — the OpenGL side of the renderer: programs, the frame block, GPU
// copies of meshes and textures (uploaded when their version changes, freed when they are
// destroyed), render targets, and draw calls with redundant state changes skipped.
// Engine-internal; needs the window's GL context to be current.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/render/GlShaders.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Mesh;
class Material;
class Texture;
class RenderTexture;

// Mirrors the shaders' std140 "Frame" block.
struct FrameBlock {
    float view[16];
    float projection[16];
    float inverseViewProjection[16];
    float cameraPosition[4];
    float fogColor[4];
    float fogParams[4];
    float lightDirection[4];
    float lightColor[4];
    float ambientSky[4];
    float ambientGround[4];
    float skyZenith[4];
    float skyHorizon[4];
    float skyGround[4];
    float sunParams[4];
    float projectorCount[4];
    float projectorOrigin[16][4];
    float projectorRight[16][4];
    float projectorUp[16][4];
    float projectorForward[16][4];
    float projectorParams[16][4];
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int cameras = 0;
};

class GlDevice {
public:
    GlDevice() = default;
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Compiles the programs for the shading language of `target` (this build's by default); false
    // with the reason when the driver refuses them.
    bool Initialize(std::string& error, GlShaders::Target target = GlShaders::BuildTarget);

    // Frees the GPU copies of meshes and textures destroyed since the last call.
    void FreeReleased();
    // The window's image is drawn at this share of its size (0.25 ... 1) into an image of its own,
    // which PresentWindow stretches over the window; 1 draws into the window itself.
    void SetWindowScale(float scale);
    // The window, or its scaled image, as the target with its viewport.
    void BindWindow(int width, int height);
    // Stretches the scaled image over the window (nothing at scale 1) and leaves the window bound
    // at its full size, for the interface.
    void PresentWindow(int width, int height);
    void BindTarget(const RenderTexture& target);
    void Clear(bool color, bool depth, Color background);
    void SetFrame(const FrameBlock& frame);
    // Forgets the cached state (at the start of each camera).
    void ResetState();
    void DrawSky();
    void Draw(const DrawItem& item, uint32_t shadowMask);
    // The GL name of the texture, uploaded first when it changed; for the interface pass.
    unsigned int TextureName(const Texture& texture);

    RenderStats& Stats() { return stats; }

private:
    struct Program {
        unsigned int id = 0;
        int model = -1, normalMatrix = -1, mainST = -1, color = -1, fogToBlack = -1;
        int shadowMask = -1, shadowEnd = -1, rimColor = -1, rimPower = -1, specColor = -1, glossiness = -1, flowScale = -1;
        int mainTex = -1;
    };
    struct GpuMesh {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        size_t vertexCapacity = 0, indexCapacity = 0;
        uint64_t version = 0;
        std::vector<std::pair<int, int>> ranges;  // first index and count per sub-mesh
    };
    struct GpuTexture {
        unsigned int texture = 0, framebuffer = 0, depth = 0;
        uint64_t version = 0;
    };

    // `defines` go before the sources (after the language version).
    bool Build(Program& program, const char* vertex, const char* fragment, const std::string& defines, std::string& error);
    GpuMesh& MeshFor(const Mesh& mesh);
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    GpuTexture& TextureFor(const Texture& texture);
    void UseMaterial(const Program& program, const Material& material);
    void SetBlend(int blend, int cull, bool depthWrite);

    GlShaders::Target target = GlShaders::BuildTarget;
    static constexpr int VertexModes = 3;
    Program programs[3][VertexModes];  // by shader kind, then vertex mode
    Program sky;
    unsigned int frameBuffer = 0;
    unsigned int skyVao = 0;
    unsigned int white = 0;
    std::unordered_map<uint32_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    std::vector<uint32_t> released;
    std::vector<float> scratch;
    RenderStats stats;

    const Program* currentProgram = nullptr;
    uint32_t currentMaterial = 0;
    unsigned int currentVao = 0;
    uint32_t currentMask = 0xFFFFFFFFu;
    int currentBlend = -1, currentCull = -1, currentDepthWrite = -1;
    unsigned int boundTargetTexture = 0;
    float windowScale = 1;
    unsigned int scaledFrame = 0, scaledColor = 0, scaledDepth = 0;
    int scaledWidth = 0, scaledHeight = 0;
};
