// For tests: a sales database built from the server schema (db/server) in a private temporary folder
// that disappears with the object. Tests open as many connections to it as they need. The file is a
// copy of the run's template of the steps (schematemplate.h), the same database the steps make;
// tests of the schema's application itself ask for the steps applied to their own file.
#pragma once

#include "schematemplate.h"

#include "db/connection.h"

#include "value/errorinfo.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace qv::schema::testing {

class TemporaryDatabase
{
public:
    enum class Made {
        Copied,  // a copy of the template of the steps
        Applied, // the steps applied to this file, one by one
    };
    // Builds the database at once; check ok() before use.
    explicit TemporaryDatabase(Made made = Made::Copied);
    // A copy of a fixture's template: the steps' template with what prepare writes on top, kept
    // under the steps and variant (see SchemaTemplate::ensure).
    TemporaryDatabase(const QString &variant, const SchemaTemplate::Prepare &prepare);

    [[nodiscard]] bool ok() const { return !m_error.isError(); }
    [[nodiscard]] const ErrorInfo &error() const { return m_error; }
    // The database file.
    [[nodiscard]] const QString &path() const { return m_path; }
    // The temporary folder that holds it (for other files a test needs).
    [[nodiscard]] QString folder() const { return m_dir.path(); }
    // A new connection to the database; null when it cannot be opened (the reason in error()).
    [[nodiscard]] std::unique_ptr<db::Connection> connect();

private:
    void copyTemplate(const QString &variant, const SchemaTemplate::Prepare &prepare);

    QTemporaryDir m_dir;
    QString m_path;
    ErrorInfo m_error;
};

} // namespace qv::schema::testing
