// velquor-solve: coefficient syntax, arguments, standard input, options and exit status.
#include "cli/Companion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Companion(std::vector<std::string> args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCompanion(args, in, out, err);
    return {status, out.str(), err.str()};
}

struct CoefficientCase {
    const char* text;
    double re, im;
};

class CoefficientSyntax : public testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientSyntax, ReadsBothPartsWithTheirSigns)
{
    const CoefficientCase& c = GetParam();
    std::string why;
    const std::optional<CComplex> z = ParseCoefficient(c.text, why);
    ASSERT_TRUE(z) << c.text << ": " << why;
    EXPECT_EQ(z->re, c.re) << c.text;
    EXPECT_EQ(z->im, c.im) << c.text;
    EXPECT_EQ(std::signbit(z->re), std::signbit(c.re)) << c.text;
    EXPECT_EQ(std::signbit(z->im), std::signbit(c.im)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoefficientSyntax,
    testing::Values(CoefficientCase{"2", 2, 0}, CoefficientCase{"-0", -0.0, 0}, CoefficientCase{"-0.5i", 0, -0.5},
                    CoefficientCase{"i", 0, 1}, CoefficientCase{"-i", 0, -1}, CoefficientCase{"+i", 0, 1},
                    CoefficientCase{"1+2i", 1, 2}, CoefficientCase{"3-4e-05i", 3, -4e-05},
                    CoefficientCase{"1-0i", 1, -0.0}, CoefficientCase{"-1-i", -1, -1},
                    CoefficientCase{"1e-5i", 0, 1e-5}, CoefficientCase{"1e+2+1e-2i", 100, 0.01},
                    CoefficientCase{"2.5E3-1E+3i", 2500, -1000},
                    // Full-width forms: １＋２ｉ, and U+2212 as the sign of the imaginary part.
                    CoefficientCase{"\xEF\xBC\x91\xEF\xBC\x8B\xEF\xBC\x92\xEF\xBD\x89", 1, 2},
                    CoefficientCase{"3\xE2\x88\x92" "4i", 3, -4}));

TEST(CoefficientSyntax, RejectsWhatIsNotACoefficient)
{
    for (const char* text : {"", "x", "1+", "1+2", "1+2j", "i1", "1+-2i", "1++2i", "nan", "inf", "nani", "1e999",
                             "1e999i", "1+1e999i", "ii", "1 + 2i", "0x1p3", "1,5"}) {
        std::string why;
        EXPECT_FALSE(ParseCoefficient(text, why)) << "'" << text << "'";
        EXPECT_FALSE(why.empty()) << "'" << text << "'";
    }
}

TEST(CompanionArguments, SolveOneEquation)
{
    Outcome run = Companion({"0", "0", "1", "-3", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n");
    EXPECT_EQ(run.err, "");

    // Negative numbers are coefficients, not options.
    run = Companion({"1", "0", "0", "1", "1"});
    EXPECT_EQ(run.out, "-0.727136+0.430014i\t-0.727136-0.430014i\t0.727136+0.934099i\t0.727136-0.934099i\n");
    run = Companion({"0", "0", "0", "2", "-4"});
    EXPECT_EQ(run.out, "2.000000 + -0.000000i\t\t\t\n");
    run = Companion({"0", "0", "i", "0", "1"});
    EXPECT_EQ(run.out, "0.707107 + 0.707107i\t-0.707107-0.707107i\t\t\n");
}

TEST(CompanionArguments, AllZeroAndNoSolution)
{
    Outcome run = Companion({"0", "0", "0", "0", "0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "すべての複素数\t\t\t\n");
    EXPECT_EQ(run.err, "");

    run = Companion({"0", "0", "0", "0", "5"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\t\t\t\n");
    EXPECT_EQ(run.err, "■Error - Velquor\n再設定して下さい！！\n（解は存在しません）\n");
}

TEST(CompanionArguments, ErrorsNameTheArgumentAndExitWithTwo)
{
    Outcome run = Companion({"0", "0", "1", "-3x", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("argument 4"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'-3x'"), std::string::npos) << run.err;

    for (std::vector<std::string> args : {std::vector<std::string>{"1", "2"}, {"1", "2", "3", "4", "5", "6"},
                                          {"--frobnicate"}, {"--roots", "1"}}) {
        run = Companion(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("velquor-solve"), std::string::npos);
    }
}

TEST(CompanionOptions, RootsInShortestText)
{
    Outcome run = Companion({"--roots", "0", "0", "1", "-3", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2 -0\t1 0\n");
    run = Companion({"0", "0", "0", "2", "-4", "--roots"});
    EXPECT_EQ(run.out, "2 -0\n");
    run = Companion({"--roots", "1", "0", "0", "0", "0"});
    EXPECT_EQ(run.out, "0 0\t-0 0\t0 0\t-0 0\n");
    run = Companion({"--roots", "0", "0", "0", "0", "0"});
    EXPECT_EQ(run.out, "\n");
}

TEST(CompanionOptions, HelpAndVersion)
{
    Outcome run = Companion({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: velquor-solve"), std::string::npos);
    EXPECT_NE(run.out.find("Example"), std::string::npos);
    run = Companion({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "velquor-solve (Velquor) 2.0.0.3\n");
}

TEST(CompanionInput, AnswersLineByLineAndSkipsCommentsAndBlankLines)
{
    const std::string input =
        "# quadratics\n"
        "0 0 1 -3 2\n"
        "\n"
        "   \t\n"
        "  # indented comment\n"
        "0\t0  1 0 1\r\n"
        "1 0 0 0 0";
    const Outcome run = Companion({}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n"
                       "1.000000i\t-1.000000i\t\t\n"
                       "0.000000\t-0.000000\t0.000000\t-0.000000\n");
    EXPECT_EQ(run.err, "");
}

TEST(CompanionInput, MalformedLinesAnswerEmptyAndTheRestGoesOn)
{
    const std::string input =
        "0 0 1 -3 2\n"
        "0 0 1 -3\n"
        "0 0 1 zero 2\n"
        "0 0 0 0 7\n"
        "0 0 0 2 4\n";
    const Outcome run = Companion({}, input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n"
                       "\n"
                       "\n"
                       "\t\t\t\n"
                       "-2.000000 + 0.000000i\t\t\t\n");
    EXPECT_NE(run.err.find("line 2: expected 5 coefficients, found 4: '0 0 1 -3'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 3: 'zero' is not a coefficient"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 4: ■Error - Velquor\n"), std::string::npos) << run.err;
}

TEST(CompanionInput, RootsFromStandardInput)
{
    const Outcome run = Companion({"--roots"}, "0 0 0 0 5\n0 0 0 1 1e300\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\n-1e+300 0\n");
}

TEST(CompanionInput, LongInputIsAnsweredCompletely)
{
    std::string input;
    for (int k = 0; k < 5000; ++k) input += "1 0 0 1 1\n";
    const Outcome run = Companion({}, input);
    const std::string line = "-0.727136+0.430014i\t-0.727136-0.430014i\t0.727136+0.934099i\t0.727136-0.934099i\n";
    ASSERT_EQ(run.out.size(), 5000 * line.size());
    EXPECT_EQ(run.out.substr(run.out.size() - line.size()), line);
}

} // namespace
