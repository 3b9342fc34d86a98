// Fuzzes the UTF-8 decoder that text drawing and measuring go through, against the C
// library's converter (iconv): well-formed text decodes to the same code points, which the
// converter encodes back to the same bytes; anything else decodes with at least one U+FFFD;
// and whatever the bytes, only Unicode scalar values come out, never more than one per byte.
#include "platform/utf8.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "utf8: %s\n", what);
    std::abort();
}

iconv_t Converter(const char* to, const char* from) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1)) Fail("no UTF-8 converter");
    return converter;
}

// `bytes` converted by the C library; nullopt when they are not well-formed in its source
// encoding.
std::optional<std::string> Convert(iconv_t converter, std::string_view bytes) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr); // from the initial state
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* put = out.data();
    size_t putLeft = out.size();
    if (iconv(converter, &in, &inLeft, &put, &putLeft) == size_t(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - putLeft);
    return out;
}

std::u32string AsCodePoints(const std::string& utf32) {
    std::u32string out(utf32.size() / 4, U'\0');
    std::memcpy(out.data(), utf32.data(), out.size() * 4);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = nb::DecodeUtf8(bytes);
    if (decoded.size() > bytes.size()) Fail("more code points than bytes");
    for (char32_t c : decoded)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) Fail("not a Unicode scalar value");
    static const iconv_t decoder = Converter("UTF-32LE", "UTF-8"), encoder = Converter("UTF-8", "UTF-32LE");
    if (const std::optional<std::string> expected = Convert(decoder, bytes)) {
        if (decoded != AsCodePoints(*expected)) Fail("well-formed text decoded differently");
        const std::string_view utf32(reinterpret_cast<const char*>(decoded.data()), decoded.size() * 4);
        if (Convert(encoder, utf32) != std::string(bytes)) Fail("did not encode back");
    } else if (decoded.find(U'\uFFFD') == std::u32string::npos) {
        Fail("malformed text decoded without a replacement character");
    }
    return 0;
}
