// velquor-solve --help against its manual page: the same options, JSON keys (in the same
// order), exit statuses, coefficient examples, line limit and examples, so that neither
// can change alone.
#include "cli/BlockAnswers.h"
#include "cli/Companion.h"
#include "cli/LineReader.h"
#include "cli/Usage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The text a roff line shows: escapes replaced by what they print.
std::string Unescape(std::string text)
{
    static const std::pair<const char*, const char*> kEscapes[] = {
        {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\[rs]", "\\"}, {"\\(ha", "^"}};
    for (const auto& [escape, shown] : kEscapes) {
        for (std::size_t at; (at = text.find(escape)) != std::string::npos;) text.replace(at, std::string(escape).size(), shown);
    }
    return text;
}

// The arguments of a roff request line (".BR \-h ", " \-\-help"), quotes removed.
std::vector<std::string> Arguments(const std::string& line)
{
    std::vector<std::string> args;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        std::size_t end;
        if (line[i] == '"') {
            end = line.find('"', i + 1);
            args.push_back(line.substr(i + 1, end - i - 1));
            i = end == std::string::npos ? end : end + 1;
        } else {
            end = line.find(' ', i);
            args.push_back(line.substr(i, end == std::string::npos ? end : end - i));
            i = end;
        }
    }
    return args;
}

// The manual page by section (".SH NAME" and ".SS Name" both start one), as roff lines.
std::map<std::string, std::vector<std::string>> ManualSections()
{
    std::ifstream in(VELQUOR_MANUAL_PAGE);
    EXPECT_TRUE(in) << VELQUOR_MANUAL_PAGE;
    std::map<std::string, std::vector<std::string>> sections;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
            section = line.substr(4);
        } else {
            sections[section].push_back(line);
        }
    }
    return sections;
}

// The bold words of the tagged paragraphs of a section: the line after each ".TP", its
// bold arguments (every other one of ".BR" and ".BI", starting with the first, so an
// option's italic value is left out).
std::vector<std::string> ManualTags(const std::vector<std::string>& section)
{
    std::vector<std::string> tags;
    for (std::size_t k = 0; k + 1 < section.size(); ++k) {
        if (section[k] != ".TP") continue;
        const std::vector<std::string> args = Arguments(section[k + 1]);
        const bool alternating = section[k + 1].rfind(".BR ", 0) == 0 || section[k + 1].rfind(".BI ", 0) == 0;
        for (std::size_t a = 0; a < args.size(); a += alternating ? 2 : 1) tags.push_back(Unescape(args[a]));
    }
    return tags;
}

// The lines of the usage text after the line heading, up to the next blank line.
std::vector<std::string> UsageBlock(const std::string& heading)
{
    const std::vector<std::string> lines = Lines(kUsage);
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : lines) {
        if (in && line.empty()) break;
        if (in) block.push_back(line);
        in = in || line == heading;
    }
    EXPECT_FALSE(block.empty()) << "no block '" << heading << "' in the usage text";
    return block;
}

// The first group of each usage line that matches pattern.
std::vector<std::string> Matches(const std::vector<std::string>& lines, const std::string& pattern)
{
    const std::regex re(pattern);
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, re)) found.push_back(m[1]);
    }
    return found;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

TEST(UsageAndManual, HaveTheSameOptions)
{
    std::set<std::string> usage;
    // An option's names, and the name of its value ("--threads N") after them.
    for (const std::string& names : Matches(UsageBlock("Output, one line per equation:"),
                                            "^  (-[^ ,]*(?:, -[^ ,]*)*)(?: [A-Z]+)?(?:  |$)")) {
        std::regex comma(", ");
        for (std::sregex_token_iterator it(names.begin(), names.end(), comma, -1), end; it != end; ++it) usage.insert(*it);
    }
    const std::vector<std::string> manual = ManualTags(ManualSections().at("OPTIONS"));
    const std::set<std::string> documented(manual.begin(), manual.end());
    EXPECT_EQ(Joined({usage.begin(), usage.end()}), Joined({documented.begin(), documented.end()}));
    EXPECT_EQ(documented.size(), manual.size()) << "an option twice in the manual: " << Joined(manual);
    EXPECT_EQ(usage.size(), 7u) << Joined({usage.begin(), usage.end()});
}

