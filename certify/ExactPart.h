// The exact value of one typed coefficient part as a FLINT rational, for the exact code
// of the certification step (Exact.cpp, ExactForms.cpp).
#pragma once

#include "certify/Decimal.h"
#include "certify/FlintHeaders.h"

namespace certify {

// The part's decimal text as a reduced fraction ("0.1" is 1/10), or the exact value of
// its double where it has no text.
void SetExactPart(fmpq_t r, const TypedPart& part);

} // namespace certify
