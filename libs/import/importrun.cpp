// The run holds every line and record of the file in memory, as the mapping dialog read them; the
// progress label is repainted for each line, and the hourglass stays until the result window opens.
#include "importrun.h"

#include "clserror.h"
#include "clsphone.h"
#include "clstxt.h"
#include "fieldtitles.h"
#include "frmmapfile.h"
#include "frmstatus.h"
#include "importlog.h"
#include "importports.h"
#include "importrecords.h"
#include "importsession.h"
#include "importtexts.h"

#include <QApplication>
#include <QLabel>

namespace qv::import {

namespace {

// The hourglass for the life of the object, on every way out of the run.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so a copied guard would pop one entry too many when
    // both copies die.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Goes from column to slot by way of the display title: the title assigned to column n is looked
// up in FieldTitles to get the field name, and slotOf turns that name into the slot. The dialog
// must still hold the columns of this same line, so chkMap1 runs just before.
void fillRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line, const QString& type)
{
    QMap<qint32, ImportRecord>* records = recordsOf(session, type);
    if (!records)
        return;
    const QList<RecordSlot>& slotTable = recordSlotsOf(type);
    const QList<TitleField> titles = titleFieldsOf(type);
    ImportRecord& record = (*records)[line];
    // operator[] makes an empty vector for a line not seen before; sizing it here keeps the slot
    // index below in range even when no run has prepared the map.
    if (record.size() != slotTable.size())
        record = ImportRecord(slotTable.size());
    const QString ignore = importText(132);
    for (int n = 1; n <= dialog.ColumnCount(); ++n) {
        const QString mapped = dialog.FieldMap(2, n);
        if (mapped == ignore)
            continue;
        // The first field, in the type's title order, whose display name is the one assigned.
        const char* field = nullptr;
        // When two fields share a display title, the earlier one in title order takes the column.
        for (const TitleField& t : titles) {
            if (session.FieldTitles.value(t.index) == mapped) {
                field = t.name;
                break;
            }
        }
        if (!field)
            continue;
        const int slot = slotOf(type, field);
        // A field can have a title without having a slot; its column is skipped like an unassigned
        // one.
        if (slot < 0)
            continue;
        const QString value = dialog.FieldMap(1, n);
        const int limit = slotTable.at(slot).byteLimit;
        // If two columns are assigned to the same field, the later column wins, even when its
        // value is empty and replaces text with Null.
        record[slot] = value.isEmpty() ? Variant::null()
                       : limit > 0     ? Variant::fromString(session.PhoneSplitter().GetLenStr(value, limit))
                                       : Variant::fromString(value);
    }
}

} // namespace

void FillContactRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line)
{
    fillRecord(dialog, session, line, QStringLiteral("Contact"));
}

void FillAccountRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line)
{
    fillRecord(dialog, session, line, QStringLiteral("Account"));
}

void FillProductRecord(const FrmMapfile& dialog, ImportSession& session, qint32 line)
{
    fillRecord(dialog, session, line, QStringLiteral("Product"));
}

void runImport(FrmMapfile& dialog, ImportSession& session)
{
    const QString type = session.CurrentImportType;
    QMap<qint32, ImportRecord>* records = recordsOf(session, type);
    if (!records)
        return;
    {
        // The inner block exists for this guard: its end, or an early return, restores the cursor,
        // so the modal result window opens with the normal one.
        WaitCursor wait;
        session.FailedCount = 0;
        session.OverwrittenCount = 0;
        session.ImportedCount = 0;
        const qint32 first = session.firstDataLine();
        const qint32 last = session.TotalRecordCount;
        // Covers an empty file and one that holds just a title line: there first is 2 and last is
        // 1. The counters are already zero here, but the records of the previous run are still in
        // place.
        if (last < first) {
            session.ErrorDisplay().ShowError(importText(181), 0, importText(909));
            return;
        }
        // fillRecord writes just the assigned slots, so a rerun with another mapping would keep
        // old values if the map were not emptied first.
        records->clear();
        const qsizetype slotCount = recordSlotsOf(type).size();
        for (qint32 line = first; line <= last; ++line)
            records->insert(line, ImportRecord(slotCount));

        ClsTXT importer(session);
        // The session's own field is the loop counter because recordLabel() derives its number
        // from it; after a full run it stands at last + 1.
        for (session.CurrentRecordNo = first; session.CurrentRecordNo <= last; ++session.CurrentRecordNo) {
            const qint32 line = session.CurrentRecordNo;
            dialog.lblProcess->setVisible(true);
            dialog.lblProcess->setText(importText(188) + QString::number(line - first + 1) + importText(189));
            // The loop does not return to the event loop between lines, so a mere update request
            // would stay pending; repaint draws at once.
            dialog.lblProcess->repaint();

            session.CurrentRecordText = dialog.FileLine(line);
            session.CurrentLine = session.CurrentRecordText;
            dialog.setTooManyFields(false);
            // The splitter gets its own copy, which leaves the session's CurrentLine out of its
            // reach as an argument.
            QString workLine = session.CurrentLine;
            dialog.chkMap1(workLine);
            if (dialog.TooManyFields()) {
                FlushImportLog(session);
                session.ErrorDisplay().ShowError(importText(181), 0, importText(184));
                return;
            }
            if (type == u"Contact")
                FillContactRecord(dialog, session, line);
            else if (type == u"Account")
                FillAccountRecord(dialog, session, line);
            else
                FillProductRecord(dialog, session, line);

            // The flags use -1 for set, and the first one set wins, in the order reject,
            // overwrite, create. With none set the record is filled but not handed to the
            // importer.
            if (session.RejectConflicts == -1)
                importer.ImportReject();
            else if (session.OverwriteConflicts == -1)
                importer.ImportOverwrite();
            else if (session.CreateOnConflict == -1)
                importer.ImportCreate();
        }
        // Turns the last line number into a count of data records: with 11 lines and a title line
        // the run covers 2 to 11 and leaves 10. The early returns skip this, so a restart still
        // covers the same lines.
        if (session.FirstLineIsFieldName == 1)
            --session.TotalRecordCount;
        session.ContactMatches = Recordset();
        session.AccountMatches = Recordset();
        session.ProductMatches = Recordset();
    }
    FrmStatus status(session, &dialog, dialog.parentWidget());
    showModal(status);
}

} // namespace qv::import
