// publishing/MoreApps.cpp — showing the button at readiness, the more-games request.
#include "publishing/MoreApps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "publishing/NimboWrapper.h"

void MoreApps::Awake() {
    GetGameObject().SetActive(false);
    if (NimboWrapper::IsNimboReady) {
        Show();
        return;
    }
    Ref<MoreApps> self = this;
    readySubscription = NimboWrapper::NimboReadyEvent().Add([self] {
        if (self) self->Show();
    });
}

void MoreApps::OnDestroy() { NimboWrapper::NimboReadyEvent().Remove(readySubscription); }

void MoreApps::Show() {
    Log::Info("Showing MoreApps Button");
    GetGameObject().SetActive(true);
}

void MoreApps::OnClick() {
    Log::Info("Requesting MoreApps");
    NimboWrapper* nimbo = NimboWrapper::Instance();
    if (!nimbo || !NimboWrapper::IsNimboReady || !nimbo->IsMoreAppsReady()) return;
    Log::Info("Sending MoreApps Request");
    isInteractable = false;
    Ref<MoreApps> self = this;
    nimbo->RequestMoreApps().Done([self](bool) {
        if (self) self->isInteractable = true;
    });
}
