// Standard input, output and error of velquor-solve: the process's descriptors, or
// strings for the tests and the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Stream { Out, Err };

class CompanionIo {
public:
    virtual ~CompanionIo() = default;
    // Reads at most size bytes of standard input: the count, 0 at the end of the input,
    // or -1 with errno set.
    virtual long Read(char* buffer, std::size_t size) = 0;
    // Writes all of text; false with errno set when that fails.
    virtual bool Write(Stream stream, std::string_view text) = 0;
};

// Descriptors 0, 1 and 2 with read(2) and write(2): no buffer of its own, so what is
// written is out of the program when Write returns.
class DescriptorIo final : public CompanionIo {
public:
    long Read(char* buffer, std::size_t size) override;
    bool Write(Stream stream, std::string_view text) override;
};

// Standard input given in pieces, each returned by its own read (by several when it is
// longer than the reader's buffer), as a pipe delivers what its writer wrote; what is
// written is collected, and failures can be arranged.
class MemoryIo final : public CompanionIo {
public:
    explicit MemoryIo(std::vector<std::string> pieces) : m_pieces(std::move(pieces)) {}

    long Read(char* buffer, std::size_t size) override;
    bool Write(Stream stream, std::string_view text) override;

    std::string out, err;
    // Both streams in the order written, as `2>&1` would show them.
    std::string both;
    // Standard output as it stood at each read: what a reader had before the program
    // waited for more input.
    std::vector<std::string> outAtRead;

    // After the pieces, reads fail with this errno instead of ending the input (0).
    int readError = 0;
    // A write to standard output that would take it beyond outRoom bytes fails with
    // outError and writes nothing; a write to standard error fails with errError if set.
    std::size_t outRoom = SIZE_MAX;
    int outError = 0;
    int errError = 0;

private:
    std::vector<std::string> m_pieces;
    std::size_t m_piece = 0;
    std::size_t m_offset = 0;
};
