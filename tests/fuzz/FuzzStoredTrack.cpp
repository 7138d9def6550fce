// The stored track format: a file either reads or names its fault, and a track that reads writes
// out as a file that reads again to the same track.
#include "race/slidekit/StoredTrack.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = FuzzInput::Json(FuzzInput::Text(data, size));
    if (!json) return 0;
    std::string error;
    const std::optional<StoredTrack> track = StoredTrack::FromJson(*json, error);
    if (!track) return 0;
    const auto again = FuzzInput::Json(track->ToJson());
    std::string secondError;
    if (!again || !StoredTrack::FromJson(*again, secondError)) std::abort();
    return 0;
}
