// Text forms of doubles and complex values.
#include "window/TextForms.h"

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
