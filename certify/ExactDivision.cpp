#include "certify/ExactDivision.h"

#include "certify/ErrorFree.h"

#include <cmath>

namespace certify {

namespace {

// Below this a product's rounding error may underflow, and TwoProd is no longer exact.
constexpr double kTinyProduct = 0x1p-960;

bool IsZero(Cx z) { return z.re == 0.0 && z.im == 0.0; }

} // namespace

bool ExactQuotient(const Polynomial& p, Cx r, Polynomial& quotient)
{
    if (!IsFinite(r) || p.degree < 1) return false;
    // Synthetic division: q_{k−1} = c_k + r·q_k, remainder c_0 + r·q_0.
    Cx carry = p.c[p.degree];
    quotient = Polynomial{};
    quotient.degree = p.degree - 1;
    bool real = r.im == 0.0;
    for (int k = 0; k <= p.degree; ++k) real = real && p.c[k].im == 0.0;
    for (int k = p.degree - 1; k >= 0; --k) {
        quotient.c[k] = carry;
        if (real) {
            // Every imaginary part is a zero, and so is every product with one: exact, and
            // computed as the complex steps below compute them (the same signs of zero).
            double p1, e1;
            TwoProd(r.re, carry.re, p1, e1);
            if (e1 != 0.0 || (p1 != 0.0 && std::fabs(p1) < kTinyProduct)) return false;
            if (p1 == 0.0 && r.re != 0.0 && carry.re != 0.0) return false;
            double t1, g1;
            TwoSum(p1 - r.im * carry.im, p.c[k].re, t1, g1);
            if (g1 != 0.0) return false;
            carry = {t1, (r.re * carry.im + r.im * carry.re) + p.c[k].im};
            if (!IsFinite(carry)) return false;
            continue;
        }
        double p1, e1, p2, e2, p3, e3, p4, e4;
        TwoProd(r.re, carry.re, p1, e1);
        TwoProd(r.im, carry.im, p2, e2);
        TwoProd(r.re, carry.im, p3, e3);
        TwoProd(r.im, carry.re, p4, e4);
        if (e1 != 0.0 || e2 != 0.0 || e3 != 0.0 || e4 != 0.0) return false;
        for (double prod : {p1, p2, p3, p4}) {
            if (prod != 0.0 && std::fabs(prod) < kTinyProduct) return false;
        }
        if ((p1 == 0.0 && r.re != 0.0 && carry.re != 0.0) || (p2 == 0.0 && r.im != 0.0 && carry.im != 0.0) ||
            (p3 == 0.0 && r.re != 0.0 && carry.im != 0.0) || (p4 == 0.0 && r.im != 0.0 && carry.re != 0.0)) {
            return false;
        }
        double s1, f1, s2, f2, t1, g1, t2, g2;
        TwoSum(p1, -p2, s1, f1);
        TwoSum(p3, p4, s2, f2);
        TwoSum(s1, p.c[k].re, t1, g1);
        TwoSum(s2, p.c[k].im, t2, g2);
        if (f1 != 0.0 || f2 != 0.0 || g1 != 0.0 || g2 != 0.0) return false;
        carry = {t1, t2};
        if (!IsFinite(carry)) return false;
    }
    return IsZero(carry);
}

} // namespace certify
