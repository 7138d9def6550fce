// The roster: registration keyed by racer object, race positions with ties kept in registration
// order, the frozen finishing order, dropping racers that are gone, and the skins racers get
// when they register.
#include "RosterFixture.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "racers/Character.h"
#include "save/SaveController.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each case builds its own field and asks for the player's place. An opponent at the same distance
// stands ahead only if it registered earlier, so the two lists put opponents on both sides of the
// player's registration.
TEST_F(RosterTest, ThePlayerRanksByDistanceAndRegistrationOrderBreaksTies) {
    struct Case {
        float player;
        std::vector<float> before;  // opponents registered before the player
        std::vector<float> after;   // and after
        int place;
    };
    const Case cases[] = {
        {80, {}, {120, 80}, 2},        // X, Y, Z at 80, 120, 80: Y leads, the player X beats Z on the tie
        {50, {}, {50, 50}, 1},         // a tie with everyone goes to the player, who registered first
        {50, {50}, {}, 2},             // ...but only by order: an earlier racer wins the tie
        {10, {}, {20, 30, 40}, 4},
        {300, {}, {299.9f, 0}, 1},
    };
    for (const Case& c : cases) {
        // Racers stay registered until they are removed, so without a new roster those of earlier
        // cases would be ranked along with the current ones.
        FreshRoster();
        for (const float d : c.before) Ride(Register("Before"), d);
        Ride(Register("Player", true), c.player);
        for (const float d : c.after) Ride(Register("After"), d);
        EXPECT_EQ(roster->GetPlayerRacePosition(), c.place) << "player at " << c.player;
    }
}

TEST_F(RosterTest, OpponentsRankByPathNodeSoRacersOnOneNodeKeepRegistrationOrder) {
    Movement& first = Register("First");
    Movement& second = Register("Second");
    Movement& ahead = Register("Ahead");
    Ride(first, 101);
    Ride(second, 109);
    Ride(ahead, 111);
    // The ranking checks below mean something only if 101 and 109 lie on one node; if the path's
    // spacing changed, the test would stop here and not fail misleadingly later.
    ASSERT_EQ(first.CurrentNodeIndex(), second.CurrentNodeIndex());
    EXPECT_EQ(roster->GetOpponentRacePosition(ahead), 1);
    EXPECT_EQ(roster->GetOpponentRacePosition(first), 2) << "same node: the first registered ranks higher, whatever the distance";
    EXPECT_EQ(roster->GetOpponentRacePosition(second), 3);
    // MakeRacer builds a racer without adding it to the roster, unlike Register. The lookup
    // answers 1 for it, so a result of 1 does not prove that the racer is known.
    EXPECT_EQ(roster->GetOpponentRacePosition(MakeRacer("Stranger")), 1) << "an unregistered racer";
    EXPECT_EQ(roster->GetPlayerRacePosition(), 1) << "no player registered";
}

TEST_F(RosterTest, TheFinishingOrderIsFrozenWhenSaved) {
    EXPECT_TRUE(roster->MovementsInSavedOrder().empty()) << "unset before the first finish";
    Movement& x = Register("X", true);
    Movement& y = Register("Y");
    Movement& z = Register("Z");
    Ride(x, 80);
    Ride(y, 120);
    Ride(z, 80);
    // At this moment the order is Y at 120, then X and Z tied at 80 in registration order. Z moves
    // to 500 only afterwards, which would put it first if the saved list were computed on demand.
    roster->SaveCharacterOrder();
    Ride(z, 500);
    const auto& order = roster->MovementsInSavedOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].Get(), &y);
    EXPECT_EQ(order[1].Get(), &x) << "tied with Z, registered first";
    EXPECT_EQ(order[2].Get(), &z) << "finishing later changes nothing";
    // Live distances are now Z 500, Y 120 and X 80, so the player X is third although the saved
    // order still has it second.
    EXPECT_EQ(roster->GetPlayerRacePosition(), 3) << "the live position moves on";

    roster->SaveCharacterOrder();
    EXPECT_EQ(roster->MovementsInSavedOrder()[0].Get(), &z) << "the next finish replaces it";
}

