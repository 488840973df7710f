// The answers every program gives to --version and --help, looked for before the program makes its
// application object, so that neither opens a window, needs a display or touches a database.
#pragma once

#include <cstdio>
#include <optional>

namespace qv::programinfo {

// The build's version ("0.1.0"), the same for every program and its package.
[[nodiscard]] const char* version();

// Its leading numbers ("2.1" is 2, 1, 0), as the about boxes show them.
struct VersionNumbers {
    int major = 0;
    int minor = 0;
    int patch = 0;
};
[[nodiscard]] VersionNumbers versionNumbers(const char* text = version());

struct Usage {
    const char* program;  // "QuorvelSales"
    const char* summary;  // one line: what the program is
    const char* synopsis; // the command lines it takes, one a line, without the program's name
    const char* options;  // one option a line, "  --name  what it does"; may be empty
};

// "--version" or "--help"/"-h" among the arguments (up to a "--"): writes the answer to out and gives
// the exit status 0; nullopt when neither is asked for. The first of the two that appears wins.
[[nodiscard]] std::optional<int> answer(int argc, const char* const* argv, const Usage& usage,
                                        std::FILE* out = stdout);

// Whether a window program may start: a platform chosen by QT_QPA_PLATFORM (Qt reports its own
// failure), or a display named by DISPLAY or WAYLAND_DISPLAY. Without one it says so on err, where
// Qt would abort with a core dump. env is getenv, or a test's stand-in.
[[nodiscard]] bool displayNamed(const char* program, std::FILE* err = stderr,
                                const char* (*env)(const char*) = nullptr);

// The version line alone, as "--version" writes it: "PROGRAM VERSION".
void writeVersion(const char* program, std::FILE* out = stdout);

} // namespace qv::programinfo
