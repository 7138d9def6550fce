// engine/render/Projector.cpp — registration; the renderer reads the fields each frame.
#include "engine/render/Projector.h"

#include "engine/render/RenderRegistry.h"

void Projector::OnEnable() { RenderRegistry::Add(this); }
void Projector::OnDisable() { RenderRegistry::Remove(this); }
