// The three singleton bases: look-up, storage, persistence and duplicates.
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "flow/ControllerBehaviour.h"
#include "flow/Singleton.h"
#include "flow/SingletonBehaviour.h"
#include "support/EngineTest.h"

namespace {

// Puts one small component type per base on fresh game objects and compares what Instance()
// answers with the pointers AddComponent returned. The tests cover look-up before the creation
// hook, a second copy, a scene reload and the state after destruction. They run on EngineTest's
// loop, so a deferred step, such as a scene load or Destroy, shows its result only after
// Frames(1).
struct RaceController : ControllerBehaviour<RaceController> {
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};

struct RunController : SingletonBehaviour<RunController> {
    // Tells apart the two copies the scene builds, which are otherwise alike.
    int id = 0;
};

struct ServiceLayer : Singleton<ServiceLayer> {};

}  // namespace

class ControllerBases : public EngineTest {};

TEST_F(ControllerBases, ControllerInstanceIsFoundBeforeItsCreationHookRan) {
    RaceController* seen = nullptr;
    {
        World::ConstructionScope building;  // a scene under construction: no Awake yet
        RaceController* c = GameObject::Create("controller")->AddComponent<RaceController>();
        // With no creation hook run yet, nothing can have been stored by it, so this look-up has
        // to find the component itself.
        seen = RaceController::Instance();
        EXPECT_EQ(seen, c);
    }
    EXPECT_EQ(RaceController::Instance(), seen);
}

TEST_F(ControllerBases, SecondControllerTakesOverOnlyOnceTheFirstIsGone) {
    RaceController* first = GameObject::Create("a")->AddComponent<RaceController>();
    RaceController* second = GameObject::Create("b")->AddComponent<RaceController>();
    EXPECT_EQ(RaceController::Instance(), first);
    Object::Destroy(&first->GetGameObject());
    // Destroy waits for the end of the frame; without this step the first controller would still
    // be the answer.
    Frames(1);
    EXPECT_EQ(RaceController::Instance(), second);
    EXPECT_TRUE(Ref<RaceController>(second)) << "the second was never destroyed";
}

TEST_F(ControllerBases, OnlyThePersistentSingletonSurvivesAReloadedScene) {
    // The builder runs on every load, so the second load makes two more controllers while the kept
    // one lives on. The count of 1 then means both newcomers went.
    SceneManager::RegisterScene(1, "Main", [](Scene&) {
        GameObject::Create("run-a")->AddComponent<RunController>()->id = 1;
        GameObject::Create("run-b")->AddComponent<RunController>()->id = 2;
    });
    SceneManager::LoadScene(1);
    Frames(1);
    RunController* kept = RunController::Instance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->id, 1);
    EXPECT_EQ(Object::FindObjectsByType<RunController>().size(), 1u) << "the scene's second copy went at once";

    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(RunController::Instance(), kept);
    EXPECT_EQ(Object::FindObjectsByType<RunController>().size(), 1u);
    // Living in the persistent scene is what keeps the object out of the reload.
    EXPECT_EQ(kept->GetGameObject().GetScene(), &SceneManager::PersistentScene());
}

TEST_F(ControllerBases, ServiceSingletonIsCreatedOnFirstUseAndNamedAfterItsType) {
    EXPECT_FALSE(ServiceLayer::IsLoaded());
    ServiceLayer* s = ServiceLayer::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetGameObject().Name(), "ServiceLayer");
    EXPECT_TRUE(ServiceLayer::IsLoaded());
    EXPECT_EQ(ServiceLayer::Instance(), s);
}

TEST_F(ControllerBases, DuplicateServiceGoesAtOnceAndTheRunGoesOn) {
    ServiceLayer* s = ServiceLayer::Instance();
    GameObject* duplicate = GameObject::Create("duplicate");
    // Taken before the component is added, because the raw pointer may not be used once the object
    // has been destroyed.
    Ref<GameObject> ref = duplicate;
    duplicate->AddComponent<ServiceLayer>();
    EXPECT_FALSE(ref) << "destroyed immediately, not at the end of the frame";
    EXPECT_EQ(ServiceLayer::Instance(), s) << "the duplicate's destruction does not mean shutdown";
}

TEST_F(ControllerBases, ServiceAnswersNullAfterItsDestructionAndCreatesNothing) {
    ServiceLayer* s = ServiceLayer::Instance();
    Object::DestroyImmediate(&s->GetGameObject());
    EXPECT_EQ(ServiceLayer::Instance(), nullptr);
    // Searches for the component itself, since a null from Instance() alone would not show whether
    // an object had been made.
    EXPECT_EQ(Object::FindFirstObjectByType<ServiceLayer>(true), nullptr);
}

TEST_F(ControllerBases, TwoServicesInTheScenesAreReportedAndTheFirstIsUsed) {
    LogCapture log;
    ServiceLayer* first = nullptr;
    {
        // Holding back the creation hooks lets both copies exist together; otherwise the second
        // would be destroyed as it was added.
        World::ConstructionScope building;
        first = GameObject::Create("one")->AddComponent<ServiceLayer>();
        GameObject::Create("two")->AddComponent<ServiceLayer>();
        EXPECT_EQ(ServiceLayer::Instance(), first);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there should never be more than 1 singleton!"));
}

TEST_F(ControllerBases, SingletonBehaviourProtocolDefaultsAreNotImplemented) {
    RunController* c = GameObject::Create("run")->AddComponent<RunController>();
    // RunController overrides none of the three, so these calls reach the base's own versions.
    EXPECT_THROW(c->Initialize(), NotImplementedError);
    EXPECT_THROW(c->Enable(), NotImplementedError);
    EXPECT_THROW(c->Disable(), NotImplementedError);
}
