// race/FogController.cpp — setting the fog distances.
#include "race/FogController.h"

#include "engine/render/RenderSettings.h"

// Writes both distances straight into the shared RenderSettings, where FogCuller reads the end
// distance during its pass.
void FogController::SetFogValues(float fogStartDistance, float fogEndDistance) {
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
}
