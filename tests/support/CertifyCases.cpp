// Reading the hard equations with reference roots, and measuring errors against them.
#include "support/CertifyCases.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Turns a tab-separated text file into equations with double-double reference roots, and measures
// how far computed roots lie from those references. LoadCertifyCases cuts a line into columns and
// the columns into space-separated numbers; a number that does not parse ends in an exception
// naming the line. The measuring half carries differences as a mantissa and a power of two from
// PartDifference through Modulus to Distance, and goes back to a plain double only in the public
// functions. PairRoots and Inside build on those results.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = text.find(separator);
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

// Never returns, so the readers can index and convert right after a failed check without an else
// branch.
[[noreturn]] void Malformed(int line, const std::string& what)
{
    throw std::runtime_error("certify cases line " + std::to_string(line) + ": " + what);
}

// A double read exactly as written (from_chars is strtod without the locale): "inf" and
// "-0.0" included.
double ReadDouble(std::string_view text, int line)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "1.5x" parses as 1.5 but stops before the x and is
    // rejected, as are an empty text and a value out of range.
    if (error != std::errc() || end != text.data() + text.size()) {
        Malformed(line, "not a number: '" + std::string(text) + "'");
    }
    return value;
}

std::vector<double> ReadDoubles(std::string_view field, int line)
{
    std::vector<double> values;
    // Split keeps empty fields, so a doubled or trailing space yields an empty text that
    // ReadDouble rejects.
    for (std::string_view text : Split(field, ' ')) values.push_back(ReadDouble(text, line));
    return values;
}

int ReadInt(std::string_view text, int line)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Malformed(line, "not an integer: '" + std::string(text) + "'");
    }
    return value;
}

ReferenceRoot ReadRoot(std::string_view field, int line)
{
    const std::vector<std::string_view> parts = Split(field, ' ');
    // Must come before the indexing below, which reads parts 0 to 5.
    if (parts.size() != 6) Malformed(line, "a root needs six fields");
    ReferenceRoot root;
    root.reHi = ReadDouble(parts[0], line);
    root.reLo = ReadDouble(parts[1], line);
    root.imHi = ReadDouble(parts[2], line);
    root.imLo = ReadDouble(parts[3], line);
    root.multiplicity = ReadInt(parts[4], line);
    const int well = ReadInt(parts[5], line);
    if (root.multiplicity < 1 || root.multiplicity > 4) Malformed(line, "multiplicity out of range");
    if (well != 0 && well != 1) Malformed(line, "the well-determined flag is not 0 or 1");
    root.wellDetermined = well == 1;
    return root;
}

// A value m·2^e, so that differences and moduli of huge or tiny parts stay in range.
struct Scaled {
    // Not normalised: PartDifference leaves a small mantissa after cancellation, and zero,
    // infinity and NaN are carried here too.
    double mantissa = 0.0;
    int exponent = 0;
};

// z − (hi + lo): both terms scaled near 1 by the same power of two (exact), then the
// difference with the hi part taken exactly (TwoSum) before the lo part is subtracted.
Scaled PartDifference(double z, double hi, double lo)
{
    const double larger = std::max(std::fabs(z), std::fabs(hi));
    // ilogb has no usable exponent for zero, infinity or NaN, so these take the plain difference,
    // which lets a NaN z come out as NaN.
    if (larger == 0.0 || !std::isfinite(larger)) return {z - hi - lo, 0};
    // With z = 1, hi = 3 and lo = 0, e is 1, a is 0.5, b is -1.5 and s is -1, so the result is
    // -1·2^1 = -2.
    const int e = std::ilogb(larger);
    const double a = std::ldexp(z, -e);
    const double b = -std::ldexp(hi, -e);
    const double s = a + b;
    const double bb = s - a;
    // The rounding error of a + b. Algebraically it is zero, so the steps must stay in this order
    // and must not be simplified or reassociated.
    const double error = (a - (s - bb)) + (b - bb);
    // The two small terms are combined first; adding lo to s directly could round it away.
    return {s + (error - std::ldexp(lo, -e)), e};
}

Scaled ScaledOf(double x)
{
    if (x == 0.0 || !std::isfinite(x)) return {x, 0};
    const int e = std::ilogb(x);
    return {std::ldexp(x, -e), e};
}

// The modulus of (x, y) as m·2^e.
Scaled Modulus(const Scaled& x, const Scaled& y)
{
    // A zero part must not choose the exponent: next to a part near 2^-1070, its exponent 0 would
    // push that part into the subnormals and lose bits. For 3 = 1.5·2^1 and 4 = 1·2^2, e is 2 and
    // hypot(0.75, 1) = 1.25 stands for 5.
    const int e = x.mantissa == 0.0 ? y.exponent : y.mantissa == 0.0 ? x.exponent : std::max(x.exponent, y.exponent);
    return {std::hypot(std::ldexp(x.mantissa, x.exponent - e), std::ldexp(y.mantissa, y.exponent - e)), e};
}

