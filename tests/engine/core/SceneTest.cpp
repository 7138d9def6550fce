// Scenes by build index: single and additive loads, persistence, the loaded notification.
#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

// Each test starts with two registered scenes, none of them loaded by the fixture, and with a list
// of the loads announced so far.
class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is shared by the whole process, so entries of an earlier test would
        // otherwise show up in the exact comparisons.
        Journal().clear();
        SceneManager::RegisterScene(1, "Main", [](Scene&) { GameObject::Create("main-object")->AddComponent<Recorder>("main"); });
        SceneManager::RegisterScene(2, "Track1", [](Scene&) { GameObject::Create("track-object"); });
        // Records entries such as "Main:single". The handler captures this, so it must be removed
        // before the fixture is destroyed.
        subscription = SceneManager::SceneLoaded().Add([this](Scene& s, LoadSceneMode mode) {
            loads.push_back(s.Name() + (mode == LoadSceneMode::Single ? ":single" : ":additive"));
        });
    }
    // Undoes SetUp in reverse: handler and registry go first, the base class last.
    void TearDown() override {
        SceneManager::SceneLoaded().Remove(subscription);
        SceneManager::ClearRegistry();
        EngineTest::TearDown();
    }

    EventSubscription subscription;
    std::vector<std::string> loads;
};

TEST_F(Scenes, AdditiveLoadFinishesOnALaterFrame) {
    SceneManager::LoadScene(1);
    Frames(1);
    auto operation = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(GameObject::Find("track-object"), nullptr);
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(GameObject::Find("track-object"), nullptr);
    EXPECT_NE(GameObject::Find("main-object"), nullptr) << "an additive load keeps what is loaded";
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main") << "the active scene stays";
    EXPECT_THAT(loads, ::testing::ElementsAre("Main:single", "Track1:additive"));
}

TEST_F(Scenes, LoadedNotificationComesAfterAwakeAndBeforeStart) {
    EventSubscription noted = SceneManager::SceneLoaded().Add([](Scene&, LoadSceneMode) { Journal().push_back("loaded"); });
    SceneManager::LoadScene(1);
    // The first frame performs the load and the second brings Start.
    Frames(2);
    SceneManager::SceneLoaded().Remove(noted);
    ASSERT_GE(Journal().size(), 4u);
    // Only the first four entries are compared, because the second frame goes on to append update
    // hooks. The size assertion above keeps begin() + 4 inside the vector.
    EXPECT_THAT(std::vector<std::string>(Journal().begin(), Journal().begin() + 4),
                ::testing::ElementsAre("main.Awake", "main.OnEnable", "loaded", "main.Start"));
}

TEST_F(Scenes, SingleLoadKeepsOnlyPersistentObjects) {
    SceneManager::LoadScene(1);
    // The second frame gets Start out of the way, so that "main.Start" does not land in the
    // journal after it is cleared.
    Frames(2);
    GameObject* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    // Refs instead of raw pointers: after the reload they can be asked whether their object still
    // exists.
    Ref<GameObject> keep = keeper;
    Ref<GameObject> old = GameObject::Find("main-object");
    Journal().clear();

    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("main-object"), nullptr) << "the reloaded scene brings a fresh copy";
    // The old object still gets its full round of updates in the frame of the load. Only then is
    // it disabled and destroyed, and the new copy wakes after that; its Start is left to the next
    // frame.
    EXPECT_THAT(Journal(), ::testing::ElementsAre("main.FixedUpdate", "main.Update", "main.LateUpdate", "main.OnDisable",
                                                  "main.OnDestroy", "main.Awake", "main.OnEnable"));
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
}

TEST_F(Scenes, UnregisteredIndexLogsAndNeverCompletes) {
    LogCapture log;
    // Even an unknown index returns an operation that can be dereferenced, and it simply stays
    // unfinished.
    auto operation = SceneManager::LoadSceneAsync(42, LoadSceneMode::Additive);
    Frames(2);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "42"));
}

TEST_F(Scenes, LoadAskedForByALoadedHandlerWaitsForTheNextFrame) {
    std::shared_ptr<AsyncOperation> track;
    EventSubscription handler = SceneManager::SceneLoaded().Add([&](Scene& s, LoadSceneMode) {
        // The index check keeps the handler from asking again when the second scene announces its
        // own load.
        if (s.BuildIndex() == 1) track = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    });
    SceneManager::LoadScene(1);
    Frames(1);
    const bool askedForTrack = static_cast<bool>(track);
    const bool doneAtOnce = track && track->IsDone();
    Frames(1);
    // Removed before the assertion, since a failed ASSERT leaves the function and the handler
    // would keep a reference to the dead local track.
    SceneManager::SceneLoaded().Remove(handler);
    ASSERT_TRUE(askedForTrack);
    EXPECT_FALSE(doneAtOnce);
    EXPECT_TRUE(track->IsDone());
}
