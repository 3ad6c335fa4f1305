// The lines of standard input answered on several threads: a block of lines at a time,
// written in their order exactly as one thread writes them.
#pragma once

#include "cli/Answers.h"
#include "cli/LineReader.h"
#include "cli/Output.h"
#include "cli/Workers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most lines a block holds. A block is also answered whenever the reader is about to
// read again, so it never holds more than the lines of one read, and a program that
// writes one line and waits for its answer gets it.
inline constexpr std::size_t kBlockLines = 4096;

class BlockAnswers final : public LineHandler {
public:
    BlockAnswers(Answers& answers, Output& output, Workers& workers, std::size_t blockLines = kBlockLines)
        : m_answers(answers), m_output(output), m_workers(workers), m_blockLines(blockLines) {}

    bool Line(std::string_view line, long number) override;
    bool TooLong(std::string_view prefix, long number) override;
    bool BeforeRead() override;

    // Answers the lines still in the block: those after the last read, at the end of the
    // input. Returns false once a write has failed.
    bool Finish();

private:
    struct Entry {
        std::size_t begin = 0, size = 0;  // the line in m_text
        long number = 0;
        bool made = false;  // answered already (a line too long)
    };

    bool Add(Entry entry, LineAnswer made);

    Answers& m_answers;
    Output& m_output;
    Workers& m_workers;
    std::size_t m_blockLines;
    // The block: the lines' bytes one after another, where each is, and the answers.
    std::string m_text;
    std::vector<Entry> m_entries;
    std::vector<LineAnswer> m_made;
};
