// screens/LeaderBoardElement.h — one row of the results: a racer's place, name and points.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

class GameObject;
class Image;
class Text;
struct Sprite;

// A sprite with the colour that tints it (the interface's sprites are white).
struct SpriteLook {
    const Sprite* sprite = nullptr;
    Color color = Color::White();
};

struct LeaderBoardElement {
    Ref<GameObject> Row;  // the row as a whole, hidden when there are fewer racers
    Ref<Text> NameText;
    Ref<Text> ScoreText;
    Ref<Text> PositionText;
    // Element 0 takes the placement look, element 1 the background look.
    std::vector<Ref<Image>> BackgroundImages;
    int ScoreAmount = 0;            // points before the place multiplier
    int MultipliedScoreAmount = 0;  // after it
};
