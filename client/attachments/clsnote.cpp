// Keys and values placed into SQL text are formed by the quoting helpers; the lists of saved fields
// come from the data source (MdlDataSource), which quotes the values the user typed.
#include "clsnote.h"

#include "attachmentstexts.h"
#include "skipdeleteconfirmation.h"

#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::attachments {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kTable = QStringLiteral("TBLNOTE");
const QString kKey = QStringLiteral("F_NOTEID");

// The base class gets this description once, at construction. Each triple ties a host kind to the
// column that holds that host's key and to a number; kind 4 has no entry.
HostedRows::Kind noteKind()
{
    return {kTable,
            kKey,
            QStringLiteral("PublicNotes"),
            QStringLiteral("PersonalNotes"),
            QStringLiteral("EventNoteRecordset_DataSourceInitUser"),
            {{1, QStringLiteral("F_OPPID"), 105}, {2, QStringLiteral("F_ACCID"), 205}, {3, QStringLiteral("F_CNTCTID"), 305},
             {5, QStringLiteral("F_QTLID"), 515},
             {6, QStringLiteral("F_PPSID"), 609}, {7, QStringLiteral("F_SCID"), 714},
             {8, QStringLiteral("F_PRDID"), 1206}},
            true};
}

} // namespace

// Forwards the list's events to the note that owns it. It holds only a reference to the owner, so
// it must be off the list before the owner goes.
class ClsNote::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsNote& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.stampLoginName(); }
    void CopyRecordAfter() override { m_owner.stampLoginName(); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    // The cast passes the save's number through unchanged, so Saved, Failed and Refused must keep
    // the same values as the matching Enum_EditRecord members.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveNoteToDB()); }

private:
    ClsNote& m_owner;
};

// NoteRecordset is only another name for the base's m_list, which already exists because bases are
// built first. Both instances share this code and differ by IsPublic alone.
ClsNote::ClsNote(bool isPublic) : HostedRows(noteKind()), NoteRecordset(m_list), m_events(std::make_unique<Events>(*this))
{
    IsPublic = isPublic;
    m_list.addListener(m_events.get());
}

ClsNote::~ClsNote()
{
    // The list closes while its listener is still attached. The listener then has to come off,
    // because m_list belongs to the base and outlives m_events.
    MyCloseRecordset();
    m_list.removeListener(m_events.get());
}

void ClsNote::deleteRecordBefore(bool& cancel)
{
    // Returning here leaves cancel as it came, so the deletion goes on unasked. DragIn sets this
    // state while it takes moved rows out of the source list.
    if (SkipDeleteConfirmation::isSet())
        return;
    // 4 (Yes, No) + 32 (question icon).
    if (ui::messageBoxPort()->showStyle(AttachmentsTexts::text(AttachmentsTexts::DeleteQuestion), 36,
                                        AttachmentsTexts::text(AttachmentsTexts::Delete))
        != ui::MessageAnswer::Yes)
        cancel = true;
}

