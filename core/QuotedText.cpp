// Quoting text that came from outside for a message on a terminal.
#include "core/QuotedText.h"

#include <algorithm>

namespace {

// The length of the valid UTF-8 sequence at text[0], or 0 if it is not one (overlong
// forms, surrogates and values beyond U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

} // namespace

std::string QuotedText(std::string_view text, std::size_t maxCharacters)
{
    std::string quoted = "'";
    std::size_t characters = 0;
    while (!text.empty() && characters < maxCharacters) {
        const std::size_t length = Utf8SequenceLength(text);
        const unsigned char lead = static_cast<unsigned char>(text[0]);
        // C0 and C1 control characters (U+0080 to U+009F is C2 80 to C2 9F) and DEL.
        const bool control = lead < 0x20 || lead == 0x7F
                             || (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
        if (length == 0 || control) {
            for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
                AppendEscaped(quoted, static_cast<unsigned char>(text[k]));
            }
        } else if (text[0] == '\\') {
            quoted += "\\\\";
        } else {
            quoted += text.substr(0, length);
        }
        text.remove_prefix(std::max<std::size_t>(length, 1));
        ++characters;
    }
    quoted += '\'';
    if (!text.empty()) quoted += "...";
    return quoted;
}
