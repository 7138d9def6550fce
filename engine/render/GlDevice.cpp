// engine/render/GlDevice.cpp — programs, uploads, targets and draw calls.
#include "engine/render/GlDevice.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Turns draw items into OpenGL calls and keeps GPU copies of meshes and textures, found by id and
// uploaded again when their version number differs from the stored one. Initialize builds the
// programs and shared objects first; a frame then binds a target, sends the frame block, resets
// the cached state and draws. Draw goes from program to material to mesh to shadow mask, skipping
// a step whose value matches the current* fields. Code that changes a GL binding behind those
// fields has to update them too, or a later draw skips a call it needed.
static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color) == 16, "vertex arrays upload as is");

// Attribute sections of a vertex buffer, in floats per vertex: position, normal, uv, colour, uv2.
constexpr int SectionFloats[5] = {3, 3, 2, 4, 2};
// The sum of SectionFloats, 3 + 3 + 2 + 4 + 2, so 56 bytes per vertex. Upload sizes the buffer
// with this number but walks it with SectionFloats, so the two must change together.
constexpr int FloatsPerVertex = 14;

}  // namespace

// GL ignores the name 0 in its delete calls, so programs that Initialize never reached do no harm
// here. The context must still be current.
GlDevice::~GlDevice() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures) {
        glDeleteTextures(1, &t.texture);
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& modes : programs) {
        for (Program& p : modes) glDeleteProgram(p.id);
    }
    glDeleteProgram(sky.id);
    glDeleteBuffers(1, &frameBuffer);
    glDeleteVertexArrays(1, &skyVao);
    glDeleteTextures(1, &white);
    if (scaledFrame) glDeleteFramebuffers(1, &scaledFrame);
    if (scaledColor) glDeleteRenderbuffers(1, &scaledColor);
    if (scaledDepth) glDeleteRenderbuffers(1, &scaledDepth);
}

// Puts the defines and the frame block before both stages, links them, and looks up the uniform
// locations. A uniform the program does not use gets -1, which glUniform calls ignore and which
// Draw and UseMaterial test to skip work.
bool GlDevice::Build(Program& program, const char* vertex, const char* fragment, const std::string& defines,
                     std::string& error) {
    const std::string header = defines + GlShaders::FrameBlock;
    // Compares pointers, not text: callers must pass GlShaders::SurfaceVertex itself for the
    // shared fragment code to be added.
    const bool surface = vertex == GlShaders::SurfaceVertex;
    program.id = GlShaders::Link(target, header + vertex,
                                 header + (surface ? GlShaders::SurfaceFragmentCommon : "") + fragment, error);
    if (!program.id) return false;
    const GLuint block = glGetUniformBlockIndex(program.id, "Frame");
    // Slot 0 is where Initialize binds the frame buffer, so one upload in SetFrame reaches each
    // program that uses the block.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id, block, 0);
    auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
    program.model = at("uModel");
    program.normalMatrix = at("uNormalMatrix");
    program.mainST = at("uMainST");
    program.color = at("uColor");
    program.fogToBlack = at("uFogToBlack");
    program.shadowMask = at("uShadowMask");
    program.shadowEnd = at("uShadowEnd");
    program.rimColor = at("uRimColor");
    program.rimPower = at("uRimPower");
    program.specColor = at("uSpecColor");
    program.glossiness = at("uGlossiness");
    program.flowScale = at("uFlowScale");
    program.mainTex = at("uMainTex");
    // glUniform1i writes to the program in use, so the program has to be bound before its sampler
    // is pointed at unit 0.
    glUseProgram(program.id);
    if (program.mainTex >= 0) glUniform1i(program.mainTex, 0);
    glUseProgram(0);
    return true;
}

