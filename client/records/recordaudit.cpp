// Every key placed into a condition is quoted by the literal helper; the comment is a value the
// server binds, so it travels as typed (doubling its quotes would store them twice).
#include "recordaudit.h"

#include "recordcontroller.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "mdlprocessformat.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QSet>

#include <exception>

namespace qv::records {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using sqlliteral::quoteText;

namespace {

// Puts a plain message through the shared error reporter: the text goes in as the description
// under error number 0, the same way RecordController::showInformation does it.
void inform(const QString& title, const QString& message)
{
    qint32 number = 0;
    QString description = message;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

// Looks the session up anew at each call, so a session installed later by setRecordServices is the
// one used. It can be null; request and opinion then answer 0 and touch nothing.
client::MdlDataCenter* sessionOf()
{
    return recordServices().dataCenter;
}

} // namespace

// The texts are kept as a function and not as values: request and opinion call it when they run,
// so a change of language shows at the next audit step.
RecordAudit::RecordAudit(Table table, std::function<Texts()> texts) : m_table(std::move(table)), m_texts(std::move(texts))
{
}

RecordAudit::Texts RecordAudit::textsOf(QString (*text)(int), const std::array<int, 9>& ids)
{
    Texts texts;
    // The order here is the contract with the callers' id arrays: ids[0] fills info and ids[8]
    // fills notice. A text added to Texts needs a place here and a larger array size, or the texts
    // after it shift.
    QString* members[] = {&texts.info,       &texts.selectForAudit, &texts.requestAudit, &texts.requestComplete, &texts.auditTitle,
                        &texts.recordLost, &texts.recordGone,     &texts.commentPrompt, &texts.notice};
    for (std::size_t i = 0; i < ids.size(); ++i)
        *members[i] = text(ids[i]);
    return texts;
}

void RecordAudit::NotifyUser(client::MdlDataCenter* dc, const QString& loginName, const QString& text)
{
    // The name is trimmed for this test only; a name of spaces tells nobody, while any other is
    // sent as it was given.
    if (!dc || loginName.trimmed().isEmpty())
        return;
    // Delivery is the server's: its answer changes nothing here.
    (void)dc->DataCenter().SendNotification(loginName, text);
}

void RecordAudit::notify(client::MdlDataCenter* dc, const QString& loginName, const QString& text) const
{
    if (m_notifier)
        m_notifier(loginName, text);
    else
        NotifyUser(dc, loginName, text);
}

std::optional<QString> RecordAudit::askComment(const QString& prompt) const
{
    if (m_commentAsker)
        return m_commentAsker(prompt);
    QString text;
    // Any answer but 0 counts as Cancel and gives nullopt, which makes opinion stop. An empty text
    // confirmed with 0 is still a comment and goes on to the server.
    if (screens::ShowPopInputText(screens::MdlProcessForm::mainWindow(), prompt, text, kCommentBytes) != 0)
        return std::nullopt;
    return text;
}

QList<qint32> RecordAudit::chosenRows(ClsRecordset& ds)
{
    QList<qint32> rows;
    if (RecordController::isQueryOrNothing(ds) || ds.Rows() == 0)
        return rows;
    // Real rows count from 1. Multi-selection with no row marked gives an empty list and does not
    // fall back to the current row, so request then says that nothing was chosen.
    if (ds.SelectState() == datasource::Enum_SelectState::S_Multi) {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (ds.GetSelectRow(row))
                rows << row;
        }
    } else {
        rows << 0; // the current row
    }
    return rows;
}

// Opens the list narrowed to the one key and looks whether a row comes back. A list that cannot be
// opened counts as not holding the record, so the audit step stops there.
bool RecordAudit::inList(client::MdlDataCenter& dc, qint32 listId, const QString& key) const
{
    Recordset rows;
    if (dc.DCenterOpenRecordsetByID(rows, listId, m_table.keyField + u'=' + quoteText(key)) != 0)
        return false;
    const bool found = rows.isOpen() && rows.recordCount() > 0;
    rows.close();
    return found;
}

qint32 RecordAudit::request(ClsRecordset& ds, const std::function<void()>& land)
{
    client::MdlDataCenter* dc = sessionOf();
    if (!dc || RecordController::isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    // Pending edits are saved before anything is submitted. When that fails the method leaves
    // without stop, so the rows are not read again over what the user typed.
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    // Records handled earlier in the loop may already be submitted, so the rows are read again
    // before the failure is answered. land is not called on this path.
    auto stop = [&ds]() -> qint32 {
        (void)ds.RefreshDataSource();
        return -1;
    };
    const Texts texts = m_texts();
    try {
        // The keys are copied out before the first server call, so the loop works on keys and no
        // longer on row positions.
        QStringList keys;
        for (const qint32 row : chosenRows(ds))
            keys << RecordController::valueOf(ds, m_table.keyField, row).displayText();
        qint32 requested = 0;
        for (const QString& key : std::as_const(keys)) {
            // The check is made per record, just before its submission. With three keys and the
            // second not in ownList, the first stays submitted and its auditors told, the third is
            // not tried, and the answer is -1.
            if (!inList(*dc, m_table.ownList, key)) {
                inform(texts.auditTitle, texts.recordLost);
                return stop();
            }
            if (dc->DataCenter().RequestAuditing(m_table.table, key) != 0) {
                dc->ShowDCenterError(QStringLiteral("Audit"));
                return stop();
            }
            Recordset auditors;
            if (dc->DCenterOpenRecordsetByString(
                    auditors,
                    QStringLiteral("select F_RECID,F_ADTPSNID,F_ULOGINNAME from TBLAOPNODE LEFT JOIN TBLUSER ON "
                                   "F_ADTPSNID=F_UID WHERE F_RECID=")
                        + quoteText(key) + QStringLiteral(" AND F_NODENAME IS NULL"))
                != 0)
                return stop();
            // Every auditor of every level at once; one named on two levels hears it once.
            QSet<QString> told;
            // -1 when the recordset is not open or lacks the column. The loop is then skipped and
            // nobody is told, but the record still counts as requested.
            const int loginColumn = auditors.isOpen() ? auditors.fieldIndex(u"F_ULOGINNAME") : -1;
            for (int row = 0; loginColumn >= 0 && row < auditors.recordCount(); ++row) {
                const QString login = auditors.value(row, loginColumn).displayText().trimmed();
                // Names are compared in lower case, so Ann and ANN are one auditor. The set
                // belongs to a single record: an auditor of two submitted records gets two
                // notices.
                if (login.isEmpty() || told.contains(login.toLower()))
                    continue;
                told.insert(login.toLower());
                notify(dc, login, texts.notice);
            }
            auditors.close();
            ++requested;
        }
        // Every failure has returned by now, so requested is 0 only when no row was chosen.
        if (requested > 0)
            (void)ui::messageBoxPort()->showStyle(texts.requestComplete, 64, texts.requestAudit);
        else
            inform(texts.info, texts.selectForAudit);
        (void)ds.RefreshDataSource();
        if (ds.Rows() > 0 && land)
            land();
        return 0;
    } catch (const std::exception&) {
        return stop();
    }
}

qint32 RecordAudit::opinion(ClsRecordset& ds, qint32 opinion)
{
    client::MdlDataCenter* dc = sessionOf();
    if (!dc || RecordController::isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    auto fail = [&]() -> qint32 {
        // A reject leaves no transaction of the session open behind it.
        if (opinion == kReject && dc->DataCenter().InTransaction())
            (void)dc->DataCenter().RollbackTrans();
        (void)ds.RefreshDataSource();
        return -1;
    };
    const Texts texts = m_texts();
    try {
        if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
            return fail();
        struct Chosen {
            QString key;
            QString title;
        };
        QList<Chosen> chosen;
        for (const qint32 row : chosenRows(ds))
            chosen.append({RecordController::valueOf(ds, m_table.keyField, row).displayText(),
                           RecordController::valueOf(ds, m_table.titleField, row).displayText()});
        // Each record is checked, commented on and judged before the next one is looked at.
        // Opinions already given stand when a later record fails or its comment box is cancelled.
        for (const Chosen& record : std::as_const(chosen)) {
            if (!inList(*dc, m_table.auditList, record.key)) {
                inform(texts.auditTitle, texts.recordGone);
                return fail();
            }
            const std::optional<QString> typed = askComment(texts.commentPrompt + record.title);
            if (!typed) {
                (void)ds.RefreshDataSource();
                return 0;
            }
            // Two limits apply in turn. 256 plain letters pass the byte limit and are cut to 255
            // characters; 200 characters above code 255 take 400 bytes and are cut to 128
            // characters.
            const QString comment = datasource::MdlProcess::GetLeftBytes(*typed, kCommentBytes).left(kCommentChars);
            if (dc->DataCenter().Audit(m_table.table, record.key, opinion, comment) != 0) {
                dc->ShowDCenterError(texts.auditTitle);
                return fail();
            }
        }
        (void)ds.RefreshDataSource();
        return 0;
    } catch (const std::exception&) {
        return fail();
    }
}

// table is copied into m_audit, not moved, because m_keyField is initialised from the same
// parameter afterwards.
AuditedRecords::AuditedRecords(ClsRecordset& list, RecordAudit::Table table, std::function<RecordAudit::Texts()> texts)
    : m_list(list), m_audit(table, std::move(texts)), m_keyField(table.keyField)
{
}

qint32 AuditedRecords::Audit()
{
    // The key has to be read before the request, which reads the rows again. The lambda may hold
    // it by reference because request calls land before it returns.
    const Variant current = RecordController::currentKey(m_list, m_keyField);
    return m_audit.request(m_list, [&] { (void)RecordController::landOn(m_list, m_keyField, current); });
}

qint32 AuditedRecords::AuditOpinionApprove()
{
    return m_audit.opinion(m_list, RecordAudit::kApprove);
}

qint32 AuditedRecords::AuditOpinionReject()
{
    return m_audit.opinion(m_list, RecordAudit::kReject);
}

// An empty list answers true here, and request then does nothing. With a row, an F_LOCKED of 0,
// "0" or empty text leaves the record open to a request.
bool AuditedRecords::auditRequestable() const
{
    return m_list.Rows() == 0 || !RecordController::isSet(RecordController::valueOf(m_list, QStringLiteral("F_LOCKED")));
}

// True means that the word was one of the three, not that the step succeeded: the answer of the
// step is dropped here. Words are matched exactly, including case.
bool AuditedRecords::auditWord(const QString& word)
{
    if (word == QLatin1String("Audit"))
        (void)Audit();
    else if (word == QLatin1String("AuditOpinionApprove"))
        (void)AuditOpinionApprove();
    else if (word == QLatin1String("AuditOpinionReject"))
        (void)AuditOpinionReject();
    else
        return false;
    return true;
}

} // namespace qv::records
