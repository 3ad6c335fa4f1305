// The threads that answer the lines of a block together.
#include "cli/Workers.h"

#include "certify/Certify.h"

#include <algorithm>
#include <system_error>
#include <utility>

Workers::Workers(unsigned threads)
{
    for (unsigned k = 1; k < threads; ++k) {
        try {
            m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

unsigned Workers::For(std::size_t count, int asked, std::size_t least)
{
    const std::size_t wanted = asked > 0 ? static_cast<std::size_t>(asked) : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t useful = std::max<std::size_t>(1, (count + least - 1) / least);
    return static_cast<unsigned>(std::min(wanted, useful));
}

Workers::~Workers()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_started.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void Workers::Run(std::size_t count, const std::function<void(std::size_t)>& job)
{
    if (count == 0) return;
    if (m_threads.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_job = &job;
        m_count = count;
        // Small enough that the threads finish together when lines differ in cost,
        // large enough that they seldom meet at the counter.
        m_chunk = std::clamp<std::size_t>(count / (4 * Count()), 1, 64);
        m_next = 0;
        m_busy = static_cast<unsigned>(m_threads.size());
        m_error = nullptr;
        ++m_generation;
    }
    m_started.notify_all();
    Take();
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_busy == 0; });
    m_job = nullptr;
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

// A thread's life: each job as it comes, until the destructor.
void Workers::Serve()
{
    unsigned long done = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_started.wait(lock, [&] { return m_stopping || m_generation != done; });
            if (m_stopping) break;
            done = m_generation;
        }
        Take();
        const std::lock_guard lock(m_mutex);
        if (--m_busy == 0) m_finished.notify_one();
    }
    certify::ReleaseThreadCaches();
}

// Calls the job for chunk after chunk of the indices until none is left.
void Workers::Take()
{
    for (;;) {
        const std::size_t begin = m_next.fetch_add(m_chunk);
        if (begin >= m_count) return;
        const std::size_t end = std::min(begin + m_chunk, m_count);
        try {
            for (std::size_t i = begin; i < end; ++i) (*m_job)(i);
        } catch (...) {
            const std::lock_guard lock(m_mutex);
            if (!m_error) m_error = std::current_exception();
            m_next = m_count;
            return;
        }
    }
}
