// The text table: any JSON reads as a table or names its fault.
#include "screens/LocalizationTable.h"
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
    const auto table = LocalizationTable::FromJson(*json, "Localization.json", error);
    if (table.has_value() == !error.empty()) std::abort();
    return 0;
}
