// Culling by the camera's frustum and layers, and the two sort orders, on real components
// headless.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

// A camera at the origin looking along +z, and helpers that place boxes before it and turn a draw
// list back into object names. Renderers share one mesh, so a test that needs a different one
// copies it first.
class Drawing : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Camera");
        camera = go->AddComponent<Camera>();
        camera->SetClipPlanes(0.3f, 100);
    }

    MeshRenderer* Box(const char* name, Vector3 position, std::shared_ptr<Material> material) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetMaterial(std::move(material));
        return r;
    }

    // A draw item carries no name, so each is matched to the renderers with the same material and
    // the same model matrix. Two boxes that share both would each be named for each item, so the
    // tests give every box its own position or its own material.
    std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            for (Renderer* r : RenderRegistry::Renderers()) {
                if (r->GetMaterial().get() == item.material && r->GetTransform().LocalToWorldMatrix() == item.model) {
                    names.push_back(r->GetGameObject().Name());
                }
            }
        }
        return names;
    }

    Camera* camera = nullptr;
    std::shared_ptr<Mesh> mesh = ProceduralMesh::Box({1, 1, 1});
    std::shared_ptr<Material> lit = std::make_shared<Material>(ShaderKind::Lit);
    DrawList list;
};

}  // namespace

TEST(Frustum, KeepsWhatTheCameraCouldSee) {
    // The projection stands on the left, so a point is first brought into the camera's view and
    // then projected. The near plane is at 1 and the far plane at 50.
    const Matrix4x4 vp = Matrix4x4::Perspective(60, 1, 1, 50) * Matrix4x4::ViewFromCamera({}, Quaternion::Identity());
    const Frustum f = Frustum::FromMatrix(vp);
    const struct {
        Vector3 centre;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, true},      // ahead
        {{0, 0, -10}, false},    // behind
        {{0, 0, 60}, false},     // past the far plane
        {{0, 0, 50.4f}, true},   // straddling it
        {{30, 0, 10}, false},    // far to the right
        {{6.2f, 0, 10}, true},   // just poking in at the right edge (tan 30 * 10 = 5.77)
        {{0, -30, 10}, false},   // below
        {{0, 0, 0.8f}, true},    // through the near plane
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.Intersects(Bounds(c.centre, Vector3::One())), c.seen) << fmt::format("{}", c.centre);
    }
    // The centre is behind the camera, but 3 units of radius reach to z = 1.5, past the near plane
    // at 1.
    EXPECT_TRUE(f.Intersects(Vector3(0, 0, -1.5f), 3)) << "a sphere reaching into the view";
}

TEST_F(Drawing, CullsByFrustumAndLayerMask) {
    Box("ahead", {0, 0, 10}, lit);
    Box("behind", {0, 0, -10}, lit);
    MeshRenderer* hidden = Box("other-layer", {1, 0, 10}, lit);
    hidden->GetGameObject().SetLayer(5);
    MeshRenderer* off = Box("disabled", {-1, 0, 10}, lit);
    off->SetEnabled(false);
    // Every bit but the fifth is set, so only layer 5 is hidden.
    camera->SetCullingMask(~(1u << 5));

    list.Build(CameraView::From(*camera), RenderRegistry::Renderers());
    EXPECT_THAT(Names(list.Opaque()), ::testing::ElementsAre("ahead"));
    // Only the box behind the camera counts as culled. The one on the masked layer and the
    // disabled one are left out without being counted.
    EXPECT_EQ(list.CulledCount(), 1);
    EXPECT_TRUE(list.Transparent().empty());
}

