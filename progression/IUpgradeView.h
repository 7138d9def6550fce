// progression/IUpgradeView.h — one upgrade button as the upgrade controller drives it: shown and
// hidden with the start menu, redrawn, its reminder marker, its place in the list and its name
// for the purchase event. The screens' upgrade button implements it; the scenes give the
// controller one per upgrade.
#pragma once

#include <string>

class IUpgradeView {
public:
    virtual ~IUpgradeView() = default;

    virtual void Enable(bool isInstant) = 0;
    virtual void Disable(bool isInstant) = 0;
    virtual void UpdateView() = 0;
    virtual void ShowReminder(bool isShown) = 0;
    virtual void SetUpgradeViewIndex(int index) = 0;
    // The name of the button's object.
    virtual std::string ViewName() const = 0;
};
