// Fuzzes the number parser, the coefficient syntax and the companion's line handling.
#include "cli/Coefficients.h"
#include "cli/Companion.h"
#include "cli/Output.h"
#include "core/NumberParser.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A parsed number is finite and its shortest text reads back to the same bits.
    const ParseResult number = ParseNumber(text);
    if (number) {
        Check(std::isfinite(number.value));
        const ParseResult back = ParseNumber(ShortestText(number.value));
        Check(static_cast<bool>(back));
        Check(std::memcmp(&back.value, &number.value, sizeof number.value) == 0);
    } else {
        Check(number.error != ParseError::None);
    }

    std::string why;
    if (const std::optional<CComplex> z = ParseCoefficient(text, why)) {
        Check(std::isfinite(z->re) && std::isfinite(z->im));
    } else {
        Check(!why.empty());
    }

    // Any text quoted in a message is short and printable.
    const std::string quoted = Quote(text);
    Check(quoted.size() <= 2 + 40 * 8 + 3);
    for (char c : quoted) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);

    // As standard input: one answer line per equation line, whatever the lines hold.
    if (size <= 4096) {
        MemoryIo io({std::string(text)});
        const int status = RunCompanion({}, io);
        Check(status == 0 || status == 2);
        std::istringstream lines{std::string(text)};
        std::size_t expected = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t first = line.find_first_not_of(" \t\r\n\f\v");
            if (first != std::string::npos && line[first] != '#') ++expected;
        }
        const std::string& answers = io.out;
        const std::size_t produced = static_cast<std::size_t>(std::count(answers.begin(), answers.end(), '\n'));
        // U+3000 counts as white space too, so a line of only ideographic spaces is
        // skipped although the count above keeps it.
        Check(produced <= expected);
    }
    return 0;
}
