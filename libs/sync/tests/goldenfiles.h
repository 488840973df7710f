// The golden files' reference form: one "key=value" line per mapped value, in a fixed order, as the
// test's Python readers (data/vcard_dump.py, data/ical_dump.py) print them from the same files.
#pragma once

#include "icalitem.h"
#include "vcard.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

namespace qv::sync::testing {

[[nodiscard]] QString dumpVCard(const VCard& card);
[[nodiscard]] QString dumpICalItem(const ICalItem& item);
[[nodiscard]] QString dataPath(const QString& name);
[[nodiscard]] QByteArray readData(const QString& name);
// Runs Debian's python3 on data/script with the file; the printed text, or "python failed: ..." text.
[[nodiscard]] QString runPythonDump(const QString& script, const QString& file);
// The real-world calendar folders of the corpus: its ical-* folders and the newer ones read where they
// lie under new/. Each with the name its files take a prefix of ("ical-khal").
struct CorpusFolder {
    QString name;
    QDir dir;
};
[[nodiscard]] QList<CorpusFolder> calendarCorpusFolders(const QDir& corpus);

} // namespace qv::sync::testing
