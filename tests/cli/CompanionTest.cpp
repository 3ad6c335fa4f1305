// velquor-solve: coefficient syntax, arguments, standard input, options, messages,
// I/O failures, the JSON answers and the exit status.
#include "cli/Companion.h"

#include "cli/Coefficients.h"
#include "cli/LineReader.h"
#include "cli/Output.h"
#include "core/NumberParser.h"
#include "core/SolveLogic.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace {

// Runs the velquor-solve command in-process on in-memory streams and compares its status, output
// and messages with expected text. RunWith and Companion turn one run into an Outcome. Tests that
// depend on read boundaries, failures or the order of writes set up a MemoryIo themselves and
// inspect it after the run. The parser and the message quoting are also called directly, without a
// run. The JSON tests solve the same equations through SolveCoefficientSet and compare bit for
// bit. A run gets a fresh MemoryIo, so tests can be reordered or run alone.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The io comes by reference because callers arm it with errors before the run and read its other
// records, such as outAtRead and both, afterwards. The Outcome keeps its own strings, so it
// outlives a MemoryIo that is local to a helper.
Outcome RunWith(std::vector<std::string> args, MemoryIo& io)
{
    const int status = RunCompanion(args, io);
    return {status, io.out, io.err};
}

// Standard input in one piece.
Outcome Companion(std::vector<std::string> args, const std::string& input = "")
{
    // One piece means that nothing depending on where a read splits the input shows through this
    // helper; tests of that pass several pieces to MemoryIo and call RunWith.
    MemoryIo io({input});
    return RunWith(std::move(args), io);
}

// Counts line feeds, not lines: a last line without its feed is left out, so "a\nb" counts as 1.
// An expected count therefore also checks that the last answer was ended.
std::size_t CountLines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The lines of text, each without its line feed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // at is the start of the current line and end its feed. Text after the last feed is dropped
    // and empty lines are kept: "a\n\nb" gives "a" and "".
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// The signs of zero in re and im are part of the expectation: -0.0 and 0 are different results
// here.
struct CoefficientCase {
    const char* text;
    double re, im;
};

// The prefix "Table" puts the instantiated cases in the suite Table/CoefficientSyntax, so they do
// not clash with the plain TESTs below that use the same suite name.
class CoefficientSyntax : public testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientSyntax, ReadsBothPartsWithTheirSigns)
{
    const CoefficientCase& c = GetParam();
    std::string why;
    const std::optional<CComplex> z = ParseCoefficient(c.text, why);
    // An assertion, not an expectation, since the lines below dereference z.
    ASSERT_TRUE(z) << c.text << ": " << why;
    EXPECT_EQ(z->re, c.re) << c.text;
    EXPECT_EQ(z->im, c.im) << c.text;
    // == holds between 0.0 and -0.0, so the sign bits are compared on their own. Without this,
    // "1-0i" read as 1+0i would pass.
    EXPECT_EQ(std::signbit(z->re), std::signbit(c.re)) << c.text;
    EXPECT_EQ(std::signbit(z->im), std::signbit(c.im)) << c.text;
}

// A sign right after an exponent letter belongs to the exponent and a later one splits the parts:
// in "1e+2+1e-2i" the second plus splits, giving 100 and 0.01. Some literals are written in two
// pieces because a hex escape takes every hex digit that follows; "\x92" "4i" would otherwise
// swallow the 4. 5e-324, the smallest positive double, still reads.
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
                    CoefficientCase{"3\xE2\x88\x92" "4i", 3, -4},
                    // Every sign and exponent letter of the number parser splits or stays in
                    // the exponent here too: １Ｅ－２－３ｉ, and ５ｅ＋１＋ｉ.
                    CoefficientCase{"\xEF\xBC\x91\xEF\xBC\xA5\xEF\xBC\x8D\xEF\xBC\x92\xEF\xBC\x8D\xEF\xBC\x93\xEF\xBD\x89", 0.01, -3},
                    CoefficientCase{"\xEF\xBC\x95\xEF\xBD\x85\xEF\xBC\x8B\xEF\xBC\x91\xEF\xBC\x8B\xEF\xBD\x89", 50, 1},
                    // White space around is ignored in every form (ASCII and U+3000).
                    CoefficientCase{"1 ", 1, 0}, CoefficientCase{"i ", 0, 1}, CoefficientCase{" i", 0, 1},
                    CoefficientCase{"1+2i ", 1, 2}, CoefficientCase{"\t-i\n", 0, -1},
                    CoefficientCase{"\xE3\x80\x80" "2-i" "\xE3\x80\x80", 2, -1},
                    CoefficientCase{"5e-324i", 0, 5e-324}));

TEST(CoefficientSyntax, RejectsWhatIsNotACoefficient)
{
    // Several of these look almost right: "1+2" has a second part without its i, "1+-2i" has two
    // signs, "1 + 2i" has white space inside. "nan", "inf" and "0x1p3" are forms strtod accepts,
    // so handing the text to it unchecked would let them through.
    for (const char* text : {"", "x", "1+", "1+2", "1+2j", "i1", "1+-2i", "1++2i", "nan", "inf", "nani", "1e999",
                             "1e999i", "1+1e999i", "ii", "1 + 2i", "0x1p3", "1,5", " ", "1 i"}) {
        std::string why;
        EXPECT_FALSE(ParseCoefficient(text, why)) << "'" << text << "'";
        // The reason goes into the message for the user, so a refusal has to fill it.
        EXPECT_FALSE(why.empty()) << "'" << text << "'";
    }
}

