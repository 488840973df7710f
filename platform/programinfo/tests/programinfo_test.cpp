// --version and --help are answered from the arguments alone, with the build's one version.
#include "programinfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

TEST(ProgramInfo, ReadsTheVersionsLeadingNumbers)
{
    const struct {
        const char* text;
        int major, minor, patch;
    } cases[] = {
        {"0.1.0", 0, 1, 0}, {"2.10.3+upgrade1", 2, 10, 3}, {"2.1", 2, 1, 0}, {"7", 7, 0, 0}, {"1.2.3.4", 1, 2, 3}, {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto n = qv::programinfo::versionNumbers(c.text);
        EXPECT_EQ(n.major, c.major) << c.text;
        EXPECT_EQ(n.minor, c.minor) << c.text;
        EXPECT_EQ(n.patch, c.patch) << c.text;
    }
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

// A window program that takes no arguments (the system manager, say) still shows its usage line.
TEST(ProgramInfo, HelpWithoutASynopsisStillHasAUsageLine)
{
    const qv::programinfo::Usage windowOnly{"Desk", "what the desk does", "", ""};
    const char* argv[] = {"Desk", "--help"};
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_EQ(qv::programinfo::answer(2, argv, windowOnly, out), std::optional<int>(0));
    std::fclose(out);
    const std::string written(text, size);
    std::free(text);
    EXPECT_EQ(written.rfind("Desk - what the desk does\n\nusage: Desk [OPTION]\n\noptions:\n", 0), 0u) << written;
}

} // namespace

namespace {

// The environment a case hands displayNamed.
const char* s_platform = nullptr;
const char* s_display = nullptr;
const char* s_wayland = nullptr;
const char* caseEnvironment(const char* name)
{
    const std::string n = name;
    return n == "QT_QPA_PLATFORM" ? s_platform : n == "DISPLAY" ? s_display : n == "WAYLAND_DISPLAY" ? s_wayland : nullptr;
}

TEST(ProgramInfo, AWindowProgramWithoutADisplaySaysSoInsteadOfStarting)
{
    const struct {
        const char* platform;
        const char* display;
        const char* wayland;
        bool starts;
    } cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {nullptr, ":32", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {"offscreen", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        s_platform = c.platform;
        s_display = c.display;
        s_wayland = c.wayland;
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* err = open_memstream(&buffer, &size);
        const bool starts = qv::programinfo::displayNamed("AdminDesk", err, &caseEnvironment);
        std::fclose(err);
        const std::string said(buffer, size);
        std::free(buffer);
        EXPECT_EQ(starts, c.starts) << (c.display ? c.display : "-");
        if (c.starts)
            EXPECT_TRUE(said.empty()) << said;
        else
            EXPECT_EQ(said.rfind("AdminDesk: this program shows windows and needs a display", 0), 0u) << said;
    }
}

} // namespace
