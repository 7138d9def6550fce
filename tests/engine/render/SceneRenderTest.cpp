// The real window: sky, a lit box, fog, particles, blob shadows and a render texture, shown by
// a material and by the interface, checked coarsely on captured frames.
#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <set>

namespace {

// Makes a camera that looks along +z when no angles are given. Each one is tagged MainCamera, so a
// test that adds an offscreen camera has to change that camera's tag.
Camera* MakeCamera(Vector3 position, Vector3 euler = Vector3::Zero()) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetEulerAngles(euler);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetClipPlanes(0.3f, 1000);
    return camera;
}

// The box is centred on `position`, so the face toward a camera at -z lies half of `size` nearer.
// Tests that sample the face subtract that half. The renderer is returned so that a caller can
// reach its object, for instance to set a layer or switch it off.
MeshRenderer* MakeBox(Vector3 position, float size, std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create("Box");
    go->GetTransform().SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(ProceduralMesh::Box(Vector3(size, size, size)));
    r->SetMaterial(std::move(material));
    return r;
}

void MakeSun() {
    GameObject* go = GameObject::Create("Sun");
    go->GetTransform().SetEulerAngles(Vector3(40, 30, 0));
    go->AddComponent<Light>();
}

// Drops the depth and keeps pixels counted from the bottom-left, the same origin that Image::At
// uses, so the result can go straight to Pixel.
Vector2 ScreenOf(const Camera& camera, Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

// The cast drops the fraction, so 134.9 reads column 134. Neither this nor Image::At limits the
// position, so a new caller needs a point that falls inside the frame.
Color Pixel(const Image& image, Vector2 at) { return image.At(static_cast<int>(at.x), static_cast<int>(at.y)); }

}  // namespace

TEST_F(RenderFixture, SkyBoxAndFogLandWhereTheCameraSays) {
    const Color fog(0.95f, 0.55f, 0.75f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    // The near box's face is 5 units from the camera, before the fog starts. The far box's face is
    // 120 ahead, about 100 units into the 130 between start and end, so it should be mostly fog.
    RenderSettings::SetFogStartDistance(20);
    RenderSettings::SetFogEndDistance(150);
    Camera* camera = MakeCamera(Vector3(0, 1, -6));
    MakeSun();
    auto red = std::make_shared<Material>(ShaderKind::Lit, "red");
    red->SetColor(Color(0.9f, 0.1f, 0.1f));
    MakeBox(Vector3(0, 1, 0), 2, red);
    const Vector3 farBox(-25, 1, 120);
    MakeBox(farBox, 12, red);
    Engine::Frame();

    const Image image = Capture("scene");
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);

    std::set<uint32_t> colours;
    // Reads every seventh pixel, four bytes each. As 270 is not a multiple of 7, the sampled
    // columns shift from row to row and do not form fixed stripes.
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 7) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u) << "the frame is blank or nearly one colour";

    const Color top = image.At(4, Height - 2);
    // This point only names a direction: 29 above the camera over 1006 ahead is just above eye
    // level. It lies to the right, away from the far box on the left.
    const Color horizon = Pixel(image, ScreenOf(*camera, Vector3(290, 30, 1000)));
    EXPECT_LT(Difference(top, RenderSettings::SkyZenithColor()), Difference(top, RenderSettings::SkyHorizonColor()))
        << "the top of the frame should be the zenith's colour";
    EXPECT_GT(horizon.r + horizon.g + horizon.b, top.r + top.g + top.b) << "the sky should lighten toward the horizon";

    // The box is 2 wide and centred at z = 0, so this is the middle of its front face.
    const Color near = Pixel(image, ScreenOf(*camera, Vector3(0, 1, -1)));
    EXPECT_GT(near.r, near.g + 0.25f) << "the lit red box should be at the centre";
    EXPECT_GT(near.r, near.b + 0.25f);

    const Color distant = Pixel(image, ScreenOf(*camera, farBox - Vector3(0, 0, 6)));
    EXPECT_LT(Difference(distant, fog), Difference(near, fog)) << "the distant box should be nearly fog";
    // Being close to the fog colour is not enough, since a pale sky could be too. The pixel must
    // also differ from the horizon, or the box may be missing.
    EXPECT_GT(Difference(distant, RenderSettings::SkyHorizonColor()), 0.1f) << "the distant box should be drawn";
}

