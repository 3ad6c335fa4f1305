// What velquor-solve writes: answers on standard output and messages on standard error,
// in the order they belong together.
#pragma once

#include "cli/CompanionIo.h"

#include <string>
#include <string_view>

// The exit statuses.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitIoError = 1;   // a read or a write failed
inline constexpr int kExitBadInput = 2;  // an argument or a line was not understood

// Text for a message: at most 40 characters of text in single quotes, with control
// characters, invalid UTF-8 and backslashes escaped ("\x1b", "\xff", "\\"), and "..."
// after the quote when text was longer.
std::string Quote(std::string_view text);

// Answers wait in a buffer until the program is about to read or to write a message;
// after a failed write nothing more is written.
class Output {
public:
    explicit Output(CompanionIo& io) : m_io(io) {}

    std::string& Answers() { return m_answers; }

    // Writes the answers waiting; false once anything has failed.
    bool Flush();
    // A message on standard error, "velquor-solve: " and text, after the answers before it.
    bool Message(std::string_view text);
    // A failed read, after the answers before it.
    void ReadFailed(int error);

    bool Failed() const { return m_failed; }

private:
    void Fail(Stream stream);

    CompanionIo& m_io;
    std::string m_answers;
    bool m_failed = false;
};
