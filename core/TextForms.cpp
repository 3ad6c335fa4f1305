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

std::string RootDetailText(const CertifiedRoot& root)
{
    std::string text = ShortestForm(root.value);
    // An exact form that reads the same as the root's own text ("-5", "0.5") adds nothing.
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
