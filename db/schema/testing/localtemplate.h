// For tests: the client's local database (Base.idb) built once a run from its SQL texts and copied
// for every test process that wants one, like the sales database's template. Applying the texts
// takes some 40 ms of a test's process; copying the finished file about a millisecond.
#pragma once

#include "value/result.h"

#include <QString>
#include <QStringList>

namespace qv::schema::testing {

class LocalTemplate {
public:
    // The template's name for these SQL files: their names and contents in the order given, so an
    // edited, added, removed or reordered file names another template.
    [[nodiscard]] static Result<QString> fileName(const QStringList &sqlFiles);

    // What localdb::buildLocalDatabase(path, sqlFiles) makes, from the run's template of the files
    // (built when missing): a whole file replaces what path held, a failure leaves path as it was.
    [[nodiscard]] static Status build(const QString &path, const QStringList &sqlFiles);
};

} // namespace qv::schema::testing
