// progression/IStartView.h — the start menu as scoring drives it: redrawn when the total points
// change. The screens' start view implements it; the scenes set it on scoring.
#pragma once

class IStartView {
public:
    virtual ~IStartView() = default;

    virtual void UpdateView() = 0;
};
