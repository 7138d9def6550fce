// race/Slide.h — the slide of a track scene: its chain of path nodes from the top (index 0) to
// the bottom with the cumulative distances, and the boosters and ramps standing on it. The
// chain is content; the race only reads it. Distances are in physics-plane units: a racer whose
// body is at height -d has come d down the slide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/SlideElement.h"
#include "race/slidekit/PathNode.h"

#include <memory>
#include <vector>

class MeshRenderer;

class Slide : public Component {
public:
    // Shared, never copied: path movement keeps the same arrays. Null when none were set.
    const std::shared_ptr<const std::vector<PathNode>>& Nodes() const { return nodes; }
    void SetNodes(std::shared_ptr<const std::vector<PathNode>> value) { nodes = std::move(value); }
    const std::shared_ptr<const std::vector<float>>& NodeDistances() const { return nodeDistances; }
    void SetNodeDistances(std::shared_ptr<const std::vector<float>> value) { nodeDistances = std::move(value); }

    // Gathered when the slide starts; ramps are empty while water ramps are switched off.
    const std::vector<Ref<SlideElement>>& SpeedBoosters() const { return speedBoosters; }
    const std::vector<Ref<SlideElement>>& Ramps() const { return ramps; }
    // Every ramp, then every booster, gets a new random place (see SlideElement).
    void RandomizeWaterRampAndSpeedBoosterPositions(bool overrideHorizontalOnly);

    float Height() const { return height; }
    float Width() const { return width; }
    // The drawn pieces of the slide.
    const std::vector<Ref<MeshRenderer>>& AllSlideMeshes() const { return allSlideMeshes; }
    void SetAllSlideMeshes(std::vector<Ref<MeshRenderer>> value) { allSlideMeshes = std::move(value); }
    bool DrawLineIndices() const { return drawNodeIndices; }

protected:
    void Start() override;

private:
    std::vector<Ref<SlideElement>> speedBoosters;
    std::vector<Ref<SlideElement>> ramps;
    std::shared_ptr<const std::vector<PathNode>> nodes;
    std::shared_ptr<const std::vector<float>> nodeDistances;
    float height = 1;
    float width = 3;
    std::vector<Ref<MeshRenderer>> allSlideMeshes;
    bool drawNodeIndices = false;
};
