// screens/ButtonsController.h — the settings popup's column of privacy links: where the
// publishing services offer their own privacy settings, that one button stands in for the
// privacy policy and the terms of use, and the column sits lower to stay centred.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class VerticalLayoutGroup;

class ButtonsController : public Component {
public:
    static constexpr float PrivacySettingsTopPadding = 150;
    static constexpr float LinksTopPadding = 80;

    Ref<GameObject> privacySettings;
    Ref<GameObject> privacyPolicy;
    Ref<GameObject> termsOfUse;

    bool PrivacySettingsActive() const { return privacySettingsActive; }
    // Asks the services and shows their privacy settings, or the policy and the terms.
    void ShowPrivacyButtons();

protected:
    void Awake() override;
    void OnEnable() override { ShowPrivacyButtons(); }

private:
    Ref<VerticalLayoutGroup> buttonsGroup;  // the column's layout, on the same object
    bool privacySettingsActive = false;
};