TEST_F(RosterTest, ARacerRegistersOnceAndIsFoundByItsObject) {
    Movement& player = MakeRacer("Player", true);
    // The result is the skin index given to the racer, and -1 means that the registration was
    // refused because this object is already known.
    EXPECT_EQ(roster->AddCharacter(player.GetGameObject(), player, false, 2), 2);
    EXPECT_EQ(roster->AddCharacter(player.GetGameObject(), player, false, 4), -1);
    EXPECT_EQ(roster->GetAllCharacterMovements().size(), 1u);
    EXPECT_EQ(roster->GetMovement(player.GetGameObject()), &player);
    EXPECT_EQ(roster->GetCharacter(player.GetGameObject()), player.GetComponent<Character>());
    // Skin 4 was asked for in the refused call, so a hat still showing 2 proves the refusal comes
    // before any dressing.
    const auto* headgear = player.GetComponent<Character>()->Parts().headgearMeshRenderer.Get();
    EXPECT_EQ(headgear->GetMaterial()->Name(), "Hat2") << "the refused registration did not redress it";

    GameObject* stranger = GameObject::Create("Stranger");
    EXPECT_EQ(roster->GetMovement(*stranger), nullptr);
    EXPECT_EQ(roster->GetCharacter(*stranger), nullptr);
}

TEST_F(RosterTest, AForcedSkinIsClampedIntoTheCatalogueButReportedAsAsked) {
    Movement& m = MakeRacer("Opponent");
    // The racer wears skin 7, the last of the eight, but the call returns the 99 it was given.
    // That result is therefore no valid catalogue index in this case.
    EXPECT_EQ(roster->AddCharacter(m.GetGameObject(), m, false, 99), 99);
    EXPECT_EQ(m.GetComponent<Character>()->Parts().headgearMeshRenderer->GetMaterial()->Name(), "Hat7");
}

TEST_F(RosterTest, RandomOpponentSkinsAvoidThePlayersSkinAndMayRepeat) {
    // The excluded skin is read from the save, so it has to be stored before the opponents
    // register.
    SaveController::SaveDefaultSkin(3, 0);
    Random::InitState(7);
    std::multiset<int> drawn;
    for (int i = 0; i < 200; ++i) {
        Movement& m = MakeRacer("Opponent");
        // With true as the third argument the skin is drawn at random and the forced index 0 is
        // not used.
        drawn.insert(roster->AddCharacter(m.GetGameObject(), m, true, 0));
    }
    EXPECT_EQ(drawn.count(3), 0u) << "never the player's equipped skin";
    // 200 draws over seven skins give about 28 each if they are equally likely, so more than 10
    // leaves ample room for chance.
    for (const int s : {0, 1, 2, 4, 5, 6, 7}) EXPECT_GT(drawn.count(s), 10u) << "skin " << s << ", owned or not, daily included";
}

TEST_F(RosterTest, RacersThatAreGoneAreDroppedAndNoLongerRanked) {
    Movement& player = Register("Player", true);
    Movement& gone = Register("Gone");
    Movement& stays = Register("Stays");
    Ride(player, 50);
    Ride(gone, 90);
    Ride(stays, 70);
    // The object goes away while the roster still has its entry, which is the state that ranking
    // and saving must cope with before any clean-up.
    Object::DestroyImmediate(&gone.GetGameObject());
    // Only Stays at 70 is ahead of the player at 50; counting the destroyed racer at 90 would give
    // 3.
    EXPECT_EQ(roster->GetPlayerRacePosition(), 2) << "a destroyed racer no longer counts";
    roster->SaveCharacterOrder();
    EXPECT_EQ(roster->MovementsInSavedOrder().size(), 2u);
    // Saving the order already left the gone racer out. This call removes the entry itself and
    // keeps the others in registration order.
    roster->RemoveNullCharacters();
    EXPECT_EQ(roster->GetAllCharacterMovements(), (std::vector<Movement*>{&player, &stays}));
}

}  // namespace
