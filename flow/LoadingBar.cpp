// flow/LoadingBar.cpp — following the start-up progress.
#include "flow/LoadingBar.h"

#include "engine/ui/Image.h"
#include "flow/LoadGameScene.h"

void LoadingBar::LateUpdate() {
    if (fill && loader) fill->SetFillAmount(loader->Progress());
}
