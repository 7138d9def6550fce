// engine/ui/Utf8.h — UTF-8 text to code points; broken sequences become U+FFFD.
#pragma once

#include <string_view>
#include <vector>

// Replaces the contents of `out` (its memory is reused).
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
