// engine/render/TrailRenderer.cpp — point recording and the ribbon buffer.
#include "engine/render/TrailRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

#include <algorithm>

// Records where a moving object has been and turns those points into a ribbon mesh. LateUpdate
// ages and adds points, PrepareFrame rebuilds the mesh and bounds from them through
// AddRibbonPoint, and AppendDraws then queues that mesh. The mesh made here must exist before
// either of the last two runs.
void TrailRenderer::Awake() {
    mesh = std::make_shared<Mesh>("Trail");
    mesh->MarkDynamic();
}

void TrailRenderer::LateUpdate() {
    if (!Application::IsPresenting()) return Component::LateUpdate();
    const double now = ::Time::TimeSinceStart();
    // Points are stored oldest first, so everything before the first one still young enough has
    // expired. This runs before the Emitting test so that a stopped trail still fades.
    const auto expired = std::find_if(points.begin(), points.end(), [&](const Point& p) { return now - p.time < Time; });
    points.erase(points.begin(), expired);
    if (!Emitting) return;
    const Transform& t = GetTransform();
    const Vector3 position = t.Position();
    if (points.empty() || Vector3::Distance(points.back().position, position) >= MinVertexDistance) {
        points.push_back({position, t.Up(), now});
    }
}

void TrailRenderer::AddRibbonPoint(const Point& p, const Vector3& tangent, float age) {
    const float f = Time > 0 ? std::clamp(age / Time, 0.0f, 1.0f) : 0.0f;
    const float width = WidthMultiplier * (WidthCurve.Length() > 0 ? WidthCurve.Evaluate(f) : 1.0f);
    const Color color = ColorGradient.Evaluate(f);
    auto& positions = mesh->EditVertices();
    auto& normals = mesh->EditNormals();
    auto& uvs = mesh->EditUVs(0);
    auto& sides = mesh->EditUVs(1);
    auto& colors = mesh->EditColors();
    // Local offsets the two vertices here. View leaves both on the centre line and passes the
    // tangent as normal and the signed half width in the second UV set: width 0.4 gives -0.2 and
    // 0.2.
    if (Alignment == TrailAlignment::Local) {
        const Vector3 side = Vector3::Cross(p.up, tangent).Normalized() * (width * 0.5f);
        positions.push_back(p.position - side);
        positions.push_back(p.position + side);
    } else {
        positions.push_back(p.position);
        positions.push_back(p.position);
    }
    for (float s : {-0.5f, 0.5f}) {
        normals.push_back(tangent);
        sides.push_back(Vector2(s * width, 0));
        uvs.push_back(Vector2(f, s + 0.5f));
        colors.push_back(color);
        bounds.Encapsulate(p.position);
    }
    bounds.extents = Vector3::Max(bounds.extents, Vector3::Zero());
}

void TrailRenderer::PrepareFrame() {
    mesh->Clear();
    const double now = ::Time::TimeSinceStart();
    const Vector3 head = GetTransform().Position();
    // A temporary point of age 0 joins the ribbon to the object between recordings; it is never
    // stored.
    const bool withHead = Emitting && !points.empty() && points.back().position != head;
    const size_t n = points.size() + (withHead ? 1 : 0);
    if (n < 2) {
        bounds = Bounds(head, Vector3::Zero());
        return;
    }
    bounds = Bounds(points.front().position, Vector3::Zero());
    auto at = [&](size_t i) { return i < points.size() ? points[i] : Point{head, GetTransform().Up(), now}; };
    for (size_t i = 0; i < n; ++i) {
        const Point p = at(i);
        // Direction between both neighbours, one-sided at the ends: with n = 3, point 0 uses 1 -
        // 0, point 1 uses 2 - 0.
        const Vector3 tangent = (at(std::min(i + 1, n - 1)).position - at(i > 0 ? i - 1 : 0).position).Normalized();
        AddRibbonPoint(p, tangent, static_cast<float>(now - p.time));
    }
    auto& indices = mesh->EditTriangles();
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t a = i * 2;
        // Two triangles per segment; i = 1 gives 2, 3, 5 and 2, 5, 4.
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The box so far encloses only centre points, so the width needs a margin.
    bounds.Expand(WidthMultiplier * 2);
    mesh->SetBounds(bounds);
    mesh->MarkModified();
}

void TrailRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    if (!GetMaterial() || mesh->VertexCount() == 0) return;
    DrawItem item;
    item.mesh = mesh.get();
    item.material = GetMaterial().get();
    // Must match the vertex layout AddRibbonPoint chose from the same Alignment.
    item.mode = Alignment == TrailAlignment::View ? VertexMode::Ribbon : VertexMode::Mesh;
    item.layer = GetGameObject().Layer();
    item.queue = item.material->RenderQueue();
    out.push_back(item);
}