Scaled Distance(const CComplex& z, const ReferenceRoot& ref)
{
    // Decided before subtracting, because an infinite z against an infinite hi would give NaN
    // instead of infinity.
    if (!std::isfinite(ref.reHi) || !std::isfinite(ref.imHi)) return {INFINITY, 0};
    return Modulus(PartDifference(z.re, ref.reHi, ref.reLo), PartDifference(z.im, ref.imHi, ref.imLo));
}

} // namespace

std::vector<CertifyCase> LoadCertifyCases(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the certify cases " + path);
    std::vector<CertifyCase> cases;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Skipped lines still advance number in the loop header, so error messages give the true
        // position in the file.
        if (text.empty() || text[0] == '#') continue;
        // The columns are views into text and hold only until the next getline; what the case
        // keeps is copied or converted before then.
        const std::vector<std::string_view> columns = Split(text, '\t');
        if (columns.size() < 4) Malformed(number, "fewer than four columns");
        CertifyCase c;
        c.line = number;
        c.family = columns[0];
        c.name = columns[1];
        const std::vector<double> parts = ReadDoubles(columns[2], number);
        if (parts.size() != 10) Malformed(number, "not 10 coefficient parts");
        for (int k = 0; k < 5; ++k) c.coefficients[k] = CComplex(parts[2 * k], parts[2 * k + 1]);
        c.degree = ReadInt(columns[3], number);
        // Checked before the cast below, where a negative degree would wrap to a huge column
        // count.
        if (c.degree < 0 || c.degree > 4) Malformed(number, "degree out of range");
        // Degree 4 needs exactly 8 columns; degree 0 needs 4 and leaves roots empty.
        if (columns.size() != 4 + static_cast<std::size_t>(c.degree)) Malformed(number, "not one root per degree");
        for (int k = 0; k < c.degree; ++k) c.roots.push_back(ReadRoot(columns[4 + k], number));
        cases.push_back(std::move(c));
    }
    return cases;
}

std::string CertifyCasesPath()
{
    return VELQUOR_CERTIFY_CASES;
}

double DistanceToReference(const CComplex& z, const ReferenceRoot& ref)
{
    const Scaled d = Distance(z, ref);
    return std::ldexp(d.mantissa, d.exponent);
}

double RelativeErrorToReference(const CComplex& z, const ReferenceRoot& ref)
{
    // Without this the division below would be infinity by infinity, which is NaN.
    if (!std::isfinite(ref.reHi) || !std::isfinite(ref.imHi)) return INFINITY;
    const Scaled d = Distance(z, ref);
    const Scaled size = Modulus(ScaledOf(ref.reHi), ScaledOf(ref.imHi));
    if (size.mantissa == 0.0) return std::ldexp(d.mantissa, d.exponent);
    // Mantissas are divided and exponents subtracted, so a distance beyond the double range can
    // still give a finite ratio.
    return std::ldexp(d.mantissa / size.mantissa, d.exponent - size.exponent);
}

std::vector<int> PairRoots(const std::vector<CComplex>& computed, const std::vector<ReferenceRoot>& refs)
{
    if (computed.size() != refs.size()) throw std::invalid_argument("PairRoots: as many roots as references needed");
    std::vector<int> order(refs.size());
    // next_permutation visits every order only when it starts from the sorted one.
    std::iota(order.begin(), order.end(), 0);
    // Compared first by how many pairs have no finite error (NaN roots, references beyond
    // the range), then by the largest finite error, so that numbers still pair well.
    std::vector<int> best = order;
    // Worse than any real pairing, so the first permutation always replaces it.
    std::pair<int, double> bestWorst{INT_MAX, INFINITY};
    do {
        std::pair<int, double> worst{0, 0.0};
        for (std::size_t k = 0; k < order.size(); ++k) {
            const double error = RelativeErrorToReference(computed[k], refs[order[k]]);
            if (std::isfinite(error)) {
                worst.second = std::max(worst.second, error);
            } else {
                ++worst.first;
            }
        }
        // Pairs compare by first, then second: {0, 5.0} beats {1, 1e-16}. On a tie the earlier
        // permutation stays.
        if (worst < bestWorst) {
            bestWorst = worst;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

bool Inside(const CComplex& z, double radius, const ReferenceRoot& ref)
{
    const double slack = 1e-40 * std::hypot(ref.reHi, ref.imHi);
    const double distance = DistanceToReference(z, ref);
    // 2^-50 is four times the double epsilon, so the distance is shrunk by a few last places. A
    // NaN distance compares false, so a NaN z is not inside a finite reference's disk.
    return distance * (1.0 - 0x1p-50) <= radius + slack;
}
