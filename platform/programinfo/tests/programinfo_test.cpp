// --version and --help are answered from the arguments alone, with the build's one version.
#include "programinfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using qv::programinfo::Usage;

const Usage kUsage{"Tool", "what the tool does", "[--flag] FILE\n--other", "  --flag  does a thing\n"};

struct Answered {
    std::optional<int> status;
    std::string text;
};

Answered run(std::vector<const char*> args)
{
    args.insert(args.begin(), "Tool");
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    Answered answered{qv::programinfo::answer(int(args.size()), args.data(), kUsage, out), {}};
    std::fclose(out);
    answered.text.assign(buffer, size);
    std::free(buffer);
    return answered;
}

TEST(ProgramInfo, VersionIsTheBuildsVersionFromTheChangelog)
{
    EXPECT_STREQ(qv::programinfo::version(), QUORVEL_EXPECTED_VERSION);
    EXPECT_NE(std::string(qv::programinfo::version()).find('.'), std::string::npos);
}

TEST(ProgramInfo, AnswersTheOptionsItKnowsAndLeavesTheRest)
{
    const std::string versionLine = std::string("Tool ") + QUORVEL_EXPECTED_VERSION + "\n";
    const struct {
        std::vector<const char*> args;
        std::optional<int> status;
        const char* begins; // nullptr: nothing written
    } cases[] = {
        {{"--version"}, 0, versionLine.c_str()},
        {{"--flag", "x", "--version"}, 0, versionLine.c_str()},
        {{"--help"}, 0, "Tool - what the tool does\n\nusage: Tool [--flag] FILE\n       Tool --other\n"},
        {{"-h", "--version"}, 0, "Tool - what the tool does"},
        {{"--version", "--help"}, 0, versionLine.c_str()},
        {{}, std::nullopt, nullptr},
        {{"--flag", "FILE"}, std::nullopt, nullptr},
        {{"--", "--version"}, std::nullopt, nullptr},
        {{"--versions"}, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const Answered a = run(c.args);
        EXPECT_EQ(a.status, c.status) << (c.args.empty() ? "" : c.args.front());
        if (c.begins)
            EXPECT_EQ(a.text.rfind(c.begins, 0), 0u) << a.text;
        else
            EXPECT_TRUE(a.text.empty()) << a.text;
    }
}

TEST(ProgramInfo, HelpListsTheProgramsOwnOptionsAndTheCommonOnes)
{
    const Answered a = run({"--help"});
    EXPECT_NE(a.text.find("  --flag  does a thing\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("--version"), std::string::npos);
    EXPECT_NE(a.text.find("--help"), std::string::npos);
}

} // namespace
