// velquor-solve's standard input, line by line.
#include "cli/LineReader.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::optional<int> ReadLines(CompanionIo& io, LineHandler& handler)
{
    // Room for the longest line kept and a full read after it.
    constexpr std::size_t kReadBytes = 65536;
    const auto buffer = std::make_unique<char[]>(kMaxLineBytes + kReadBytes);
    std::size_t filled = 0;  // bytes of the line not finished yet, at the start of buffer
    long number = 1;
    bool skipping = false;   // in a line already reported as too long
    bool started = false;    // the byte-order mark has been looked for

    auto handle = [&](std::string_view line) {
        return line.size() > kMaxLineBytes ? handler.TooLong(line, number) : handler.Line(line, number);
    };

    for (;;) {
        if (!handler.BeforeRead()) return std::nullopt;
        const long n = io.Read(buffer.get() + filled, kMaxLineBytes + kReadBytes - filled);
        if (n < 0) return errno;
        const bool end = n == 0;
        filled += static_cast<std::size_t>(n);
        std::string_view data(buffer.get(), filled);
        if (!started) {
            // The mark may come in more than one read; wait until it can be told.
            if (!end && data.size() < kByteOrderMark.size() && kByteOrderMark.substr(0, data.size()) == data) {
                continue;
            }
            if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark) data.remove_prefix(kByteOrderMark.size());
            started = true;
        }
        for (std::size_t feed; (feed = data.find('\n')) != std::string_view::npos;) {
            if (!skipping && !handle(data.substr(0, feed))) return std::nullopt;
            skipping = false;
            ++number;
            data.remove_prefix(feed + 1);
        }
        if (end) {
            if (!skipping && !data.empty()) handle(data);
            return std::nullopt;
        }
        if (!skipping && data.size() > kMaxLineBytes) {
            if (!handler.TooLong(data, number)) return std::nullopt;
            skipping = true;
        }
        filled = skipping ? 0 : data.size();
        if (filled > 0) std::memmove(buffer.get(), data.data(), filled);
    }
}
