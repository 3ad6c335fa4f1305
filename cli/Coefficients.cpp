// The coefficient syntax of velquor-solve, on the number parser's ASCII folding: every
// sign, exponent letter, imaginary unit and space is looked for in the folded text, so a
// full-width form the parser knows is known here too.
#include "cli/Coefficients.h"

#include "core/NumberParser.h"

#include <algorithm>
#include <utility>

namespace {

const char* Reason(ParseError error)
{
    switch (error) {
    case ParseError::Empty: return "empty number";
    case ParseError::TooLarge: return "beyond the range of a double";
    case ParseError::TooSmall: return "below the smallest double";
    default: return "not a number";
    }
}

bool ParsePart(std::string_view text, double& value, std::string& why, std::string* typed)
{
    ParseResult result = ParseNumber(text);
    if (!result) {
        why = Reason(result.error);
        return false;
    }
    value = result.value;
    if (typed != nullptr) *typed = std::move(result.text);
    return true;
}

bool IsSign(char c)
{
    return c == '+' || c == '-';
}

// The position of the sign that starts the imaginary part of the folded body ("1+2" → 1),
// or npos: the last sign that is neither the first character nor part of an exponent.
std::size_t ImaginarySignPosition(std::string_view body)
{
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 1; i < body.size(); ++i) {
        if (IsSign(body[i]) && body[i - 1] != 'e' && body[i - 1] != 'E') split = i;
    }
    return split;
}

// The length of the white space at text[at]: an ASCII space character or U+3000; 0 if none.
std::size_t SpaceAt(std::string_view text, std::size_t at)
{
    if (static_cast<unsigned char>(text[at]) < 0x80) return IsAsciiSpace(text[at]) ? 1 : 0;
    const FoldedCharacter c = FoldCharacter(text.substr(at));
    return c.length > 0 && IsAsciiSpace(c.ascii) ? c.length : 0;
}

} // namespace

std::optional<CComplex> ParseField(std::string_view field, std::string& why, TypedCoefficient* typed)
{
    std::string folded;
    std::string_view text = field;
    if (!IsAscii(field)) {
        folded = FoldToAscii(field);
        text = folded;
    }
    if (typed != nullptr) *typed = TypedCoefficient{};
    std::string* reText = typed != nullptr ? &typed->re : nullptr;
    std::string* imText = typed != nullptr ? &typed->im : nullptr;
    if (text.empty() || text.back() != 'i') {
        double re = 0.0;
        if (!ParsePart(text, re, why, reText)) return std::nullopt;
        return CComplex(re, 0.0);
    }
    const std::string_view body = text.substr(0, text.size() - 1);
    const std::size_t split = ImaginarySignPosition(body);
    double re = 0.0;
    if (split != std::string_view::npos && !ParsePart(body.substr(0, split), re, why, reText)) {
        return std::nullopt;
    }
    std::string_view imaginary = split == std::string_view::npos ? body : body.substr(split);
    // A bare unit ("i", "-i", "1+i") stands for a coefficient of one.
    std::string unit;
    if (imaginary.empty() || (imaginary.size() == 1 && IsSign(imaginary[0]))) {
        unit = std::string(imaginary) + '1';
        imaginary = unit;
    }
    double im = 0.0;
    if (!ParsePart(imaginary, im, why, imText)) return std::nullopt;
    return CComplex(re, im);
}

std::optional<CComplex> ParseCoefficient(std::string_view text, std::string& why, TypedCoefficient* typed)
{
    const std::string ascii = FoldToAscii(text);
    std::string_view trimmed = ascii;
    while (!trimmed.empty() && IsAsciiSpace(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsAsciiSpace(trimmed.back())) trimmed.remove_suffix(1);
    // White space inside ("1 + 2i", "1 i") makes two fields of a line, so it is not one
    // coefficient in an argument either.
    if (std::any_of(trimmed.begin(), trimmed.end(), IsAsciiSpace)) {
        why = Reason(ParseError::Malformed);
        return std::nullopt;
    }
    return ParseField(trimmed, why, typed);
}

Fields SplitFields(std::string_view line)
{
    Fields fields;
    std::size_t i = 0;
    while (i < line.size()) {
        if (const std::size_t n = SpaceAt(line, i)) {
            i += n;
            continue;
        }
        if (line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && SpaceAt(line, i) == 0) ++i;
        if (fields.count < fields.text.size()) fields.text[fields.count] = line.substr(start, i - start);
        ++fields.count;
    }
    return fields;
}
