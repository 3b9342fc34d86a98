// Fuzzes the one-line text field the player types the name into: random typed text (any
// bytes), editing keys, texts set from outside (a stored name may hold any bytes) and length
// limits. After every step the field holds well-formed UTF-8 without control or line-break
// characters, within its limit, with the caret inside it; and well-formed, clean text typed
// into an empty field without a limit is kept as typed.
#include "platform/ui/input_field.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "input_field: %s (text of %zu bytes)\n", what, text.size());
    std::abort();
}

// Code points of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF);
// -1 for anything else. A separate reading from the game's, on purpose.
int CountWellFormed(const std::string& s, bool& clean) {
    clean = true;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        const unsigned char c = s[i];
        uint32_t cp;
        size_t n;
        if (c < 0x80)
            cp = c, n = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            cp = c & 0x1F, n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            cp = c & 0x0F, n = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            cp = c & 0x07, n = 4;
        else
            return -1;
        if (i + n > s.size()) return -1;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) clean = false;
        i += n;
    }
    return count;
}

nb::InputField& Field() {
    static nb::Engine engine;
    static nb::InputField* field = nb::SceneObject::Create("PlayerName")->AddComponent<nb::InputField>();
    return *field;
}

void Check(const nb::InputField& field) {
    bool clean = false;
    const int count = CountWellFormed(field.text(), clean);
    if (count < 0) Fail("not well-formed UTF-8", field.text());
    if (!clean) Fail("a control or line-break character was kept", field.text());
    if (field.characterLimit > 0 && count > field.characterLimit) Fail("longer than its limit", field.text());
    if (field.caretPosition() < 0 || field.caretPosition() > count)
        Fail("caret outside the text", field.text());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    nb::InputField& field = Field();
    field.DeactivateInputField();
    field.characterLimit = in.ConsumeIntegralInRange(0, 20);
    field.SetText("");
    field.ActivateInputField();

    if (in.ConsumeBool()) { // clean text survives as typed
        field.characterLimit = 0;
        const std::string typed = in.ConsumeRandomLengthString(64);
        bool clean = false;
        field.ProcessTyped({{nb::Key::None, typed}});
        Check(field);
        if (CountWellFormed(typed, clean) >= 0 && clean && field.text() != typed)
            Fail("clean text changed", typed);
        return 0;
    }
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            field.SetText(in.ConsumeRandomLengthString(64));
            break;
        case 1:
            field.ActivateInputField();
            break;
        default: {
            std::vector<nb::TypedInput> typed(in.ConsumeIntegralInRange(1, 4));
            for (nb::TypedInput& t : typed) {
                t.key = nb::Key(in.ConsumeIntegralInRange(0, int(nb::Key::Enter)));
                if (t.key == nb::Key::None) t.text = in.ConsumeRandomLengthString(16);
            }
            field.ProcessTyped(typed);
            break;
        }
        }
        Check(field);
    }
    return 0;
}
