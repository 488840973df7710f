// Every refusal of the session is shown with its own source, number and text; the save's own
// refusal (no name) with number -1 under "TransactDMRecord".
#include "teamlist.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "sessionports.h"

#include "clsrecordset.h"
#include "recordset.h"
#include "variant.h"

namespace qv::manager::org {

using datasource::Enum_EditStatus;

namespace {

constexpr qint32 kSavedTeam = 0;
constexpr qint32 kPendingTeam = 1;
// With this answer the insert is already committed, and the caller's newTeamId is left as it was
// passed in.
constexpr qint32 kIdNotKept = 2;

const QString kSourceTeam = QStringLiteral("TransactDMRecord");

// The text of a value with every apostrophe doubledTeam; empty when the value has none.
QString doubledTeam(const Variant& value)
{
    // O'Hara becomes O''Hara, so the name stays inside the quotes that change() and add() put
    // around it. A missing description is therefore written as '' and not as NULL.
    return value.isMissing() ? QString() : value.displayText().replace(QLatin1Char('\''), QStringLiteral("''"));
}

Variant current(datasource::ClsRecordset& rs, const char* name)
{
    // A field the data source does not define reads like one without a value, so callers test
    // isMissing() only.
    const datasource::ClsFields* field = rs.Item(QString::fromLatin1(name));
    return field ? field->GetValue(0) : Variant();
}

// A value as a whole number in decimal; false when it is none.
bool decimal(const Variant& value, QString& text)
{
    // Ids pass through a qint32 before they are put into SQL text, so nothing but digits and a
    // minus sign can reach the statement. On failure text keeps what it held.
    const Result<qint32> n = value.toLong();
    if (!n.ok())
        return false;
    text = QString::number(n.value());
    return true;
}

ErrorInfo notANumber(const Variant& value)
{
    // The error number is unsigned here: -1 is held as 4294967295, which is not 0, so finish()
    // takes it for an error.
    return ErrorInfo{quint32(-1), kSourceTeam, QStringLiteral("'%1' is no team id.").arg(value.displayText())};
}

// The save, each server refusal ending it with the session's error.
class TeamSave {
public:
    TeamSave(datasource::ClsRecordset& rs, DataPort& data) : m_rs(rs), m_data(data) {}

    qint32 run(qint32& newTeamId)
    {
        // Deletions branch off before the name check, so a row without a name can still be
        // deleted. The two texts set further down must be in place before change() or add() runs,
        // as both build their SQL from them.
        const Enum_EditStatus status = m_rs.EditStatus();
        if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete)
            return finish(remove());
        if (status != Enum_EditStatus::E_Modify && status != Enum_EditStatus::E_AddNew)
            return kSavedTeam;
        const Variant name = current(m_rs, "F_TEAMNAME");
        if (name.isMissing())
            return finish(ErrorInfo{quint32(-1), kSourceTeam, AdminTexts::text(5004)});
        m_name = doubledTeam(name);
        m_description = doubledTeam(current(m_rs, "F_TEAMDESCRIPT"));
        if (status == Enum_EditStatus::E_Modify)
            return finish(change());
        return add(newTeamId);
    }

private:
    qint32 finish(const ErrorInfo& error)
    {
        // The empty ErrorInfo that change() and remove() return on success has to carry number 0,
        // as that alone separates saved from pending.
        if (error.number == 0)
            return kSavedTeam;
        MdlProcess::ReportError(error);
        return kPendingTeam;
    }

