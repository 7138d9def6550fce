// race/FogHandler.cpp — applying the track's fog distances.
#include "race/FogHandler.h"

#include "engine/render/RenderSettings.h"

void FogHandler::Start() {
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
}
