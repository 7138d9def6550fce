// Materials, textures, gradients and clips: look-ups by name and the pixel recipes.
#include "engine/render/AnimationClip.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <vector>

// Properties set by name must come back through the dedicated getters for the main texture, its
// offset and the colour, while other names such as _RimPower are found again only under their own
// name.
TEST(Material, PropertiesByNameWithTheMainAliases) {
    Material m(ShaderKind::Lit, "tube");
    auto stripes = ProceduralTexture::Stripes(8, 8, Color::Red(), Color::White(), 4);
    m.SetTexture("_MainTex", stripes);
    m.SetTextureOffset("_MainTex", {0, 3.5f});
    m.SetColor("_Color", Color::Blue());
    m.SetTexture("_TubeTexture", stripes);
    m.SetFloat("_RimPower", 2.5f);
    m.SetColor("_RimColor", Color(0.2f, 0.3f, 0.4f));

    EXPECT_EQ(m.MainTexture(), stripes);
    EXPECT_EQ(m.MainTextureOffset(), Vector2(0, 3.5f));
    EXPECT_EQ(m.GetColor(), Color::Blue());
    EXPECT_EQ(m.GetTexture("_TubeTexture"), stripes);
    EXPECT_FLOAT_EQ(m.GetFloat("_RimPower"), 2.5f);
    EXPECT_EQ(m.GetColor("_RimColor"), Color(0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(m.HasProperty("_TubeTexture"));
    // Unknown names read as nothing, not as a fault.
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    EXPECT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    // A missing float reads as 0, just as one set to 0 would, so HasProperty is the way to tell
    // the two apart.
    EXPECT_FALSE(m.HasProperty("_Missing"));
}

TEST(Material, CloneIsIndependentAndQueuesFollowTheBlend) {
    Material water(ShaderKind::Water);
    auto copy = water.Clone();
    // The changes go to the copy and the checks are made on the source, so anything shared between
    // the two would show as a changed colour or offset.
    copy->SetColor(Color::Red());
    copy->SetMainTextureOffset({0, 1});
    EXPECT_EQ(water.GetColor(), Color::White());
    EXPECT_EQ(water.MainTextureOffset(), Vector2());
    EXPECT_NE(copy->Id(), water.Id());

    // The queue follows the blend until it is set by hand: 2000 at first, 3000 once additive, when
    // depth writing also stops.
    EXPECT_EQ(water.RenderQueue(), 2000);
    EXPECT_TRUE(water.DepthWrite());
    water.SetBlend(BlendMode::Additive);
    EXPECT_EQ(water.RenderQueue(), 3000);
    EXPECT_TRUE(water.IsTransparent());
    EXPECT_FALSE(water.DepthWrite());
    // The blend is still additive here, so transparency is decided by the queue: 2450 counts as
    // opaque and 3000 did not.
    water.SetRenderQueue(2450);
    EXPECT_FALSE(water.IsTransparent()) << "an explicit queue wins over the blend";
}

TEST(Texture, PixelsRoundTripAndSizeMismatchesAreRefused) {
    Texture t(4, 2, Color::Black());
    t.SetPixel(3, 1, Color(1, 0.5f, 0, 1));
    t.SetPixel(9, 9, Color::White());  // ignored
    // The tolerance leaves room for a channel rounded to 8 bits, where 127 / 255 is 0.498 and 128
    // / 255 is 0.502.
    EXPECT_NEAR(t.GetPixel(3, 1).g, 0.5f, 0.01f);
    EXPECT_EQ(t.GetPixel(99, 99), t.GetPixel(3, 1)) << "reads clamp to the edge";
    const uint64_t version = t.Version();
    // A 4 x 2 texture needs exactly 8 colours, so 7 are refused. The accepted call after it leaves
    // the version alone as well, so a caller who forgets Apply gets no new version.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(7, Color::White())));
    EXPECT_TRUE(t.SetPixels(std::vector<Color>(8, Color::White())));
    EXPECT_EQ(t.Version(), version) << "only Apply announces an upload";
    t.Apply();
    EXPECT_GT(t.Version(), version);
}

// A texture painted later is painted once, at the first read or write, from transparent black;
// a write before any read lands on the painted pixels; a new size drops a pending paint.
TEST(Texture, APaintedLaterTextureIsPaintedOnceAtItsFirstUse) {
    int paints = 0;
    // The painter writes through the same SetPixel that starts a pending paint. The paint must
    // therefore stop being pending before the painter runs, or it would start itself again.
    const Texture::Painter stripe = [&](Texture& t) {
        ++paints;
        for (int x = 0; x < t.Width(); ++x) t.SetPixel(x, 0, Color::Red());
    };
    Texture read(4, 2, stripe, "Read");
    EXPECT_EQ(paints, 0) << "made without painting";
    // Asking for the pixels is the first use and runs the painter. The array has four entries for
    // each pixel, 4 * 2 * 4 = 32.
    EXPECT_EQ(read.Pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(read.GetPixel(2, 0), Color::Red());
    EXPECT_EQ(read.GetPixel(2, 1), Color::Clear()) << "unpainted pixels start transparent black";
    EXPECT_EQ(paints, 1) << "painted once, however often read";

    Texture written(4, 2, stripe, "Written");
    written.SetPixel(1, 0, Color::Blue());
    // Had the paint run after the write, the red stripe, which covers the whole of row 0, would
    // have replaced the blue pixel.
    EXPECT_EQ(written.GetPixel(1, 0), Color::Blue()) << "the paint came first, the write on top";
    EXPECT_EQ(written.GetPixel(0, 0), Color::Red());

    RenderTexture target(8, 8);
    target.SetSize(4, 4);
    EXPECT_EQ(target.Pixels().size(), 4u * 4 * 4);
    EXPECT_EQ(target.GetPixel(3, 3), Color::Clear());
    EXPECT_EQ(paints, 2);
}

TEST(ProceduralTexture, RecipesShowTheirShapes) {
    const auto disc = ProceduralTexture::RadialDisc(32, Color::Black(), 0.5f);
    EXPECT_GT(disc->GetPixel(16, 16).a, 0.95f);
    EXPECT_LT(disc->GetPixel(0, 0).a, 0.01f);
    // The centre is near (16, 16) and the rim about 16 away, so the two samples lie 4 and 12
    // pixels out, while the corner read above is about 22 out and past the rim.
    EXPECT_LT(disc->GetPixel(16, 28).a, disc->GetPixel(16, 20).a) << "it fades toward the rim";

    const auto checker = ProceduralTexture::Checker(8, 8, 2, 2, Color::Black(), Color::White());
    // Two squares a side over 8 pixels makes each 4 wide. (7, 0) is one square from the first and
    // takes the other colour; (7, 7) is two squares away and is back to the first.
    EXPECT_EQ(checker->GetPixel(0, 0), Color::Black());
    EXPECT_EQ(checker->GetPixel(7, 0), Color::White());
    EXPECT_EQ(checker->GetPixel(7, 7), Color::Black());

    const auto noise = ProceduralTexture::Noise(32, 4, Color::Black(), Color::White(), 7);
    // The limits start reversed so that the first pixel read sets both of them.
    float lo = 1, hi = 0;
    for (int x = 0; x < 32; ++x) {
        lo = std::min(lo, noise->GetPixel(x, 5).r);
        hi = std::max(hi, noise->GetPixel(x, 5).r);
    }
    EXPECT_GT(hi - lo, 0.2f) << "noise varies";
    // It tiles: the wrapped look-up across the seam matches the neighbours'.
    EXPECT_NEAR(noise->GetPixelBilinear(0, 0.5f).r, (noise->GetPixel(0, 16).r + noise->GetPixel(31, 16).r) / 2, 0.1f);

    const auto ramp = ProceduralTexture::LinearGradient(2, 16, Gradient(Color::Black(), Color::White()));
    EXPECT_LT(ramp->GetPixel(0, 0).r, 0.1f);
    EXPECT_GT(ramp->GetPixel(0, 15).r, 0.9f);
}

TEST(Gradient, EvaluatesBetweenKeysAndHoldsOutside) {
    // The colour keys are given out of order on purpose of the check: the gradient has to sort
    // them to black at 0, red at 0.5 and blue at 1. The alpha keys are value then time, falling
    // from 1 at 0 to 0 at 1.
    const Gradient g({{Color::Red(), 0.5f}, {Color::Blue(), 1}, {Color::Black(), 0}}, {{1, 0}, {0, 1}});
    EXPECT_EQ(g.Evaluate(-1), Color(0, 0, 0, 1));
    // A quarter of the way along is halfway from black to red, giving a red of 0.5, while alpha
    // has fallen by a quarter to 0.75.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0, 0, 0.75f));
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(AnimationClip, TracksEaseBetweenKeysAndHoldAtTheEnds) {
    AnimationClip clip("Show");
    // The later key comes first here, so the track must order its keys by time. The clip's length
    // is the time of the last key, 0.4.
    clip.AddTrack("", TweenProperty::LocalScale, {{0.4f, Vector3::One()}, {0, Vector3::Zero()}});
    EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
    const TweenTrack& t = clip.Tracks().front();
    EXPECT_EQ(t.Evaluate(-1), Vector3::Zero());
    EXPECT_NEAR(t.Evaluate(0.2f).x, 0.5f, 1e-5);
    // At 0.05 of 0.4 a straight line would give 0.125, so a smaller value shows the slow start.
    // Halfway, at 0.2, the ease still passes through 0.5.
    EXPECT_LT(t.Evaluate(0.05f).x, 0.125f) << "eases in";
    EXPECT_EQ(t.Evaluate(9), Vector3::One());
}

TEST(RenderTexture, IsATargetWhoseSizeTheCameraTakes) {
    RenderTexture rt(128, 64);
    EXPECT_TRUE(rt.IsRenderTarget());
    const uint64_t version = rt.Version();
    rt.SetSize(128, 64);
    // The version tells whether the target was changed, so asking for the size it already has must
    // leave it as it is.
    EXPECT_EQ(rt.Version(), version) << "the same size keeps the contents";
    rt.SetSize(32, 32);
    EXPECT_EQ(rt.Width(), 32);
    EXPECT_GT(rt.Version(), version);
}
