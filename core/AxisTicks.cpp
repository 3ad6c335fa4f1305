// Ticks of a linear axis: the step, the offset and the common power of ten, and labels
// written from whole numbers, so that no label carries a rounding digit.
#include "core/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>

namespace {

// The decimal text of units × 10^exponent, from the whole number units: "-0.15", "2000".
std::string Decimal(long long units, int exponent)
{
    const bool negative = units < 0;
    std::string digits = std::to_string(negative ? -units : units);
    if (exponent >= 0) {
        if (units != 0) digits.append(static_cast<std::size_t>(exponent), '0');
    } else {
        const std::size_t places = static_cast<std::size_t>(-exponent);
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.size() - places, 1, '.');
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    return (negative && units != 0 ? "-" : "") + digits;
}

// 10^e correctly rounded, on every platform: read from its text (from_chars rounds
// correctly; pow need not).
double PowerOfTen(int e)
{
    const std::string text = "1e" + std::to_string(e);
    double value = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return e > 0 ? HUGE_VAL : 0.0;
    return value;
}

// The double a decimal text reads as, whatever the process locale.
double Read(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The exponent of the largest power of ten at most x (x > 0), exact at the powers.
int Decade(double x)
{
    int e = static_cast<int>(std::floor(std::log10(x)));
    if (PowerOfTen(e) > x) --e;
    if (PowerOfTen(e + 1) <= x) ++e;
    return e;
}

// Labels of more digits than this beside the range's width call for an offset.
constexpr double kOffsetRatio = 1e3;

} // namespace

AxisTicks MakeAxisTicks(double lo, double hi, int count)
{
    AxisTicks ticks;
    const double span = hi - lo;
    if (!(span > 0.0) || !std::isfinite(span) || !std::isfinite(lo) || !std::isfinite(hi) || count < 1) return ticks;

    // The step: 1, 2 or 5 times a power of ten, about span / count, smaller where fewer
    // than two ticks would fall in the range.
    const int mantissas[] = {1, 2, 5};
    int e = Decade(span / count), m = 0;
    for (;;) {
        while (m < 3 && mantissas[m] * PowerOfTen(e) < span / count) ++m;
        if (m == 3) {
            m = 0;
            ++e;
            continue;
        }
        break;
    }
    auto ticksOf = [&](int mi, int ei) {
        const double step = mantissas[mi] * PowerOfTen(ei);
        return std::floor(hi / step) - std::ceil(lo / step) + 1;
    };
    while (ticksOf(m, e) < 2) {
        if (--m < 0) m = 2, --e;
    }
    const int mantissa = mantissas[m];
    const double step = mantissa * PowerOfTen(e);

    // An offset where the range is narrow beside its distance from 0: a round number near
    // the middle, of a precision ten times the width (so that the labels stay short).
    const double largest = std::max(std::fabs(lo), std::fabs(hi));
    if (largest >= kOffsetRatio * span) {
        const int q = Decade(span) + 1;
        const double whole = std::round((lo + hi) / 2 / PowerOfTen(q));
        if (std::fabs(whole) < 9e15) {
            ticks.offsetText = Decimal(static_cast<long long>(whole), q);
            ticks.offset = Read(ticks.offsetText);
            if (whole > 0) ticks.offsetText.insert(0, 1, '+');
        }
    }
    // A common power of ten where plain labels would be long: steps below 1e-4, or labels
    // of 1e5 and more.
    const double reach = std::max(std::fabs(lo - ticks.offset), std::fabs(hi - ticks.offset));
    if (e < -4 || reach >= 1e5) {
        ticks.exponent = e;
        ticks.scaleText = "×1e" + std::to_string(e);
    }

    const double unit = PowerOfTen(e);
    for (double k = std::ceil(lo / step); k <= std::floor(hi / step); k += 1.0) {
        const double v = k * step;
        // The label in units of 10^e, a whole number (the ticks are multiples of the step).
        const double units = std::round((v - ticks.offset) / unit);
        if (!(std::fabs(units) < 9e15)) continue;
        const long long n = static_cast<long long>(units);
        ticks.values.push_back(v == 0.0 ? 0.0 : v);
        ticks.fromOffset.push_back(n * unit);
        ticks.texts.push_back(ticks.exponent != 0 ? Decimal(n, 0) : Decimal(n, e));
        if (ticks.values.size() > 40) break;
    }
    return ticks;
}

double TickValue(const AxisTicks& ticks, const std::string& text)
{
    return ticks.offset + Read(text) * PowerOfTen(ticks.exponent);
}