// Builds nine surface programs, three shader kinds by three vertex modes, then the sky program and
// the shared objects. It stops at the first program that fails and puts the shader's name before
// the driver's log in error.
bool GlDevice::Initialize(std::string& error, GlShaders::Target shaderTarget) {
    target = shaderTarget;
    std::string why;
    const struct {
        ShaderKind kind;
        const char* fragment;
        const char* name;
    } surfaces[] = {{ShaderKind::Lit, GlShaders::LitFragment, "lit"},
                    {ShaderKind::Unlit, GlShaders::UnlitFragment, "unlit"},
                    {ShaderKind::Water, GlShaders::WaterFragment, "water"}};
    for (const auto& s : surfaces) {
        for (int mode = 0; mode < VertexModes; ++mode) {
            // The enum's value is the row in programs, and Draw indexes the same way; a new shader
            // kind needs a larger array as well as an entry in surfaces.
            Program& program = programs[static_cast<int>(s.kind)][mode];
            const std::string defines = "#define VERTEX_MODE " + std::to_string(mode) + "\n";
            if (!Build(program, GlShaders::SurfaceVertex, s.fragment, defines, why)) {
                error = std::string("the ") + s.name + " shader does not build: " + why;
                return false;
            }
        }
    }
    if (!Build(sky, GlShaders::SkyVertex, GlShaders::SkyFragment, "", why)) {
        error = "the sky shader does not build: " + why;
        return false;
    }
    glGenBuffers(1, &frameBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
    // Allocates the block without contents; SetFrame fills it. The struct takes 1664 bytes: 192
    // for the matrices, 192 for twelve vectors and 1280 for the five projector arrays.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);
    // A core profile refuses to draw without a vertex array bound, even though the sky's vertices
    // come from gl_VertexID alone.
    glGenVertexArrays(1, &skyVao);
    // Stands in where a material has no texture: sampling white leaves the product of material and
    // vertex colour unchanged.
    const uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaqueWhite);
    // The default minifying filter expects mipmaps; without this line the one-level texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Looks each released id up in both maps, since the list does not say whether it was a mesh or a
// texture. An id that was never drawn is in neither and is passed over.
void GlDevice::FreeReleased() {
    GpuResources::TakeReleased(released);
    for (uint32_t id : released) {
        if (auto m = meshes.find(id); m != meshes.end()) {
            // Deleting the bound vertex array unbinds it, and GL may hand the same name out again;
            // a stale currentVao would then make Draw skip a bind it needs.
            if (currentVao == m->second.vao) currentVao = 0;
            glDeleteVertexArrays(1, &m->second.vao);
            glDeleteBuffers(1, &m->second.vbo);
            glDeleteBuffers(1, &m->second.ibo);
            meshes.erase(m);
        }
        if (auto t = textures.find(id); t != textures.end()) {
            glDeleteTextures(1, &t->second.texture);
            if (t->second.framebuffer) glDeleteFramebuffers(1, &t->second.framebuffer);
            if (t->second.depth) glDeleteRenderbuffers(1, &t->second.depth);
            textures.erase(t);
        }
    }
    released.clear();
}

void GlDevice::SetWindowScale(float scale) { windowScale = std::clamp(scale, 0.25f, 1.0f); }

// Chooses between the window and the scaled image. Storage is made again only when the scaled size
// changes, so calling this each frame is cheap.
void GlDevice::BindWindow(int width, int height) {
    // Neither the window nor the scaled image is a texture, so UseMaterial has nothing to guard
    // against while they are bound.
    boundTargetTexture = 0;
    if (windowScale >= 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    // Rounds to the nearest pixel and keeps at least one: 1366x768 at 0.75 gives 1025x576.
    const int w = std::max(1, static_cast<int>(static_cast<float>(width) * windowScale + 0.5f));
    const int h = std::max(1, static_cast<int>(static_cast<float>(height) * windowScale + 0.5f));
    if (!scaledFrame) {
        glGenFramebuffers(1, &scaledFrame);
        glGenRenderbuffers(1, &scaledColor);
        glGenRenderbuffers(1, &scaledDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFrame);
    if (w != scaledWidth || h != scaledHeight) {
        scaledWidth = w;
        scaledHeight = h;
        glBindRenderbuffer(GL_RENDERBUFFER, scaledColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("GlDevice: the driver refuses a {}x{} image for the window; drawing at full size", w, h);
            // Setting the scale to 1 makes later calls take the direct path and PresentWindow skip
            // its copy.
            windowScale = 1;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            return;
        }
    }
    glViewport(0, 0, w, h);
}

// Copies the scaled image when there is one, then binds the window for both reading and drawing.
// It must come after the scene's draws and before the interface's.
void GlDevice::PresentWindow(int width, int height) {
    if (windowScale < 1 && scaledFrame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFrame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only colour is copied; GL allows linear filtering for colour but not for depth.
        glBlitFramebuffer(0, 0, scaledWidth, scaledHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    boundTargetTexture = 0;
}

// TextureFor creates the framebuffer on first use and rebuilds its storage after a version change,
// so it has to run before the bind. The texture's name is kept so that UseMaterial can spot a
// material that samples the target being drawn.
void GlDevice::BindTarget(const RenderTexture& target) {
    GpuTexture& t = TextureFor(target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, target.Width(), target.Height());
    boundTargetTexture = t.texture;
}

void GlDevice::Clear(bool color, bool depth, Color background) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask: after a draw with depth writes off, the depth buffer would
        // keep its old values. The cached value is set along with it so that SetBlend stays right.
        glDepthMask(GL_TRUE);
        currentDepthWrite = 1;
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Replaces the whole block. The buffer stays attached to slot 0, so no program needs to be
// touched.
void GlDevice::SetFrame(const FrameBlock& frame) {
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &frame);
}

void GlDevice::ResetState() {
    // Other passes (the interface) change fixed state between frames; set it again each frame.
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets the sky, drawn at depth exactly 1, pass against a buffer cleared to 1.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the engine's front faces wind clockwise
    // These values match no real state, so the next draw sets program, material, blending, culling
    // and depth writes again. The null program also makes Draw resend the shadow mask.
    currentProgram = nullptr;
    currentMaterial = 0;
    currentVao = 0;
    currentMask = 0xFFFFFFFFu;
    currentBlend = currentCull = currentDepthWrite = -1;
}

// Compares each of the three settings with its cached value and calls GL only for those that
// differ; -1 from ResetState differs from them all.
void GlDevice::SetBlend(int blend, int cull, bool depthWrite) {
    if (blend != currentBlend) {
        currentBlend = blend;
        if (blend == static_cast<int>(BlendMode::Opaque)) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (blend == static_cast<int>(BlendMode::Additive)) {
                // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                // Alpha gets its own factors so that coverage builds up: 0.5 drawn over 0.5 gives
                // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
    }
    if (cull != currentCull) {
        currentCull = cull;
        if (cull == static_cast<int>(CullMode::Back)) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (static_cast<int>(depthWrite) != currentDepthWrite) {
        currentDepthWrite = depthWrite;
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    }
}

// Draws one triangle that covers the screen, without writing depth, so geometry drawn before it
// stays in front and geometry drawn after it is not blocked. The cached program and vertex array
// are updated because this bypasses Draw.
void GlDevice::DrawSky() {
    SetBlend(static_cast<int>(BlendMode::Opaque), static_cast<int>(CullMode::Off), false);
    glUseProgram(sky.id);
    currentProgram = &sky;
    glBindVertexArray(skyVao);
    currentVao = skyVao;
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Sends the material's uniforms, texture and blend state to the program, which Draw has already
// put in use. Groups that only some shaders have are skipped when their location is -1.
void GlDevice::UseMaterial(const Program& p, const Material& m) {
    const Color c = m.GetColor();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    const Vector2 scale = m.MainTextureScale(), offset = m.MainTextureOffset();
    glUniform4f(p.mainST, scale.x, scale.y, offset.x, offset.y);
    // Additive surfaces fade to black in fog, since adding black changes nothing; fading to the
    // fog colour would brighten what lies behind them.
    glUniform1i(p.fogToBlack, m.Blend() == BlendMode::Additive ? 1 : 0);
    if (p.rimColor >= 0) {
        const Color rim = m.GetColor("_RimColor");
        glUniform4f(p.rimColor, rim.r, rim.g, rim.b, rim.a);
        const bool hasRim = rim.r > 0 || rim.g > 0 || rim.b > 0;
        // A power of 0 tells the lit shader to skip the rim. It is sent when the rim colour has no
        // positive channel; otherwise the material's power applies, or 3.
        glUniform1f(p.rimPower, hasRim ? (m.HasProperty("_RimPower") ? m.GetFloat("_RimPower") : 3.0f) : 0.0f);
    }
    if (p.specColor >= 0) {
        const Color spec = m.HasProperty("_SpecColor") ? m.GetColor("_SpecColor") : Color(0.8f, 0.9f, 1.0f);
        glUniform4f(p.specColor, spec.r, spec.g, spec.b, spec.a);
        glUniform1f(p.glossiness, m.HasProperty("_Glossiness") ? m.GetFloat("_Glossiness") : 0.6f);
        glUniform1f(p.flowScale, m.HasProperty("_FlowScale") ? m.GetFloat("_FlowScale") : 0.5f);
    }
    GLuint texture = white;
    if (const auto& t = m.MainTexture()) {
        texture = TextureFor(*t).texture;
        if (texture == boundTargetTexture) texture = white;  // a camera cannot read what it draws into
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetBlend(static_cast<int>(m.Blend()), static_cast<int>(m.Cull()), m.DepthWrite());
}

// Items sorted by program, then material, then mesh cost the fewest state changes, as each step
// runs only on a difference. The model and normal matrices are sent for each draw.
void GlDevice::Draw(const DrawItem& item, uint32_t shadowMask) {
    const Program& p = programs[static_cast<int>(item.material->Shader())][static_cast<int>(item.mode)];
    if (&p != currentProgram) {
        glUseProgram(p.id);
        currentProgram = &p;
        // Uniform values belong to a program, so a new one needs the material again; the inverted
        // mask differs from shadowMask in each bit and forces that upload too.
        currentMaterial = 0;
        currentMask = ~shadowMask;
    }
    if (item.material->Id() != currentMaterial) {
        UseMaterial(p, *item.material);
        // Set after UseMaterial, because a texture upload inside it resets currentMaterial to 0.
        currentMaterial = item.material->Id();
    }
    GpuMesh& mesh = MeshFor(*item.mesh);
    // A sub-mesh past the uploaded ranges, or an empty one, draws nothing and is not counted in
    // the stats.
    if (item.subMesh >= static_cast<int>(mesh.ranges.size())) return;
    const auto [first, count] = mesh.ranges[static_cast<size_t>(item.subMesh)];
    if (count == 0) return;
    if (mesh.vao != currentVao) {
        glBindVertexArray(mesh.vao);
        currentVao = mesh.vao;
    }
    if (p.shadowMask >= 0 && shadowMask != currentMask) {
        // One past the highest set bit: mask 5 (binary 101) gives 3, and mask 0 gives 0, so the
        // shader's loop ends at once. The test against 32 comes first because shifting by the full
        // width is undefined.
        int end = 0;
        while (end < 32 && (shadowMask >> end) != 0) ++end;
        glUniform1i(p.shadowMask, static_cast<GLint>(shadowMask));
        glUniform1i(p.shadowEnd, end);
        currentMask = shadowMask;
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.Data());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. Its
    // upper 3x3 part is laid out column by column, as GL reads it.
    const Matrix4x4 normal = item.model.Inverse().Transpose();
    const float n3[9] = {normal(0, 0), normal(1, 0), normal(2, 0), normal(0, 1), normal(1, 1),
                         normal(2, 1), normal(0, 2), normal(1, 2), normal(2, 2)};
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, n3);
    // The offset is in bytes and indices are 32-bit, so a range that starts at index 36 begins at
    // byte 144.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * 4));
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

// The GL objects are made once, on first sight of the id; a changed mesh keeps them and only has
// its contents uploaded again.
GlDevice::GpuMesh& GlDevice::MeshFor(const Mesh& mesh) {
    auto [it, inserted] = meshes.try_emplace(mesh.Id());
    GpuMesh& gpu = it->second;
    if (inserted) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    if (gpu.version != mesh.Version()) Upload(mesh, gpu);
    return gpu;
}

// Lays the attributes out one section after another, each sized for vertexCapacity rather than the
// vertex count. The pointers therefore stay valid while the capacity does, and a dynamic mesh can
// change size without new storage.
void GlDevice::Upload(const Mesh& mesh, GpuMesh& gpu) {
    gpu.version = mesh.Version();
    const size_t n = static_cast<size_t>(mesh.VertexCount());
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The attribute pointers and the index buffer binding are recorded in the bound vertex array,
    // so it must be bound before either is set.
    glBindVertexArray(gpu.vao);
    currentVao = gpu.vao;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    if (n > gpu.vertexCapacity || (!mesh.IsDynamic() && n != gpu.vertexCapacity) || gpu.vertexCapacity == 0) {
        // Dynamic meshes get room to grow: 100 vertices reserve 100 + 50 + 64 = 214. Static ones
        // fit exactly, with at least one so the buffer is not empty.
        gpu.vertexCapacity = mesh.IsDynamic() ? n + n / 2 + 64 : std::max<size_t>(n, 1);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.vertexCapacity * FloatsPerVertex * 4), nullptr, usage);
        size_t offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            // Offsets follow the capacity: at 214 vertices the normals start at byte 2568 and the
            // uvs at 5136.
            glVertexAttribPointer(a, SectionFloats[a], GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
            offset += gpu.vertexCapacity * SectionFloats[a] * 4;
        }
    }
    // Each attribute's section: the mesh's array when it has one per vertex, else a default.
    const float defaults[5][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}};
    const void* arrays[5] = {mesh.Vertices().data(), mesh.Normals().data(), mesh.UVs(0).data(), mesh.Colors().data(),
                             mesh.UVs(1).data()};
    const size_t sizes[5] = {mesh.Vertices().size(), mesh.Normals().size(), mesh.UVs(0).size(), mesh.Colors().size(),
                             mesh.UVs(1).size()};
    size_t offset = 0;
    for (int a = 0; a < 5; ++a) {
        const size_t bytes = n * SectionFloats[a] * 4;
        const void* data = arrays[a];
        // An array of any other length is replaced whole by its default: normals point up, colours
        // are white, the rest is zero.
        if (sizes[a] != n) {
            scratch.resize(n * SectionFloats[a]);
            for (size_t v = 0; v < n; ++v) std::memcpy(&scratch[v * SectionFloats[a]], defaults[a], SectionFloats[a] * 4);
            data = scratch.data();
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        // Steps by capacity, not by n, to land where the attribute pointers expect the next
        // section.
        offset += gpu.vertexCapacity * SectionFloats[a] * 4;
    }
    const size_t indexCount = static_cast<size_t>(mesh.IndexCount());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    if (indexCount > gpu.indexCapacity || (!mesh.IsDynamic() && indexCount != gpu.indexCapacity) || gpu.indexCapacity == 0) {
        gpu.indexCapacity = mesh.IsDynamic() ? indexCount + indexCount / 2 + 96 : std::max<size_t>(indexCount, 1);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.indexCapacity * 4), nullptr, usage);
    }
    gpu.ranges.resize(static_cast<size_t>(mesh.SubMeshCount()));
    int first = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& indices = mesh.Triangles(s);
        if (!indices.empty()) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first) * 4,
                            static_cast<GLsizeiptr>(indices.size() * 4), indices.data());
        }
        // Sub-meshes share one index buffer back to back: 36 and then 12 indices give the ranges
        // {0, 36} and {36, 12}.
        gpu.ranges[static_cast<size_t>(s)] = {first, static_cast<int>(indices.size())};
        first += static_cast<int>(indices.size());
    }
}

