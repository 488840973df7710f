// See programinfo.h.
#include "programinfo.h"

#include <cstdlib>
#include <cstring>

#ifndef QUORVEL_VERSION
#error "the build names the version"
#endif

namespace qv::programinfo {

const char* version()
{
    return QUORVEL_VERSION;
}

VersionNumbers versionNumbers(const char* text)
{
    int parts[3] = {0, 0, 0};
    const char* at = text;
    for (int& part : parts) {
        if (!at || *at < '0' || *at > '9')
            break;
        char* end = nullptr;
        part = int(std::strtol(at, &end, 10));
        at = *end == '.' ? end + 1 : nullptr;
    }
    return {parts[0], parts[1], parts[2]};
}

void writeVersion(const char* program, std::FILE* out)
{
    std::fprintf(out, "%s %s\n", program, version());
}

bool displayNamed(const char* program, std::FILE* err, const char* (*env)(const char*))
{
    const auto set = [env](const char* name) {
        const char* value = env ? env(name) : std::getenv(name);
        return value && *value;
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    std::fprintf(err, "%s: this program shows windows and needs a display; none is named here (DISPLAY, "
                      "WAYLAND_DISPLAY): start it in a desktop session.\n", program);
    return false;
}

namespace {

// Each line of the synopsis starts with the program's name, as usage lines do; a program without
// one takes no arguments but the options, and its usage line is its name alone.
void writeUsage(const Usage& usage, std::FILE* out)
{
    std::fprintf(out, "%s - %s\n\n", usage.program, usage.summary);
    if (!usage.synopsis || !*usage.synopsis)
        std::fprintf(out, "usage: %s [OPTION]\n", usage.program);
    const char* line = usage.synopsis;
    const char* lead = "usage: ";
    while (line && *line) {
        const char* end = std::strchr(line, '\n');
        const int length = end ? int(end - line) : int(std::strlen(line));
        std::fprintf(out, "%s%s %.*s\n", lead, usage.program, length, line);
        lead = "       ";
        line = end ? end + 1 : nullptr;
    }
    std::fprintf(out, "\noptions:\n");
    if (usage.options && *usage.options)
        std::fprintf(out, "%s", usage.options);
    std::fprintf(out, "  --help, -h  show this help and end\n  --version   show the program's version and end\n");
}

} // namespace

std::optional<int> answer(int argc, const char* const* argv, const Usage& usage, std::FILE* out)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        if (std::strcmp(a, "--version") == 0) {
            writeVersion(usage.program, out);
            return 0;
        }
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            writeUsage(usage, out);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace qv::programinfo