TEST_F(Drawing, TransparentDrawsBackToFrontAfterQueueAndOpaqueNearToFar) {
    auto glass = std::make_shared<Material>(ShaderKind::Unlit);
    glass->SetBlend(BlendMode::Alpha);
    auto overlay = std::make_shared<Material>(ShaderKind::Unlit);
    overlay->SetBlend(BlendMode::Alpha);
    overlay->SetRenderQueue(3100);
    Box("near-glass", {0, 0, 5}, glass);
    // The farthest of the blended boxes, so by distance alone it would draw first. Its higher
    // render queue must put it last.
    Box("overlay", {0, 0, 40}, overlay);
    Box("far-glass", {0, 0, 30}, glass);
    Box("mid-glass", {0, 0, 15}, glass);

    // An unlit box at a distance between two lit ones shows that opaque draws are ordered by
    // distance and not grouped by material.
    auto unlit = std::make_shared<Material>(ShaderKind::Unlit);
    Box("lit-far", {0, 0, 20}, lit);
    Box("unlit", {0, 0, 8}, unlit);
    Box("lit-near", {0, 0, 6}, lit);

    // A long floor under the camera, its centre far ahead: its nearest point is the nearest
    // of all, so it draws first and hides what lies below it from the shading.
    MeshRenderer* floor = Box("floor", {0, -1, 40}, lit);
    // The floor now runs from z = -5 to z = 85, and its top is 0.95 below the camera. By its
    // centre, 40 units ahead, it would be the last opaque draw instead of the first.
    floor->GetTransform().SetLocalScale({4, 0.1f, 90});

    list.Build(CameraView::From(*camera), RenderRegistry::Renderers());
    EXPECT_THAT(Names(list.Transparent()), ::testing::ElementsAre("far-glass", "mid-glass", "near-glass", "overlay"));
    EXPECT_THAT(Names(list.Opaque()), ::testing::ElementsAre("floor", "lit-near", "unlit", "lit-far"));
}

TEST_F(Drawing, EveryMaterialSlotDrawsAndExtraSlotsRepeatTheLastSubMesh) {
    // A copy, since the fixture's mesh must keep its single sub-mesh.
    auto twoParts = std::make_shared<Mesh>(*mesh);
    twoParts->SetSubMeshCount(2);
    // Six indices, so the second sub-mesh has two triangles of the box.
    twoParts->SetTriangles(std::vector<uint32_t>(mesh->Triangles().begin(), mesh->Triangles().begin() + 6), 1);
    MeshRenderer* r = Box("tube", {0, 0, 10}, lit);
    r->SetMesh(twoParts);
    auto flash = std::make_shared<Material>(ShaderKind::Unlit);
    flash->SetBlend(BlendMode::Alpha);
    // Three materials for two sub-meshes: slots 0 and 1 draw sub-meshes 0 and 1, and slot 2, which
    // has none of its own, draws sub-mesh 1 again. The two lit slots are opaque and the flash is
    // blended, hence the list sizes below.
    r->SetMaterials({lit, lit->Clone(), flash});

    list.Build(CameraView::From(*camera), RenderRegistry::Renderers());
    ASSERT_EQ(list.Opaque().size(), 2u);
    ASSERT_EQ(list.Transparent().size(), 1u);
    EXPECT_EQ(list.Transparent()[0].subMesh, 1) << "the overlay redraws the last sub-mesh";
}

TEST_F(Drawing, ABlendedDrawAtNoAlphaIsLeftOutUnlessItWritesDepth) {
    struct Case {
        const char* name;
        BlendMode blend;
        float alpha;
        bool writesDepth;
        bool drawn;
    };
    // A blended draw with no alpha leaves the colours as they are, so it can be skipped unless it
    // still changes the depth buffer. The case at 0.01 shows that only a full fade counts, and the
    // opaque one that alpha does not matter without blending.
    const Case cases[] = {
        {"faded-overlay", BlendMode::Alpha, 0, false, false},
        {"faded-glow", BlendMode::Additive, 0, false, false},
        {"faint-overlay", BlendMode::Alpha, 0.01f, false, true},
        {"faded-but-writes-depth", BlendMode::Alpha, 0, true, true},
        {"opaque-at-no-alpha", BlendMode::Opaque, 0, true, true},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        auto material = std::make_shared<Material>(ShaderKind::Unlit);
        material->SetBlend(c.blend);
        material->SetColor(Color(1, 0, 0, c.alpha));
        // Left alone in the other cases, which count on a blended material not writing depth
        // unless told to.
        if (c.writesDepth) material->SetDepthWrite(true);
        // All boxes stand in the same place, so it is the separate materials that let Names tell
        // them apart.
        Box(c.name, {0, 0, 10}, material);
        if (c.drawn) expected.emplace_back(c.name);
    }
    list.Build(CameraView::From(*camera), RenderRegistry::Renderers());
    std::vector<std::string> drawn = Names(list.Opaque());
    for (const std::string& name : Names(list.Transparent())) drawn.push_back(name);
    // At equal distance the order says nothing, so only the set of names is compared.
    EXPECT_THAT(drawn, ::testing::UnorderedElementsAreArray(expected));
}

