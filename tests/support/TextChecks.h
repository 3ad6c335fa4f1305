// What a well-formed solution or coefficient text looks like, for tests and fuzzers.
#pragma once

#include "res/Strings.h"

#include <array>
#include <regex>
#include <string>

namespace textchecks {

// One "%lf" number: fixed with six decimals, or nan / inf / -inf.
inline const std::string kUnsigned = R"(([0-9]+\.[0-9]{6}|inf))";
inline const std::string kNumber = "(-?" + kUnsigned + "|nan)";

// The tight (spaced = false) or spaced form: "re", "imi", "re+imi" / "re + imi", or
// "re-imi", where the minus is the imaginary part's own sign and never follows the plus.
inline bool IsThresholdForm(const std::string& text, bool spaced)
{
    const std::string positive = "(" + kUnsigned + "|nan)";
    static const std::regex tight("^(" + kNumber + "|" + kNumber + "i|" + kNumber + R"(\+)" + positive + "i|"
                                  + kNumber + "-" + kUnsigned + "i)$");
    static const std::regex wide("^(" + kNumber + "|" + kNumber + "i|" + kNumber + R"( \+ )" + positive + "i|"
                                 + kNumber + "-" + kUnsigned + "i)$");
    return std::regex_match(text, spaced ? wide : tight);
}

// "re + imi" with both parts, whatever their signs.
inline bool IsLinearForm(const std::string& text)
{
    static const std::regex linear("^" + kNumber + R"( \+ )" + kNumber + "i$");
    return std::regex_match(text, linear);
}

// What is wrong with the four solution texts of an equation of that degree, or "" when
// nothing is: quartic roots in the tight form; the first cubic root tight and the other
// two spaced; quadratic roots spaced; the linear root in the linear form; with degree 0,
// the first empty (no solution) or every complex number; the fields not used empty.
inline std::string SolutionTextsProblem(const std::array<std::string, 4>& texts, int degree)
{
    // Per degree, the form of each field: tight, spaced, linear, or empty.
    static const char* const kForms[] = {"0---", "l---", "ss--", "tss-", "tttt"};
    if (degree < 0 || degree > 4) return "degree " + std::to_string(degree);
    for (int k = 0; k < 4; ++k) {
        const std::string& text = texts[k];
        bool ok = false;
        switch (kForms[degree][k]) {
        case 't': ok = IsThresholdForm(text, false); break;
        case 's': ok = IsThresholdForm(text, true); break;
        case 'l': ok = IsLinearForm(text); break;
        case '0': ok = text.empty() || text == strings::kAllComplexNumbers; break;
        default: ok = text.empty(); break;
        }
        if (!ok) {
            return "degree " + std::to_string(degree) + ", solution " + std::to_string(k + 1) + ": '" + text + "'";
        }
    }
    return "";
}

} // namespace textchecks
