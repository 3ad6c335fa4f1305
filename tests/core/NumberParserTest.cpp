// The number parser shared by the input dialog and the companion, and its inverse.
#include "core/NumberParser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// One row of the accepting table: a text and the double it has to give. The compiler rounds the
// literal in value, so a row such as "0.1" sets the parser's rounding against the compiler's.
struct Accepted {
    const char* text;
    double value;
};

class ParseNumberAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(ParseNumberAccepts, ReadsTheCorrectlyRoundedValue)
{
    const Accepted& c = GetParam();
    const ParseResult result = ParseNumber(c.text);
    // An ASSERT, so a text that fails to parse ends its row here instead of going on to compare a
    // value that was never read.
    ASSERT_TRUE(result) << "'" << c.text << "'";
    // Exact equality without a tolerance: a result one unit off in the last place fails.
    EXPECT_EQ(result.value, c.value) << "'" << c.text << "'";
    // Equality takes 0.0 and -0.0 for the same number, so the sign bit is compared separately.
    // Without this line "-0" read as plain 0.0 would pass.
    EXPECT_EQ(std::signbit(result.value), std::signbit(c.value)) << "'" << c.text << "'";
}

// The limit rows follow from the spacing of doubles. 9007199254740993 is 2^53 + 1, midway between
// 2^53 and 2^53 + 2; the long decimal ending in 3125 is 1 + 2^-53, midway between 1 and 1 + 2^-52.
// The smallest subnormal is about 4.94e-324 and its half about 2.47e-324, so 3e-324 lies above the
// half and rounds up, not down to zero.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberAccepts,
    testing::Values(Accepted{"0", 0.0}, Accepted{"-0", -0.0}, Accepted{"+2.5", 2.5}, Accepted{"1.", 1.0},
                    Accepted{".5", 0.5}, Accepted{"-3e-05", -3e-05}, Accepted{"1E+300", 1e300},
                    Accepted{"  7\t", 7.0}, Accepted{"0.1", 0.1},
                    Accepted{"1.7976931348623157e308", std::numeric_limits<double>::max()},
                    Accepted{"4.9e-324", 5e-324}, Accepted{"3e-324", 5e-324},
                    Accepted{"-2.2250738585072014e-308", -2.2250738585072014e-308},
                    // Halfway between two doubles: ties to even; a digit beyond decides.
                    Accepted{"9007199254740993", 9007199254740992.0},
                    Accepted{"1.00000000000000011102230246251565404236316680908203125", 1.0},
                    Accepted{"1.000000000000000111022302462515654042363166809082031250001", 1.0000000000000002},
                    Accepted{"2.4703282292062328e-324", 5e-324},
                    // Zero written with any exponent is zero, not too small.
                    Accepted{"0e-400", 0.0}, Accepted{"-0.000e-99999", -0.0},
                    // What Japanese input methods produce.
                    Accepted{"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x95", 12.5},        // １２．５
                    Accepted{"\xEF\xBC\x8D\xEF\xBC\x93", -3.0},                                // －３
                    Accepted{"\xE2\x88\x92\x34", -4.0},                                        // −4 (U+2212)
                    Accepted{"\xEF\xBC\x8B\x32\xEF\xBD\x85\xEF\xBC\x8D\x33", 2e-3},            // ＋2ｅ－3
                    Accepted{"\xE3\x80\x80\x31\xE3\x80\x80", 1.0}));                           // U+3000 around

struct Rejected {
    const char* text;
    ParseError error;
};

class ParseNumberRejects : public testing::TestWithParam<Rejected> {};

TEST_P(ParseNumberRejects, WithTheReason)
{
    const Rejected& c = GetParam();
    const ParseResult result = ParseNumber(c.text);
    // Both checks are EXPECTs, so a text accepted by mistake also shows which error its result
    // carries.
    EXPECT_FALSE(result) << "'" << c.text << "'";
    EXPECT_EQ(result.error, c.error) << "'" << c.text << "'";
}

// The twenty-digit exponents do not fit a 64-bit integer, so an exponent accumulated without a
// limit could wrap round into the valid range. "0.0001e-320" is 1e-324: its exponent alone would
// still be representable, and only digits and exponent taken together put it below the half of
// about 2.47e-324.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberRejects,
    testing::Values(Rejected{"", ParseError::Empty}, Rejected{"  \t", ParseError::Empty},
                    Rejected{"\xE3\x80\x80", ParseError::Empty}, Rejected{"nan", ParseError::Malformed},
                    Rejected{"inf", ParseError::Malformed}, Rejected{"-infinity", ParseError::Malformed},
                    Rejected{"0x10", ParseError::Malformed}, Rejected{"1,5", ParseError::Malformed},
                    Rejected{"1 2", ParseError::Malformed}, Rejected{"12abc", ParseError::Malformed},
                    Rejected{"+", ParseError::Malformed}, Rejected{".", ParseError::Malformed},
                    Rejected{"1e", ParseError::Malformed}, Rejected{"1e+", ParseError::Malformed},
                    Rejected{"--1", ParseError::Malformed}, Rejected{"e5", ParseError::Malformed},
                    Rejected{"\xEF\xBC", ParseError::Malformed},       // a cut UTF-8 sequence
                    Rejected{"\xEF\xBD\x89", ParseError::Malformed},   // ｉ
                    Rejected{"1e309", ParseError::TooLarge}, Rejected{"-2e308", ParseError::TooLarge},
                    Rejected{"1e99999999999999999999", ParseError::TooLarge},
                    // Nonzero, but below half the smallest subnormal: it would round to zero.
                    Rejected{"1e-400", ParseError::TooSmall}, Rejected{"-1e-99999", ParseError::TooSmall},
                    Rejected{"2e-324", ParseError::TooSmall},
                    Rejected{"2.4703282292062327e-324", ParseError::TooSmall}, // just below the half
                    Rejected{"0.0001e-320", ParseError::TooSmall},
                    Rejected{"1e-99999999999999999999", ParseError::TooSmall}));

