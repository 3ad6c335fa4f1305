// The number parser shared by the input dialog and the command-line companion.
#include "core/NumberParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <utility>

namespace {

// The one table of multi-byte UTF-8 sequences that stand for an ASCII character, beside
// the full-width digits.
struct WideForm {
    std::string_view utf8;
    char ascii;
};

constexpr WideForm kWideForms[] = {
    {"\xE3\x80\x80", ' '}, // U+3000 ideographic space
    {"\xE2\x88\x92", '-'}, // U+2212 minus sign
    {"\xEF\xBC\x8B", '+'}, // U+FF0B fullwidth plus
    {"\xEF\xBC\x8D", '-'}, // U+FF0D fullwidth hyphen-minus
    {"\xEF\xBC\x8E", '.'}, // U+FF0E fullwidth full stop
    {"\xEF\xBD\x85", 'e'}, // U+FF45 fullwidth small e
    {"\xEF\xBC\xA5", 'E'}, // U+FF25 fullwidth capital E
    {"\xEF\xBD\x89", 'i'}, // U+FF49 fullwidth small i
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
bool IsDecimalNumber(std::string_view s)
{
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

// Whether the digits before the exponent include one that is not zero.
bool HasNonzeroMantissa(std::string_view s)
{
    for (char c : s) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// strtod in the "C" locale, whatever locale the program runs in: the decimal point is
// always '.', and the grammar above already excludes hexadecimal, nan and inf forms.
double StrtodC(const char* text)
{
#ifdef _WIN32
    static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(text, nullptr, cLocale);
#else
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, cLocale);
#endif
}

} // namespace

FoldedCharacter FoldCharacter(std::string_view utf8)
{
    const unsigned char byte = static_cast<unsigned char>(utf8[0]);
    if (byte < 0x80) {
        return {static_cast<char>(byte), 1};
    }
    // U+FF10..U+FF19, fullwidth digits: EF BC 90..99.
    if (utf8.size() >= 3 && utf8[0] == '\xEF' && utf8[1] == '\xBC'
        && static_cast<unsigned char>(utf8[2]) >= 0x90 && static_cast<unsigned char>(utf8[2]) <= 0x99) {
        return {static_cast<char>('0' + (static_cast<unsigned char>(utf8[2]) - 0x90)), 3};
    }
    for (const WideForm& form : kWideForms) {
        if (utf8.substr(0, form.utf8.size()) == form.utf8) {
            return {form.ascii, form.utf8.size()};
        }
    }
    return {};
}

std::string FoldToAscii(std::string_view utf8)
{
    // The usual case, plain ASCII already, in one copy.
    const auto wide = std::find_if(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    std::string ascii(utf8.begin(), wide);
    if (wide == utf8.end()) return ascii;
    ascii.reserve(utf8.size());
    for (std::size_t i = static_cast<std::size_t>(wide - utf8.begin()); i < utf8.size();) {
        const FoldedCharacter c = FoldCharacter(utf8.substr(i));
        ascii.push_back(c.length > 0 ? c.ascii : utf8[i]);
        i += c.length > 0 ? c.length : 1;
    }
    return ascii;
}

ParseResult ParseNumber(std::string_view utf8)
{
    // Plain ASCII, the usual case, is read where it stands; other text folded first. A
    // byte left unfolded is a character no number contains.
    std::string folded;
    std::string_view ascii = utf8;
    if (!IsAscii(utf8)) {
        folded = FoldToAscii(utf8);
        if (!IsAscii(folded)) return {0.0, ParseError::Malformed, {}};
        ascii = folded;
    }
    while (!ascii.empty() && IsAsciiSpace(ascii.front())) ascii.remove_prefix(1);
    while (!ascii.empty() && IsAsciiSpace(ascii.back())) ascii.remove_suffix(1);
    if (ascii.empty()) {
        return {0.0, ParseError::Empty, {}};
    }
    if (!IsDecimalNumber(ascii)) {
        return {0.0, ParseError::Malformed, {}};
    }
    std::string number(ascii);
    // from_chars is correctly rounded and knows no locale, but reads no '+'. It leaves
    // the value alone where it is out of range; strtod then gives ±HUGE_VAL for overflow
    // and the rounded result for underflow: a subnormal is kept, a zero from nonzero
    // digits is not.
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const char* last = number.data() + number.size();
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec != std::errc() || read.ptr != last) value = StrtodC(number.c_str());
    if (std::isinf(value)) {
        return {0.0, ParseError::TooLarge, {}};
    }
    if (value == 0.0 && HasNonzeroMantissa(number)) {
        return {0.0, ParseError::TooSmall, {}};
    }
    return {value, ParseError::None, std::move(number)};
}

std::string ShortestText(double x)
{
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}
