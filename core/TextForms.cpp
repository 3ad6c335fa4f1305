// Text forms of doubles and complex values.
#include "core/TextForms.h"

#include "certify/RootTypes.h"
#include "core/NumberParser.h"

#include <charconv>
#include <cmath>

std::string FormatFixed(double x)
{
    if (std::isnan(x)) {
        return "nan"; // the sign of a NaN carries no meaning, so none is shown
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    // to_chars with a fixed precision rounds exactly as printf's "%lf" does and never
    // depends on the locale. 1.8e308 has 309 integer digits; with sign, point and six
    // decimals 320 characters always suffice.
    char buffer[320];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

namespace {

bool BelowThreshold(double part)
{
    // NaN counts as below the threshold: !(NaN >= t) is true.
    return !(std::fabs(part) >= 0.000001);
}

std::string ThresholdForm(const CComplex& z, const char* plus)
{
    if (BelowThreshold(z.im)) {
        return FormatFixed(z.re);
    }
    if (BelowThreshold(z.re)) {
        return FormatFixed(z.im) + "i";
    }
    if (z.im < 0) {
        return FormatFixed(z.re) + FormatFixed(z.im) + "i";
    }
    return FormatFixed(z.re) + plus + FormatFixed(z.im) + "i";
}

} // namespace

std::string TightForm(const CComplex& z)
{
    return ThresholdForm(z, "+");
}

std::string SpacedForm(const CComplex& z)
{
    return ThresholdForm(z, " + ");
}

std::string LinearForm(const CComplex& z)
{
    return FormatFixed(z.re) + " + " + FormatFixed(z.im) + "i";
}

std::string BoundText(double bound)
{
    // No bound for a radius that is not a number, and none that is finite for an infinite
    // one: nothing below holds for them.
    if (std::isnan(bound)) return "nan";
    if (std::isinf(bound)) return "inf";
    // The exact decimal expansion of the double (at most 767 significant digits), rounded
    // up to two significant digits: never below the bound, on any platform.
    char buffer[800];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, bound, std::chars_format::scientific, 766).ptr;
    const std::string exact(buffer, end); // "d.ddd…e±x"
    const std::size_t e = exact.find('e');
    int mantissa = (exact[0] - '0') * 10 + (e > 2 ? exact[2] - '0' : 0);
    int exponent = std::stoi(exact.substr(e + 1));
    if (exact.find_first_not_of('0', 3) < e) {
        // Digits beyond the second: one unit more in the second digit.
        if (++mantissa == 100) {
            mantissa = 10;
            ++exponent;
        }
    }
    return std::to_string(mantissa / 10) + "." + std::to_string(mantissa % 10) + "e" +
           (exponent > 0 ? "+" : "") + std::to_string(exponent);
}

std::string ShortestForm(const CComplex& z)
{
    if (z.im == 0.0) {
        return ShortestText(z.re);
    }
    if (z.re == 0.0) {
        return ShortestText(z.im) + "i";
    }
    return ShortestText(z.re) + (std::signbit(z.im) ? "-" : "+") + ShortestText(std::fabs(z.im)) + "i";
}

namespace {

// The digits of ShortestText(x) with the point moved instead of an exponent: 1e+06 →
// "1000000", 1.5e-07 → "0.00000015"; empty where that takes more than 24 digits, the most
// an exact form writes out before it turns to a power.
std::string PositionalText(double x)
{
    const std::string text = ShortestText(x);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text; // already positional, or inf or nan
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    // One digit stands before the mantissa's point: the value is 0.digits × 10^(exponent + 1).
    const int before = std::stoi(text.substr(e + 1)) + 1;
    const int count = int(digits.size());
    std::string out;
    if (before <= 0) {
        out = "0." + std::string(std::size_t(-before), '0') + digits;
    } else if (before >= count) {
        out = digits + std::string(std::size_t(before - count), '0');
    } else {
        out = digits.substr(0, std::size_t(before)) + "." + digits.substr(std::size_t(before));
    }
    const std::size_t written = out.size() - (out.find('.') != std::string::npos ? 1 : 0);
    if (written > 24) return {};
    return negative ? "-" + out : out;
}

// ShortestForm with each part written positionally where PositionalText allows it.
std::string PositionalForm(const CComplex& z)
{
    auto part = [](double x) {
        std::string text = PositionalText(x);
        return text.empty() ? ShortestText(x) : text;
    };
    if (z.im == 0.0) {
        return part(z.re);
    }
    if (z.re == 0.0) {
        return part(z.im) + "i";
    }
    return part(z.re) + (std::signbit(z.im) ? "-" : "+") + part(std::fabs(z.im)) + "i";
}

} // namespace

std::string RootDetailText(const CertifiedRoot& root)
{
    // The root and its exact form read in one notation. An exact form writes its numbers
    // out in digits up to 24 of them and with powers beyond ("1/10^310"); beside one
    // without a power the root is written out in digits too, where that takes at most 24
    // of them ("0.0000001  厳密値 1/10000000", not "1e-07"), and otherwise in the
    // shortest text, e-notation included ("1e+300  厳密値 10^300"). A root without an exact
    // form keeps the shortest text, as the full-precision copy gives it.
    const bool written = !root.exact.empty() && root.exact.find('^') == std::string::npos;
    std::string text = written ? PositionalForm(root.value) : ShortestForm(root.value);
    // An exact form that reads the same as the root's own text ("-5", "1000000") adds
    // nothing.
    if (!root.exact.empty() && root.exact != text) text += "  厳密値 " + root.exact;
    if (!root.bounded || !(root.radius < INFINITY)) {
        text += "  誤差の保証なし";
    } else if (root.radius == 0.0) {
        text += "  誤差 0";
    } else {
        text += "  誤差 ≤ " + BoundText(root.radius);
    }
    if (root.multiplicity >= 2) {
        text += "  重解（" + std::to_string(root.multiplicity) + "個）";
    }
    // How the root was decided; where no bound holds, nothing is claimed of the rounding
    // either.
    switch (root.decided) {
    case RootDecision::Fast: text += "  検証: 倍々精度"; break;
    case RootDecision::Exact: text += "  検証: 厳密計算"; break;
    case RootDecision::Ball: text += "  検証: 区間演算 " + std::to_string(root.precision) + " ビット"; break;
    case RootDecision::Unproved:
        if (root.bounded && root.radius < INFINITY) text += "  丸めは未証明";
        break;
    }
    return text;
}
