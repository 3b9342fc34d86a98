/*
 * Copies text byte by byte, escaping control bytes and counting characters by their first byte.
 */
#include "platform/echo.h"

#include <cstdio>

namespace nb {

std::string Echo(std::string_view value, std::size_t characters) {
    std::string echoed;
    std::size_t seen = 0;
    for (const char byte : value) {
        const unsigned char c = static_cast<unsigned char>(byte);
        const bool continuation = (c & 0xC0) == 0x80;
        // With a limit of 2, "ab" stays whole and "abc" gives "ab...", since only a further
        // character triggers the cut.
        if (!continuation && seen++ == characters) return echoed + "...";
        if (c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            echoed += escaped;
        } else {
            echoed += byte;
        }
    }
    return echoed;
}

} // namespace nb
