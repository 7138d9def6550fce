// race/slidekit/PathNode.h — one point of a slide's centre line: where it is and which way the
// slide's surface faces there. A small value, copied freely.
#pragma once

#include "engine/math/Vector3.h"

class PathNode {
public:
    PathNode() = default;
    PathNode(const Vector3& position, const Vector3& normal) : position(position), normal(normal) {}

    // In the local space of the slide (or piece) that owns the node.
    Vector3 Position() const { return position; }
    // The slide's up there: the surface normal of the centre line, unit length.
    Vector3 Normal() const { return normal; }

    friend bool operator==(const PathNode&, const PathNode&) = default;

private:
    Vector3 position;
    Vector3 normal;
};
