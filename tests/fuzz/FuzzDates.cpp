// Packed dates and date texts as the store holds them: ticks in decimal and the 64-bit packing
// of ticks and kind. What reads is a date within the calendar, and packs back to itself.
#include "engine/platform/DateTime.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = FuzzInput::Text(data, size);
    if (const std::optional<DateTime> date = DateTime::ParseTicks(text)) {
        if (date->Ticks() < 0 || date->Ticks() > DateTime::MaxTicks) std::abort();
        (void)date->Year(), (void)date->Month(), (void)date->Day(), (void)date->Hour();
    }
    if (size >= sizeof(std::int64_t)) {
        std::int64_t binary = 0;
        std::memcpy(&binary, data, sizeof binary);
        if (const std::optional<DateTime> date = DateTime::FromBinary(binary)) {
            const std::optional<DateTime> again = DateTime::FromBinary(date->ToBinary());
            if (!again || again->Ticks() != date->Ticks()) std::abort();
            (void)date->Year(), (void)date->Month();
        }
    }
    return 0;
}
