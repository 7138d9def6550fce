// Finding objects by name: the answer is always what a walk over every loaded scene would give,
// the first active object carrying the name, through renames, moves, activation, destruction and
// persistence.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/EngineTest.h"

#include <random>
#include <string>
#include <vector>

namespace {

// What the walk meets, in its order.
std::vector<GameObject*> WalkedNamed(const std::string& name) {
    std::vector<GameObject*> found;
    // Passing false leaves inactive objects out, and returning true keeps the walk going to the
    // end.
    World::ForEachObject(false, [&](GameObject& go) {
        if (go.Name() == name) found.push_back(&go);
        return true;
    });
    return found;
}

}  // namespace

// Gives each test a loaded scene 1 and a second scene to switch to or add. The random test changes
// the world one operation at a time and calls ExpectAsTheWalk after each, which holds FindAll and
// Find against WalkedNamed, a plain walk over the objects. The scene builders are empty, so the
// named objects come from the tests themselves.
class Find : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene(1, "Main", [](Scene&) {});
        SceneManager::RegisterScene(2, "Extra", [](Scene&) {});
        SceneManager::LoadScene(1);
        Frames(1);
    }
    void TearDown() override {
        // The registrations are kept by SceneManager and not by this fixture, so they have to be
        // cleared before the next test.
        SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    void ExpectAsTheWalk(const char* step) {
        for (const char* name : Names) {
            std::vector<GameObject*> all;
            GameObject::FindAll(name, all);
            const std::vector<GameObject*> walked = WalkedNamed(name);
            // Comparing vectors checks the order as well as the members. A failed ASSERT leaves
            // only this helper, so the random test carries on with its next step.
            ASSERT_EQ(all, walked) << step << ": every '" << name << "' in the walk's order";
            ASSERT_EQ(GameObject::Find(name), walked.empty() ? nullptr : walked.front()) << step << ": " << name;
        }
    }

    // Inactive objects are included, or one that was switched off could not be picked to be
    // switched on again. Returns null in an empty world; that test must come first, as size() - 1
    // would wrap round at zero.
    GameObject* Any(std::mt19937& random) {
        std::vector<GameObject*> every;
        World::ForEachObject(true, [&](GameObject& go) {
            every.push_back(&go);
            return true;
        });
        if (every.empty()) return nullptr;
        return every[std::uniform_int_distribution<size_t>(0, every.size() - 1)(random)];
    }

    // Only four names for hundreds of steps, so that many objects share one.
    static constexpr const char* Names[] = {"Button", "Card", "Close", "Label"};
};

TEST_F(Find, NamesakesComeInTheWalksOrderThroughEveryChange) {
    // A fixed seed, so that a failing step comes up again when the same build is run.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 600; ++step) {
        // Picked afresh in each step and not kept, because a destroyed object or a scene load may
        // have left an older pointer dangling.
        GameObject* some = Any(random);
        switch (pick(8)) {
            case 0:
            // Creation has two of the eight cases and destruction one, which is then taken only
            // one time in three, so the world tends to fill up. A new object gets a parent two
            // times in three if there is one to pick.
            case 1: GameObject::Create(Names[pick(4)], some && pick(3) ? &some->GetTransform() : nullptr); break;
            case 2:
                if (some) some->SetName(Names[pick(4)]);
                break;
            case 3:
                if (some) some->SetActive(!some->ActiveSelf());
                break;
            case 4:
                // Skipped when some already lies below other, since making it the parent would
                // close a loop. Otherwise one move in four goes to the root.
                if (GameObject* other = Any(random); some && other && !some->GetTransform().IsChildOf(other->GetTransform()))
                    other->GetTransform().SetParent(pick(4) ? &some->GetTransform() : nullptr);
                break;
            case 5:
                if (some && pick(3) == 0) Object::DestroyImmediate(some);
                break;
            case 6:
                if (some && !some->Parent() && pick(4) == 0) Object::DontDestroyOnLoad(some);
                break;
            case 7:
                if (pick(20) == 0) {
                    SceneManager::LoadScene(pick(2) + 1, pick(2) ? LoadSceneMode::Single : LoadSceneMode::Additive);
                    Frames(1);
                }
                break;
        }
        ExpectAsTheWalk(("step " + std::to_string(step)).c_str());
    }
}

TEST_F(Find, ADestroyedObjectIsGoneFromItsName) {
    GameObject* first = GameObject::Create("Close");
    GameObject* second = GameObject::Create("Close");
    ASSERT_EQ(GameObject::Find("Close"), first);
    Object::Destroy(first);
    // Destroy takes effect at the end of a frame, so the name is looked up only after one has run.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Close"), second);
    // A rename has to take the object out from under the old name as well as enter it under the
    // new one.
    second->SetName("Open");
    EXPECT_EQ(GameObject::Find("Close"), nullptr);
    EXPECT_EQ(GameObject::Find("Open"), second);
}
