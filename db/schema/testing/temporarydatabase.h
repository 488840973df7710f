// For tests: a sales database built from the server schema (db/server) in a private temporary folder
// that disappears with the object. Tests open as many connections to it as they need.
#pragma once

#include "db/connection.h"

#include "value/errorinfo.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace qv::schema::testing {

class TemporaryDatabase
{
public:
    // Builds the database at once; check ok() before use.
    TemporaryDatabase();

    [[nodiscard]] bool ok() const { return !m_error.isError(); }
    [[nodiscard]] const ErrorInfo &error() const { return m_error; }
    // The database file.
    [[nodiscard]] const QString &path() const { return m_path; }
    // The temporary folder that holds it (for other files a test needs).
    [[nodiscard]] QString folder() const { return m_dir.path(); }
    // A new connection to the database; null when it cannot be opened (the reason in error()).
    [[nodiscard]] std::unique_ptr<db::Connection> connect();

private:
    QTemporaryDir m_dir;
    QString m_path;
    ErrorInfo m_error;
};

} // namespace qv::schema::testing