    ErrorInfo change()
    {
        QString id;
        const Variant teamId = current(m_rs, "F_TEAMID");
        if (!decimal(teamId, id))
            return notANumber(teamId);
        // The text ends with a comma because a head clause follows in either branch, for example
        // F_TEAMNAME = 'North', F_TEAMDESCRIPT = '', F_TEAMHEADID = '17'.
        QString setList = QStringLiteral("F_TEAMNAME = '") + m_name + QStringLiteral("', F_TEAMDESCRIPT = '")
            + m_description + QStringLiteral("', ");
        // A head counts only with his name: a head whose user row is gone comes back without one.
        const Variant head = current(m_rs, "F_TEAMHEADID");
        QString headId;
        // The head is written on every change: a row without a usable head clears the column
        // instead of leaving the former head in the table.
        if (!current(m_rs, "F_TEAMHEADNAME").isMissing() && !head.isMissing() && decimal(head, headId))
            setList += QStringLiteral("F_TEAMHEADID = '") + headId + QStringLiteral("'");
        else
            setList += QStringLiteral("F_TEAMHEADID = NULL");
        if (m_data.Update(QStringLiteral("TBLTEAM"), setList, QString(), QStringLiteral("F_TEAMID = ") + id) < 0)
            return m_data.errInfo();
        return {};
    }

    qint32 add(qint32& newTeamId)
    {
        // The largest id and the insert in one transaction: no second administrator takes the id.
        if (m_data.BeginTrans() < 0)
            return finish(m_data.errInfo());
        // The error is copied before the rollback, because the rollback is a further call on the
        // same session and the user should see why the insert or query was refused.
        const auto failed = [this]() {
            const ErrorInfo error = m_data.errInfo();
            (void)m_data.RollbackTrans();
            return finish(error);
        };
        Recordset highest;
        if (m_data.OpenRecordsetByString(highest, QStringLiteral("SELECT MAX(F_TEAMID) AS MAX_TEAMID FROM TBLTEAM")) < 0)
            return failed();
        // MAX over an empty table still gives one row, holding NULL, so an empty TBLTEAM ends in
        // the refusal below and not in a first id.
        const Variant max = highest.recordCount() > 0 ? highest.value(QStringLiteral("MAX_TEAMID")) : Variant();
        highest.close();
        const Result<qint32> largest = max.toLong();
        // The session itself refused nothing here, so failed() would have no matching error to
        // show; the transaction is rolled back by hand and the save's own text is reported.
        if (max.isMissing() || !largest.ok()) {
            (void)m_data.RollbackTrans();
            return finish(ErrorInfo{quint32(-1), kSourceTeam, QStringLiteral("The largest team id could not be read.")});
        }
        // With a largest id of 41 the new team gets 42. Gaps below the largest id are not filled.
        const qint32 newId = largest.value() + 1;
        QString fields = QStringLiteral("F_TEAMID , F_TEAMNAME, F_TEAMDESCRIPT");
        QString values = QString::number(newId) + QStringLiteral(", '") + m_name + QStringLiteral("', '") + m_description
            + QStringLiteral("'");
        QString headId;
        const Variant head = current(m_rs, "F_TEAMHEADID");
        // Without a head the column is left out of the insert, and the table's own default
        // applies.
        if (!head.isMissing() && decimal(head, headId)) {
            fields += QStringLiteral(", F_TEAMHEADID");
            values += QStringLiteral(", '") + headId + QStringLiteral("'");
        }
        if (m_data.Insert(QStringLiteral("TBLTEAM"), fields, values, QString()) < 0)
            return failed();
        if (m_data.CommitTrans() < 0)
            return failed();
        datasource::ClsFields* id = m_rs.Item(QStringLiteral("F_TEAMID"));
        // SetValue answers true when the value is refused. The commit cannot be taken back at this
        // point, hence an answer of its own instead of "pending", which would invite a second
        // insert.
        if (id == nullptr || id->SetValue(Variant::fromLong(newId)))
            return kIdNotKept; // reported by the data source; the team is in TBLTEAM
        newTeamId = newId;
        return kSavedTeam;
    }

    ErrorInfo remove()
    {
        // The id is read from the deleted row's values, not through current(), which reads the row
        // the list stands on now.
        const Variant deleted = m_rs.GetDeleteValue(QStringLiteral("F_TEAMID"));
        if (deleted.isMissing())
            return {}; // never saved: nothing to send
        QString id;
        if (!decimal(deleted, id))
            return notANumber(deleted);
        if (m_data.Delete(QStringLiteral("TBLTEAM"), QStringLiteral("F_TEAMID = ") + id) < 0)
            return m_data.errInfo();
        return {};
    }