TEST_F(RenderFixture, ParticleBurstBrightensWhereItIs) {
    Camera* camera = MakeCamera(Vector3(0, 0, -10));
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.05f, 0.05f, 0.1f));
    GameObject* go = GameObject::Create("Sparks");
    go->GetTransform().SetPosition(Vector3(1.5f, 2, 0));
    auto* sparks = go->AddComponent<ParticleSystem>();
    // Set before the first frame runs, so the system has not started by itself when the "before"
    // picture is taken.
    sparks->PlayOnAwake = false;
    sparks->RateOverTime = 0;
    sparks->StartSpeed = 0;
    // No speed, no steady emission and a life of 30 keep the 20 burst particles at the emitter for
    // the few frames that run, which is why the count can be checked exactly.
    sparks->StartLifetime = 30;
    sparks->StartSize = 1.5f;
    sparks->Shape = ParticleShape::Point;
    sparks->Bursts.push_back({0, 20, 20, 1, 0});
    auto glow = std::make_shared<Material>(ShaderKind::Unlit, "glow");
    // Additive particles at one spot add up, so the overlapping discs become far brighter than a
    // single one at alpha 0.5.
    glow->SetBlend(BlendMode::Additive);
    glow->SetMainTexture(ProceduralTexture::RadialDisc(32));
    glow->SetColor(Color(1, 0.8f, 0.2f, 0.5f));
    sparks->SetMaterial(glow);
    Engine::Frame();
    const Vector2 at = ScreenOf(*camera, go->GetTransform().Position());

    const Color before = Pixel(Capture("before"), at);
    sparks->Play();
    Engine::Frame();
    const Image after = Capture("after");
    EXPECT_EQ(sparks->ParticleCount(), 20);
    const Color lit = Pixel(after, at);
    // Only red and green are summed because the glow has little blue. The background gives about
    // 0.05 + 0.05 = 0.1 here.
    EXPECT_GT(lit.r + lit.g, before.r + before.g + 0.5f) << "the burst should glow at its emitter";
    const Color away = after.At(10, 10);
    EXPECT_LT(Difference(away, camera->BackgroundColor()), 0.05f) << "nothing should glow away from it";
}

TEST_F(RenderFixture, BlobShadowDarkensTheGroundUnderIt) {
    RenderSettings::SetFog(false);
    // Six up, six back and pitched down by 45 degrees, the camera looks straight at the origin,
    // which is where the blob falls.
    Camera* camera = MakeCamera(Vector3(0, 6, -6), Vector3(45, 0, 0));
    MakeSun();
    GameObject* ground = GameObject::Create("Ground");
    auto* r = ground->AddComponent<MeshRenderer>();
    r->SetMesh(ProceduralMesh::Plane(20, 20, 4, 4));
    r->SetMaterial(std::make_shared<Material>(ShaderKind::Lit, "ground"));
    GameObject* blob = GameObject::Create("Shadow");
    blob->GetTransform().SetPosition(Vector3(0, 1.5f, 0));
    blob->GetTransform().SetEulerAngles(Vector3(90, 0, 0));  // looking down
    auto* projector = blob->AddComponent<Projector>();
    projector->OrthographicSize = 1.5f;
    projector->Strength = 0.8f;
    Engine::Frame();

    const Image shadowed = Capture("shadow");
    const Color under = Pixel(shadowed, ScreenOf(*camera, Vector3(0, 0, 0)));
    // This point is 3.5 from the blob's centre, more than twice the projector's size of 1.5, so it
    // shows the ground without the shadow.
    const Color beside = Pixel(shadowed, ScreenOf(*camera, Vector3(3.5f, 0, 0)));
    EXPECT_LT(under.r + under.g + under.b, (beside.r + beside.g + beside.b) * 0.6f);

    projector->SetEnabled(false);
    const Color off = Pixel(Capture("no-shadow"), ScreenOf(*camera, Vector3(0, 0, 0)));
    // The origin is compared with the unshadowed ground of the earlier picture, so camera and sun
    // must stay as they were between the two captures.
    EXPECT_LT(Difference(off, beside), 0.15f) << "a disabled projector casts nothing";
}

