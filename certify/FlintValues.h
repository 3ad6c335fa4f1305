// FLINT and Arb values that initialise and clear themselves, for the exact code of the
// certification step (Exact.cpp, ExactForms.cpp).
#pragma once

#include "certify/FlintHeaders.h"

namespace certify {

// An fmpz that starts at 0 and is cleared on every way out of its scope. Copying is deleted
// because a memberwise copy of v would leave two destructors clearing the same storage.
class Integer {
public:
    Integer() { fmpz_init(v); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    ~Integer() { fmpz_clear(v); }
    fmpz_t v;
};

class Rational {
public:
    Rational() { fmpq_init(v); }
    // v must be initialised before fmpq_set, which writes into an existing value; the copy then
    // owns its own numerator and denominator.
    Rational(const Rational& other) { fmpq_init(v), fmpq_set(v, other.v); }
    Rational& operator=(const Rational& other)
    {
        fmpq_set(v, other.v);
        return *this;
    }
    ~Rational() { fmpq_clear(v); }
    bool IsZero() const { return fmpq_is_zero(v); }
    fmpq_t v;
};

class RationalPoly {
public:
    RationalPoly() { fmpq_poly_init(v); }
    RationalPoly(const RationalPoly&) = delete;
    RationalPoly& operator=(const RationalPoly&) = delete;
    ~RationalPoly() { fmpq_poly_clear(v); }
    fmpq_poly_t v;
};

// A real midpoint with an error radius, starting as exactly 0.
class Ball {
public:
    Ball() { arb_init(v); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    ~Ball() { arb_clear(v); }
    arb_t v;
};

// Real and imaginary parts are separate arb balls, so the enclosure is a rectangle.
class ComplexBall {
public:
    ComplexBall() { acb_init(v); }
    ComplexBall(const ComplexBall&) = delete;
    ComplexBall& operator=(const ComplexBall&) = delete;
    ~ComplexBall() { acb_clear(v); }
    acb_t v;
};

// Arb's unsigned low-precision type for radii and bounds, starting at 0.
class Magnitude {
public:
    Magnitude() { mag_init(v); }
    Magnitude(const Magnitude&) = delete;
    Magnitude& operator=(const Magnitude&) = delete;
    ~Magnitude() { mag_clear(v); }
    mag_t v;
};

} // namespace certify
