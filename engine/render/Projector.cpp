// engine/render/Projector.cpp — registration; the renderer reads the fields each frame.
#include "engine/render/Projector.h"

#include "engine/render/RenderRegistry.h"

// Each projector holds its place in the registry's list from its creation, so one that turns on
// mid-race (a shadow coming into view) takes nothing from the heap.
Projector::Projector() { RenderRegistry::ProjectorCreated(); }
Projector::~Projector() { RenderRegistry::ProjectorDestroyed(); }

void Projector::OnEnable() { RenderRegistry::Add(this); }
void Projector::OnDisable() { RenderRegistry::Remove(this); }
