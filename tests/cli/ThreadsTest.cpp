// velquor-solve --threads: the worker threads on their own, blocks of every size against
// the lines answered one by one, and the whole program on several threads against one
// (output, messages between the answers, answers written at each read, failures, exit
// status), and the values the option takes.
#include "cli/Answers.h"
#include "cli/BlockAnswers.h"
#include "cli/Companion.h"
#include "cli/LineReader.h"
#include "cli/Output.h"
#include "cli/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Lines of every kind: equations of each degree, real and complex, full-width digits,
// no solution, every number a solution, lines not understood, blank lines, comments.
const char* const kMixedLines[] = {
    "0 0 1 -3 2",
    "1 0 0 1 1",
    "",
    "# a comment",
    "0 0 0 0 5",
    "0 0 1 x 2",
    "1+2i -i 0.5 3-4e-05i 7",
    "0 0 0 0 0",
    "1 2 3",
    "   \t",
    "1 14 68 130 75 # (X+1)(X+3)(X+5)^2",
    "\xEF\xBC\x91 0 0 0 -\xEF\xBC\x92",
    "1e-400 0 0 1 1",
    "0 1 0 0 i",
    "1 0 0 0 -6\r",
    "0 0 0 2 -4",
};

std::string MixedInput(int copies)
{
    std::string input;
    for (int k = 0; k < copies; ++k) {
        for (const char* line : kMixedLines) input += std::string(line) + "\n";
    }
    return input;
}

// Many equations with coefficients from a fixed sequence, a message every so often.
std::string ManyLines(int count)
{
    std::string input;
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % 19) - 9;
    };
    for (int k = 0; k < count; ++k) {
        if (k % 97 == 13) {
            input += "0 0 oops 1 1\n";
        } else if (k % 101 == 50) {
            input += "0 0 0 0 3\n";
        } else {
            for (int c = 0; c < 5; ++c) input += std::to_string(next()) + (c < 4 ? " " : "\n");
        }
    }
    return input;
}

// Every piece a read of its own, as a co-process would write them.
std::vector<std::string> LinePieces(const std::string& input)
{
    std::vector<std::string> pieces;
    for (std::size_t at = 0, end; at < input.size(); at = end) {
        end = std::min(input.find('\n', at), input.size() - 1) + 1;
        pieces.push_back(input.substr(at, end - at));
    }
    return pieces;
}

std::vector<std::string> BytePieces(const std::string& input)
{
    std::vector<std::string> pieces;
    for (char c : input) pieces.emplace_back(1, c);
    return pieces;
}

// Standard input as it comes and how the writes fail.
struct InputCase {
    const char* name;
    int status;  // how one thread ends: the case is what it says it is
    std::vector<std::string> pieces;
    int readError = 0;
    std::size_t outRoom = SIZE_MAX;
    int outError = 0;
    int errError = 0;
};

// Everything one run shows: what it wrote, in which order, by which read, and its status.
struct Recording {
    int status = 0;
    std::string out, err, both;
    std::vector<std::string> outAtRead;
};

std::unique_ptr<MemoryIo> IoFor(const InputCase& c)
{
    auto io = std::make_unique<MemoryIo>(c.pieces);
    io->readError = c.readError;
    io->outRoom = c.outRoom;
    io->outError = c.outError;
    io->errError = c.errError;
    return io;
}

Recording Recorded(int status, const MemoryIo& io)
{
    return {status, io.out, io.err, io.both, io.outAtRead};
}

Recording RunProgram(const InputCase& c, const std::vector<std::string>& args)
{
    const std::unique_ptr<MemoryIo> io = IoFor(c);
    const int status = RunCompanion(args, *io);
    return Recorded(status, *io);
}

void ExpectSameRun(const Recording& got, const Recording& expected, const std::string& what)
{
    EXPECT_EQ(got.status, expected.status) << what;
    EXPECT_EQ(got.out, expected.out) << what;
    EXPECT_EQ(got.err, expected.err) << what;
    EXPECT_EQ(got.both, expected.both) << what;
    EXPECT_EQ(got.outAtRead, expected.outAtRead) << what;
}

const std::vector<std::vector<std::string>> kForms = {{}, {"--roots"}, {"--json"}};

std::string Shown(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args) text += " " + arg;
    return text;
}

class ThreadedInput : public testing::TestWithParam<InputCase> {};

// Several threads write byte for byte what one writes, in each form: the same answers,
// the messages at the same places among them, the same output by each read, the same
// failures and status.
TEST_P(ThreadedInput, WritesWhatOneThreadWrites)
{
    const InputCase& c = GetParam();
    for (const std::vector<std::string>& form : kForms) {
        std::vector<std::string> one = form;
        one.insert(one.end(), {"--threads", "1"});
        const Recording expected = RunProgram(c, one);
        ASSERT_EQ(expected.status, c.status) << Shown(one) << "\n" << expected.both;
        for (const std::vector<std::string>& threads :
             {std::vector<std::string>{"--threads", "2"}, {"--threads", "4"}, {"--threads=7"}, {"--threads", "0"}}) {
            std::vector<std::string> args = form;
            args.insert(args.end(), threads.begin(), threads.end());
            ExpectSameRun(RunProgram(c, args), expected, Shown(args));
        }
    }
}