qint32 ClsNote::m_SaveNoteToDB()
{
    // Without an open transaction nothing is tried and the edit stays in the row.
    auto save = SaveTransaction::open(QStringLiteral("m_SaveNoteToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = m_list;
    QString stored;
    const QString host = hostKey();
    // The creator is the server's to write: the signed-in user.
    const RowTable table{.table = kTable,
                         .keyField = kKey,
                         .newCells = sqlliteral::RowText().text(QStringLiteral("F_HOSTRECID"), host).flag(QStringLiteral("F_SHAREABLE"), IsPublic)};
    const qint32 answer = save->run([&]() -> qint32 {
        // Only new and copied notes need a host key; a changed or deleted one goes on to saveRow
        // even when the key is empty.
        const Enum_EditStatus status = ds.EditStatus();
        // A note belongs to its record: without one nothing is stored.
        if ((status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) && host.isEmpty())
            return save->fail(Failed);
        return saveRow(*save, ds, table, stored);
    });
    // Saved alone is not enough: stored serves as the key for reading the stamps back, so an empty
    // one skips the whole step.
    if (answer == Saved && !stored.isEmpty()) {
        // What the server wrote itself: the shared flag and the creator, and the stamps.
        if (ClsFields* f = fieldOf(ds, QStringLiteral("F_SHAREABLE")); f && ds.EditStatus() != Enum_EditStatus::E_Modify)
            (void)f->SetValue(Variant::fromInteger(IsPublic ? 1 : 0), 0);
        readBackStamps(ds, kTable, kKey, stored);
    }
    return answer;
}

void ClsNote::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        if (fieldName == QLatin1String("F_NOTETYPE")) {
            // The user id is a number, so it goes into the text unquoted. User 7 gets the rows
            // with F_UID 7 and those with F_UID -1.
            const QString types = QStringLiteral("Select F_NOTETYPE, F_LANGUAGE from TPCNOTETYPE where F_UID=") + QString::number(userId())
                + QStringLiteral(" or F_UID=-1");
            (void)screens::ShowPopListText(form, screens::popRectOf(rect), &m_list, fieldName, valueOf(m_list, fieldName),
                                           types, fieldName);
        } else if (fieldName == QLatin1String("F_NOTE")) {
            (void)screens::ShowPopText(form, screens::popRectOf(rect), &m_list, fieldName, valueOf(m_list, fieldName));
        }
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

// Moves rows in two stages: moveRows first, then one pass that copies each row into this list and
// takes it out of the source.
qint16 ClsNote::DragIn(ClsRecordset& source)
{
    // Declared outside the try block, so it holds until the function returns, on the exception
    // path too. The state is static, so it also silences the other instance, whose list raises the
    // deletion events.
    const SkipDeleteConfirmation::Guard skipping;
    try {
        if (source.EditStatus() == Enum_EditStatus::E_Nothing || source.Rows() == 0)
            return 0;
        // The rows from the last selected one up, so that taking one out leaves the others' numbers.
        QList<qint32> rows;
        const bool several = source.SelectState() != datasource::Enum_SelectState::S_None;
        if (several) {
            // With rows 2 and 5 selected the list becomes 5, 2: taking out row 5 leaves row 2
            // where it was.
            for (qint32 row = source.Rows(); row >= 1; --row) {
                if (source.GetSelectRow(row))
                    rows << row;
            }
        } else {
            rows << source.AbsolutePosition();
        }
        if (rows.isEmpty())
            return 0;
        // This must stay ahead of the loop: when it fails, neither list has been touched yet.
        if (!moveRows(source, rows, several))
            return -1;
        // A target in E_Query status gets no copies; the loop then only removes the rows from the
        // source.
        const bool adds = m_list.EditStatus() != Enum_EditStatus::E_Query;
        for (qint32 row : rows) {
            if (adds)
                (void)m_list.NewRecord();
            if (adds && m_list.EditStatus() == Enum_EditStatus::E_AddNew) {
                m_list.setEditStatus(Enum_EditStatus::E_Default);
                // Fields are matched by position, counted from 1, and not by name, so both lists
                // need the same column order. The shorter list sets the end.
                for (qint32 position = 1; position <= m_list.Count() && position <= source.Count(); ++position)
                    (void)m_list.fieldAt(position)->SetValue(source.fieldAt(position)->GetValue(row), 0);
                // What the update wrote, so that the row shows what is stored.
                if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_SHAREABLE")))
                    (void)f->SetValue(Variant::fromInteger(IsPublic ? 1 : 0), 0);
                // The creator changes only when a selection moves into the personal list. A single
                // row, or a move into the public list, keeps the creator copied from the source.
                if (several && !IsPublic) {
                    if (ClsFields* f = fieldOf(m_list, QStringLiteral("F_CREATORID")))
                        (void)f->SetValue(Variant::fromLong(userId()), 0);
                    stampLoginName();
                }
                // A row left at E_AddNew would count as a new note in m_SaveNoteToDB, although it
                // is already stored.
                m_list.setEditStatus(Enum_EditStatus::E_Default);
            }
            // DeleteRecord takes the current row, so the position has to be set first.
            source.setAbsolutePosition(row);
            (void)source.DeleteRecord();
            source.setEditStatus(Enum_EditStatus::E_Default);
        }
        return 0;
    } catch (const std::exception& e) {
        reportException(AttachmentsTexts::text(AttachmentsTexts::Error), e);
        return -1;
    }
}

} // namespace qv::attachments
