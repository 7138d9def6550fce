// engine/render/ProceduralMesh.cpp — the shapes, built through one small geometry writer that
// orients every triangle by the normal its shape asks for.
#include "engine/render/ProceduralMesh.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <vector>

namespace {

// Gathers a shape's geometry. The first three arrays run in parallel, one entry per vertex, and
// indices point into them. A shape adds vertices through Face, Grid or Cap, which pass their
// triangles through Triangle for winding, and Finish turns the result into a mesh. Indices count
// from the start of the builder, so several parts can share one mesh.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // Emits the triangle wound clockwise seen from the side `facing` points to; drops
    // triangles without area (the poles of a sphere).
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 facing) {
        // The cross product's side tells the winding. For (0,0,0), (0,1,0), (1,1,0) it is (0, 0,
        // -1), so facing -z keeps the order and facing +z swaps b and c.
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The length of `n` is twice the area, so this drops triangles below about 5e-8 square
        // units. A test against exact zero would miss slivers left by rounding.
        if (n.SqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(n, facing) >= 0) {
            indices.insert(indices.end(), {a, b, c});
        } else {
            indices.insert(indices.end(), {a, c, b});
        }
    }

    // A quad a-b-c-d in cyclic order, facing the mean of its vertex normals.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // The sum is not divided, because Triangle uses only the sign of the dot product.
        const Vector3 facing = normals[a] + normals[b] + normals[c] + normals[d];
        // Each half is checked on its own, so where two corners coincide one triangle goes and the
        // other stays.
        Triangle(a, b, c, facing);
        Triangle(a, c, d, facing);
    }

    // A flat convex polygon with its own vertices.
    void Face(std::initializer_list<Vector3> corners, Vector3 normal, std::initializer_list<Vector2> faceUvs) {
        const uint32_t first = static_cast<uint32_t>(positions.size());
        auto uv = faceUvs.begin();
        // Corners without a UV of their own get a default one.
        for (const Vector3& p : corners) Add(p, normal, uv != faceUvs.end() ? *uv++ : Vector2());
        // A fan from the first corner, which is why the polygon must be convex: four corners give
        // two triangles, three give one.
        for (uint32_t i = 1; i + 1 < corners.size(); ++i) Triangle(first, first + i, first + i + 1, normal);
    }

    // A grid of (columns + 1) x (rows + 1) vertices from a function of (u, v) in 0..1.
    template <class Surface>
    void Grid(int columns, int rows, Surface surface) {
        // Remembers where this grid starts, as the builder may already hold other parts.
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= columns; ++c) {
                // Both counts must be at least 1, since they divide here; the shapes clamp their
                // arguments before calling.
                const Vector2 uv(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
                Vector3 p, n;
                surface(uv.x, uv.y, p, n);
                // On a closed shape the first and last columns share positions but not u, 0
                // against 1. Merging them would squeeze the whole texture backwards into the last
                // segment.
                Add(p, n, uv);
            }
        }
        const uint32_t stride = static_cast<uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Vertices are stored row by row. With 2 columns the stride is 3, so the first
                // cell of the second row is the quad 3, 6, 7, 4.
                const uint32_t i = first + r * stride + c;
                Quad(i, i + stride, i + stride + 1, i + 1);
            }
        }
    }

    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(0, uvs);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

constexpr float Tau = 2 * Mathf::PI;

