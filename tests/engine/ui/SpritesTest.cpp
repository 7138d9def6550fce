// tests/engine/ui/SpritesTest.cpp — the procedural pictures: each has ink, soft (anti-aliased)
// edges, fits its atlas slot, and unknown names answer null once warned.
#include "engine/core/Log.h"
#include "engine/ui/Sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

TEST(SpritesTest, EveryPictureHasInkAndSoftEdges) {
    const auto names = Sprites::Names();
    for (const char* expected : {"white", "button", "rounded", "panel", "pill", "circle", "ring", "glow", "rays",
                                 "star", "chevron", "arrow", "crown", "lock", "trophy", "coin", "lightning",
                                 "upgrade", "check", "cross", "hand", "gamepad", "ramp", "bump"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const Sprite* s = Sprites::Get(name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->page, &Sprites::Atlas());
        int opaque = 0, partial = 0;
        for (int y = 0; y < s->height; ++y) {
            for (int x = 0; x < s->width; ++x) {
                const int a = s->AlphaAt(x, y);
                opaque += a >= 250;
                partial += a > 10 && a < 245;
            }
        }
        const int area = s->width * s->height;
        if (name == "white") {
            EXPECT_EQ(opaque, area);
            continue;
        }
        EXPECT_GT(opaque + partial, area / 10);  // a real shape, not a speck
        EXPECT_GT(partial, 20);                  // edges blend, they do not step
        if (name != "glow" && name != "rays") {  // these two fade out from their middle
            EXPECT_GT(opaque, area / 20);
        }
        // Nothing touches the slot's edge, so neighbours in the atlas never bleed in.
        for (int x = 0; x < s->width; ++x) EXPECT_LT(s->AlphaAt(x, 0) + s->AlphaAt(x, s->height - 1), 40);
    }
}

TEST(SpritesTest, SlicedPicturesStretchOnlyWhereTheyAreUniform) {
    auto pixel = [](const Sprite& s, int x, int y) {
        const auto& p = s.page->Pixels();
        const size_t i = (static_cast<size_t>(s.y + y) * s.page->Width() + s.x + x) * 4;
        return std::array<uint8_t, 4>{p[i], p[i + 1], p[i + 2], p[i + 3]};
    };
    for (const char* name : {"button", "rounded", "panel", "pill"}) {
        SCOPED_TRACE(name);
        const Sprite& s = *Sprites::Get(name);
        ASSERT_FALSE(s.border.IsZero());
        const int x0 = static_cast<int>(s.border.left), x1 = s.width - static_cast<int>(s.border.right) - 1;
        const int y0 = static_cast<int>(s.border.top), y1 = s.height - static_cast<int>(s.border.bottom) - 1;
        // Rows between the top and bottom borders repeat, and so do columns between the side
        // borders: stretching them changes nothing but the size.
        for (int y = y0; y <= y1; ++y) {
            for (int x = 0; x < s.width; ++x) ASSERT_EQ(pixel(s, x, y), pixel(s, x, y0)) << x << "," << y;
        }
        for (int x = x0; x <= x1; ++x) {
            for (int y = 0; y < s.height; ++y) ASSERT_EQ(pixel(s, x, y), pixel(s, x0, y)) << x << "," << y;
        }
    }
}

TEST(SpritesTest, UnknownNamesAnswerNullWithOneWarning) {
    LogCapture log;
    EXPECT_EQ(Sprites::Get("no such sprite"), nullptr);
    EXPECT_EQ(Sprites::Get("no such sprite"), nullptr);
    EXPECT_EQ(log.Count("no such sprite"), 1);
    EXPECT_NE(Sprites::White(), nullptr);
}
