// The audio recipes: any text parses into recipes or names its fault (the clips are not
// synthesised: that is the synthesiser's work, not the reader's).
#include "engine/audio/AudioSetupLoader.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto recipes = AudioSetupLoader::Parse(FuzzInput::Text(data, size), "audio.json", error);
    if (recipes.has_value() == !error.empty()) std::abort();
    return 0;
}
