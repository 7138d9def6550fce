// tests/engine/ui/TextTest.cpp — texts with the real interface font: measuring, wrapping,
// alignment, best fit, missing glyphs, outlines and shadows, and a machine without fonts.
#include "UiTestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <string>

namespace {

// Lays out Text widgets and checks them at two levels: the layout result with its lines and
// glyphs, and the mesh quads built for drawing. MakeText centres a text box on (540, 960),
// LineText turns one laid-out line back into characters, and InkSpan measures what is drawn. A
// mesh covers the whole canvas, so tests that count or measure quads keep a single text alive. The
// font is shared between tests, which is why a changed candidate list has to be put back.
class TextTest : public UiTest {
protected:
    Text* MakeText(const std::string& value, Vector2 size, float fontSize = 48) {
        RectTransform* rt = Widget("text", {540, 960}, size);
        auto* text = rt->GetGameObject().AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(value);
        return text;
    }

    // Lines do not own glyphs; they are ranges of first and count into the layout's one glyph
    // array. Narrowing the codepoint to char holds for ASCII texts only.
    std::string LineText(const Text& text, size_t line) {
        const TextLayoutResult& layout = text.Layout();
        std::string s;
        for (size_t i = 0; i < layout.lines[line].count; ++i) {
            s += static_cast<char>(layout.glyphs[layout.lines[line].first + i].glyph->codepoint);
        }
        return s;
    }

    // Horizontal extent of the drawn quads, canvas units (the canvas scale is 1 here).
    static std::pair<float, float> InkSpan() {
        UiMesh mesh;
        UiRenderer::BuildMesh(mesh);
        // The limits start inverted so that the first vertex replaces both. With nothing drawn
        // they come back as they are, with the low end above the high end.
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& v : mesh.Vertices()) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        return {lo, hi};
    }
};

}  // namespace

TEST_F(TextTest, TheInterfaceFontIsFoundAndMeasuresInProportionToSize) {
    ASSERT_NE(Fonts::Default(), nullptr);
    Text* text = MakeText("Splashdown 123", {2000, 200}, 48);
    const float width48 = text->PreferredWidth();
    EXPECT_GT(width48, 48 * 5);
    text->SetFontSize(96);
    EXPECT_NEAR(text->PreferredWidth(), 2 * width48, 0.01f * width48);
    // LineHeight is a factor of the font size, so one line at size 96 is 96 times that factor.
    EXPECT_NEAR(text->PreferredHeight(), 96 * Fonts::Default()->LineHeight(), 1e-3f);
    const float width96 = text->PreferredWidth();
    text->SetText("Splashdown 123456");
    EXPECT_GT(text->PreferredWidth(), width96) << "a longer text is measured anew";
}

TEST_F(TextTest, WrapsAtSpacesBreaksLongWordsAndHonoursLineBreaks) {
    Text* probe = MakeText("three four", {2000, 200});
    const float longest = probe->PreferredWidth();
    // The box is one unit wider than "three four", so that pair just fits on a line. The space at
    // the break belongs to neither line, as the exact strings below require.
    Text* text = MakeText("one two three four", {longest + 1, 800});
    ASSERT_EQ(text->Layout().lines.size(), 2u);
    EXPECT_EQ(LineText(*text, 0), "one two");
    EXPECT_EQ(LineText(*text, 1), "three four");
    EXPECT_NEAR(text->Layout().lines[1].width, longest, 1e-3f);

    // Without a space to break at, the word has to be split between letters, and no piece may be
    // wider than the box.
    Text* word = MakeText("Supercalifragilistic", {150, 800});
    EXPECT_GT(word->Layout().lines.size(), 2u);
    for (const TextLine& line : word->Layout().lines) EXPECT_LE(line.width, 150 + 1e-3f);

    // The line break at the end opens a third, empty line.
    Text* breaks = MakeText("a\nb\n", {2000, 800});
    EXPECT_EQ(breaks->Layout().lines.size(), 3u);
    breaks->SetWrap(false);
    breaks->SetText("one two three four five six seven");
    EXPECT_EQ(breaks->Layout().lines.size(), 1u);
}