// Returns the GPU copy, uploading when the versions differ. An upload leaves the texture bound on
// unit 0. Render targets get storage without pixels, plus a framebuffer and a depth buffer of the
// same size.
GlDevice::GpuTexture& GlDevice::TextureFor(const Texture& texture) {
    GpuTexture& gpu = textures[texture.Id()];
    if (gpu.version == texture.Version()) return gpu;
    gpu.version = texture.Version();
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    currentMaterial = 0;  // the material's texture binding was just replaced
    const bool target = texture.IsRenderTarget();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 target ? nullptr : texture.Pixels().data());
    const GLint wrap = texture.WrapMode() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool point = texture.FilterMode() == TextureFilter::Point;
    // A target's mipmaps would not follow what is drawn into it later, so targets go without.
    const bool mips = texture.UsesMipmaps() && !target;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    if (target) {
        if (!gpu.framebuffer) glGenFramebuffers(1, &gpu.framebuffer);
        if (!gpu.depth) glGenRenderbuffers(1, &gpu.depth);
        GLint previous = 0;
        // An upload can happen in the middle of a pass, for instance from UseMaterial, so the
        // framebuffer in use is remembered and bound again below.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("RenderTexture {}: the driver refuses a {}x{} target", texture.Name(), texture.Width(),
                       texture.Height());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    return gpu;
}

unsigned int GlDevice::TextureName(const Texture& texture) { return TextureFor(texture).texture; }
