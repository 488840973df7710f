// The numbered messages of the configuration classes and the errors built from them.
// Each program shows these texts from its own string table (English or Chinese); a program installs
// a lookup into that table with setTextSource(). Without one, or for a number its table lacks,
// the English text built in here is used, so an error never arrives without a description.
#pragma once

#include "value/errorinfo.h"

#include <QString>

#include <functional>

namespace qv::config {

class ConfigMessages {
public:
    // Message ids.
    enum : int {
        InvalidInstallationType = 5515,
        ReadInstallationTypeFailed = 5534,
        ReadSettingsFailed = 5535,
        SaveSettingsFailed = 5536,
        ReadConnectionFailed = 5538,
        SaveConnectionFailed = 5539,
        ReadDefaultDatabaseFailed = 5540,
        SaveDefaultDatabaseFailed = 5541,
        ReadRunningDatabaseFailed = 5542,
        SaveRunningDatabaseFailed = 5543,
        ReadConnectionEntriesFailed = 5544,
        DeleteConnectionEntryFailed = 5545,
        ReadDataServerAppIdFailed = 5546,
        OpenRegistryKeyFailed = 5547,
    };

    // Error sources: the titles of the programs that hold the configuration classes.
    static inline const QString ClientTitle = QStringLiteral("QUORVEL Sales System - Client");
    static inline const QString DataServerMonitorTitle = QStringLiteral("QUORVEL Sales System - Data Server Monitor");

    // The text of message id in the language in use.
    [[nodiscard]] static QString text(int id);
    // The error of message id: number 0x80040000 + (id - 5000), the given source, the text of id
    // followed by suffix.
    [[nodiscard]] static ErrorInfo error(int id, const QString& source, const QString& suffix = {});

    // Where texts come from: a lookup into the program's string table that answers "" for a
    // number it does not hold. An empty function restores the built-in English texts.
    static void setTextSource(std::function<QString(int id)> source);
};

} // namespace qv::config
