// The import run behind OK of the mapping dialog: every data line of the file is split with the
// dialog's rule, turned into the value record of the import type and handed to the record importer
// under the conflict rule the user chose; the result window follows. A line of more than 200 columns
// stops the run there (the lines before it stay imported) and leaves the mapping dialog open, so OK
// starts again from the first data line.
#pragma once

#include <QtGlobal>

namespace qv::import {

class FrmMapfile;
struct ImportSession;

// Fills the record of line `line` in the array of the session's import type from the dialog's
// FieldMap (the columns of the line last split): a column assigned to a field puts Null for an empty
// value, else its text cut to the field's byte width; a field no column names stays Empty.
void FillContactRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line);
void FillAccountRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line);
void FillProductRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line);

// The run.
void runImport(FrmMapfile& dialog, ImportSession& session);

} // namespace qv::import
