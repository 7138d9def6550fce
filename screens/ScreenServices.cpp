// screens/ScreenServices.cpp — forgetting every binding (tests, a new run).
#include "screens/ScreenServices.h"

void ScreenServices::UnbindAll() {
    Score = nullptr;
    Tasks = nullptr;
    Race = nullptr;
    TrackLoadProgress = nullptr;
    ShowUpgradeViews = nullptr;
    IsNoInternetMessageActive = nullptr;
    ReportPopUp = nullptr;
}
