// Bounds that round outward by their type: an Upper is never below the real number it
// stands for, a Lower never above it, whatever the operations in round-to-nearest that
// made them. A bound cannot be made with round-to-nearest by accident: the plain double
// comes out only through Value(), rounded outward.
//
// Each bound carries how many roundings its value may be off by (pending). Every sum,
// product or quotient adds one: a result rounded to nearest is within a factor 1 + u of
// the exact one (u = 2^-53), so with nonnegative operands (magnitudes) the exact number
// lies within (1 + u)^pending of the value. Rounded() settles them: the value times
// 1 + 2^-50 for an Upper (1 − 2^-50 for a Lower; the other way round below zero), which
// covers (1 + u)^6 and the rounding of that product itself, plus 4·2^-1074, which covers
// the absolute error of up to six subnormal results (at most 2^-1075 each) and changes no
// value of 2^-1018 or more. Sums and products with an exact zero are exact. More than six pending roundings settle the operands first. A
// difference may cancel, so its operands are settled before it and it starts with one.
#pragma once

namespace certify {

namespace bound {
inline constexpr int kMostPending = 6;
inline constexpr double kOut = 0x1p-50;
inline constexpr double kTiny = 0x1p-1072;
// (The factor is chosen first, so that the choice compiles to a select, not a branch.)
inline double Up(double x) { return x * (x >= 0.0 ? 1.0 + kOut : 1.0 - kOut) + kTiny; }
inline double Down(double x) { return x * (x >= 0.0 ? 1.0 - kOut : 1.0 + kOut) - kTiny; }
} // namespace bound

class Lower;

class Upper {
public:
    Upper() = default;
    // x as it stands: the number itself, or an upper bound of it.
    static Upper Exactly(double x) { return Upper(x, 0); }
    // x computed with that many roundings (at most six) from exact numbers.
    static Upper Computed(double x, int roundings) { return Upper(x, roundings).Settled(); }
    double Value() const { return m_pending == 0 ? m_v : bound::Up(m_v); }
    Upper Rounded() const { return Exactly(Value()); }

    // An exact zero stays one: x + 0 is x, x·0 is 0, with no rounding.
    friend Upper operator+(Upper a, Upper b)
    {
        if (a.IsExactZero()) return b;
        if (b.IsExactZero()) return a;
        return Combine(a, b, [](double x, double y) { return x + y; });
    }
    friend Upper operator*(Upper a, Upper b)
    {
        if (a.IsExactZero() || b.IsExactZero()) return Exactly(0.0);
        return Combine(a, b, [](double x, double y) { return x * y; });
    }
    friend Upper operator-(Upper a, Lower b);
    friend Upper operator/(Upper a, Lower b);
    Upper& operator+=(Upper b) { return *this = *this + b; }
    Upper& operator*=(Upper b) { return *this = *this * b; }

private:
    friend class Lower;
    Upper(double x, int pending) : m_v(x), m_pending(pending) {}
    bool IsExactZero() const { return m_pending == 0 && m_v == 0.0; }
    Upper Settled() const { return m_pending > bound::kMostPending ? Rounded() : *this; }
    template <typename Op>
    static Upper Combine(Upper a, Upper b, Op op)
    {
        if (a.m_pending + b.m_pending + 1 > bound::kMostPending) {
            a = a.Rounded();
            b = b.Rounded();
        }
        return Upper(op(a.m_v, b.m_v), a.m_pending + b.m_pending + 1);
    }
    double m_v = 0.0;
    int m_pending = 0;
};

class Lower {
public:
    Lower() = default;
    static Lower Exactly(double x) { return Lower(x, 0); }
    static Lower Computed(double x, int roundings) { return Lower(x, roundings).Settled(); }
    double Value() const { return m_pending == 0 ? m_v : bound::Down(m_v); }
    Lower Rounded() const { return Exactly(Value()); }

    // Products of nonnegative lower bounds.
    friend Lower operator*(Lower a, Lower b)
    {
        if (a.m_pending + b.m_pending + 1 > bound::kMostPending) {
            a = a.Rounded();
            b = b.Rounded();
        }
        return Lower(a.m_v * b.m_v, a.m_pending + b.m_pending + 1);
    }
    Lower& operator*=(Lower b) { return *this = *this * b; }
    friend Lower operator-(Lower a, Upper b) { return Lower(a.Value() - b.Value(), 1); }

private:
    friend class Upper;
    friend Upper operator/(Upper a, Lower b);
    Lower(double x, int pending) : m_v(x), m_pending(pending) {}
    Lower Settled() const { return m_pending > bound::kMostPending ? Rounded() : *this; }
    double m_v = 0.0;
    int m_pending = 0;
};

inline Upper operator-(Upper a, Lower b) { return Upper(a.Value() - b.Value(), 1); }

// a / b for a ≥ 0 and b > 0.
inline Upper operator/(Upper a, Lower b)
{
    if (a.m_pending + b.m_pending + 1 > bound::kMostPending) {
        a = a.Rounded();
        b = b.Rounded();
    }
    return Upper(a.m_v / b.m_v, a.m_pending + b.m_pending + 1);
}

} // namespace certify
