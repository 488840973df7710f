// The three value records of an import run: one slot per sales field of the type, in a fixed order,
// each with the title index of its display name and the byte width its text is cut to. The run fills
// them from the mapped columns of a line; the record importer reads them by field name.
#pragma once

#include "importsession.h"

#include <QList>
#include <QString>

namespace qv::import {

struct RecordSlot {
    const char* name;  // Titles.Name of the field
    int titleIndex;    // its display name in FieldTitles
    int byteLimit;     // 0: the text goes in whole (dates and numbers)
};

// The slots of "Contact" (47), "Account" (31) or "Product" (28), in slot order; empty for any other type.
[[nodiscard]] const QList<RecordSlot>& recordSlotsOf(const QString& importType);
// The slot number of a field of the type; -1 when the type has no such field.
[[nodiscard]] int slotOf(const QString& importType, const char* fieldName);

// The record array of the type in the session (ContactRecords, AccountRecords, ProductRecords); null
// for any other type.
[[nodiscard]] QMap<qint32, ImportRecord>* recordsOf(ImportSession& session, const QString& importType);

} // namespace qv::import