InputCase WriteFailure(const char* name, std::size_t room, int error)
{
    InputCase c{name, kExitIoError, {MixedInput(1), MixedInput(3)}};
    c.outRoom = room;
    c.outError = error;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThreadedInput,
    testing::Values(InputCase{"MixedLinesInOneRead", kExitBadInput, {MixedInput(4)}},
                    // The last block is a line without its line feed, after the last read.
                    InputCase{"LastLineWithoutLineFeed", kExitBadInput, {MixedInput(2) + "0 0 1 -3 2"}},
                    InputCase{"OnlyALastLineWithoutLineFeed", kExitSuccess, {"0 0 0 0 9"}},
                    InputCase{"ALinePerRead", kExitBadInput, LinePieces(MixedInput(2))},
                    InputCase{"ABytePerRead", kExitBadInput, BytePieces(MixedInput(1))},
                    InputCase{"PiecesAcrossLines", kExitBadInput, {"0 0 1 -3 2\n1 0", " 0 1 1\n0 0 0 0 5\nbad\n0 0", "0 2 -4"}},
                    // More lines in one read than a block holds.
                    InputCase{"ManyBlocksInOneRead", kExitBadInput, {ManyLines(10000)}},
                    InputCase{"ManyReads", kExitBadInput, LinePieces(ManyLines(300))},
                    InputCase{"ByteOrderMark", kExitSuccess, {"\xEF\xBB", "\xBF" "0 0 1 -3 2\n0 0 0 0 1\n"}},
                    InputCase{"LinesTooLong", kExitBadInput, {"0 0 1 -3 2\n" + std::string(kMaxLineBytes + 5, '7') + "\n0 0 0 2 -4\n",
                                               std::string(kMaxLineBytes + 100, '8'), "9\n", "1 0 0 1 1"}},
                    InputCase{"ReadError", kExitIoError, {MixedInput(2), "0 0 1 -3 2\n0 0"}, EIO},
                    // Standard output fills up at the first write, within the lines of
                    // the first read, and (but for --json, which fills it sooner) within
                    // those of the second.
                    WriteFailure("WriteFailsAtOnce", 0, ENOSPC),
                    WriteFailure("WriteFailsInTheFirstRead", 30, EIO),
                    WriteFailure("WriteFailsInTheSecondRead", 700, EIO),
                    WriteFailure("ReaderGoneInTheSecondRead", 700, EPIPE),
                    InputCase{"StandardErrorFails", kExitIoError, {MixedInput(2), MixedInput(1)}, 0, SIZE_MAX, 0, ENOSPC}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// A block answered whenever it is full, whatever its size, against the lines answered as
// they come.
TEST(BlockAnswers, BlocksOfAnySizeWriteWhatLineByLineWrites)
{
    const InputCase inputs[] = {
        {"mixed", kExitBadInput, {MixedInput(2), "0 0 1 -3 2\n0 0", "0 0 5\nbad\n", "1 0 0 1 1"}},
        {"full output", kExitIoError, {MixedInput(3)}, 0, 200, EIO},
    };
    for (const InputCase& input : inputs) {
        const Recording expected = RunProgram(input, {"--json"});
        ASSERT_EQ(expected.status, input.status) << input.name;
        for (std::size_t blockLines : {1, 2, 3, 5, 64}) {
            for (unsigned threads : {1u, 3u}) {
                const std::unique_ptr<MemoryIo> io = IoFor(input);
                Output output(*io);
                Answers answers(Format::Json, output);
                Workers workers(threads);
                BlockAnswers lines(answers, output, workers, blockLines);
                const std::optional<int> error = ReadLines(*io, lines);
                lines.Finish();
                if (error) {
                    output.ReadFailed(*error);
                } else {
                    output.Flush();
                }
                ExpectSameRun(Recorded(answers.Status(), *io), expected,
                              std::string(input.name) + ", blocks of " + std::to_string(blockLines) + ", "
                                  + std::to_string(threads) + " threads");
            }
        }
    }
}

TEST(Workers, CallTheJobOnceForEveryIndex)
{
    for (unsigned threads : {1u, 2u, 4u, 9u}) {
        Workers workers(threads);
        EXPECT_EQ(workers.Count(), threads);
        // The same threads job after job, of sizes below, at and above their number.
        for (int round = 0; round < 3; ++round) {
            for (std::size_t size : {0, 1, 2, 3, 8, 9, 17, 1000, 5000}) {
                std::vector<std::atomic<int>> calls(size);
                // Each call counts when it ends, after some work: every call has ended
                // when Run returns.
                workers.Run(size, [&](std::size_t i) {
                    volatile double sum = 0;
                    for (int k = 0; k < 2000; ++k) sum = sum + k;
                    calls.at(i).fetch_add(1);
                });
                std::size_t once = 0;
                for (const std::atomic<int>& n : calls) once += n.load() == 1;
                EXPECT_EQ(once, size) << threads << " threads, " << size << " indices";
            }
        }
    }
}

TEST(Workers, GiveTheFirstExceptionToTheCallerAndGoOn)
{
    Workers workers(4);
    std::atomic<int> calls = 0;
    EXPECT_THROW(workers.Run(1000,
                             [&](std::size_t i) {
                                 calls.fetch_add(1);
                                 if (i == 300) throw std::runtime_error("index 300");
                             }),
                 std::runtime_error);
    EXPECT_GE(calls.load(), 1);
    EXPECT_LE(calls.load(), 1000);
    // The next job runs in full, with no exception left over.
    std::vector<std::atomic<int>> next(1000);
    EXPECT_NO_THROW(workers.Run(next.size(), [&](std::size_t i) { next[i].fetch_add(1); }));
    for (std::size_t i = 0; i < next.size(); ++i) EXPECT_EQ(next[i].load(), 1) << i;
}

TEST(ThreadsOption, TakesAWholeNumberFromZeroTo1024)
{
    const Recording one = RunProgram({"", 0, {MixedInput(1)}}, {});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--threads", "0"}, {"--threads", "1"}, {"--threads", "3"}, {"--threads", "003"},
          {"--threads=2"}}) {
        ExpectSameRun(RunProgram({"", 0, {MixedInput(1)}}, args), one, Shown(args));
    }
    // The option is read in its place among the others.
    EXPECT_EQ(RunProgram({"", 0, {""}}, {"--roots", "--threads", "2", "--json"}).err,
              "velquor-solve: --roots and --json cannot be used together\nTry 'velquor-solve --help'.\n");
    // With the equation as arguments no thread is started, whatever the number.
    const Recording arguments = RunProgram({"", 0, {""}}, {"--threads", "1024", "0", "0", "1", "-3", "2"});
    EXPECT_EQ(arguments.status, 0);
    EXPECT_EQ(arguments.out, "2.000000\t1.000000\t\t\n");
    // After "--" it is a coefficient.
    EXPECT_EQ(RunProgram({"", 0, {""}}, {"--", "--threads", "2", "0", "1", "2"}).err,
              "velquor-solve: argument 1: '--threads' is not a coefficient (not a number)\n");
}

