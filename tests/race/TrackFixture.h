// tests/race/TrackFixture.h — a hand-made track for the slide world's tests: a straight, level
// slide of evenly spaced nodes along +z, with boosters, ramps and landing spots where a test
// wants them.
#pragma once

#include "engine/core/GameObject.h"
#include "race/Ramp.h"
#include "race/Slide.h"
#include "race/SlideEndArea.h"
#include "race/SpeedBooster.h"
#include "race/Track.h"

#include <memory>
#include <vector>

// Describes a track and lets MakeTrack build it from live objects. The setters return the fixture
// itself, so a test can chain them on a temporary and pass it straight on; MakeTrack copies what
// it needs before that temporary ends. With the defaults the last of 20 nodes lies at z = 19 * 2 =
// 38. Boosters and ramps reach the slide's lists once a frame has run, not when MakeTrack returns.
struct TrackFixture {
    int nodeCount = 20;
    float spacing = 2;
    std::vector<std::pair<int, float>> boosters;  // node, horizontal
    std::vector<std::pair<int, float>> ramps;
    std::vector<Vector3> left, center, right;     // landing spots

    TrackFixture& Nodes(int count) {
        nodeCount = count;
        return *this;
    }
    TrackFixture& Boosters(std::vector<std::pair<int, float>> value) {
        boosters = std::move(value);
        return *this;
    }
    TrackFixture& Ramps(std::vector<std::pair<int, float>> value) {
        ramps = std::move(value);
        return *this;
    }
    TrackFixture& Left(std::vector<Vector3> value) {
        left = std::move(value);
        return *this;
    }
    TrackFixture& Center(std::vector<Vector3> value) {
        center = std::move(value);
        return *this;
    }
    TrackFixture& Right(std::vector<Vector3> value) {
        right = std::move(value);
        return *this;
    }
};

// Builds the objects under one root and returns the track component, not yet initialized: landing
// spots are handed out after Track::Initialize.
inline Track& MakeTrack(const TrackFixture& o = {}) {
    GameObject* root = GameObject::Create("Track");
    auto* track = root->AddComponent<Track>();
    // A child of the track's root, so moving or turning the track carries the slide along.
    GameObject* slideObject = GameObject::Create("Slide", &root->GetTransform());
    auto* slide = slideObject->AddComponent<Slide>();
    std::vector<PathNode> nodes;
    std::vector<float> distances;
    for (int i = 0; i < o.nodeCount; ++i) {
        nodes.emplace_back(Vector3{0, 0, o.spacing * static_cast<float>(i)}, Vector3::Up());
        // On a straight line the distance along the slide equals z, so the same product serves for
        // both.
        distances.push_back(o.spacing * static_cast<float>(i));
    }
    slide->SetNodes(std::make_shared<const std::vector<PathNode>>(nodes));
    slide->SetNodeDistances(std::make_shared<const std::vector<float>>(distances));
    track->SetSlide(slide);
    // Created in the order given, which is the order the range look-ups go by.
    for (const auto& [node, h] : o.boosters)
        GameObject::Create("SpeedBooster", &slideObject->GetTransform())->AddComponent<SpeedBooster>()->Configure(node, h);
    for (const auto& [node, h] : o.ramps)
        GameObject::Create("WaterRamp", &slideObject->GetTransform())->AddComponent<Ramp>()->Configure(node, h);

    GameObject* pool = GameObject::Create("SlideEndArea", &root->GetTransform());
    auto* area = pool->AddComponent<SlideEndArea>();
    const auto markers = [&](const std::vector<Vector3>& spots) {
        std::vector<Ref<Transform>> out;
        for (const Vector3& s : spots) {
            GameObject* m = GameObject::Create("Spot", &pool->GetTransform());
            // Set as a world position, so a test gets back exactly the vector it passed in.
            m->GetTransform().SetPosition(s);
            out.emplace_back(&m->GetTransform());
        }
        return out;
    };
    area->SetMarkers(markers(o.left), markers(o.center), markers(o.right));
    track->SetSlideEndArea(area);
    return *track;
}
