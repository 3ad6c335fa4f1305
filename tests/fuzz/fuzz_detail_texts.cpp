// Fuzzes the detail texts of a root (its value, bound, multiplicity, exact form and how it
// was decided) with any values the certification could leave, infinities and NaNs
// included: no crash, no sanitizer report, and a finite bound's text never below it.
#include "certify/Certify.h"
#include "core/TextForms.h"

#include "FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double parts[3] = {};
    std::uint8_t flags[2] = {};
    const std::size_t numbers = sizeof parts;
    std::memcpy(parts, data, size < numbers ? size : numbers);
    if (size > numbers) std::memcpy(flags, data + numbers, std::min<std::size_t>(size - numbers, sizeof flags));
    CertifiedRoot root;
    root.value = {parts[0], parts[1]};
    root.radius = parts[2];
    root.bounded = (flags[0] & 1) != 0;
    root.decided = static_cast<RootDecision>((flags[0] >> 1) % 4);
    root.multiplicity = 1 + flags[1] % 4;
    if (size > numbers + sizeof flags) {
        root.exact.assign(reinterpret_cast<const char*>(data) + numbers + sizeof flags, size - numbers - sizeof flags);
    }
    const std::string detail = RootDetailText(root);
    Check(!detail.empty());
    const std::string bound = BoundText(std::fabs(parts[2]));
    if (std::isfinite(parts[2])) Check(std::strtod(bound.c_str(), nullptr) >= std::fabs(parts[2]));
    return 0;
}