TEST_F(RenderFixture, SecondCameraRendersIntoATextureTheWorldShows) {
    RenderSettings::SetFog(false);
    auto preview = std::make_shared<RenderTexture>(64, 64);
    // At x = 500 this camera and its box are far from the main camera at x = 0, so any green in
    // the final picture can only have come through the texture.
    Camera* offscreen = MakeCamera(Vector3(500, 0, -5));
    offscreen->GetGameObject().SetTag("Untagged");
    offscreen->SetTargetTexture(preview);
    offscreen->SetDepth(-1);
    offscreen->SetClearFlags(CameraClearFlags::SolidColor);
    offscreen->SetBackgroundColor(Color(0, 0, 1));
    auto green = std::make_shared<Material>(ShaderKind::Unlit, "green");
    green->SetColor(Color(0, 1, 0));
    MakeBox(Vector3(500, 0, 0), 1, green);  // only the offscreen camera sees it

    Camera* camera = MakeCamera(Vector3(0, 0, -3));
    auto screen = std::make_shared<Material>(ShaderKind::Unlit, "screen");
    screen->SetMainTexture(preview);
    GameObject* quad = GameObject::Create("Quad");
    auto* r = quad->AddComponent<MeshRenderer>();
    r->SetMesh(ProceduralMesh::Quad(2, 2));
    r->SetMaterial(screen);
    Engine::Frame();

    const Image image = Capture("preview");
    const Color middle = Pixel(image, ScreenOf(*camera, Vector3(0, 0, 0)));
    // The quad is 2 x 2 around the origin, so (0.9, 0.9) is just inside its corner, where the
    // preview shows its blue background and not the box.
    const Color edge = Pixel(image, ScreenOf(*camera, Vector3(0.9f, 0.9f, 0)));
    EXPECT_GT(middle.g, 0.8f) << "the preview's box should show in the middle of the quad";
    EXPECT_LT(middle.b, 0.2f);
    EXPECT_GT(edge.b, 0.8f) << "the preview's background should fill the quad's corner";
    EXPECT_EQ(SceneRenderer::LastFrameStats().cameras, 2);
}

// Drawn at half the window's size, the world is stretched over the whole window: the box stays
// where the camera puts it and the sky reaches the far corner. Automatic starts at full size.
TEST_F(RenderFixture, AWorldDrawnAtHalfSizeStillFillsTheWindow) {
    Camera* camera = MakeCamera(Vector3(0, 1, -6));
    MakeSun();
    auto red = std::make_shared<Material>(ShaderKind::Unlit, "red");
    red->SetColor(Color(1, 0, 0));
    // The box stands off centre, so a half-size picture that was not stretched would put it at a
    // different pixel from the one the camera gives.
    MakeBox(Vector3(1, 1, 0), 1, red);
    SceneRenderer::SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(SceneRenderer::RenderScale(), 0.5f);
    Engine::Frame();
    const Image image = Capture("half-size");
    SceneRenderer::SetRenderScale(SceneRenderer::Automatic);
    // Automatic is only a request; what is read back is the scale in use. The scale is then fixed
    // at 1 so that it cannot adapt afterwards.
    EXPECT_FLOAT_EQ(SceneRenderer::RenderScale(), 1.0f);
    SceneRenderer::SetRenderScale(1);

    const Color box = Pixel(image, ScreenOf(*camera, Vector3(1, 1, -0.5f)));
    EXPECT_GT(box.r, 0.9f);
    EXPECT_LT(box.g + box.b, 0.1f) << "the box where the camera puts it";
    const Color corner = image.At(Width - 2, Height - 2);
    EXPECT_LT(Difference(corner, RenderSettings::SkyZenithColor()), Difference(corner, RenderSettings::SkyHorizonColor()))
        << "the sky, toward the zenith, in the far corner";
    // A black corner could pass the comparison above, as black may be nearer to the darker zenith,
    // so enough blue is asked for as well.
    EXPECT_GT(corner.b, 0.5f);
}

