// For tests: a database built once from a set of schema steps and copied for every test that wants
// a fresh one. Applying the server schema takes about half a second, a copy of the finished file a
// few milliseconds; each test program of the suite runs its tests in processes of their own, so
// the finished file is kept in a folder every process of the run sees.
//
// The file is named by a hash of the steps (a changed, added or removed step names another file)
// and made atomically: built under a name of its own, then renamed into place, so a process that
// finds the file finds it whole, and processes that race each build one and the last rename wins
// (the files are equal). A copy carries the file's PRAGMAs (journal mode, user_version, page size)
// and its permissions as the tool left them; only the ledger's applied times are the template's.
#pragma once

#include "schematool.h"

#include "value/result.h"

#include <QString>

#include <functional>

namespace qv::db {
class Connection;
}

namespace qv::schema::testing {

class SchemaTemplate
{
public:
    // The name of the steps' template: the same steps (numbers, names, texts but for their line ends)
    // give the same name.
    [[nodiscard]] static QString fileName(const SchemaTool &tool);

    // The template of the steps in folder, built when it is missing; answers its path.
    [[nodiscard]] static Result<QString> ensure(const SchemaTool &tool, const QString &folder);

    // What a test fixture writes on top of the schema, kept as a template of its own: variant is a
    // text that changes whenever what prepare writes does (its statements), and names the file
    // with the steps. prepare runs once, on a copy of the steps' template, when the file is missing.
    using Prepare = std::function<Status(db::Connection &)>;
    [[nodiscard]] static QString fileName(const SchemaTool &tool, const QString &variant);
    [[nodiscard]] static Result<QString> ensure(const SchemaTool &tool, const QString &folder, const QString &variant,
                                                const Prepare &prepare);

    // A template that no schema steps make (the client's local database): the file name in folder,
    // made by build at the path it is given when missing and renamed into place, as above.
    using Build = std::function<Status(const QString &aside)>;
    [[nodiscard]] static Result<QString> ensureFile(const QString &folder, const QString &name, const Build &build);

    // Copies a template to path, which must not exist yet, with the template's permissions.
    [[nodiscard]] static Status copy(const QString &templatePath, const QString &path);

    // Where the templates of this process go: the folder QUORVEL_TEST_TEMPLATES names (the test
    // scripts make one per run and remove it at its end), else a temporary folder of this process
    // that goes with it. Empty when no folder can be made.
    [[nodiscard]] static QString folder();
};

} // namespace qv::schema::testing