TEST(CoefficientSyntax, TooSmallIsRejectedLikeTooLarge)
{
    // The range applies to each part by itself, and the reason names the side of the range, not
    // the part: "1-1e-400i" and "-1e-400+1i" get the same text.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {{"1e-400", "below the smallest double"}, {"1e-400i", "below the smallest double"},
                 {"1-1e-400i", "below the smallest double"}, {"-1e-400+1i", "below the smallest double"},
                 {"1e400", "beyond the range of a double"}, {"1+1e400i", "beyond the range of a double"}};
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ParseCoefficient(c.text, why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    // Not silently zero, so the degree stays what was typed.
    const Outcome run = Companion({"1e-400", "0", "0", "1", "1"});
    // Read as zero, the first coefficient would turn this quartic into X + 1 = 0, and the command
    // would answer -1 with status 0.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velquor-solve: argument 1: '1e-400' is not a coefficient (below the smallest double)\n");
}

TEST(CompanionArguments, SolveOneEquation)
{
    // Coefficients run from the fourth power down to the constant, so this is X^2 - 3X + 2 with
    // the roots 2 and 1. The default output has four slots with a tab between them; a lower degree
    // leaves the last ones empty but keeps their tabs.
    Outcome run = Companion({"0", "0", "1", "-3", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n");
    EXPECT_EQ(run.err, "");

    // Negative numbers are coefficients, not options.
    run = Companion({"1", "0", "0", "1", "1"});
    EXPECT_EQ(run.out, "-0.727136+0.430014i\t-0.727136-0.430014i\t0.727136+0.934099i\t0.727136-0.934099i\n");
    run = Companion({"0", "0", "0", "2", "-4"});
    // The imaginary part is written with its own sign after " + ", so a negative zero shows as "+
    // -0.000000i". The --roots test gives the same root as "2 -0".
    EXPECT_EQ(run.out, "2.000000 + -0.000000i\t\t\t\n");
    run = Companion({"0", "0", "i", "0", "1"});
    // iX^2 + 1 = 0 means X^2 = -1/i = i, whose square roots are (1+i)/√2 and its negative.
    EXPECT_EQ(run.out, "0.707107 + 0.707107i\t-0.707107-0.707107i\t\t\n");
}

TEST(CompanionArguments, AllZeroAndNoSolution)
{
    Outcome run = Companion({"0", "0", "0", "0", "0"});
    EXPECT_EQ(run.status, 0);
    // The first slot reads "all complex numbers". This is an ordinary answer: status 0 and no
    // message.
    EXPECT_EQ(run.out, "すべての複素数\t\t\t\n");
    EXPECT_EQ(run.err, "");

    run = Companion({"0", "0", "0", "0", "5"});
    EXPECT_EQ(run.status, 0);
    // 5 = 0 has no solution, which is an answer and not an error: the row keeps its three tabs and
    // the status stays 0. Only the message on standard error says why the slots are empty.
    EXPECT_EQ(run.out, "\t\t\t\n");
    EXPECT_EQ(run.err, "velquor-solve: no solution: 再設定して下さい！！（解は存在しません）\n");
}

TEST(CompanionArguments, ErrorsNameTheArgumentAndExitWithTwo)
{
    Outcome run = Companion({"0", "0", "1", "-3x", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Arguments are counted from 1, so "-3x" is number 4. It is reported as a bad coefficient
    // although it starts with a minus: the digit after the minus keeps it from being taken for an
    // option.
    EXPECT_NE(run.err.find("argument 4"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'-3x'"), std::string::npos) << run.err;

    // Too few and too many coefficients, an unknown option, and a known option with too few
    // coefficients behind it. The first element spells out its type so that the type of the braced
    // list can be deduced. No list is empty, which args[0] in the failure text relies on.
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
    // With --roots a root is its real and imaginary part with a space between, and roots are
    // separated by tabs. There are no empty slots, so the number of pairs is the degree.
    EXPECT_EQ(run.out, "2 -0\t1 0\n");
    // Options are also recognised after the coefficients.
    run = Companion({"0", "0", "0", "2", "-4", "--roots"});
    EXPECT_EQ(run.out, "2 -0\n");
    run = Companion({"--roots", "1", "0", "0", "0", "0"});
    // A fourfold zero is listed four times, and the alternating signs of zero are kept, as in the
    // default output of the same equation.
    EXPECT_EQ(run.out, "0 0\t-0 0\t0 0\t-0 0\n");
}

// Degree 0: "none" when only E is nonzero, "all" when every coefficient is zero, each
// distinct from the empty line of a line not understood.
TEST(CompanionOptions, RootsOfDegreeZero)
{
    Outcome run = Companion({"--roots", "0", "0", "0", "0", "0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "all\n");
    EXPECT_EQ(run.err, "");
    // "-0" and "0i" count as zero, so the degree is 0 and only -2i is left: no solution, hence
    // "none".
    run = Companion({"--roots", "0", "-0", "0i", "0", "-2i"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "none\n");
    EXPECT_EQ(run.err, "velquor-solve: no solution: 再設定して下さい！！（解は存在しません）\n");
    run = Companion({"--roots"}, "0 0 0 0 0\n0 0 0 0 1\n0 0 0 x 1\n");
    // Only the third line, with its "x", raises the status to 2; "all" and "none" are proper
    // answers.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "all\nnone\n\n");
}

TEST(CompanionOptions, HelpAndVersion)
{
    Outcome run = Companion({"--help"});
    EXPECT_EQ(run.status, 0);
    // Help is checked by fragments so that its wording can change, whereas the version text below
    // is compared whole: a new version number or year has to be entered here too.
    EXPECT_NE(run.out.find("Usage: velquor-solve"), std::string::npos);
    EXPECT_NE(run.out.find("Example"), std::string::npos);
    run = Companion({"--version"});
    EXPECT_EQ(run.status, 0);
    // The same copyright and licence lines as velquor --version.
    EXPECT_EQ(run.out, "velquor-solve (Velquor) 2.0.0.3\n"
                       "Copyright (c) 2026 Velquor developers\n"
                       "Free software under the MIT License; there is NO WARRANTY.\n");
}

TEST(CompanionInput, AnswersLineByLineAndSkipsCommentsAndBlankLines)
{
    // Seven lines give three answers, since comments and blank lines, even one holding only spaces
    // and a tab, get no output line. The carriage return before a feed counts as white space, and
    // the last line is answered without its feed.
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
    EXPECT_NE(run.err.find("velquor-solve: line 4: no solution: 再設定して下さい！！（解は存在しません）\n"),
              std::string::npos)
        << run.err;
    // Two errors and one note on the missing solution. The status of 2 comes from the errors
    // alone.
    EXPECT_EQ(CountLines(run.err), 3u) << run.err;
}

TEST(CompanionInput, RootsFromStandardInput)
{
    const Outcome run = Companion({"--roots"}, "0 0 0 0 5\n0 0 0 1 1e300\n");
    EXPECT_EQ(run.status, 0);
    // X + 1e300 = 0: the shortest text switches to an exponent, where a fixed form would need 301
    // digits.
    EXPECT_EQ(run.out, "none\n-1e+300 0\n");
}

TEST(CompanionInput, LongInputIsAnsweredCompletely)
{
    std::string input;
    for (int k = 0; k < 5000; ++k) input += "1 0 0 1 1\n";
    const Outcome run = Companion({}, input);
    const std::string line = "-0.727136+0.430014i\t-0.727136-0.430014i\t0.727136+0.934099i\t0.727136-0.934099i\n";
    // Checked with an assertion first: with less output than one line, the subtraction below would
    // wrap around and substr would throw.
    ASSERT_EQ(run.out.size(), 5000 * line.size());
    EXPECT_EQ(run.out.substr(run.out.size() - line.size()), line);
}

TEST(CompanionOptions, ShortOptionsOtherThanHelpAreUnknown)
{
    // "-I" and "-e5" come close to numbers but start with neither a digit, a point nor a small i
    // after the minus. "-hv" shows that short options are not combined, and "--json=1" that the
    // long ones take no value.
    for (const char* option : {"-v", "-x", "-hv", "-I", "-e5", "--frobnicate", "--json=1", "--roots=1", "---"}) {
        const Outcome run = Companion({option, "0", "0", "1", "-3", "2"});
        // The five coefficients after the option are valid, so the option alone causes the
        // refusal.
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        EXPECT_EQ(run.err, std::string("velquor-solve: unknown option '") + option
                               + "'\nTry 'velquor-solve --help'.\n");
    }
    EXPECT_EQ(Companion({"-h"}).out, Companion({"--help"}).out);
    EXPECT_EQ(Companion({"-h"}).status, 0);
}

TEST(CompanionOptions, NumbersThatStartWithAMinusAreCoefficients)
{
    // -1, -i, -.5, -0.5i, -1e0 and the full-width -１ all read as coefficients.
    const Outcome run = Companion({"-1", "-i", "-.5", "-0.5i", "-1e0"});
    EXPECT_EQ(run.status, 0) << run.err;
    // After "--" nothing can be an option, so equal output shows that the first run read the same
    // five values as coefficients. "-.5" stands against "-0.5" and "-1e0" against "-1".
    EXPECT_EQ(run.out, Companion({"--", "-1", "-i", "-0.5", "-0.5i", "-1"}).out);
    // An ASCII minus followed by a full-width digit: what comes after the minus is the byte 0xEF,
    // so testing for an ASCII digit alone would make this an unknown option.
    EXPECT_EQ(Companion({"0", "0", "0", "-\xEF\xBC\x91", "-1"}).out, Companion({"0", "0", "0", "-1", "-1"}).out);
}

TEST(CompanionOptions, DoubleDashEndsTheOptions)
{
    Outcome run = Companion({"--roots", "--", "0", "0", "1", "-3", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2 -0\t1 0\n");
    // After "--", an option's name is a coefficient that does not read.
    run = Companion({"--", "--roots", "0", "1", "-3", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Five arguments follow "--", so the count is right and reading them gets as far as the first.
    EXPECT_EQ(run.err, "velquor-solve: argument 1: '--roots' is not a coefficient (not a number)\n");
    run = Companion({"--", "-h"});
    EXPECT_EQ(run.status, 2);
    // The count is checked before any text is read: one argument gives the message about the
    // count, not one about "-h".
    EXPECT_EQ(run.err, "velquor-solve: expected 5 coefficients, found 1\nTry 'velquor-solve --help'.\n");
    // "--" with nothing after it reads standard input.
    run = Companion({"--"}, "0 0 1 -3 2\n");
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n");
}

TEST(CompanionOptions, RootsAndJsonExcludeEachOther)
{
    const Outcome run = Companion({"--json", "--roots", "0", "0", "1", "-3", "2"});
    // The coefficients are valid, so the refusal comes from the pair of options.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velquor-solve: --roots and --json cannot be used together\nTry 'velquor-solve --help'.\n");
}

TEST(CompanionOptions, HelpGivesTheExitStatusesAndTheJsonKeys)
{
    const std::string help = Companion({"--help"}).out;
    // The fragment "--  " with its two spaces finds the entry for "--" itself; "--json" would not
    // match it. "65536 bytes" is the value of kMaxLineBytes written out, so a change of that
    // constant has to be carried over to the help text and to this list.
    for (const char* part : {"Exit status:", "  0  success", "  1  a read or a write failed", "  2  an argument",
                             "\"degree\"", "\"texts\"", "\"roots\"", "\"bounds\"", "\"multiplicities\"", "\"exact\"",
                             "\"solutions\"", "\"error\"", "65536 bytes", "--json", "--roots", "--  "}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

TEST(CompanionInput, ByteOrderMarkAtTheStartIsSkipped)
{
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(Companion({}, bom + "0 0 1 -3 2\n").out, "2.000000\t1.000000\t\t\n");
    EXPECT_EQ(Companion({}, bom + "# comment\n0 0 1 -3 2").out, "2.000000\t1.000000\t\t\n");
    // The mark spread over three reads.
    MemoryIo split({"\xEF", "\xBB", "\xBF" "0 0 1 -3 2\n"});
    EXPECT_EQ(RunWith({}, split).out, "2.000000\t1.000000\t\t\n");
    // Only at the start of the input: elsewhere it is text that does not read.
    const Outcome later = Companion({}, "0 0 1 -3 2\n" + bom + "0 0 1 -3 2\n");
    EXPECT_EQ(later.status, 2);
    EXPECT_EQ(later.out, "2.000000\t1.000000\t\t\n\n");
    // The mark is valid UTF-8 and no control character, so the message quotes its bytes unescaped.
    // The literal is split because the 0 after it would be taken into the hex escape.
    EXPECT_EQ(later.err, "velquor-solve: line 2: '\xEF\xBB\xBF" "0' is not a coefficient (not a number)\n");
    // A lone start of a mark is a line that does not read.
    EXPECT_EQ(Companion({}, "\xEF\xBB").status, 2);
}

TEST(CompanionInput, HashAfterTheCoefficientsStartsAComment)
{
    // A hash starts a comment only at the start of a token. "#2" therefore removes the fifth
    // coefficient and the count is off, while "2#" is one token that does not read.
    Outcome run = Companion({}, "0 0 1 -3 2 # X^2 - 3X + 2\n0 0 1 0 1\t#\n0 0 1 -3 #2\n0 0 1 -3 2#\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n1.000000i\t-1.000000i\t\t\n\n\n");
    EXPECT_EQ(run.err, "velquor-solve: line 3: expected 5 coefficients, found 4: '0 0 1 -3 #2'\n"
                       "velquor-solve: line 4: '2#' is not a coefficient (not a number)\n");
}

// Each answer is written before the next read, so a program that writes one line and
// waits for its answer gets it; messages come right after the answer of their line,
// as `2>&1` shows them.
TEST(CompanionInput, AnswersEachLineBeforeReadingOn)
{
    // The third piece holds two lines, so both answers have to be out before the fourth read.
    MemoryIo io({"0 0 1 -3 2\n", "0 0 0 0 7\n", "0 0 1 x 2\n0 0 0 2 -4\n", "0 0 0 1 0"});
    // The last line comes without its line feed.
    const Outcome run = RunWith({}, io);
    EXPECT_EQ(run.status, 2);
    const std::string quadratic = "2.000000\t1.000000\t\t\n";
    const std::string linear = "2.000000 + -0.000000i\t\t\t\n";
    // outAtRead[n] is the output at the time of read n, counted from 0. At least four entries are
    // needed for the indexing below; how many further reads it takes to find the end is left open.
    ASSERT_GE(io.outAtRead.size(), 4u);
    EXPECT_EQ(io.outAtRead[0], "");
    EXPECT_EQ(io.outAtRead[1], quadratic);
    EXPECT_EQ(io.outAtRead[2], quadratic + "\t\t\t\n");
    EXPECT_EQ(io.outAtRead[3], quadratic + "\t\t\t\n\n" + linear);
    // both holds the two streams in the order they were written, which out and err alone cannot
    // show. X = 0 gives the negative zero in the last answer.
    EXPECT_EQ(io.both, quadratic + "\t\t\t\n"
                           "velquor-solve: line 2: no solution: 再設定して下さい！！（解は存在しません）\n"
                           "\n"
                           "velquor-solve: line 3: 'x' is not a coefficient (not a number)\n"
                           + linear + "-0.000000 + 0.000000i\t\t\t\n");
}

TEST(CompanionInput, LinesSplitOverManyReadsAreAnsweredOnce)
{
    const std::string input = "# a\n0 0 1 -3 2\n\n1 0 0 1 1\n0 0 0 2 -4";
    std::vector<std::string> bytes;
    // One string per byte, so every line and every coefficient is cut by reads.
    for (char c : input) bytes.emplace_back(1, c);
    MemoryIo io(bytes);
    const Outcome run = RunWith({}, io);
    EXPECT_EQ(run.status, 0);
    // The way the input is cut must not matter: the result has to equal that of the same input in
    // one piece.
    EXPECT_EQ(run.out, Companion({}, input).out);
    EXPECT_EQ(CountLines(run.out), 3u);
}

struct LongLineCase {
    // Used as the test's name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char* name;
    std::size_t pieceBytes;  // the long line arrives in pieces of this size
    bool lineFeed;           // and ends with a line feed (not with the input)
};

class CompanionLongLines : public testing::TestWithParam<LongLineCase> {};

// A line of kMaxLineBytes is read; one byte more is too long: reported once with its
// number and a short prefix, answered by an empty line, and the lines after it go on.
TEST_P(CompanionLongLines, AreReportedAndSkipped)
{
    const LongLineCase& c = GetParam();
    // "0 0 1 -3 2" is 10 bytes, so the padding brings the line to exactly kMaxLineBytes, its feed
    // not counted.
    const std::string fits = "0 0 1 -3 2" + std::string(kMaxLineBytes - 10, ' ');
    // The length goes three pieces past the limit so that there is a rest to skip. With pieces of
    // 1000 bytes the line has 68537: the limit of 65536 is passed in piece 66, and pieces 67 to 69
    // must add neither a second message nor a second empty line.
    const std::string tooLong = std::string(kMaxLineBytes + 1 + c.pieceBytes * 3, '7');
    std::vector<std::string> pieces = {fits + "\n"};
    // substr cuts the last piece to what is left, so the pieces add up to the line exactly.
    for (std::size_t at = 0; at < tooLong.size(); at += c.pieceBytes) pieces.push_back(tooLong.substr(at, c.pieceBytes));
    if (c.lineFeed) pieces.push_back("\n0 0 0 2 -4\n");
    MemoryIo io(pieces);
    const Outcome run = RunWith({}, io);
    EXPECT_EQ(run.status, 2);
    const std::string quadratic = "2.000000\t1.000000\t\t\n";
    // Without a line feed the long line is also the last one, and nothing follows its empty
    // answer.
    EXPECT_EQ(run.out, quadratic + "\n" + (c.lineFeed ? "2.000000 + -0.000000i\t\t\t\n" : ""));
    EXPECT_EQ(run.err, "velquor-solve: line 2: line too long (more than 65536 bytes): '" + std::string(40, '7')
                           + "'...\n");
}

INSTANTIATE_TEST_SUITE_P(Table, CompanionLongLines,
                         testing::Values(LongLineCase{"OneRead", 1 << 20, true},
                                         LongLineCase{"SmallReads", 1000, true},
                                         LongLineCase{"AtTheEnd", 1 << 20, false},
                                         LongLineCase{"SmallReadsAtTheEnd", 999, false}),
                         [](const testing::TestParamInfo<LongLineCase>& info) { return info.param.name; });

TEST(CompanionMessages, QuoteAShortEscapedPrefix)
{
    // Control characters and bytes that are not valid UTF-8 become \x and two small hex digits;
    // other characters stay. A backslash is doubled so that a typed "\x1b" cannot be confused with
    // a real escape byte. After 40 characters the text is cut, and "..." goes outside the closing
    // quote. U+009B is valid UTF-8 but a control character, so both of its bytes are escaped.
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"abc", "'abc'"},
        {"\x1b[31mred", "'\\x1b[31mred'"},
        {"a\rb\tc\x7f", "'a\\x0db\\x09c\\x7f'"},
        {"back\\slash", "'back\\\\slash'"},
        {"\xEF\xBC\x91\xEF\xBD\x89", "'\xEF\xBC\x91\xEF\xBD\x89'"},  // １ｉ stays as it is
        {"\xff\xfe", "'\\xff\\xfe'"},                                // not UTF-8
        {"\xC3(", "'\\xc3('"},                                       // a cut sequence
        {"\xC0\xAF", "'\\xc0\\xaf'"},                                // an overlong form
        {"\xED\xA0\x80", "'\\xed\\xa0\\x80'"},                       // a surrogate
        {"\xF4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},              // beyond U+10FFFF
        {"\xC2\x9B" "2J", "'\\xc2\\x9b2J'"},                         // U+009B, a C1 control
        {std::string("a\0b", 3), "'a\\x00b'"},
        {std::string(40, 'x'), "'" + std::string(40, 'x') + "'"},
        {std::string(41, 'x'), "'" + std::string(40, 'x') + "'..."},
        // Characters are counted, not bytes: forty full-width digits fit.
        {[] { std::string s; for (int k = 0; k < 41; ++k) s += "\xEF\xBC\x91"; return s; }(),
         [] { std::string s = "'"; for (int k = 0; k < 40; ++k) s += "\xEF\xBC\x91"; return s + "'..."; }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quote(c.text), c.quoted) << c.quoted;
    }
}

TEST(CompanionMessages, BadTokensAndLinesAreQuotedShortAndEscaped)
{
    // A token of 1 MiB must still give a one-line message: 40 nines, then the dots. Its bad
    // character is the very last one, so the quote does not show it.
    const std::string huge(1 << 20, '9');
    Outcome run = Companion({"0", "0", "0", "1", huge + "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velquor-solve: argument 5: '" + std::string(40, '9') + "'... is not a coefficient (not a number)\n");
    // The escape sequences would set a terminal's title or clear its screen if the messages
    // repeated them raw.
    run = Companion({}, "0 0 1 \x1b]0;title\x07 2\n1 2 3\x1b[2J\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velquor-solve: line 1: '\\x1b]0;title\\x07' is not a coefficient (not a number)\n"
                       "velquor-solve: line 2: expected 5 coefficients, found 3: '1 2 3\\x1b[2J'\n");
    run = Companion({"\xff", "0", "0", "1", "1"});
    EXPECT_EQ(run.err, "velquor-solve: argument 1: '\\xff' is not a coefficient (not a number)\n");
}

// A failed write: one line on standard error naming it, status 1, nothing more read.
TEST(CompanionFailures, WriteErrorsEndWithStatusOne)
{
    const std::string message = "velquor-solve: write error: No space left on device\n";
    // One argument list per kind of output: an answer, the help, the version, a JSON object, and
    // with no arguments the answers to standard input.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"0", "0", "1", "-3", "2"},
                                                 {"--help"}, {"--version"}, {"--json", "0", "0", "0", "0", "0"}, {}}) {
        MemoryIo io({"0 0 1 -3 2\n"});
        // No room at all, so the very first write fails.
        io.outRoom = 0;
        io.outError = ENOSPC;
        const Outcome run = RunWith(args, io);
        // The empty argument list has no args[0] to print.
        EXPECT_EQ(run.status, 1) << (args.empty() ? "stdin" : args[0]);
        EXPECT_EQ(run.err, message) << (args.empty() ? "stdin" : args[0]);
    }
}

// A device that fills up, or a pipe whose reader has gone (SIGPIPE ignored, so the write
// says EPIPE), after the first answer: stop at once, before reading further, with
// status 1, since not every answer was delivered; a closed pipe quietly.
TEST(CompanionFailures, AFailedWriteStopsAtOnce)
{
    const struct {
        int error;
        const char* err;
    } cases[] = {{EIO, "velquor-solve: write error: Input/output error\n"}, {EPIPE, ""}};
    for (const auto& c : cases) {
        std::vector<std::string> pieces(1000, "0 0 0 0 5\nbad\n0 0 1 -3 2\n");
        // The first piece holds a single good line, so exactly one answer is due before the second
        // read.
        pieces[0] = "0 0 1 -3 2\n";
        MemoryIo io(pieces);
        // The first answer is 20 bytes, so 21 bytes of room take it whole but not the 4 bytes of
        // the row for 5 = 0 that comes next.
        io.outRoom = 21;
        io.outError = c.error;
        const Outcome run = RunWith({}, io);
        EXPECT_EQ(run.status, 1) << c.error;
        EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n") << c.error;
        // With EPIPE standard error stays empty: not even the note on 5 = 0 appears, because the
        // answer it would follow could not be written.
        EXPECT_EQ(run.err, c.err) << c.error;
        // Two reads, for the answered piece and the one whose answer failed; the other 998 pieces
        // stay unread.
        EXPECT_EQ(io.outAtRead.size(), 2u) << c.error;
    }
}

TEST(CompanionFailures, ReadErrorsAfterTheAnswersSoFar)
{
    MemoryIo io({"0 0 1 -3 2\n", "0 0 0 1"});
    // The read fails once the pieces are used up. The unfinished "0 0 0 1" is then neither
    // answered nor reported as a line with four coefficients, since its rest is unknown.
    io.readError = EISDIR;
    const Outcome run = RunWith({}, io);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(io.both, "2.000000\t1.000000\t\t\nvelquor-solve: read error: Is a directory\n");
}

TEST(CompanionFailures, StandardErrorThatFailsMakesStatusOne)
{
    MemoryIo io({"0 0 1 -3 2\n0 0 0 0 5\n0 0 1 -3 2\n"});
    io.errError = ENOSPC;
    const Outcome run = RunWith({}, io);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "2.000000\t1.000000\t\t\n\t\t\t\n");
}

// --json: one valid object per answered line; the roots are the certified roots' exact
// doubles, the bounds null where they are not bounded.
struct JsonCase {
    std::array<double, 10> parts;  // real parts A to E, then imaginary parts A to E
};

// The equation LineOf writes: its doubles, and the decimal texts it writes them as (the
// shortest text of 0.1 is "0.1", which is 1/10).
CCoefficientSet SetOf(const std::array<double, 10>& p)
{
    CCoefficientSet set = MakeCoefficientSet({{{p[0], p[5]}, {p[1], p[6]}, {p[2], p[7]}, {p[3], p[8]}, {p[4], p[9]}}});
    // These texts come from the same ShortestText calls as in LineOf, so the direct solve and the
    // command start from the same decimals. A change to the number format in one function must be
    // made in the other.
    for (int k = 0; k < 5; ++k) {
        set.texts.re[k] = ShortestText(p[k]);
        set.texts.im[k] = ShortestText(p[k + 5]);
    }
    return set;
}

std::string LineOf(const std::array<double, 10>& p)
{
    std::string line;
    for (int k = 0; k < 5; ++k) {
        if (k > 0) line += ' ';
        line += ShortestText(p[k]);
        // A negative part brings its own minus, so a plus is added only when the sign bit is
        // clear: 5 and -1 give "5-1i", 1 and 0 give "1+0i". Testing for < 0 would miss -0.0 and
        // write two signs, which does not read as a coefficient.
        line += std::signbit(p[k + 5]) ? "" : "+";
        line += ShortestText(p[k + 5]) + "i";
    }
    return line;
}

// Comparing the bits tells 0.0 from -0.0 and accepts no rounding at all.
std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

TEST(CompanionJson, ObjectsCarryTheCertifiedRootsExactly)
{
    const std::array<double, 10> cases[] = {
        {0, 0, 1, -3, 2, 0, 0, 0, 0, 0},           // a quadratic
        {1, 0, 0, 1, 1, 0, 0, 0, 0, 0},            // a quartic
        {0, 1, 0, 0, 0, 0, 0, 0, 0, 1},            // a cubic, X^3 + i
        {0, 0, 0, 2, -4, 0, 0, 0, 0, 0},           // linear
        {1, -4, 6, -4, 1, 0, 0, 0, 0, 0},          // a fourfold root
        {0.1, 1.0 / 3, -2.5e-7, 1e300, -0.0, 0, 1e-300, 7, 0, 3},
        {0, 0, 5e-324, 0, 1e308, 0, 0, 0, 0, 0},   // roots beyond the double range
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 5, 0, 0, 0, 0, -1},
    };
    std::string input;
    for (const auto& c : cases) input += LineOf(c) + "\n";
    const Outcome run = Companion({"--json"}, input);
    const Outcome texts = Companion({}, input);
    EXPECT_EQ(run.status, 0);
    // Guards lines[n] below, and shows that each equation gave one object.
    ASSERT_EQ(CountLines(run.out), std::size(cases));

    const std::vector<std::string> lines = Lines(run.out), textLines = Lines(texts.out);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const std::string& line = lines[n];
        SCOPED_TRACE(LineOf(cases[n]) + " -> " + line);
        // ordered_json keeps the keys in the order of the text, where plain json would sort them;
        // the comparison of keys with wanted depends on it.
        const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
        // The expected values are computed, not written down, so this test checks how the roots
        // are put into JSON and not whether they are right.
        const SolveOutcome expected = SolveCoefficientSet(SetOf(cases[n]));
        const int degree = expected.roots.degree;

        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        std::vector<std::string> wanted = {"line", "degree", "texts", "roots", "bounds", "multiplicities", "exact",
                                           "decided"};
        if (degree == 0) wanted.push_back("solutions");
        EXPECT_EQ(keys, wanted);

        EXPECT_EQ(object["line"], n + 1);
        EXPECT_EQ(object["degree"], degree);
        EXPECT_EQ(object["texts"], nlohmann::json(expected.solutions));
        // The texts are those of the default output, tab by tab.
        EXPECT_EQ(textLines[n], object["texts"][0].get<std::string>() + "\t" + object["texts"][1].get<std::string>() + "\t"
                                + object["texts"][2].get<std::string>() + "\t"
                                + object["texts"][3].get<std::string>());
        // These arrays have one entry per root, unlike "texts" with its four slots. The sizes are
        // asserted so that the loop cannot index past an end.
        ASSERT_EQ(object["roots"].size(), std::size_t(degree));
        ASSERT_EQ(object["bounds"].size(), std::size_t(degree));
        ASSERT_EQ(object["multiplicities"].size(), std::size_t(degree));
        ASSERT_EQ(object["exact"].size(), std::size_t(degree));
        for (int k = 0; k < degree; ++k) {
            const CertifiedRoot& root = expected.roots.roots[k];
            const nlohmann::ordered_json& pair = object["roots"][k];
            ASSERT_EQ(pair.size(), 2u);
            const double parts[] = {root.value.re, root.value.im};
            for (int p = 0; p < 2; ++p) {
                if (std::isfinite(parts[p])) {
                    // Whole values must be written as floating-point numbers too: the parser would
                    // read "-0" as the integer 0 and lose the sign that the next check compares.
                    ASSERT_TRUE(pair[p].is_number_float()) << pair[p];
                    EXPECT_EQ(Bits(pair[p].get<double>()), Bits(parts[p])) << k << " " << p;
                } else {
                    // JSON has no infinity or NaN, so a part beyond the double range is null while
                    // the other part may still be a number.
                    EXPECT_TRUE(pair[p].is_null()) << pair[p];
                }
            }
            // A bound is given only if the root is bounded and its radius is finite; in either
            // other case it must be null, not a made-up number.
            if (root.bounded && std::isfinite(root.radius)) {
                EXPECT_EQ(Bits(object["bounds"][k].get<double>()), Bits(root.radius));
            } else {
                EXPECT_TRUE(object["bounds"][k].is_null());
            }
            EXPECT_EQ(object["multiplicities"][k], root.multiplicity);
            if (root.exact.empty()) {
                EXPECT_TRUE(object["exact"][k].is_null()) << object["exact"][k];
            } else {
                EXPECT_EQ(object["exact"][k], root.exact);
            }
            // Indexed by the value of root.decided, so the names must stay in the order of its
            // enumerators, and a new enumerator needs a name here.
            const char* decided[] = {"fast", "exact", "ball", "unproved"};
            EXPECT_EQ(object["decided"][k], decided[static_cast<int>(root.decided)]);
        }
        if (degree == 0) {
            // At degree 0 this flag separates the two outcomes: set for the all-zero equation,
            // clear for 5-i = 0.
            EXPECT_EQ(object["solutions"], expected.rewriteCoefficients ? "all" : "none");
        }
    }
}

// Exact forms per root in slot order, null where a root has none.
TEST(CompanionJson, ExactFormsOrNull)
{
    // X^3 + i has the root i, since i^3 = -i, and null in its other two slots. X^3 - 2 has no
    // exact form in any slot, yet its array still holds three entries, so an index means the same
    // root in every array.
    const struct {
        std::vector<std::string> args;
        const char* exact;
    } cases[] = {
        {{"0", "0", "1", "-1", "-1"}, R"(["(1+√5)/2","(1-√5)/2"])"},
        {{"0", "1", "0", "0", "i"}, R"(["i",null,null])"},
        {{"0", "1", "0", "0", "-2"}, "[null,null,null]"},
        {{"0", "0", "0", "3", "-1"}, R"(["1/3"])"},
        // The decimals typed: (X − 1/10)⁴ exactly.
        {{"1", "-0.4", "0.06", "-0.004", "0.0001"}, R"(["1/10","1/10","1/10","1/10"])"},
    };
    for (const auto& c : cases) {
        const Outcome run = Companion([&] {
            std::vector<std::string> args = {"--json"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            return args;
        }());
        const nlohmann::ordered_json object = nlohmann::ordered_json::parse(run.out);
        // dump writes no spaces and leaves characters such as √ as they are, so the expected text
        // has to be just as compact.
        EXPECT_EQ(object["exact"].dump(), c.exact) << run.out;
    }
}

TEST(CompanionJson, DegreeZeroSaysNoneOrAll)
{
    // Equations from arguments have no "line" key. Comparing the whole text also fixes the order
    // of the keys and the absence of spaces.
    EXPECT_EQ(Companion({"--json", "0", "0", "0", "0", "0"}).out,
              "{\"degree\":0,\"texts\":[\"すべての複素数\",\"\",\"\",\"\"],\"roots\":[],\"bounds\":[],"
              "\"multiplicities\":[],\"exact\":[],\"decided\":[],\"solutions\":\"all\"}\n");
    EXPECT_EQ(Companion({"--json", "0", "0", "0", "0", "i"}).out,
              "{\"degree\":0,\"texts\":[\"\",\"\",\"\",\"\"],\"roots\":[],\"bounds\":[],"
              "\"multiplicities\":[],\"exact\":[],\"decided\":[],\"solutions\":\"none\"}\n");
}

TEST(CompanionJson, LinesNotUnderstoodBecomeErrorObjects)
{
    // One byte over the limit, the shortest line that is too long, made of bytes that are not
    // UTF-8: copied raw into the object they would make it invalid JSON.
    const std::string tooLong(kMaxLineBytes + 1, '\xff');
    const Outcome run = Companion({"--json"}, "0 0 1 -3 2\n1 2 3\n0 0 1 \x1b\xff 2\n" + tooLong + "\n# c\n0 0 0 1 1\n");
    EXPECT_EQ(run.status, 2);
    std::vector<nlohmann::json> objects;
    // parse throws on invalid JSON, so this loop also checks that each line is a valid object by
    // itself.
    for (const std::string& line : Lines(run.out)) objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 5u) << run.out;
    EXPECT_EQ(objects[0]["degree"], 2);
    EXPECT_EQ(objects[1], nlohmann::json::parse(R"j({"line":2,"error":"expected 5 coefficients, found 3: '1 2 3'"})j"));
    EXPECT_EQ(objects[2],
              nlohmann::json::parse(R"j({"line":3,"error":"'\\x1b\\xff' is not a coefficient (not a number)"})j"));
    EXPECT_EQ(objects[3]["line"], 4);
    // A byte that is not UTF-8 counts as one character towards the 40, although its escape takes
    // four.
    EXPECT_EQ(objects[3]["error"], "line too long (more than 65536 bytes): '" + [] {
        std::string s;
        for (int k = 0; k < 40; ++k) s += "\\xff";
        return s;
    }() + "'...");
    EXPECT_EQ(objects[4]["line"], 6);
    EXPECT_EQ(objects[4]["degree"], 1);
    // The messages on standard error stay as without --json.
    EXPECT_EQ(CountLines(run.err), 3u) << run.err;

    const Outcome argument = Companion({"--json", "0", "0", "1", "-3", "2x"});
    EXPECT_EQ(argument.status, 2);
    // The object has no "line" key here, and its message is the one on standard error without the
    // program's name. Standard output thus still gets one object, even though the arguments were
    // refused.
    EXPECT_EQ(argument.out, "{\"error\":\"argument 5: '2x' is not a coefficient (not a number)\"}\n");
    EXPECT_EQ(argument.err, "velquor-solve: argument 5: '2x' is not a coefficient (not a number)\n");
}

} // namespace