TEST_F(TextTest, AlignmentPlacesTheInkLeftCentredOrRight) {
    Text* text = MakeText("Race", {800, 200}, 64);
    text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    const auto [leftLo, leftHi] = InkSpan();
    // The 800 wide box runs from x 140 to 940. The ink may miss an edge by a few units because a
    // glyph's quad does not start exactly where the glyph's advance does.
    EXPECT_NEAR(leftLo, 140, 8);
    text->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    const auto [rightLo, rightHi] = InkSpan();
    EXPECT_NEAR(rightHi, 940, 8);
    text->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    const auto [midLo, midHi] = InkSpan();
    EXPECT_NEAR((midLo + midHi) / 2, 540, 6);
    // Alignment may move the ink but not change its width.
    EXPECT_NEAR(rightHi - rightLo, leftHi - leftLo, 0.01f);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* text = MakeText("Reach 1st place to unlock a new level", {400, 120}, 96);
    EXPECT_FLOAT_EQ(text->ResolvedFontSize(), 96);
    text->SetBestFit(true, 12);
    const float size = text->ResolvedFontSize();
    EXPECT_LT(size, 96);
    EXPECT_GE(size, 12);
    EXPECT_LE(text->Layout().height, 120 + 0.01f);
    // One size up would not have fitted.
    text->SetBestFit(false);
    // Together with the check above, this pins the chosen size to within one unit of the largest
    // that fits: it fits, and one more overflows the height of 120.
    text->SetFontSize(size + 1);
    EXPECT_GT(text->Layout().height, 120);
}

TEST_F(TextTest, MissingGlyphsComeFromTheFallbackFaceOrAReplacement) {
    Font& font = *Fonts::Default();
    const Font::Glyph& a = font.GetGlyph(U'A');
    // Face 0 is the font's main face; a higher number means the glyph came from a fallback.
    EXPECT_EQ(a.face, 0);
    const Font::Glyph& check = font.GetGlyph(0x2713);  // a check mark: not in the rounded face
    EXPECT_EQ(check.codepoint, 0x2713u);
    EXPECT_GT(check.face, 0);
    EXPECT_GT(check.advance, 0);
    const Font::Glyph& none = font.GetGlyph(0x10FFFD);  // private use: no face has it
    // The glyph returned carries the replacement's codepoint, not the one asked for, and its
    // positive advance keeps the missing character's place visible.
    EXPECT_TRUE(none.codepoint == 0xFFFD || none.codepoint == U'?');
    EXPECT_GT(none.advance, 0);
}

TEST_F(TextTest, Utf8DecodingKeepsGoodCharactersAndMarksBrokenOnes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // In the first row C3 A9 decodes as 3 * 64 + 0x29 = 0xE9. The literal after FF is split
    // because a hex escape would otherwise take the b as another digit. ED A0 80 would decode to
    // D800, a surrogate, and the whole sequence becomes one mark, as do the truncated and overlong
    // ones.
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x9C\x93", U"Caf\u00E9 \u2713"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xE2\x9C", U"\uFFFD"},                // cut short
        {"\xC0\xAF", U"\uFFFD"},                // overlong
        {"\xED\xA0\x80z", U"\uFFFDz"},          // a surrogate
        {"\xF0\x9F\x8F\x86", U"\U0001F3C6"},    // four bytes
    };
    // One vector serves all the cases, so DecodeUtf8 has to replace its contents rather than
    // append to them.
    std::vector<char32_t> out;
    for (const Case& c : cases) {
        DecodeUtf8(c.bytes, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected);
    }
}

