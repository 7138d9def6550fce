// race/slidekit/SlideSegment.cpp — the piece operations on a piece's mesh and placement.
#include "race/slidekit/SlideSegment.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace {

// Finds a piece's centre line among its mesh vertices and derives from it the positions,
// directions and pivot used to chain pieces. SetNodes fills the node list, which OffsetNodes and
// AddNodes then edit; the end and look queries read the list as it stands, so trimming it changes
// their answers. The start and end points come from mesh vertices picked by the two index offsets,
// not from the nodes.
bool SameUv(Vector2 a, Vector2 b) { return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y); }

}  // namespace

bool SlideSegment::HasVertex(int index) const {
    return mesh && index >= 0 && static_cast<size_t>(index) < mesh->VertexCount();
}

void SlideSegment::SetNodes() {
    if (!mesh) return;
    std::vector<PathNode> found;
    for (size_t i = 0; i < mesh->VertexCount() && i < mesh->Uv.size(); ++i) {
        // Only vertices with the marker coordinate count, so other vertices must not carry
        // CenterUV.
        if (!SameUv(mesh->Uv[i], CenterUV)) continue;
        const Vector3 p = mesh->Vertices[i];
        bool taken = false;
        // The squared limit 1e-10 means positions closer than 0.00001 units count as one node, and
        // the first vertex found supplies the normal.
        for (const PathNode& n : found) taken = taken || (n.Position() - p).SqrMagnitude() < 1e-10f;
        if (!taken) found.emplace_back(p, i < mesh->Normals.size() ? mesh->Normals[i] : Vector3::Up());
    }
    nodes = std::move(found);
}

void SlideSegment::OffsetNodes(int offset) {
    if (!nodes) return;
    // With 40 nodes an offset of 47 cuts all 40 and leaves an empty list, not a null one.
    const int cut = Mathf::Clamp(offset, 0, static_cast<int>(nodes->size()));
    nodes->erase(nodes->begin(), nodes->begin() + cut);
}

void SlideSegment::AddNodes(std::span<const PathNode> nextNodes) {
    if (!nodes) nodes.emplace();
    nodes->insert(nodes->end(), nextNodes.begin(), nextNodes.end());
}

std::vector<PathNode> SlideSegment::GetWorldSpaceNodes() {
    std::vector<PathNode> world;
    if (!nodes) return world;
    const Transform& t = GetTransform();
    world.reserve(nodes->size());
    for (const PathNode& n : *nodes) world.emplace_back(t.TransformPoint(n.Position()), t.TransformDirection(n.Normal()));
    return world;
}

Vector3 SlideSegment::GetStartPosition() const {
    const Transform& t = GetTransform();
    return HasVertex(startIndexOffset) ? t.TransformPoint(mesh->Vertices[static_cast<size_t>(startIndexOffset)]) : t.Position();
}

Vector3 SlideSegment::GetEndPosition() const {
    const Transform& t = GetTransform();
    // The offset counts back from the vertex count: 330 vertices and the default 15 give index
    // 315. An offset of 0 lands one past the last vertex, so the origin is answered.
    const int end = mesh ? static_cast<int>(mesh->VertexCount()) - endIndexOffset : -1;
    return HasVertex(end) ? t.TransformPoint(mesh->Vertices[static_cast<size_t>(end)]) : t.Position();
}

Vector3 SlideSegment::GetFirstNodePosition() const {
    const Transform& t = GetTransform();
    return mesh && nodes && !nodes->empty() ? t.TransformPoint(nodes->front().Position()) : t.Position();
}

Vector3 SlideSegment::GetLastNodePosition() const {
    const Transform& t = GetTransform();
    return mesh && nodes && !nodes->empty() ? t.TransformPoint(nodes->back().Position()) : t.Position();
}

// This is the straight chord, so a curved piece answers less than its centre line measures.
float SlideSegment::GetLength() const { return Vector3::Distance(GetStartPosition(), GetEndPosition()); }

Vector3 SlideSegment::GetStartLookDirection() const {
    if (!HasVertex(startIndexOffset) || !nodes || nodes->empty()) return Vector3::Zero();
    // The difference is not normalized; its length is the gap between the start vertex and the
    // first node.
    return GetTransform().TransformDirection(nodes->front().Position() - mesh->Vertices[static_cast<size_t>(startIndexOffset)]);
}

Vector3 SlideSegment::GetEndLookDirection() const {
    if (!mesh || !nodes || nodes->empty()) return Vector3::Zero();
    return GetEndPosition() - GetLastNodePosition();
}

Vector3 SlideSegment::GetEndLookDirectionReflected() const {
    if (!mesh || !nodes || nodes->size() < 2) return GetEndLookDirection();
    return GetEndPosition() - GetTransform().TransformPoint((*nodes)[nodes->size() - 2].Position());
}

Vector3 SlideSegment::GetStartUp() const {
    if (!HasVertex(startIndexOffset) || static_cast<size_t>(startIndexOffset) >= mesh->Normals.size()) return Vector3::Up();
    return GetTransform().TransformDirection(mesh->Normals[static_cast<size_t>(startIndexOffset)]);
}

Vector3 SlideSegment::GetEndUp() const {
    if (!mesh || !nodes || nodes->empty()) return Vector3::Up();
    const Transform& t = GetTransform();
    const Vector3 n1 = t.TransformDirection(nodes->back().Normal());
    if (nodes->size() == 1) return n1;
    const Vector3 n0 = t.TransformDirection((*nodes)[nodes->size() - 2].Normal());
    // Mirrors the second-to-last normal about the last one, which continues the rotation by a full
    // step; the midpoint with the last normal is then half a step on. Normals at 0 and 10 degrees
    // give 20, then 15. The midpoint is not normalized and comes out slightly shorter than 1.
    const Vector3 r = -Vector3::Reflect(n0, -n1);
    return r + (n1 - r) / 2;
}

Vector3 SlideSegment::ReflectDirection(Vector3 inDirection, Vector3 normal) {
    const Vector3 in = inDirection.Normalized();
    const Vector3 n = normal.Normalized();
    // For (0.6, -0.8, 0) and normal (0, 1, 0) the dot product is -0.8 and the result (0.6, 0.8,
    // 0). It has unit length whatever the input's length.
    return -(n * (2 * Vector3::Dot(in, n)) - in).Normalized();
}

GameObject* SlideSegment::CreatePivot() {
    Transform& piece = GetTransform();
    GameObject* pivot = GameObject::Create(GetGameObject().Name() + "Pivot", piece.Parent());
    // The pivot is placed before it becomes the parent; placed afterwards, it would carry the
    // piece along. Nodes must be read by then, or the look direction is zero.
    pivot->GetTransform().SetPositionAndRotation(GetStartPosition(),
                                                 Quaternion::LookRotation(GetStartLookDirection(), GetStartUp()));
    piece.SetParent(&pivot->GetTransform(), true);
    return pivot;
}

void SlideSegment::OnValidate() {
    // An existing list is kept, so nodes that were trimmed or added survive.
    if (!nodes || nodes->empty()) SetNodes();
}
