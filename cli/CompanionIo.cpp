// velquor-solve's standard streams: read(2) and write(2) on the descriptors, or strings.
#include "cli/CompanionIo.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <unistd.h>
#endif

// Moves the companion's bytes either through descriptors 0, 1 and 2, retrying calls that a signal
// interrupts, or through prepared pieces and strings in memory, with errno giving the cause of a
// failure.
long DescriptorIo::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const long n = static_cast<long>(::read(0, buffer, size));
        if (n >= 0 || errno != EINTR) return n;
    }
}

bool DescriptorIo::Write(Stream stream, std::string_view text)
{
    const int fd = stream == Stream::Out ? 1 : 2;
    while (!text.empty()) {
        // Windows' write takes an unsigned int: pieces of at most 1 GiB.
        const std::size_t piece = std::min<std::size_t>(text.size(), std::size_t{1} << 30);
        const long n = static_cast<long>(::write(fd, text.data(), static_cast<unsigned>(piece)));
        if (n < 0) {
            if (errno == EINTR) continue;
#ifdef _WIN32
            // A pipe whose reader has gone: the C library says EINVAL, Windows itself that
            // the pipe is being closed. It is the broken pipe of other systems.
            const DWORD why = GetLastError();
            if (why == ERROR_NO_DATA || why == ERROR_BROKEN_PIPE) errno = EPIPE;
#endif
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

long MemoryIo::Read(char* buffer, std::size_t size)
{
    outAtRead.push_back(out);
    // Steps over used-up and empty pieces, because a count of 0 would tell the reader that the
    // input has ended.
    while (m_piece < m_pieces.size() && m_offset == m_pieces[m_piece].size()) {
        ++m_piece;
        m_offset = 0;
    }
    if (m_piece == m_pieces.size()) {
        if (readError == 0) return 0;
        errno = readError;
        return -1;
    }
    const std::string& piece = m_pieces[m_piece];
    const std::size_t n = std::min(size, piece.size() - m_offset);
    piece.copy(buffer, n, m_offset);
    m_offset += n;
    return static_cast<long>(n);
}

bool MemoryIo::Write(Stream stream, std::string_view text)
{
    // With outRoom 10 and 8 bytes in out, 3 more exceed the 2 left and none is stored; min keeps
    // the subtraction from wrapping.
    if (stream == Stream::Out && text.size() > outRoom - std::min(outRoom, out.size())) {
        errno = outError;
        return false;
    }
    if (stream == Stream::Err && errError != 0) {
        errno = errError;
        return false;
    }
    (stream == Stream::Out ? out : err) += text;
    both += text;
    return true;
}