// A preview camera cleared to transparent draws into a texture that a raw image shows over the
// world: the box where the camera sees it, the world through the rest; switched off, the
// camera costs a frame nothing.
TEST_F(RenderFixture, AnInterfaceRawImageShowsAPreviewOverWhatIsBehindIt) {
    // The fixture starts only the engine and the scene renderer, so a test that draws a canvas
    // installs the interface itself.
    UiSystem::Install();
    RenderSettings::SetFog(false);
    auto preview = std::make_shared<RenderTexture>(128, 128);
    Camera* offscreen = MakeCamera(Vector3(500, 0, -5));
    offscreen->GetGameObject().SetTag("Untagged");
    offscreen->SetTargetTexture(preview);
    offscreen->SetClearFlags(CameraClearFlags::SolidColor);
    offscreen->SetBackgroundColor(Color(0, 0, 0, 0));
    // Bit 5 alone, so this camera draws nothing but layer 5, where the green box is put. The main
    // camera takes the complement and can never draw that box itself.
    offscreen->SetCullingMask(1u << 5);
    auto green = std::make_shared<Material>(ShaderKind::Unlit, "green");
    green->SetColor(Color(0, 1, 0));
    MakeBox(Vector3(500, 0, 0), 1, green)->GetGameObject().SetLayer(5);
    Camera* camera = MakeCamera(Vector3(0, 0, -3));
    camera->SetCullingMask(~(1u << 5));
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.9f, 0, 0));

    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* shown = RectTransform::Create("Preview", &canvas->Rect());
    shown->Stretch({}, {});
    auto material = std::make_shared<Material>(ShaderKind::Unlit, "preview");
    material->SetMainTexture(preview);
    auto* raw = shown->GetGameObject().AddComponent<RawImage>();
    raw->SetMaterial(material);
    Engine::Frame();

    const Image image = Capture("raw-image");
    const Color middle = image.At(Width / 2, Height / 2);
    const Color corner = image.At(6, 6);
    EXPECT_GT(middle.g, 0.8f) << "the preview's box shows in the middle";
    EXPECT_LT(middle.r, 0.2f);
    EXPECT_GT(corner.r, 0.8f) << "the world shows through the preview's clear background";
    // The world's background is pure red, so green or blue here would mean that the texture's
    // cleared area had been painted over it.
    EXPECT_LT(corner.g + corner.b, 0.2f);
    EXPECT_EQ(SceneRenderer::LastFrameStats().cameras, 2);

    offscreen->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(SceneRenderer::LastFrameStats().cameras, 1) << "a switched-off preview camera draws nothing";
    // The texture may still hold the green box from the last time its camera ran, so it is the
    // missing material, not the switched-off camera, that must bring the red back.
    raw->SetMaterial(nullptr);
    const Color without = Capture("raw-image-none").At(Width / 2, Height / 2);
    EXPECT_GT(without.r, 0.8f) << "without a material the raw image draws nothing";
}

TEST_F(RenderFixture, AWarmUpLeavesNoTraceInTheFrameItRunsIn) {
    Camera* camera = MakeCamera(Vector3(0, 1, -6));
    MakeSun();
    auto red = std::make_shared<Material>(ShaderKind::Unlit, "red");
    red->SetColor(Color(1, 0, 0));
    MakeBox(Vector3(-1, 1, 0), 1, red);
    MeshRenderer* hidden = MakeBox(Vector3(1, 1, 0), 1, red);
    hidden->GetGameObject().SetActive(false);  // say, a pooled effect not yet shown
    Engine::Frame();
    // Copied before the warm-up as the count of an ordinary frame, in which the inactive box is
    // not drawn. The capture below runs the frame that is compared with it.
    const RenderStats plain = SceneRenderer::LastFrameStats();

    SceneRenderer::WarmUp();
    const Image image = Capture("warm-up");
    const RenderStats warmed = SceneRenderer::LastFrameStats();
    EXPECT_EQ(warmed.drawCalls, plain.drawCalls) << "the warm-up's draws are not the frame's";
    EXPECT_GT(Pixel(image, ScreenOf(*camera, Vector3(-1, 1, -0.5f))).r, 0.9f) << "the shown box";
    // The inactive box is pure red with no green, so a green above 0.5 shows sky there and no
    // trace of the box.
    EXPECT_GT(Pixel(image, ScreenOf(*camera, Vector3(1, 1, -0.5f))).g, 0.5f) << "sky where the inactive box was drawn and cleared";
}
