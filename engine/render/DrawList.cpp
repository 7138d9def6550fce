// engine/render/DrawList.cpp — culling and the two sort orders.
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The mesh drawn for a renderer whose nearest point is `distance` ahead: the coarsest of its levels
// of detail whose outline stays within a quarter of a pixel of the finest (a textured surface's
// stripes and its light move a little more than its outline does).
const Mesh* LevelOfDetail(const Mesh* mesh, const Matrix4x4& model, float distance, float pixelsPerUnit) {
    if (!mesh->Coarser() || pixelsPerUnit <= 0 || distance <= 0) return mesh;
    const auto column = [&](int c) { return Vector3(model(0, c), model(1, c), model(2, c)).Magnitude(); };
    const float pixelsPerMeshUnit = std::max({column(0), column(1), column(2)}) * pixelsPerUnit / distance;
    constexpr float QuarterPixel = 0.25f;
    while (mesh->Coarser() && mesh->CoarserDeviation() * pixelsPerMeshUnit < QuarterPixel) mesh = mesh->Coarser();
    return mesh;
}

}  // namespace

void DrawList::Build(const CameraView& view, const std::vector<Renderer*>& renderers) {
    opaque.clear();
    transparent.clear();
    culled = 0;
    for (Renderer* r : renderers) {
        if (!(view.cullingMask & (1u << (r->GetGameObject().Layer() & 31)))) continue;
        const Bounds bounds = r->WorldBounds();
        if (!view.frustum.Intersects(bounds)) {
            ++culled;
            continue;
        }
        scratch.clear();
        r->AppendDraws(scratch);
        // Opaque draws by the nearest point of their bounds, so the big ones the camera rides
        // over (the slide, the ground) come before what they hide; blended ones by the centre.
        const float nearest = bounds.SqrDistance(view.position);
        const float centre = (bounds.center - view.position).SqrMagnitude();
        const float ahead = std::sqrt(nearest);
        for (DrawItem& item : scratch) {
            if (item.material->DrawsNothing()) continue;
            item.mesh = LevelOfDetail(item.mesh, item.model, ahead, view.pixelsPerUnit);
            const bool isTransparent = item.queue >= 2500;
            item.distance = isTransparent ? centre : nearest;
            item.bounds = bounds;
            (isTransparent ? transparent : opaque).push_back(item);
        }
    }
    SortOpaque(opaque);
    SortTransparent(transparent);
}

void DrawList::SortOpaque(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::make_tuple(a.queue, a.distance, static_cast<int>(a.material->Shader()), a.material->Id(),
                               a.mesh->Id(), static_cast<int>(a.mode)) <
               std::make_tuple(b.queue, b.distance, static_cast<int>(b.material->Shader()), b.material->Id(),
                               b.mesh->Id(), static_cast<int>(b.mode));
    });
}

void DrawList::SortTransparent(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.material->Id() < b.material->Id();
    });
}
