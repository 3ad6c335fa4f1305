// velquor-solve's line reader on its own: which lines it hands over, with which numbers,
// when it reads again, the byte-order mark, long lines, stopping and read errors.
#include "cli/LineReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Writes down what the reader hands over: "R" before each read, "1:text" for a line and
// "T1:" for a line too long; a text longer than 20 bytes is shown by its length.
class Recorder final : public LineHandler {
public:
    bool Line(std::string_view line, long number) override { return Note(std::to_string(number) + ":", line); }
    bool TooLong(std::string_view prefix, long number) override { return Note("T" + std::to_string(number) + ":", prefix); }
    bool BeforeRead() override
    {
        if (noteReads) log += "R ";
        return true;
    }

    std::string log;
    bool noteReads = true;
    long stopAfter = 0;  // a line number after which to stop, or 0

private:
    bool Note(const std::string& what, std::string_view text)
    {
        log += what + (text.size() > 20 ? "<" + std::to_string(text.size()) + " bytes>" : std::string(text)) + " ";
        return stopAfter == 0 || lines++ + 1 < stopAfter;
    }
    long lines = 0;
};

struct ReaderCase {
    const char* name;
    std::vector<std::string> pieces;  // what each read returns
    bool noteReads;
    std::string log;
};

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

std::vector<std::string> Pieces(const std::string& text, std::size_t size)
{
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(text.substr(at, size));
    return pieces;
}

const ReaderCase kCases[] = {
    {"Lines", {"a\nb\n"}, true, "R 1:a 2:b R "},
    {"LastLineWithoutFeed", {"a\nb"}, true, "R 1:a R 2:b "},
    {"BlankLinesAreLines", {"\n\nx\n"}, true, "R 1: 2: 3:x R "},
    {"OnlyTheLineFeedEndsALine", {"a\r\n\tb \n"}, true, "R 1:a\r 2:\tb  R "},
    {"LineSplitOverReads", {"ab", "c\nd"}, true, "R R 1:abc R 2:d "},
    {"EachReadAnsweredBeforeTheNext", {"a\n", "b\nc\n", "d"}, true, "R 1:a R 2:b 3:c R R 4:d "},
    {"ByteOrderMarkSkipped", {"\xEF\xBB\xBF" "a\n"}, true, "R 1:a R "},
    {"ByteOrderMarkOverThreeReads", {"\xEF", "\xBB", "\xBF" "a\n"}, true, "R R R 1:a R "},
    {"StartOfAMarkThatIsNone", {"\xEF", "x\n"}, true, "R R 1:\xEFx R "},
    {"LoneStartOfAMark", {"\xEF\xBB"}, true, "R R 1:\xEF\xBB "},
    {"MarkElsewhereIsText", {"a\n\xEF\xBB\xBF" "b\n"}, true, "R 1:a 2:\xEF\xBB\xBF" "b R "},
    {"LongestLineIsALine", {Repeat('x', kMaxLineBytes) + "\nz\n"}, false, "1:<65536 bytes> 2:z "},
    {"OneByteMoreIsTooLong", {Repeat('x', kMaxLineBytes + 1) + "\nz\n"}, false, "T1:<65537 bytes> 2:z "},
    {"TooLongAtTheEnd", {Repeat('x', kMaxLineBytes + 1)}, false, "T1:<65537 bytes> "},
    // Reported once, when more than kMaxLineBytes of it are in, and the rest skipped.
    {"TooLongOverManyReads", Pieces(Repeat('x', 200000) + "\nz", 1000), false, "T1:<66000 bytes> 2:z "},
    {"TooLongThenLongestInOneRead", {Repeat('x', 70000) + "\n" + Repeat('y', kMaxLineBytes) + "\n"}, false,
     "T1:<70000 bytes> 2:<65536 bytes> "},
};

class LineReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(LineReaderCases, HandOverEveryLineOnce)
{
    const ReaderCase& c = GetParam();
    MemoryIo io(c.pieces);
    Recorder recorder;
    recorder.noteReads = c.noteReads;
    EXPECT_EQ(ReadLines(io, recorder), std::nullopt) << c.name;
    EXPECT_EQ(recorder.log, c.log) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, LineReaderCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST(LineReader, StopsWhenTheHandlerSaysSoWithoutReadingOn)
{
    MemoryIo io({"a\nb\nc\n", "d\n"});
    Recorder recorder;
    recorder.stopAfter = 2;
    EXPECT_EQ(ReadLines(io, recorder), std::nullopt);
    EXPECT_EQ(recorder.log, "R 1:a 2:b ");
    EXPECT_EQ(io.outAtRead.size(), 1u);  // one read only
}

TEST(LineReader, AFailedReadGivesItsErrorAfterTheLinesBeforeIt)
{
    MemoryIo io({"a\nb"});
    io.readError = EIO;
    Recorder recorder;
    EXPECT_EQ(ReadLines(io, recorder), EIO);
    // The unfinished line is not handed over.
    EXPECT_EQ(recorder.log, "R 1:a R ");
}

} // namespace
