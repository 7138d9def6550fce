// scenes/wiring/PublishingObjects.cpp — analytics listeners and the no-connection message's panel.
#include "scenes/wiring/PublishingObjects.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameEventArg.h"
#include "flow/GameEventIntListener.h"
#include "engine/core/World.h"
#include "flow/SessionState.h"
#include "publishing/ABTestController.h"
#include "publishing/ABTestData.h"
#include "publishing/Analytics.h"
#include "publishing/NoInternetButton.h"
#include "publishing/NoInternetHUD.h"
#include "publishing/Update1_easyDifficulty.h"
#include "publishing/WidgetBuilder.h"
#include "publishing/services/NimboMgr.h"
#include "scenes/wiring/GameContent.h"

namespace {

// Above the screens, below the services' own cards and dialogs.
constexpr int NoInternetSortOrder = 900;

// One listener per level event, each handing the level to one of the analytics handlers.
void AddLevelListener(GameObject* object, const char* eventName, Analytics* analytics, void (Analytics::*handler)(int)) {
    // Each call adds another listener to the same object, since a listener holds a single event.
    // BuildAnalytics ends up with three side by side.
    auto* listener = object->AddComponent<GameEventIntListener>();
    // The event is found by name alone. ProgressionControllers asks for "levelCompleted" and
    // "levelFailed" in the same words, so renaming one here means renaming it there too.
    listener->Event = &Assets::Get<GameEventArg>(eventName);
    Ref<Analytics> target = analytics;
    // The handler is a pointer to a member function, called on the captured target with the
    // event's number: "levelFailed" raised with 4 becomes HandleMissionFailed(4). The Ref is
    // tested on each call, so an empty one turns the event into a no-op.
    listener->Response.Add([target, handler](int level) {
        if (target) (target.Get()->*handler)(level);
    });
}

}  // namespace

void BuildAnalytics() {
    GameObject* object = GameObject::Create("Analytics");
    auto* analytics = object->AddComponent<Analytics>();
    analytics->sessionState = &SessionState::Shared();
    AddLevelListener(object, "levelStarted", analytics, &Analytics::HandleMissionStarted);
    AddLevelListener(object, "levelCompleted", analytics, &Analytics::HandleMissionCompleted);
    AddLevelListener(object, "levelFailed", analytics, &Analytics::HandleMissionFailed);
}

void BuildNoInternetHUD() {
    // The texts are read while the panel is built, so the settings have to be filled before this
    // runs; nothing here refreshes the labels later.
    const PublishingTexts& texts = NimboMgr::settings.texts;
    Canvas* canvas = Canvas::Create("NoInternetHUD");
    canvas->SetSortOrder(NoInternetSortOrder);
    // The component sits on the canvas object, not on the panel, so it stays active while the
    // panel is hidden.
    auto* hud = canvas->GetGameObject().AddComponent<NoInternetHUD>();
    RectTransform* panel = WidgetBuilder::Backdrop(canvas->Rect(), 0.7f);
    panel->GetGameObject().SetName("MessagePanel");
    RectTransform& box =
        WidgetBuilder::Picture("Box", *panel, Vector2::Zero(), Vector2(860, 620), "panel", Color::White())->GetRectTransform();
    WidgetBuilder::Label("Title", box, Vector2(0, 170), Vector2(780, 110), 60, Color(0.08f, 0.2f, 0.36f, 1))->SetText(texts.noInternetTitle);
    WidgetBuilder::Label("Text", box, Vector2(0, 20), Vector2(760, 140), 40, Color(0.3f, 0.4f, 0.5f, 1))->SetText(texts.noInternetText);
    Button* dismiss = WidgetBuilder::TextButton("Dismiss", box, Vector2(0, -190), Vector2(420, 130), texts.ok,
                                                Color(0.1f, 0.62f, 0.9f, 1));
    dismiss->GetGameObject().AddComponent<NoInternetButton>();
    // The message starts hidden. The HUD is given the panel itself, which is what has to be
    // activated to show the message.
    panel->GetGameObject().SetActive(false);
    hud->messagePanel = &panel->GetGameObject();
}

void BuildABTest() {
    const ABTestSettings& content = GameContent::ABTest();
    // This must stay a reference: the assignment below then fills the asset registered under the
    // test's key, and whoever looks that key up sees the loaded values. It also lets the
    // controller keep a pointer to the test after this function returns, which a local copy would
    // not allow.
    ABTestData& test = Assets::Get<ABTestData>(content.test.test_key);
    test = content.test;
    World::ConstructionScope scope;  // the values are set before the components wake
    GameObject* object = GameObject::Create("ABTest");
    // Keeps the object through scene loads, so this function is meant to run once; a second call
    // would add a second controller for the same test.
    Object::DontDestroyOnLoad(object);
    auto* easyDifficulty = object->AddComponent<Update1_easyDifficulty>();
    easyDifficulty->AIImprovedDefault = content.AIImprovedDefault;
    easyDifficulty->AIImprovedNew = content.AIImprovedNew;
    object->AddComponent<ABTestController>()->abTestData = &test;
}