    datasource::ClsRecordset& m_rs;
    DataPort& m_data;
    QString m_name;
    QString m_description;
};

} // namespace

void DefineTeamFields(datasource::ClsRecordset& rs, bool manage)
{
    struct Def {
        const char* name;
        bool number;
    };
    static constexpr Def kFields[] = {{"F_TEAMID", true},
                                      {"F_TEAMNAME", false},
                                      {"F_TEAMDESCRIPT", false},
                                      {"F_TEAMHEADID", true},
                                      {"F_TEAMHEADNAME", false}};
    for (const Def& def : kFields) {
        datasource::ClsFields* field = rs.Add(QString::fromLatin1(def.name));
        // One refused field does not stop the others from being defined, which is why the lookups
        // after the loop test for null.
        if (field == nullptr)
            continue; // reported by the data source
        if (def.number) {
            field->FieldType = datasource::Enum_FieldType::F_Numeral;
            field->NumType = datasource::Enum_NumType::N_Integer;
        } else {
            field->FieldType = datasource::Enum_FieldType::F_Text;
        }
    }
    if (datasource::ClsFields* head = rs.Item(QStringLiteral("F_TEAMHEADID")))
        head->Edit = manage;
    if (datasource::ClsFields* name = rs.Item(QStringLiteral("F_TEAMHEADNAME")))
        name->Edit = false;
}

QString QueryDMRSText(const QString& orderBy)
{
    // The outer join keeps teams that have no head; their F_TEAMHEADNAME comes back NULL, and
    // change() relies on that. The WHERE line leaves out team 0, the "no team" entry. orderBy goes
    // into the text unchanged, so it must be a valid column list.
    const QString lines[] = {
        QStringLiteral("SELECT TBLTEAM.F_TEAMID, TBLTEAM.F_TEAMNAME, TBLTEAM.F_TEAMDESCRIPT,TBLTEAM.F_TEAMHEADID, "
                       "F_TEAMHEADNAME=TBLUSER.F_ULOGINNAME + '(' + TBLUSER.F_USURNAME + ' ' + TBLUSER.F_UGIVENNAME + ')' "),
        QStringLiteral("FROM TBLTEAM LEFT OUTER JOIN TBLUSER ON TBLTEAM.F_TEAMHEADID = TBLUSER.F_UID"),
        QStringLiteral("WHERE TBLTEAM.F_TEAMID > 0"),
        orderBy.isEmpty() ? QStringLiteral("ORDER BY F_TEAMNAME ASC") : QStringLiteral("ORDER BY ") + orderBy,
    };
    QString text;
    for (const QString& line : lines) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    }
    return text;
}

qint32 TransactDMRecord(datasource::ClsRecordset& rs, DataPort& data, qint32& newTeamId)
{
    return TeamSave(rs, data).run(newTeamId);
}

bool TeamDeleteRefused(datasource::ClsRecordset& rs, const ReferenceCheck& referenced)
{
    const Variant id = current(rs, "F_TEAMID");
    // A missing id counts as 0 here, so it passes the team 1 test and is dealt with by the next
    // check.
    const Result<qint32> number = id.isMissing() ? Result<qint32>(0) : id.toLong();
    // This comes before the server is asked, so team 1 is refused even when nothing refers to it.
    if (number.ok() && number.value() == 1) {
        MdlProcess::ReportError(kSourceTeam, -1, AdminTexts::text(5200));
        return true;
    }
    if (id.isMissing())
        return false; // a row never saved goes without the server
    const QString key = number.ok() ? QString::number(number.value()) : id.displayText();
    // An empty check function counts as a failed check: -1 refuses the deletion.
    const qint32 answer = referenced ? referenced(QStringLiteral("TBLTEAM"), key) : -1;
    if (answer == 0)
        return false;
    MdlProcess::ReportError(AdminTexts::text(2), 0, AdminTexts::text(6001));
    return true;
}

} // namespace qv::manager::org
