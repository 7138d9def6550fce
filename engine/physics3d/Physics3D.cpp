// engine/physics3d/Physics3D.cpp — sphere-against-oriented-box tests with a sort-and-sweep
// along the axis the boxes spread most, and enter notifications for pairs that are new.
#include "engine/physics3d/Physics3D.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/BoxTriggerVolume.h"
#include "engine/physics3d/SphereTriggerVolume.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr size_t pairsPerSphere = 8;
constexpr size_t componentsPerVolume = 32;

// A box as it lies this step.
struct Box {
    BoxTriggerVolume* volume = nullptr;
    Vector3 center;
    Quaternion inverse;  // world to box frame
    Vector3 half;
    Vector3 min;  // world bounds
    Vector3 max;
};

// Ordered by the volumes' ids, which follow creation order, so that notifications come in
// the same order on every run.
struct Pair {
    uint64_t sphereId = 0;
    uint64_t boxId = 0;
    SphereTriggerVolume* sphere = nullptr;  // enabled while the pair is listed
    BoxTriggerVolume* box = nullptr;
    friend bool operator<(const Pair& a, const Pair& b) {
        return a.sphereId != b.sphereId ? a.sphereId < b.sphereId : a.boxId < b.boxId;
    }
    friend bool operator==(const Pair& a, const Pair& b) { return a.sphereId == b.sphereId && a.boxId == b.boxId; }
};

struct Entered {
    Ref<SphereTriggerVolume> sphere;
    Ref<BoxTriggerVolume> box;
};

struct State {
    std::vector<Box> boxes;
    std::vector<SphereTriggerVolume*> spheres;
    std::vector<uint32_t> order;  // box indices by their lower bound on the sweep axis
    bool isOrderStale = false;
    std::vector<Pair> overlapping;  // sorted
    std::vector<Pair> found;
    std::vector<Entered> entered;
    std::vector<Ref<Component>> targets;
    bool isDelivering = false;
};

State& S() {
    static State state;
    return state;
}

bool isInstalled = false;  // plain, so the loop's systems can clear it at any time

struct InstallToken {
    InstallToken() = default;
    InstallToken(const InstallToken&) = delete;
    InstallToken& operator=(const InstallToken&) = delete;
    ~InstallToken() { isInstalled = false; }
};

void Measure(Box& box) {
    const Transform& t = box.volume->GetTransform();
    const Quaternion rotation = t.Rotation();
    const Vector3 size = box.volume->Size();
    box.center = t.Position() + rotation * box.volume->Center();
    box.inverse = Quaternion::Inverse(rotation);
    box.half = Vector3(std::abs(size.x), std::abs(size.y), std::abs(size.z)) * 0.5f;
    const Vector3 ax = rotation * Vector3(box.half.x, 0, 0);
    const Vector3 ay = rotation * Vector3(0, box.half.y, 0);
    const Vector3 az = rotation * Vector3(0, 0, box.half.z);
    const Vector3 extent(std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                         std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z));
    box.min = box.center - extent;
    box.max = box.center + extent;
}

// The world axis along which the boxes' centres spread most: the sweep prunes best there.
int SweepAxis(const std::vector<Box>& boxes) {
    Vector3 low = boxes.front().center;
    Vector3 high = low;
    for (const Box& b : boxes) {
        low = Vector3::Min(low, b.center);
        high = Vector3::Max(high, b.center);
    }
    const Vector3 spread = high - low;
    return spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
}

