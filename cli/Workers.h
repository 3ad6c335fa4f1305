// Threads kept for the whole input, which share each block of lines with the thread
// that reads it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Workers {
public:
    // Starts threads - 1 threads beside the calling one (fewer if the system refuses
    // more: the others share the work).
    explicit Workers(unsigned threads);
    // How many threads are worth starting for count jobs: asked (0: one per core), but
    // no more than one for every least jobs, and at least one.
    static unsigned For(std::size_t count, int asked, std::size_t least);
    // Ends the threads; each frees what the certification kept for it.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // How many threads run a job, the calling one among them.
    unsigned Count() const { return static_cast<unsigned>(m_threads.size()) + 1; }

    // Calls job(i) once for every i below count, on all the threads, and returns when
    // every call has returned. The first exception a call throws is thrown here, once
    // the others are done; the indices not begun by then are left out.
    void Run(std::size_t count, const std::function<void(std::size_t)>& job);

private:
    void Serve();
    void Take();

    std::mutex m_mutex;
    std::condition_variable m_started, m_finished;
    // The job running, for the threads that wake to it; set under m_mutex.
    const std::function<void(std::size_t)>* m_job = nullptr;
    std::size_t m_count = 0;
    std::size_t m_chunk = 1;
    unsigned long m_generation = 0;  // counts the jobs, so a thread knows a new one
    unsigned m_busy = 0;             // threads not done with the job yet
    bool m_stopping = false;
    std::exception_ptr m_error;
    // The next index to hand out, in chunks of m_chunk.
    std::atomic<std::size_t> m_next{0};
    std::vector<std::thread> m_threads;
};