TEST(UsageAndManual, HaveTheSameJsonKeysInTheSameOrder)
{
    const std::vector<std::string> usage = Matches(UsageBlock("JSON keys:"), "^  \"([a-z]+)\"");
    EXPECT_EQ(Joined(usage), Joined(ManualTags(ManualSections().at("JSON OUTPUT"))));
    EXPECT_EQ(usage.size(), 10u) << Joined(usage);
}

TEST(UsageAndManual, HaveTheSameExitStatuses)
{
    const std::vector<std::string> usage = Matches(UsageBlock("Exit status:"), "^  ([0-9]+)  ");
    EXPECT_EQ(Joined(usage), Joined(ManualTags(ManualSections().at("EXIT STATUS"))));
    EXPECT_EQ(Joined(usage), "0 1 2");
}

// The usage's "A coefficient is ...: 2, -0.5i, ..." against the bold examples of the
// manual's Coefficients section.
TEST(UsageAndManual, ShowTheSameCoefficientExamples)
{
    const std::vector<std::string> usage = Matches(Lines(kUsage), "^A coefficient is [^:]*: (.*)\\.$");
    ASSERT_EQ(usage.size(), 1u);
    const auto sections = ManualSections();
    std::vector<std::string> manual;
    bool examples = false;
    for (const std::string& line : sections.at("Coefficients")) {
        examples = examples || line == "for example";
        if (!examples || line == "and") continue;
        if (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0) {
            manual.push_back(Unescape(Arguments(line).at(0)));
            if (line.back() == '.') break;
        }
    }
    EXPECT_EQ(std::regex_replace(usage[0], std::regex(","), ""), Joined(manual));
}

TEST(UsageAndManual, GiveTheLineLimitTheReaderKeeps)
{
    const std::string limit = std::to_string(kMaxLineBytes);
    EXPECT_NE(std::string(kUsage).find("longer than " + limit + " bytes"), std::string::npos);
    const auto sections = ManualSections();
    bool found = false;
    for (const std::string& line : sections.at("DESCRIPTION")) found = found || line.find("longer than " + limit + " bytes") != std::string::npos;
    EXPECT_TRUE(found) << "the manual's DESCRIPTION does not give " << limit;
}

// --threads: the most threads the option takes, in both, and the lines of a block in the
// manual.
TEST(UsageAndManual, GiveTheThreadLimitAndTheBlockSize)
{
    const std::string most = "at most " + std::to_string(kMaxThreads);
    EXPECT_NE(std::string(kUsage).find(most), std::string::npos) << most;
    const auto sections = ManualSections();
    std::string options;
    for (const std::string& line : sections.at("OPTIONS")) options += line + " ";
    EXPECT_NE(options.find(most), std::string::npos) << most;
    EXPECT_NE(options.find("at most " + std::to_string(kBlockLines) + ","), std::string::npos)
        << "the manual's OPTIONS do not give " << kBlockLines << " lines a block";
}

// Every example of the usage text, command and output, stands in the manual's EXAMPLES
// as it is, line for line (trailing tabs included).
TEST(UsageAndManual, ShareTheUsageExamples)
{
    const auto sections = ManualSections();
    std::vector<std::string> manual;
    for (const std::string& line : sections.at("EXAMPLES")) manual.push_back(Unescape(line));
    std::vector<std::vector<std::string>> examples;
    for (const std::string& line : UsageBlock("Examples:")) {
        ASSERT_EQ(line.rfind("  ", 0), 0u) << line;
        if (line.rfind("  $ ", 0) == 0) examples.emplace_back();
        ASSERT_FALSE(examples.empty()) << line;
        examples.back().push_back(line.substr(2));
    }
    EXPECT_EQ(examples.size(), 3u);
    for (const std::vector<std::string>& example : examples) {
        const auto at = std::search(manual.begin(), manual.end(), example.begin(), example.end());
        EXPECT_NE(at, manual.end()) << "not in the manual's EXAMPLES:\n" << Joined(example);
    }
}

} // namespace