TEST_F(TextTest, OutlineAndShadowDrawBehindTheLetters) {
    Text* text = MakeText("Go!", {600, 200}, 80);
    UiMesh plain;
    UiRenderer::BuildMesh(plain);
    const size_t letters = plain.QuadCount();
    ASSERT_EQ(letters, 3u);
    text->SetOutline(Color::Black(), 4);
    text->SetShadow(Color(0, 0, 0, 0.5f), {4, -4});
    UiMesh decorated;
    UiRenderer::BuildMesh(decorated);
    // Quads 0 to 2 are the shadow, 3 to 5 the outline and 6 to 8 the letters, three for each
    // layer. Stopping here on a wrong count keeps the indexing below within the mesh.
    ASSERT_EQ(decorated.QuadCount(), 3 * letters);
    // Shadow first, then outline, then the letters; outlined glyphs are bigger.
    const auto width = [&](size_t quad) { return decorated.Vertices()[quad * 4 + 1].x - decorated.Vertices()[quad * 4].x; };
    EXPECT_NEAR(width(6), plain.Vertices()[1].x - plain.Vertices()[0].x, 1e-3f);
    // An outline of 4 widens the glyph on both sides, hence 8.
    EXPECT_NEAR(width(3), width(6) + 8, 1e-3f);
    // Alpha sits in the top byte: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(decorated.Vertices()[0].rgba >> 24, 128u);
}

TEST_F(TextTest, WithoutAnyFontTextsStayBlankAndOneErrorIsLogged) {
    LogCapture log;
    // The candidate list is shared state, and the last line restores it. The checks in between are
    // EXPECTs, which let the test run on to that line after a failure.
    Fonts::SetCandidates({"/nonexistent/font.ttf"});
    Text* text = MakeText("Hello", {400, 100});
    EXPECT_EQ(text->PreferredWidth(), 0);
    EXPECT_EQ(text->PreferredHeight(), 0);
    // Several frames and two mesh builds give the error repeated chances to be logged, so a count
    // of 1 shows it is not reported on each attempt.
    Frames(3);
    UiMesh mesh;
    UiRenderer::BuildMesh(mesh);
    UiRenderer::BuildMesh(mesh);
    EXPECT_EQ(mesh.QuadCount(), 0u);
    EXPECT_EQ(log.Count("no interface font"), 1);
    Object::DestroyImmediate(&text->GetGameObject());
    Fonts::SetCandidates(Fonts::DefaultCandidates());  // the next test finds the fonts again
}

TEST_F(TextTest, AWarmedUpTextDrawsItsCountsAndWhenAskedItsLettersWithoutRasterisingAny) {
    struct Case {
        const char* shown;
        bool isWarmingUpLetters;
        float fontSize;  // a size of its own, so no case finds another's glyphs
        bool isRasterisedWhileDrawn;
    };
    const Case cases[] = {
        {"+90:15", false, 61, false},     // a race counter
        {"Jose (Ru)", true, 67, false},   // an opponent's label, set mid-race
        {"Jose (Ru)", false, 73, true},   // a screen's own words wait for their first drawing
    };
    Font& font = *Fonts::Default();
    // Takes a snapshot of the page versions. Two snapshots differ when a page was redrawn or a new
    // one was added, which is how the test notices rasterising.
    const auto versions = [&font] {
        std::vector<uint32_t> all;
        for (const auto& page : font.Pages()) all.push_back(page->Version());
        return all;
    };
    for (const Case& c : cases) {
        Text* text = MakeText("", {600, 200}, c.fontSize);
        text->SetOutline(Color::Black(), 3);
        text->SetWarmsUpLetters(c.isWarmingUpLetters);
        text->GetGameObject().SetActive(false);  // not yet shown
        const std::vector<uint32_t> before = versions();
        // The text is still empty and inactive here, so what gets warmed cannot depend on the
        // words it shows later.
        UiRenderer::WarmUpGlyphs();
        const std::vector<uint32_t> warmed = versions();
        EXPECT_NE(warmed, before) << c.shown << ": the warm-up rasterised the digits of the inactive text";

        text->GetGameObject().SetActive(true);
        text->SetText(c.shown);
        UiMesh mesh;
        UiRenderer::BuildMesh(mesh);
        // The shortest case has six characters, each drawn once as outline and once as letter,
        // which makes 12.
        EXPECT_GE(mesh.QuadCount(), 12u) << c.shown << ": the letters and their outline";
        // Any change since the warm-up means drawing had to rasterise a glyph, expected just for
        // the row whose letters were not warmed.
        EXPECT_EQ(versions() != warmed, c.isRasterisedWhileDrawn) << c.shown;
        // Removes the text so that the next case's mesh holds its own quads alone.
        Object::DestroyImmediate(&text->GetGameObject());
    }
}