// Angle 0 is +x and a quarter turn is +z. The length is 1, so the result also serves as a normal.
Vector3 OnCircle(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

// A flat disc as a fan round a centre vertex. It has its own rim vertices, so the edge against a
// side wall stays sharp, and `normal` decides which way it faces.
void Cap(Builder& b, float radius, float y, int segments, Vector3 normal) {
    const uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(b.positions.size());
    // One vertex more than there are segments: the last repeats the first, so the fan closes
    // without wrapping its index.
    for (int i = 0; i <= segments; ++i) {
        const Vector3 d = OnCircle(Tau * i / segments);
        // Maps the rim onto the circle inside the 0..1 texture square: +x lands at u = 1 and -x at
        // u = 0.
        b.Add(d * radius + Vector3(0, y, 0), normal, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, first + i, first + i + 1, normal);
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::Quad(float width, float height) {
    Builder b;
    const float x = width * 0.5f, y = height * 0.5f;
    b.Face({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, Vector3::Back(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> ProceduralMesh::Plane(float sizeX, float sizeZ, int segmentsX, int segmentsZ) {
    Builder b;
    // Fewer than one segment would divide by zero in Grid. The vertices are shared between cells,
    // as they all have the same normal.
    b.Grid(std::max(1, segmentsX), std::max(1, segmentsZ), [&](float u, float v, Vector3& p, Vector3& n) {
        p = {(u - 0.5f) * sizeX, 0, (v - 0.5f) * sizeZ};
        n = Vector3::Up();
    });
    return b.Finish("Plane");
}

// Each side is a Face with its own four vertices, 24 in all, because corners shared between sides
// could not carry three different normals.
std::shared_ptr<Mesh> ProceduralMesh::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const std::initializer_list<Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    b.Face({{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}}, Vector3::Back(), uv);
    b.Face({{h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}}, Vector3::Forward(), uv);
    b.Face({{-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}}, Vector3::Left(), uv);
    b.Face({{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}}, Vector3::Right(), uv);
    b.Face({{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, Vector3::Up(), uv);
    b.Face({{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}}, Vector3::Down(), uv);
    return b.Finish("Box");
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int segments, int rings) {
    Builder b;
    // Three segments and two rings are the fewest that enclose a volume.
    b.Grid(std::max(3, segments), std::max(2, rings), [&](float u, float v, Vector3& p, Vector3& n) {
        // The angle is measured from the top, so it runs from PI at v = 0 to 0 at v = 1. At either
        // pole a whole row of vertices falls on one point, and Triangle drops the collapsed halves
        // of those quads.
        const float polar = Mathf::PI * (1 - v);  // v = 0 at the bottom pole
        const Vector3 around = OnCircle(Tau * u);
        n = Vector3(around.x * std::sin(polar), std::cos(polar), around.z * std::sin(polar));
        // The normal has length 1, so scaling it by the radius gives the position.
        p = n * radius;
    });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments, bool capped) {
    Builder b;
    segments = std::max(3, segments);
    // One row is enough, since the wall is straight and its normals do not change with height.
    b.Grid(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        n = OnCircle(Tau * u);
        p = n * radius + Vector3(0, (v - 0.5f) * height, 0);
    });
    if (capped) {
        // The caps use the clamped segment count, so their rims meet the wall's vertices.
        Cap(b, radius, height * 0.5f, segments, Vector3::Up());
        Cap(b, radius, -height * 0.5f, segments, Vector3::Down());
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    const float slant = std::sqrt(radius * radius + height * height);
    b.Grid(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 d = OnCircle(Tau * u);
        // Slightly short of the apex so the top row keeps its ring of normals.
        p = d * (radius * (1 - v * 0.999f)) + Vector3(0, height * v * 0.999f, 0);
        // Leans the normal up by the side's slope. Radius 3 and height 4 give a slant of 5 and a
        // normal of 0.8 outward and 0.6 up, square to the side's direction of -3 outward and 4 up.
        n = (d * (height / slant) + Vector3(0, radius / slant, 0)).Normalized();
    });
    Cap(b, radius, 0, segments, Vector3::Down());
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> ProceduralMesh::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    Builder b;
    b.Grid(std::max(3, majorSegments), std::max(3, minorSegments), [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 out = OnCircle(Tau * u);
        // Goes round the tube from the outer edge: a quarter turn is the top and a half turn the
        // inner edge. With radii 2 and 0.5 the ring reaches from 1.5 to 2.5.
        const float a = Tau * v;
        n = out * std::cos(a) + Vector3(0, std::sin(a), 0);
        p = out * majorRadius + n * minorRadius;
    });
    return b.Finish("Torus");
}

std::shared_ptr<Mesh> ProceduralMesh::Wedge(float width, float height, float length) {
    Builder b;
    const float x = width * 0.5f;
    // Square to the slope's direction (0, height, length), as the two products cancel, and
    // pointing up and toward -z.
    const Vector3 slope = Vector3(0, length, -height).Normalized();
    // There is no front face, because the slope meets the floor at z = 0.
    b.Face({{-x, 0, 0}, {-x, 0, length}, {x, 0, length}, {x, 0, 0}}, Vector3::Down(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    b.Face({{-x, 0, 0}, {-x, height, length}, {x, height, length}, {x, 0, 0}}, slope, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    b.Face({{-x, 0, length}, {-x, height, length}, {x, height, length}, {x, 0, length}}, Vector3::Forward(),
           {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    b.Face({{-x, 0, 0}, {-x, height, length}, {-x, 0, length}}, Vector3::Left(), {{0, 0}, {1, 1}, {1, 0}});
    // The corners run in the same order as on the left side; Triangle swaps them where the normal
    // asks for it.
    b.Face({{x, 0, 0}, {x, height, length}, {x, 0, length}}, Vector3::Right(), {{0, 0}, {1, 1}, {1, 0}});
    return b.Finish("Wedge");
}

std::shared_ptr<Mesh> ProceduralMesh::Disc(float radius, int segments) {
    Builder b;
    // A single cap, so there are triangles for the upper side only.
    Cap(b, radius, 0, std::max(3, segments), Vector3::Up());
    return b.Finish("Disc");
}

std::shared_ptr<Mesh> ProceduralMesh::Sweep(std::span<const Vector3> centres, std::span<const Vector3> ups,
                                            std::span<const Vector2> profile, float vScale) {
    if (centres.size() < 2 || profile.size() < 2 || ups.size() != centres.size()) {
        Log::Error("ProceduralMesh: a sweep needs two centres, two profile points and one up per centre "
                   "(got {}, {} and {})", centres.size(), profile.size(), ups.size());
        // The caller gets a mesh without geometry rather than a null pointer.
        return std::make_shared<Mesh>("Sweep");
    }
    if (vScale <= 0) vScale = 1;
    Builder b;
    const size_t n = centres.size();
    const int columns = static_cast<int>(profile.size()) - 1;
    std::vector<float> distance(n, 0);
    // Running length of the path at each centre: steps of 3 and then 2 give 0, 3, 5.
    for (size_t i = 1; i < n; ++i) distance[i] = distance[i - 1] + Vector3::Distance(centres[i], centres[i - 1]);
    b.Grid(columns, static_cast<int>(n) - 1, [&](float u, float v, Vector3& p, Vector3& normal) {
        // Grid passes only fractions, so the row and column are worked back from them. Rounding
        // matters: a product a hair below 2 would be cut to 1 and pick the wrong centre.
        const size_t i = static_cast<size_t>(std::lround(v * (n - 1)));
        const int j = static_cast<int>(std::lround(u * columns));
        // The direction runs from the previous centre to the next, which smooths bends; the two
        // ends use their single neighbour.
        const Vector3 forward = (centres[std::min(i + 1, n - 1)] - centres[i > 0 ? i - 1 : 0]).Normalized();
        Vector3 right = Vector3::Cross(ups[i], forward).Normalized();
        // An up that lies along the path gives no right vector, so the world's up is tried
        // instead.
        if (right == Vector3::Zero()) right = Vector3::Cross(Vector3::Up(), forward).Normalized();
        // Recomputed from the other two, so the frame is square even when ups[i] leans along the
        // path.
        const Vector3 up = Vector3::Cross(forward, right);
        const Vector2 q = profile[j];
        p = centres[i] + right * q.x + up * q.y;
        const Vector2 tangent = (profile[std::min(j + 1, columns)] - profile[j > 0 ? j - 1 : 0]).Normalized();
        // The profile's direction turned a quarter to the left: a profile running along +x gets a
        // normal along the frame's up.
        normal = (right * -tangent.y + up * tangent.x).Normalized();
    });
    // Grid spaced v evenly by row, which would stretch the texture where centres lie far apart, so
    // v is replaced by the distance. The builder holds just this grid, so dividing by the row
    // length gives the centre: with 3 vertices a row, vertex 7 is in row 2.
    for (size_t k = 0; k < b.uvs.size(); ++k) {
        const size_t row = k / static_cast<size_t>(columns + 1);
        b.uvs[k].y = distance[row] / vScale;
    }
    return b.Finish("Sweep");
}