// Boxes hardly move between steps, so the order is nearly sorted: insertion sort is linear then.
void SortOrder(State& s, int axis) {
    if (s.isOrderStale) {
        s.order.resize(s.boxes.size());
        for (uint32_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
        s.isOrderStale = false;
    }
    for (size_t i = 1; i < s.order.size(); ++i) {
        const uint32_t moving = s.order[i];
        const float key = s.boxes[moving].min[axis];
        size_t j = i;
        for (; j > 0 && s.boxes[s.order[j - 1]].min[axis] > key; --j) s.order[j] = s.order[j - 1];
        s.order[j] = moving;
    }
}

bool SphereTouchesBox(Vector3 center, float radius, const Box& box) {
    const Vector3 local = box.inverse * (center - box.center);
    const Vector3 nearest(std::clamp(local.x, -box.half.x, box.half.x), std::clamp(local.y, -box.half.y, box.half.y),
                          std::clamp(local.z, -box.half.z, box.half.z));
    return (local - nearest).SqrMagnitude() <= radius * radius;
}

void FindOverlaps(State& s, int axis, float longestBox) {
    s.found.clear();
    for (SphereTriggerVolume* sphere : s.spheres) {
        const Vector3 c = sphere->WorldCenter();
        const float r = std::max(sphere->Radius(), 0.0f);
        const int layer = sphere->GetGameObject().Layer();
        const float low = c[axis] - r;
        const float high = c[axis] + r;
        // No box starting before low - longestBox can reach the sphere.
        auto it = std::lower_bound(s.order.begin(), s.order.end(), low - longestBox,
                                   [&](uint32_t i, float v) { return s.boxes[i].min[axis] < v; });
        for (; it != s.order.end() && s.boxes[*it].min[axis] <= high; ++it) {
            const Box& box = s.boxes[*it];
            if (box.max[axis] < low) continue;
            bool apart = false;
            for (int k = 0; k < 3; ++k) apart = apart || box.max[k] < c[k] - r || box.min[k] > c[k] + r;
            if (apart || Physics2D::GetIgnoreLayerCollision(layer, box.volume->GetGameObject().Layer())) continue;
            if (SphereTouchesBox(c, r, box)) {
                s.found.push_back({sphere->InstanceId(), box.volume->InstanceId(), sphere, box.volume});
            }
        }
    }
    std::sort(s.found.begin(), s.found.end());
}

// Pairs found now but not last step are entries; `found` becomes the overlapping set.
void CollectEntries(State& s) {
    s.entered.clear();
    auto previous = s.overlapping.begin();
    for (const Pair& p : s.found) {
        while (previous != s.overlapping.end() && *previous < p) ++previous;
        if (previous != s.overlapping.end() && *previous == p) continue;
        s.entered.push_back({p.sphere, p.box});
    }
    s.overlapping.swap(s.found);
}

void Send(State& s, TriggerVolume& own, TriggerVolume& other) {
    s.targets.clear();
    for (const auto& c : own.GetGameObject().Components()) s.targets.emplace_back(c.get());
    for (const Ref<Component>& target : s.targets) {
        if (Component* c = target.Get()) World::SendTriggerEnter(*c, other);
    }
    s.targets.clear();
}

void Deliver(State& s) {
    s.isDelivering = true;
    for (const Entered& e : s.entered) {
        // Checked before each side: a handler may switch off or destroy either volume.
        if (!e.box || !e.sphere || !e.box->IsActiveAndEnabled() || !e.sphere->IsActiveAndEnabled()) continue;
        Send(s, *e.box, *e.sphere);
        if (!e.box || !e.sphere || !e.box->IsActiveAndEnabled() || !e.sphere->IsActiveAndEnabled()) continue;
        Send(s, *e.sphere, *e.box);
    }
    s.entered.clear();
    s.isDelivering = false;
}

void Forget(State& s, uint64_t id) {
    std::erase_if(s.overlapping, [id](const Pair& p) { return p.sphereId == id || p.boxId == id; });
}

}  // namespace

void Physics3D::Install() {
    Physics2D::Install();  // the plane steps first
    if (isInstalled) return;
    isInstalled = true;
    Engine::AddSystem(LoopPhase::PhysicsStep, [token = std::make_shared<InstallToken>()] { Physics3D::Simulate(); });
}

void Physics3D::Simulate() {
    State& s = S();
    if (s.isDelivering) {
        Log::Error("Physics3D: Simulate was called from a trigger notification; the round is skipped");
        return;
    }
    if (s.boxes.empty() || s.spheres.empty()) {
        s.overlapping.clear();
        return;
    }
    float longestBox = 0;
    for (Box& b : s.boxes) Measure(b);
    const int axis = SweepAxis(s.boxes);
    for (const Box& b : s.boxes) longestBox = std::max(longestBox, b.max[axis] - b.min[axis]);
    SortOrder(s, axis);
    FindOverlaps(s, axis, longestBox);
    CollectEntries(s);
    Deliver(s);
}

void Physics3D::Add(BoxTriggerVolume& box) {
    State& s = S();
    box.slot = static_cast<uint32_t>(s.boxes.size());
    s.boxes.push_back({&box, {}, {}, {}, {}, {}});
    s.isOrderStale = true;
    Install();
}

void Physics3D::Remove(BoxTriggerVolume& box) {
    State& s = S();
    s.boxes[box.slot] = s.boxes.back();
    s.boxes[box.slot].volume->slot = box.slot;
    s.boxes.pop_back();
    s.isOrderStale = true;
    Forget(s, box.InstanceId());
}

void Physics3D::Add(SphereTriggerVolume& sphere) {
    State& s = S();
    sphere.slot = static_cast<uint32_t>(s.spheres.size());
    s.spheres.push_back(&sphere);
    // The pair and delivery lists keep room for as many overlaps per sphere as a racer meets at
    // once (and a volume's components), so a crowded stretch of the slide takes nothing from the heap.
    const size_t pairs = s.spheres.size() * pairsPerSphere;
    s.found.reserve(pairs);
    s.overlapping.reserve(pairs);
    s.entered.reserve(pairs);
    s.targets.reserve(componentsPerVolume);
    Install();
}

void Physics3D::Remove(SphereTriggerVolume& sphere) {
    State& s = S();
    s.spheres[sphere.slot] = s.spheres.back();
    s.spheres[sphere.slot]->slot = sphere.slot;
    s.spheres.pop_back();
    Forget(s, sphere.InstanceId());
}
