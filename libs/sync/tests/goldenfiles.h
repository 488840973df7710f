// The golden files' reference form: one "key=value" line per mapped value, in a fixed order, as the
// test's Python readers (data/vcard_dump.py, data/ical_dump.py) print them from the same files.
#pragma once

#include "icalitem.h"
#include "vcard.h"

#include <QByteArray>
#include <QString>

namespace qv::sync::testing {

[[nodiscard]] QString dumpVCard(const VCard& card);
[[nodiscard]] QString dumpICalItem(const ICalItem& item);
[[nodiscard]] QString dataPath(const QString& name);
[[nodiscard]] QByteArray readData(const QString& name);
// Runs Debian's python3 on data/script with the file; the printed text, or "python failed: ..." text.
[[nodiscard]] QString runPythonDump(const QString& script, const QString& file);

} // namespace qv::sync::testing
