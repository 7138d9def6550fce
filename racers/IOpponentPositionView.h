// racers/IOpponentPositionView.h — the label over one opponent as the opponent fills it: its
// behaviour type, its nickname and where its live place comes from. The screens' label
// implements it; the scenes set it on the opponent.
#pragma once

#include <functional>
#include <string>

class IOpponentPositionView {
public:
    virtual ~IOpponentPositionView() = default;

    virtual void SetOpponentType(const std::string& opponentTypeName) = 0;
    virtual void SetOpponentNickName(const std::string& nickName) = 0;
    // The opponent's live place (1 = first) and whether it is about to finish, read as the
    // label redraws.
    virtual void SetPlaceSources(std::function<int()> racePosition, std::function<bool()> isNearFinishLine) = 0;
};
