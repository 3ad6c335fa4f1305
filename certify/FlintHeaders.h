// FLINT's exact rationals and Arb's balls under either layout of their headers: Arb as a
// library of its own with its headers at the top of the include path (FLINT 2), or Arb
// inside FLINT (FLINT 3).
#pragma once

#if __has_include(<flint/acb_poly.h>)
#include <flint/acb_poly.h>
#include <flint/arb.h>
#include <flint/arf.h>
#else
#include <acb_poly.h>
#include <arb.h>
#include <arf.h>
#endif
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/nmod_poly.h>
#include <flint/ulong_extras.h>
