// publishing/LoadingBar.cpp — following the start-up progress.
#include "publishing/LoadingBar.h"

#include "engine/ui/Image.h"
#include "publishing/LoadGameScene.h"

void LoadingBar::LateUpdate() {
    if (fill && loader) fill->SetFillAmount(loader->Progress());
}
