// race/TextureRoller.cpp — one step of the flow per frame.
#include "race/TextureRoller.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

// Adds speed times frame time to a running offset, so a changed speed alters the flow from there
// on without a jump in the texture.
void TextureRoller::Update() {
    if (!material) {
        Log::Error("TextureRoller: no material was supplied!");
        return;
    }
    currentOffset.y += Time::DeltaTime() * offset;
    SetTextureOffset(currentOffset);
}

void TextureRoller::SetTextureOffset(Vector2 offsetValue) { material->SetTextureOffset("_MainTex", offsetValue); }
