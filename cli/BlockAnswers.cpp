// A block of input lines: copied as they are read, answered together, written in order.
#include "cli/BlockAnswers.h"

#include <utility>

bool BlockAnswers::Line(std::string_view line, long number)
{
    Entry entry;
    entry.begin = m_text.size();
    entry.size = line.size();
    entry.number = number;
    m_text += line;
    return Add(entry, LineAnswer());
}

// The answer needs only the start of the line, not the engine: made here, so the block
// keeps no more of the line than the reader did.
bool BlockAnswers::TooLong(std::string_view prefix, long number)
{
    Entry entry;
    entry.number = number;
    entry.made = true;
    return Add(entry, m_answers.MakeTooLong(prefix, number));
}

bool BlockAnswers::Add(Entry entry, LineAnswer made)
{
    m_entries.push_back(entry);
    m_made.push_back(std::move(made));
    if (m_entries.size() < m_blockLines) return !m_output.Failed();
    return Finish();
}

bool BlockAnswers::BeforeRead()
{
    return Finish() && m_output.Flush();
}

bool BlockAnswers::Finish()
{
    // After a failed write nothing more is written, so nothing more is answered.
    if (!m_output.Failed()) {
        m_workers.Run(m_entries.size(), [this](std::size_t i) {
            const Entry& entry = m_entries[i];
            if (!entry.made) {
                m_made[i] = m_answers.MakeLine(std::string_view(m_text).substr(entry.begin, entry.size), entry.number);
            }
        });
        for (const LineAnswer& made : m_made) {
            if (m_output.Failed()) break;
            m_answers.Write(made);
        }
    }
    m_text.clear();
    m_entries.clear();
    m_made.clear();
    return !m_output.Failed();
}
