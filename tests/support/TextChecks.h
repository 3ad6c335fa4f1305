// What a well-formed solution or coefficient text looks like, for tests and fuzzers.
#pragma once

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

} // namespace textchecks
