// screens/ButtonsController.cpp — choosing the privacy buttons by the services' answer.
#include "screens/ButtonsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "publishing/NimboWrapper.h"

namespace {

// Shows either the services' privacy settings button or the policy and terms links, and pads the
// column to match; unset references are skipped.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ButtonsController::Awake() { buttonsGroup = GetComponent<VerticalLayoutGroup>(); }

void ButtonsController::ShowPrivacyButtons() {
    NimboWrapper* nimbo = NimboWrapper::Instance();
    // Without a wrapper the answer is false, so both links show and the top padding is 80.
    privacySettingsActive = nimbo && nimbo->ShouldShowPrivacyPolicyOption();
    SetActive(privacySettings, privacySettingsActive);
    SetActive(privacyPolicy, !privacySettingsActive);
    SetActive(termsOfUse, !privacySettingsActive);
    if (buttonsGroup) buttonsGroup->padding.top = privacySettingsActive ? PrivacySettingsTopPadding : LinksTopPadding;
}
