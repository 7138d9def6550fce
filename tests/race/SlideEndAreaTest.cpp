// The finish pool's landing spots: last marker first, the way a full side sends a racer on,
// and everything free again after a reset.
#include "support/EngineTest.h"
#include "TrackFixture.h"

namespace {

// Takes landing spots one after another, from the area itself or through the track, and checks the
// order in which they come out. A spot stays taken until Track::Initialize runs, so the order of
// calls inside a test matters.
class SlideEndAreaTest : public EngineTest {};

TEST_F(SlideEndAreaTest, SpotsGoLastMarkerFirstAndFullSidesSendRacersOn) {
    // Distinct places let an answer name its marker, and none is at the origin, since zero is the
    // answer when nothing is free. Five markers serve five requests; the sixth gets zero.
    const Vector3 a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0}, l{-5, 0, 0}, m{0, 0, 5};
    Track& track = MakeTrack(TrackFixture().Left({l}).Center({m}).Right({a, b, c}));
    track.Initialize();
    SlideEndArea& area = *track.SlideEndArea();
    EXPECT_EQ(area.GetNextFreePosition(EndAreaLocation::Right), c);
    EXPECT_EQ(area.GetNextFreePosition(EndAreaLocation::Right), b);
    EXPECT_EQ(area.GetNextFreePosition(EndAreaLocation::Right), a);
    EXPECT_EQ(area.GetNextFreePosition(EndAreaLocation::Right), m) << "a full right side sends the racer to the centre";
    EXPECT_EQ(area.GetNextFreePosition(EndAreaLocation::Right), l) << "then to the left";
    EXPECT_EQ(area.GetNextFreePosition(EndAreaLocation::Center), Vector3::Zero()) << "every spot taken";

    track.Initialize();
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Left), l) << "a new race frees every spot";
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Left), m);
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Left), c) << "left goes on to the centre, then the right";
}

TEST_F(SlideEndAreaTest, TheCentreFallsBackToTheRightBeforeTheLeft) {
    const Vector3 l{-5, 0, 0}, r{5, 0, 0};
    // With no centre markers, the very first request already has to fall back.
    Track& track = MakeTrack(TrackFixture().Left({l}).Right({r}));
    track.Initialize();
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Center), r);
    EXPECT_EQ(track.GetEndAreaNode(EndAreaLocation::Center), l);
}

}  // namespace
