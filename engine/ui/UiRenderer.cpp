// engine/ui/UiRenderer.cpp — the interface pass: one shader, one streamed vertex buffer, a
// shared quad index buffer, one texture per atlas page, and the scene renderer's copy of each
// raw image's texture.
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlShaders.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

// Turns the laid-out widgets into one mesh, streams it to the GPU and draws it batch by batch.
// Draw drives the chain: BuildMesh runs the layout and lets each graphic append its quads, Upload
// copies the vertices and grows the shared index buffer, and Bind readies an atlas page's texture
// before its batch is drawn. The GL half is created by the first draw that has something to show,
// so the mesh and glyph helpers work without a context. Buffers and textures persist between
// frames, and capacities grow but never shrink.
struct UiRenderer::Gl {
    struct Texture {
        GLuint id = 0;
        uint32_t version = 0;
    };

    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLint screenUniform = -1;
    size_t vertexCapacity = 0;  // bytes
    size_t quadCapacity = 0;
    std::unordered_map<const AtlasPage*, Texture> textures;
    std::vector<uint32_t> indices;

    Gl() {
        std::string error;
        program = GlShaders::Link(GlShaders::BuildTarget, GlShaders::UiVertex, GlShaders::UiFragment, error);
        if (!program) Log::Error("UiRenderer: the interface shader does not build: {}", error);
        screenUniform = glGetUniformLocation(program, "uScreen");
        glUseProgram(program);
        // A sampler uniform is set on the program in use, hence the bind around it. Unit 0 matches
        // the unit Draw activates before binding textures.
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUseProgram(0);

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The vertex array records this index buffer binding, so drawing later needs only the
        // vertex array bound. The array buffer binding is not recorded as such; the attribute
        // calls below capture it one by one.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        // Normalised: each colour byte reaches the shader as 0 to 1, so 255 arrives as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
        glBindVertexArray(0);
    }

    ~Gl() {
        for (auto& [page, texture] : textures) glDeleteTextures(1, &texture.id);
        glDeleteBuffers(1, &ebo);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    void Bind(const AtlasPage& page) {
        // An unseen page gets a fresh entry with id 0, which selects the creation path below. The
        // key is the page's address, not its contents.
        Texture& t = textures[&page];
        if (t.id == 0) {
            glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.Width(), page.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         page.Pixels().data());
            t.version = page.Version();
            return;
        }
        glBindTexture(GL_TEXTURE_2D, t.id);
        // The page's pixels changed since the last upload. The whole page is rewritten into the
        // existing storage, so its size must still be the one the texture was created with.
        if (t.version != page.Version()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.Width(), page.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            page.Pixels().data());
            t.version = page.Version();
        }
    }

    void Upload(const UiMesh& mesh) {
        const size_t bytes = mesh.Vertices().size() * sizeof(UiVertex);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Half as much again is reserved, so a slowly growing interface does not resize every
        // frame: 4000 bytes needed reserves 6000.
        if (bytes > vertexCapacity) vertexCapacity = bytes * 3 / 2;
        // Orphaning lets the driver hand out fresh memory instead of waiting on the last frame.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.Vertices().data());
        // The index pattern is the same for every mesh, so it is rebuilt only when there are more
        // quads than ever before. 100 quads reserve 100 * 3 / 2 + 64 = 214, and nothing is
        // uploaded again until a mesh exceeds 214.
        if (mesh.QuadCount() > quadCapacity) {
            quadCapacity = mesh.QuadCount() * 3 / 2 + 64;
            indices.resize(quadCapacity * 6);
            for (size_t q = 0; q < quadCapacity; ++q) {
                const auto v = static_cast<uint32_t>(q * 4);
                // Two triangles share the diagonal from the first to the third corner, so a
                // graphic must add its four vertices in order around the quad. Quad 2 starts at
                // vertex 8 and gives 8, 9, 10, 10, 11, 8.
                const uint32_t pattern[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
                for (int k = 0; k < 6; ++k) indices[q * 6 + k] = pattern[k];
            }
            // The index buffer binding belongs to the vertex array, so that must be bound for the
            // upload to reach ebo.
            glBindVertexArray(vao);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
        }
    }
};

UiRenderer::UiRenderer() = default;
// Defined here rather than in the header because unique_ptr needs the complete Gl type to delete
// it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::BuildMesh(UiMesh& mesh) {
    // Must come first: the items and their last placements read below are the result of this run.
    UiLayout::Run();
    mesh.Clear();
    for (const UiItem& item : UiLayout::Items()) {
        const RectTransform::Placement& p = item.rect->LastPlacement();
        GraphicContext context;
        // Goes from the widget to canvas units, then to pixels, so graphics can emit vertices
        // directly in drawable pixels.
        context.toPixels = Affine2D::TRS(Vector2::Zero(), 0, Vector2(item.canvasScale, item.canvasScale)) * p.toCanvas;
        context.rect = p.rect;
        context.alpha = p.alpha;
        context.canvasScale = item.canvasScale;
        item.graphic->Populate(mesh, context);
    }
}

void UiRenderer::WarmUpGlyphs() {
    for (Scene* scene : SceneManager::AllScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            root->ForEachComponentInChildren<Canvas>(true, [](Canvas& canvas) {
                // Each text is warmed at the scale of the canvas above it, the scale its glyphs
                // will be shown at.
                const float scale = canvas.ScaleFactor();
                canvas.GetGameObject().ForEachComponentInChildren<Text>(true, [scale](Text& text) { text.WarmUpGlyphs(scale); });
            });
        }
    }
}

void UiRenderer::Draw(int drawableWidth, int drawableHeight) {
    BuildMesh(mesh);
    // Leaves before any GL call, so an empty interface creates no GL objects and changes no state.
    if (mesh.Batches().empty()) return;
    if (!gl) gl = std::make_unique<Gl>();
    gl->Upload(mesh);

    glViewport(0, 0, drawableWidth, drawableHeight);
    // The quads are flat and drawn in batch order, so depth must not reject them nor winding cull
    // them. These three tests stay off afterwards; a later pass that needs one must enable it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The colours are already multiplied by alpha, so the source is added whole. Half-transparent
    // white is stored as 0.5 and over a background of 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl->program);
    glUniform2f(gl->screenUniform, static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl->vao);
    for (const UiBatch& batch : mesh.Batches()) {
        if (batch.page) {
            gl->Bind(*batch.page);
        } else if (const GLuint name = SceneRenderer::TextureName(*batch.texture)) {
            // Selected again so the bind lands on unit 0 whichever unit the TextureName call left
            // active.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, name);
        } else {
            continue;  // no scene renderer to hold the texture: nothing to show
        }
        // The last argument is a byte offset into the index buffer: a batch starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}
