// Text forms of doubles and complex values.
#include "window/TextForms.h"

#include "certify/Certify.h"
#include "window/NumberParser.h"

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
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, bound, std::chars_format::scientific, 1).ptr;
    std::string text(buffer, end); // "3.1e-08"
    // Compared in long double, so that a text just below a subnormal bound counts as below.
    long double shown = 0.0L;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    int mantissa = (text[0] - '0') * 10 + (text[2] - '0');
    int exponent = std::stoi(text.substr(text.find('e') + 1));
    if (shown < static_cast<long double>(bound)) {
        // Rounded down: one unit more in the second digit.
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
    if (!root.bounded) {
        text += "  誤差の保証なし";
    } else if (root.radius == 0.0) {
        text += "  誤差 0";
    } else {
        text += "  誤差 ≤ " + BoundText(root.radius);
    }
    if (root.multiplicity >= 2) {
        text += "  重解（" + std::to_string(root.multiplicity) + "個）";
    }
    return text;
}
