// velquor-solve's answers and messages, and the quoting of what they are about.
#include "cli/Output.h"

#include "core/QuotedText.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::string_view kProgram = "velquor-solve: ";
// How many characters of an offending text a message quotes.
constexpr std::size_t kQuoteCharacters = 40;

} // namespace

std::string Quote(std::string_view text)
{
    return QuotedText(text, kQuoteCharacters);
}

bool Output::Flush()
{
    if (!m_failed && !m_answers.empty()) {
        if (!m_io.Write(Stream::Out, m_answers)) Fail(Stream::Out);
        m_answers.clear();
    }
    return !m_failed;
}

bool Output::Message(std::string_view text)
{
    if (!Flush()) return false;
    std::string line(kProgram);
    line += text;
    line += '\n';
    if (!m_io.Write(Stream::Err, line)) Fail(Stream::Err);
    return !m_failed;
}

void Output::ReadFailed(int error)
{
    Message(std::string("read error: ") + std::strerror(error));
    m_failed = true;
}

// A broken pipe means the reader has gone, which it may: no message. A failure on
// standard error itself cannot be reported.
void Output::Fail(Stream stream)
{
    const int error = errno;
    m_failed = true;
    if (stream == Stream::Out && error != EPIPE) {
        std::string line(kProgram);
        line += "write error: ";
        line += std::strerror(error);
        line += '\n';
        m_io.Write(Stream::Err, line);
    }
}
