// race/SlideEndArea.cpp — handing out the pool's landing spots.
#include "race/SlideEndArea.h"

#include <array>

// Keeps the markers of three sides and hands out their positions from three matching stacks.
// Storing markers leaves the stacks as they were, so Reset has to follow before new markers count.
// Reset copies world positions, which means a marker moved later has no effect until the next
// Reset. Each request pops a spot for good.
void SlideEndArea::SetMarkers(std::vector<Ref<Transform>> left, std::vector<Ref<Transform>> center,
                              std::vector<Ref<Transform>> right) {
    leftNodeTransforms = std::move(left);
    centerNodeTransforms = std::move(center);
    rightNodeTransforms = std::move(right);
}

void SlideEndArea::Reset() {
    const auto refill = [](const std::vector<Ref<Transform>>& markers, std::vector<Vector3>& stack) {
        stack.clear();
        for (const Ref<Transform>& marker : markers) {
            // An empty reference is skipped, leaving that side one spot shorter.
            if (marker) stack.push_back(marker->Position());
        }
    };
    refill(leftNodeTransforms, leftNodeStack);
    refill(centerNodeTransforms, centerNodeStack);
    refill(rightNodeTransforms, rightNodeStack);
}

std::vector<Vector3>& SlideEndArea::StackOf(EndAreaLocation location) {
    switch (location) {
        case EndAreaLocation::Left: return leftNodeStack;
        case EndAreaLocation::Right: return rightNodeStack;
        case EndAreaLocation::Center: break;
    }
    // Center leaves the switch by its break, so every path returns a real stack.
    return centerNodeStack;
}

Vector3 SlideEndArea::GetNextFreePosition(EndAreaLocation location) {
    using L = EndAreaLocation;
    // The side asked for, then where the racer goes when it is full.
    const std::array<L, 3> order = location == L::Left     ? std::array<L, 3>{L::Left, L::Center, L::Right}
                                   : location == L::Center ? std::array<L, 3>{L::Center, L::Right, L::Left}
                                                           : std::array<L, 3>{L::Right, L::Center, L::Left};
    // With one spot left, none in the centre and two right, requests for Left get the left one,
    // then the right side's last and first.
    for (L side : order) {
        std::vector<Vector3>& stack = StackOf(side);
        if (stack.empty()) continue;
        const Vector3 spot = stack.back();
        stack.pop_back();
        return spot;
    }
    return Vector3::Zero();
}
