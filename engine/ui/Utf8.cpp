// engine/ui/Utf8.cpp — a strict decoder: overlong forms, surrogates and truncated
// sequences each give one replacement character.
#include "engine/ui/Utf8.h"

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    constexpr char32_t replacement = 0xFFFD;
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        char32_t minimum;
        if (lead < 0x80) { extra = 0; cp = lead; minimum = 0; }
        else if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
        else {
            out.push_back(replacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Resume at the first byte that did not belong, so a cut sequence costs one mark.
            out.push_back(replacement);
            i = j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
}
