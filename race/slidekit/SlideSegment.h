// race/slidekit/SlideSegment.h — the authoring component on each slide piece: it reads the
// piece's centre line off its mesh, and answers where the piece starts and ends so the track
// builder can chain pieces through their pivots. The running race never calls these.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/slidekit/MeshData.h"
#include "race/slidekit/PathNode.h"
#include "race/slidekit/SlideCrossSection.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class GameObject;

class SlideSegment : public Component {
public:
    // Centre-line vertices carry this texture coordinate.
    Vector2 CenterUV = SlideCrossSection::CenterUV;

    // The piece's surface; without one every operation below answers its fallback.
    const std::shared_ptr<const MeshData>& Mesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const MeshData> value) { mesh = std::move(value); }

    // The centre line in the piece's local space; null until SetNodes or AddNodes made one.
    const std::vector<PathNode>* Nodes() const { return nodes ? &*nodes : nullptr; }

    // Reads the centre line off the mesh: every vertex marked with CenterUV, in index order,
    // skipping positions already taken, with the mesh normal there.
    void SetNodes();
    // Drops `offset` nodes (clamped to 0 ... node count) from the front.
    void OffsetNodes(int offset);
    void AddNodes(std::span<const PathNode> nextNodes);
    // A new array of the nodes in world space; empty when there are none.
    virtual std::vector<PathNode> GetWorldSpaceNodes();

    // World points; the piece's origin when it has no mesh (or no nodes).
    Vector3 GetStartPosition() const;
    Vector3 GetEndPosition() const;
    Vector3 GetFirstNodePosition() const;
    Vector3 GetLastNodePosition() const;
    // Distance between the start and end vertices.
    float GetLength() const;

    // World directions; zero (look) or world up (up) without a mesh or nodes.
    Vector3 GetStartLookDirection() const;
    Vector3 GetEndLookDirection() const;
    // From the second-to-last node to the end vertex (the end look with fewer than two nodes).
    Vector3 GetEndLookDirectionReflected() const;
    Vector3 GetStartUp() const;
    // The up half a step past the last node, continued from the last two node normals.
    Vector3 GetEndUp() const;

    // The mirror image of a direction across the plane with this normal.
    static Vector3 ReflectDirection(Vector3 inDirection, Vector3 normal);

    const std::string& Material() const { return material; }
    void SetMaterial(std::string value) { material = std::move(value); }

    // A new object named after the piece plus "Pivot", at the start vertex facing along the
    // piece with the start's up, made the piece's parent: moving it attaches the piece by its start.
    GameObject* CreatePivot();

    // The building tool's hook after the piece's settings change: reads the nodes if it has none.
    void OnValidate();

    int SegmentIndex() const { return segmentIndex; }
    void SetSegmentIndex(int value) { segmentIndex = value; }
    int EndIndexOffset() const { return endIndexOffset; }
    int StartIndexOffset() const { return startIndexOffset; }
    void SetIndexOffsets(int start, int end) {
        startIndexOffset = start;
        endIndexOffset = end;
    }
    // Where the tool attached the next piece, and the chain positions of this piece's nodes:
    // the index of its first kept node and how many leading nodes it cut as overlap.
    Vector3 EndPosition() const { return endPosition; }
    Quaternion EndRotation() const { return endRotation; }
    void SetEnd(const Vector3& position, const Quaternion& rotation) {
        endPosition = position;
        endRotation = rotation;
    }
    int PathStartIndex() const { return pathStartIndex; }
    int PathOffset() const { return pathOffset; }
    void SetPath(int startIndex, int offset) {
        pathStartIndex = startIndex;
        pathOffset = offset;
    }

protected:
    bool HasVertex(int index) const;
    std::optional<std::vector<PathNode>> nodes;

private:
    std::shared_ptr<const MeshData> mesh;
    std::string material = "SlideWater";
    Vector3 endPosition;
    Quaternion endRotation;
    int endIndexOffset = 15;
    int startIndexOffset = 32;
    int segmentIndex = -1;
    int pathStartIndex = 33;
    int pathOffset = 47;
};