// A unit box with two coarser levels: within 0.01 and 0.05 units of it. At 60 degrees over 960
// rows a unit at one unit ahead covers 831 pixels, so the first level is under a quarter pixel
// from 33 units away and the second from 166.
TEST_F(Drawing, AMeshIsDrawnAtItsCoarsestLevelThatStaysWithinAQuarterPixel) {
    // The levels form a chain in which each mesh holds the next coarser one and how far that one
    // strays from the finest.
    auto fine = std::make_shared<Mesh>(*mesh), far = std::make_shared<Mesh>(*mesh), farther = std::make_shared<Mesh>(*mesh);
    far->SetLevelOfDetail(farther, 0.05f);
    fine->SetLevelOfDetail(far, 0.01f);
    // The error in pixels is about the level's error times the scale times the pixels per unit,
    // divided by the distance. For the second row that is 0.01 * 1 * 831 / 60 = 0.14, under a
    // quarter, so the first coarser level is drawn. Its next level would be 0.05 * 831 / 60 = 0.69
    // off, which is too much.
    const struct {
        float ahead, scale;
        int rows;
        const Mesh* drawn;
    } cases[] = {
        {20, 1, 960, fine.get()},       // 0.4 pixels off
        {60, 1, 960, far.get()},        // 0.14
        {60, 3, 960, fine.get()},       // three times the size: 0.42
        {60, 1, 0, fine.get()},         // no image size: the finest
        {60, 1, 2000, fine.get()},      // a larger image: 0.29
        {120, 1, 960, far.get()},       // the second level 0.35 off
        {250, 1, 960, farther.get()},   // 0.17
    };
    // The fixture's far plane at 100 would cull the boxes at 120 and 250.
    camera->SetClipPlanes(0.3f, 1000);
    for (const auto& c : cases) {
        MeshRenderer* r = Box("racer", {0, 0, c.ahead}, lit);
        r->SetMesh(fine);
        r->GetTransform().SetLocalScale(Vector3::One() * c.scale);
        list.Build(CameraView::From(*camera, c.rows), RenderRegistry::Renderers());
        ASSERT_EQ(list.Opaque().size(), 1u);
        EXPECT_EQ(list.Opaque()[0].mesh, c.drawn) << c.ahead << " ahead, scale " << c.scale << ", " << c.rows << " rows";
        // Removed at once, so that the next round again finds a single renderer to draw.
        Object::DestroyImmediate(&r->GetGameObject());
    }
}

TEST_F(Drawing, ACameraWithATargetTakesItsSize) {
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(camera->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    // Without a target the camera goes back to the size of the screen.
    camera->SetTargetTexture(nullptr);
    EXPECT_EQ(camera->PixelWidth(), Screen::Width());
}

// The main camera is the first created of the enabled cameras tagged "MainCamera", whatever
// order they were enabled in, and follows tags, enabling and activation as they change.
TEST_F(Drawing, TheMainCameraIsTheFirstCreatedEnabledOneTaggedMain) {
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged";
    // The fixture's camera was created in SetUp, so this one is always second in creation order.
    Camera* later = GameObject::Create("Later")->AddComponent<Camera>();
    later->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), later);
    camera->SetEnabled(false);
    camera->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), later) << "disabled";
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), camera) << "created first, enabled last";
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), later) << "its object inactive";
    later->GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    // The tag was kept while the object was inactive, so activating it is enough to make it the
    // main camera again.
    camera->GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), camera);
    // Later lost its tag above, so no candidate is left and Main must not return the destroyed
    // camera.
    Object::DestroyImmediate(&camera->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr) << "destroyed";
}
