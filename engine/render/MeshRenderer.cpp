// engine/render/MeshRenderer.cpp — one draw per material slot.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <algorithm>

// Pairs each material slot with the sub-mesh of the same index and emits one draw per filled slot.
// Without a mesh the bounds shrink to a point at the object's position.
Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return Bounds(GetTransform().Position(), Vector3::Zero());
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::AppendDraws(std::vector<DrawItem>& out) const {
    if (!mesh || mesh->VertexCount() == 0) return;
    const auto& list = Materials();
    const int last = mesh->SubMeshCount() - 1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        DrawItem item;
        // Plain pointers: the item does not keep mesh or material alive.
        item.mesh = mesh.get();
        item.material = list[i].get();
        item.model = GetTransform().LocalToWorldMatrix();
        // Surplus materials redraw the last sub-mesh: three materials on two sub-meshes draw 0, 1,
        // 1.
        item.subMesh = std::min(static_cast<int>(i), last);
        item.layer = GetGameObject().Layer();
        item.queue = list[i]->RenderQueue();
        out.push_back(item);
    }
}
