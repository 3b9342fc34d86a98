/*
 * Converts between UTF-8 bytes and code points, replacing malformed input instead of failing.
 * SequenceOf() gives the length and the second byte's range for a lead byte, and DecodeUtf8()
 * reads on while the bytes fit.
 */
#include "platform/utf8.h"

namespace nb {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The range the second byte must fall in after lead byte `lead`, which rules out the overlong
// forms, the surrogates and the values past U+10FFFF; the later bytes are any continuation.
// Returns the sequence length (0: `lead` starts none).
int SequenceOf(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    // The comma narrows one bound, then returns the length. E0 followed by 80..9F would encode a
    // value below 0x800, which fits two bytes.
    if (lead == 0xE0) return low = 0xA0, 3;
    if (lead == 0xED) return high = 0x9F, 3;
    if (lead >= 0xE1 && lead <= 0xEF) return 3;
    if (lead == 0xF0) return low = 0x90, 4;
    if (lead == 0xF4) return high = 0x8F, 4;
    if (lead >= 0xF1 && lead <= 0xF3) return 4;
    return 0;
}

} // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        unsigned char low, high;
        const int length = SequenceOf(lead, low, high);
        // Strips the length marker from the lead: for length 3 the mask is 0x0F, so E2 leaves 2.
        char32_t cp = lead & (0x7F >> length);
        size_t next = i + 1;
        for (int k = 1; k < length && next < s.size(); ++k, ++next) {
            const unsigned char c = static_cast<unsigned char>(s[next]);
            if (k == 1 ? (c < low || c > high) : !IsContinuation(c)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        // After a break, next stands on the byte that did not fit, which is then decoded afresh.
        // With length 0 the loop never runs and next is i + 1, so each round consumes at least one
        // byte.
        const bool whole = length > 0 && next - i == size_t(length);
        out.push_back(whole ? cp : kReplacementCharacter);
        i = next;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace nb
