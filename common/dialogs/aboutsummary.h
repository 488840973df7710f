// What the about box tells about the program and the installation: the version line and the
// hidden scrolling summary (title, version, edition, where the data server runs, the active
// database, whether the operation log is kept and its file). Kept apart from the window so that
// the texts can be checked without one.
#pragma once

#include "registrystore.h"

#include <QString>

#include <optional>

namespace qv::dialogs {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    friend bool operator==(const ProgramVersion&, const ProgramVersion&) = default;
};

struct AboutFacts {
    QString programTitle;     // "QUORVEL Sales System - Client"
    ProgramVersion version;
    qint32 instType = 0;
    qint32 launchDataServerAt = 0;
    QString remoteServerName;
    QString localComputerName;
    QString activeDatabase;
    bool logRequired = false;
    QString logFile;          // "<NULL>" without an active database

    friend bool operator==(const AboutFacts&, const AboutFacts&) = default;
};

class AboutSummary {
public:
    // "Version 2.05": text 197, the major version, ".", the minor version with two digits.
    [[nodiscard]] static QString versionLine(const ProgramVersion& version);
    // "Isolated Edition", "Client Edition", "Server Edition", or empty.
    [[nodiscard]] static QString edition(qint32 instType);
    // The scrolling summary.
    [[nodiscard]] static QString scrollText(const AboutFacts& facts);
    // The facts of this installation (of store when given); settings that cannot be read stay
    // empty, so the box still opens.
    [[nodiscard]] static AboutFacts load(const QString& programTitle, const ProgramVersion& version,
                                         const std::optional<registry::RegistryStore>& store = std::nullopt);
};

} // namespace qv::dialogs
