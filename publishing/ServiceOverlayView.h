// publishing/ServiceOverlayView.h — draws what the local services show over the game: the
// banner strip along the bottom, the full-screen promotional card (its picture, texts,
// countdown and close button) and the rate-us (with its thanks), privacy and leaderboard dialogs, and hands
// their buttons to the services. Its canvas sits above every screen for the whole run.
#pragma once

#include "engine/core/Component.h"
#include "publishing/services/OverlayKind.h"

#include <vector>

class Button;
class GameObject;
class Image;
class NimboMgr;
class RectTransform;
class Text;
struct PromoCard;

class ServiceOverlayView : public Component {
public:
    static constexpr int SortOrder = 1000;

    // Builds the canvas and its widgets, kept across scene loads.
    static ServiceOverlayView* Create();

protected:
    void LateUpdate() override;

private:
    void Build(RectTransform& root);
    void BuildBanner(RectTransform& root);
    void BuildCard(RectTransform& root);
    void BuildDialog(RectTransform& root);
    void ShowBanner(NimboMgr& services);
    void ShowCard(NimboMgr& services);
    void ShowDialog(NimboMgr& services);
    void ShowStars(int lit, bool pressable);
    static NimboMgr* Services();

    Ref<GameObject> banner;
    Ref<Image> bannerIcon;
    Ref<Text> bannerTitle;
    Ref<Text> bannerText;

    Ref<GameObject> card;
    Ref<Image> cardPicture;
    Ref<Text> cardTitle;
    Ref<Text> cardText;
    Ref<Text> cardCountdown;
    Ref<Text> cardHint;
    int shownSeconds = -1;
    OverlayKind shownCardKind = OverlayKind::None;

    Ref<GameObject> dialog;
    Ref<Text> dialogTitle;
    Ref<Text> dialogText;
    Ref<Text> dialogValue;
    Ref<GameObject> stars;
    std::vector<Ref<Button>> starButtons;
    Ref<Button> privacyToggle;
    Ref<Button> primary;
    int shownScore = -1;
};
