// scenes/wiring/StartupScene.cpp — the loader, the splash (the game's logo over a tube and a loading
// bar) and the overlay the publishing services draw on for the rest of the run.
#include "scenes/wiring/StartupScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publishing/LoadGameScene.h"
#include "publishing/LoadingBar.h"
#include "publishing/ServiceOverlayView.h"
#include "publishing/WidgetBuilder.h"
#include "publishing/services/NimboMgr.h"
#include "scenes/wiring/PublishingObjects.h"

namespace {

constexpr Color Sky(0.35f, 0.72f, 0.95f, 1);
constexpr Color Deep(0.05f, 0.4f, 0.75f, 1);
constexpr int SplashSortOrder = 800;

void BuildSplash() {
    Canvas* canvas = Canvas::Create("Splash");
    // It stays over the main scene's screens while they load (below the services' overlay).
    canvas->SetSortOrder(SplashSortOrder);
    RectTransform& root = canvas->Rect();
    WidgetBuilder::Backdrop(root, 1)->GetGameObject().GetComponent<Image>()->SetColor(Sky);
    WidgetBuilder::Picture("Water", root, Vector2(0, 250), Vector2(700, 700), "circle", Deep);
    WidgetBuilder::Picture("Tube", root, Vector2(0, 250), Vector2(560, 560), "ring", Color(1, 1, 1, 0.9f));
    Text* title = WidgetBuilder::Label("Logo", root, Vector2(0, 250), Vector2(980, 220), 150, Color::White());
    title->SetText(NimboMgr::settings.texts.splashTitle);
    title->SetOutline(Deep, 8);
    title->SetShadow(Color(0, 0, 0, 0.3f), Vector2(0, -10));

    const Vector2 barSize(720, 56);
    WidgetBuilder::Picture("BarBack", root, Vector2(0, -600), barSize, "pill", Color(1, 1, 1, 0.35f));
    Image* fill = WidgetBuilder::Picture("BarFill", root, Vector2(0, -600), barSize, "pill", Color::White());
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillOrigin(FillOrigin::Left);
    fill->SetFillAmount(0);
    Image* sweep = WidgetBuilder::Picture("BarSweep", fill->GetRectTransform(), Vector2(0, 0), Vector2(180, 56), "pill",
                                          Color::White());
    auto* bar = canvas->GetGameObject().AddComponent<LoadingBar>();
    bar->fill = fill;
    bar->sweep = &sweep->GetRectTransform();
}

}  // namespace

void BuildStartupScene(Scene&) {
    GameObject::Create("SceneLoader")->AddComponent<LoadGameScene>();
    BuildSplash();
    ServiceOverlayView::Create();
    BuildABTest();
}