TEST(ThreadsOption, RefusesAnyOtherValue)
{
    const std::string needs = "velquor-solve: --threads needs a whole number from 0 to 1024";
    const std::string tryHelp = "\nTry 'velquor-solve --help'.\n";
    const struct {
        std::vector<std::string> args;
        std::string quoted;  // the value as the message quotes it; empty when missing
    } cases[] = {
        {{"--threads"}, ""},
        {{"--json", "--threads"}, ""},
        {{"--threads", "x"}, "'x'"},
        {{"--threads", "-1"}, "'-1'"},
        {{"--threads", "1025"}, "'1025'"},
        {{"--threads", "99999999999999999999999"}, "'99999999999999999999999'"},
        {{"--threads", "1.5"}, "'1.5'"},
        {{"--threads", "2e1"}, "'2e1'"},
        {{"--threads", "+2"}, "'+2'"},
        {{"--threads", " 2"}, "' 2'"},
        {{"--threads", "4x"}, "'4x'"},
        {{"--threads", ""}, "''"},
        {{"--threads", "\xEF\xBC\x92"}, "'\xEF\xBC\x92'"},  // a full-width 2
        {{"--threads", "--roots"}, "'--roots'"},
        {{"--threads="}, "''"},
        {{"--threads=-3"}, "'-3'"},
        {{"--threads=two", "0", "0", "1", "-3", "2"}, "'two'"},
    };
    for (const auto& c : cases) {
        const Recording run = RunProgram({"", 0, {"0 0 1 -3 2\n"}}, c.args);
        EXPECT_EQ(run.status, kExitBadInput) << Shown(c.args);
        EXPECT_EQ(run.out, "") << Shown(c.args);
        EXPECT_EQ(run.err, needs + (c.quoted.empty() ? "" : ", not " + c.quoted) + tryHelp) << Shown(c.args);
    }
    // A name that only starts like it is another option.
    EXPECT_EQ(RunProgram({"", 0, {""}}, {"--threadsx", "2"}).err,
              "velquor-solve: unknown option '--threadsx'" + tryHelp);
}

} // namespace