TEST(ParseNumber, EmbeddedNulIsLeftOverText)
{
    // The explicit length 2 keeps the NUL in the view. Built from the bare literal, the view would
    // end at the NUL and hold just "1", which is a valid number.
    EXPECT_EQ(ParseNumber(std::string_view("1\0", 2)).error, ParseError::Malformed);
}

// The folding both the parser and the companion's coefficient syntax read: each known
// character becomes its ASCII form, anything else stays as its bytes.
TEST(FoldToAscii, FoldsTheKnownFormsAndKeepsTheRest)
{
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xBC1" would be one oversized escape, while "\xBC" "1" is a byte and then the digit 1.
    const struct {
        const char* text;
        const char* ascii;
    } cases[] = {
        {"\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBD\x85\xEF\xBC\x93", "-1.5e3"},  // －１．５ｅ３
        {"\xEF\xBC\x90\xEF\xBC\x99\xEF\xBC\xA5\xEF\xBC\x8B", "09E+"},  // ０９Ｅ＋
        {"\xE2\x88\x92" "2\xE3\x80\x80" "3\xEF\xBD\x89", "-2 3i"},  // −2　3ｉ
        {"1,5\t", "1,5\t"},
        {"\xEF\xBD\x98", "\xEF\xBD\x98"},           // ｘ is no form of a number character
        {"\xEF\xBC\x9A", "\xEF\xBC\x9A"},           // ：, just past the digits
        {"\xEF\xBC" "1", "\xEF\xBC" "1"},             // a cut sequence, then a digit
        {"\xFF\xEF\xBC\x91", "\xFF" "1"},            // a stray byte before a digit
        {"\xE3\x80", "\xE3\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldToAscii(c.text), c.ascii) << c.text;
    }
    // Both sides give the length 3, so the 'b' behind the NUL takes part in the comparison.
    EXPECT_EQ(FoldToAscii(std::string_view("a\0b", 3)), std::string("a\0b", 3));
    // The length counts the bytes of the folded character alone: three for the full-width 5, with
    // the 'x' behind it left for the next call.
    EXPECT_EQ(FoldCharacter("\xEF\xBC\x95x").length, 3u);
    EXPECT_EQ(FoldCharacter("\xEF\xBC\x95x").ascii, '5');
    EXPECT_EQ(FoldCharacter("\xE3\x80\x80").ascii, ' ');
    // Length 0 means that no known form starts here, both for a complete character outside the set
    // and for the lone continuation byte in the next check.
    EXPECT_EQ(FoldCharacter("\xEF\xBD\x98").length, 0u);
    EXPECT_EQ(FoldCharacter("\x80").length, 0u);
}

TEST(ParseNumber, IgnoresTheProcessLocale)
{
    // A desktop session may run with a locale whose decimal separator is a comma.
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        // setlocale returns null for a locale that is not installed and leaves the current one in
        // place, so the loop stops at the first name that took effect.
        if ((chosen = std::setlocale(LC_NUMERIC, name))) break;
    }
    if (!chosen) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Both texts are parsed before anything is checked. A failing ASSERT leaves the function at
    // once, and ahead of the reset below it would pass the comma locale on to later tests in the
    // process.
    const ParseResult point = ParseNumber("1.5");
    const ParseResult comma = ParseNumber("1,5");
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(point);
    EXPECT_EQ(point.value, 1.5);
    EXPECT_FALSE(comma);
}

TEST(ShortestText, ReadsBackToTheSameDouble)
{
    EXPECT_EQ(ShortestText(0.0), "0");
    EXPECT_EQ(ShortestText(-0.0), "-0");
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(-2.5), "-2.5");
    EXPECT_EQ(ShortestText(1e300), "1e+300");
    // NaN and the infinities have a text but no way back, since the parser refuses "nan" and
    // "inf". The random loop below therefore skips them.
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");

    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(7);
    // The default range covers all 64 bits, so the patterns spread over both signs and the whole
    // exponent range, not just over numbers of ordinary size.
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t b = bits(random);
        double x;
        std::memcpy(&x, &b, sizeof x);
        // One pattern in 2048 has all exponent bits set and is no finite number, which drops about
        // ten of the 20000.
        if (!std::isfinite(x)) continue;
        const ParseResult back = ParseNumber(ShortestText(x));
        ASSERT_TRUE(back) << ShortestText(x);
        // Comparing bytes is stricter than ==, because it also tells -0.0 from 0.0.
        ASSERT_EQ(std::memcmp(&back.value, &x, sizeof x), 0) << ShortestText(x);
    }
}

} // namespace
