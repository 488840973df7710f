// The twins differ only by the data in their Kind; the steps are written once. Indexes are numbers
// and go into conditions as numbers; master keys are quoted literals.
#include "clsaccountindustry.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::accounts {

using records::Saved;
using records::Failed;

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// One name serves all the kinds, so a table given to this class must keep its primary flag in
// F_ISPRIMARY.
const QString kFlag = QStringLiteral("F_ISPRIMARY");

} // namespace

ClsMasterIndexList::ClsMasterIndexList(Kind kind) : m_kind(std::move(kind))
{
    // The parameter kind has been moved from by now, so the declaration has to read m_kind. There
    // is one scope, number 1, and its view and frame come from the kind.
    declareRows({.scopes = {{1, m_kind.view, false, m_kind.listId}},
                 .fetchSource = m_kind.fetchSource,
                 .remembersRow = false,
                 .asksBeforeDelete = true});
}

qint16 ClsMasterIndexList::openRows()
{
    // prepare runs in mode 1 only; when it returns true, the opening stops with -1 before the rows
    // are initialised.
    if (State == 1 && prepare(m_rows, m_kind.view))
        return -1;
    m_rows.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)m_rows.InitDataSource();
    landOnPrimary(kFlag, m_kind.indexColumn);
    return 0;
}

void ClsMasterIndexList::fetchRows(const QString& condition, const QString& orderBy)
{
    // An empty master would be no condition at all to the frame: every master's rows.
    if (m_master.isEmpty()) {
        showNoRows();
        return;
    }
    if (m_kind.listId != 0) {
        (void)fetchList(m_rows, m_kind.listId, condition, orderBy, m_master, m_kind.fetchSource);
        return;
    }
    // The rows by their select, the master's condition first; the data source's own condition is
    // checked by the server as one bracketed condition.
    QString text = m_kind.select + QStringLiteral(" where ") + m_kind.table + u'.' + m_kind.masterColumn + u'='
        + quoteText(m_master);
    // The brackets keep the master's condition in force. For a condition "a or b" the text ends
    // in: where master='A1' And (a or b). Without them And would bind first, and b alone would let
    // in the rows of other masters.
    if (!condition.isEmpty())
        text += QStringLiteral(" And (") + condition + u')';
    if (!orderBy.isEmpty())
        text += QStringLiteral(" order by ") + orderBy;
    (void)fetchText(m_rows, text, m_kind.fetchSource);
}

// The index and the master together name one row, for example F_INDIDX=5 and F_ACCID='A1'. Callers
// must test for the empty text before using the result, since an empty condition no longer limits
// a change to that row.
QString ClsMasterIndexList::rowCondition(const Variant& index, const QString& master) const
{
    const Result<qint32> number = index.toLong();
    if (!number.ok())
        return {};
    return m_kind.indexColumn + u'=' + QString::number(number.value()) + QStringLiteral(" and ") + m_kind.masterColumn
        + u'=' + quoteText(master);
}

bool ClsMasterIndexList::clearOtherFlags(const Variant& index, const QString& master)
{
    const Result<qint32> number = index.toLong();
    QString where = m_kind.masterColumn + u'=' + quoteText(master);
    // For index 5 of account A1 the update runs where F_ACCID='A1' and F_INDIDX<>5, which spares
    // row 5. An index that is no number adds no exception, so every row of the master loses its
    // flag.
    if (number.ok())
        where += QStringLiteral(" and ") + m_kind.indexColumn + QStringLiteral("<>") + QString::number(number.value());
    // A negative result means failure and becomes true, so callers can chain this call with || and
    // stop at it.
    return session()->DataCenter().Update(m_kind.table, kFlag + QStringLiteral("=0"), QString(), where) < 0;
}

// Moves the primary flag between stored rows at once, without going through saveRow or the row's
// edit status.
void ClsMasterIndexList::mainFieldChange()
{
    client::MdlDataCenter* dc = session();
    const Enum_EditStatus status = m_rows.EditStatus();
    // A row not stored yet is written with its flag when it is saved.
    if (!dc || State != 1 || m_rows.Rows() == 0 || status == Enum_EditStatus::E_AddNew
        || status == Enum_EditStatus::E_Copy)
        return;
    const Variant index = valueOf(m_rows, m_kind.indexColumn);
    const QString condition = rowCondition(index, m_master);
    if (condition.isEmpty())
        return;
    // The new flag and the cleared old ones are one change of this master's rows only.
    auto change = SaveTransaction::open(AccountsTexts::text(AccountsTexts::Error));
    (void)change->run([&]() -> qint32 {
        // Clearing, setting and committing are chained with ||: the first failure skips the rest,
        // and CommitTrans is reached only after both updates went through.
        proxy::DataCenter& server = change->server();
        if (clearOtherFlags(index, m_master)
            || server.Update(m_kind.table, kFlag + QStringLiteral("=1"), QString(), condition) < 0
            || server.CommitTrans() < 0)
            return change->fail(Failed);
        return Saved;
    });
}

// The master is a parameter because the derived classes' public save methods pass a key of their
// own, while saveCurrent passes m_master.
qint32 ClsMasterIndexList::saveRow(const QString& master)
{
    auto save = SaveTransaction::open(m_kind.saveSource);
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        ClsFields* flag = fieldOf(m_rows, kFlag);
        // An unmarked row is stored as not primary (the column takes no Null).
        if (flag && flag->SaveToDB && flag->GetValue(0).isMissing())
            (void)flag->SetValue(Variant::fromBoolean(false), 0);
        // Stays false when the flag field is absent or isn't saved, and the master's other rows
        // then keep their flags.
        const bool flagged = flag && flag->SaveToDB && isSet(flag->GetValue(0));
        const Variant index = valueOf(m_rows, m_kind.indexColumn);
        switch (m_rows.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            if (flagged && clearOtherFlags(index, master))
                return save->failCall();
            if (insertRow(server, m_kind.table, m_kind.masterColumn, quoteText(master), client::GetFieldsList(m_rows),
                          client::GetValuesList(m_rows), QString())
                < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            // The index is taken from the deleted values, not from the current row, for both
            // delete statuses. If it is no number, the save fails before anything is deleted.
            const QString condition = rowCondition(m_rows.GetDeleteValue(m_kind.indexColumn), master);
            if (condition.isEmpty())
                return save->fail(Failed);
            if (server.Delete(m_kind.table, condition) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            // The row as it was stored: a changed index must not reach another row (or none).
            const Variant before = m_rows.GetModifyValue(m_kind.indexColumn);
            const QString condition = rowCondition(before.isEmpty() ? index : before, master);
            if (condition.isEmpty())
                return save->fail(Failed);
            // The stored row still has its old index here. When an edit turns 5 into 7, the other
            // flags are cleared where the index is not 5, and the update then finds row 5 and
            // makes it 7. Sparing 7 instead would clear the flag of the very row being saved.
            if (flagged && clearOtherFlags(before.isEmpty() ? index : before, master))
                return save->failCall();
            if (server.Update(m_kind.table, client::GetSetList(m_rows), QString(), condition) < 0)
                return save->failCall();
            break;
        }
        // Any other status has nothing to write and goes straight to the commit.
        default:
            break;
        }
        return save->commit();
    });
}

void ClsMasterIndexList::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form,
                                      ClsRecordset* dataSource)
{
    try {
        ClsRecordset* ds = dataSource ? dataSource : &m_rows;
        // The empty nameField is ruled out first, as it would otherwise match an empty field name.
        // This match ignores case, whereas the one for F_DESCRIPT below is exact.
        if (!m_kind.nameField.isEmpty() && fieldName.compare(m_kind.nameField, Qt::CaseInsensitive) == 0) {
            // The names of the index table; the picked index and name go into the row.
            (void)screens::ShowPopListID(form, screens::popRectOf(rect), ds, m_kind.indexColumn, m_kind.nameField,
                                         valueOf(*ds, m_kind.nameField), QStringLiteral("SELECT * FROM ") + m_kind.nameTable,
                                         m_kind.indexColumn, m_kind.nameColumn);
            return;
        }
        if (!m_kind.descriptionEditor || fieldName != QLatin1String("F_DESCRIPT"))
            return;
        (void)screens::ShowPopText(form, screens::popRectOf(rect), ds, fieldName, valueOf(*ds, fieldName));
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

// The kind is filled by position: the empty QString is the select, not needed because 252 names a
// frame, and the closing true turns on the description editor. No name field is given, so
// F_DESCRIPT is the one button handled. AccountIndustryRecordset is a reference to the base's
// m_rows, not a second list.
ClsAccountIndustry::ClsAccountIndustry()
    : ClsMasterIndexList(Kind{QStringLiteral("TBLACCIND"), QStringLiteral("F_ACCID"), QStringLiteral("F_INDIDX"),
                              QStringLiteral("AccountIndustries"), 252, QString(),
                              QStringLiteral("EventAccountIndustryRecordset_DataSourceInitUser"),
                              QStringLiteral("m_SaveAccountIndustryToDB"), true}),
      AccountIndustryRecordset(m_rows)
{
}

// descriptionEditor keeps its default of false, so MKTORT_NAME is the one field whose button opens
// anything. The members are named here, and they must stay in the order in which Kind declares
// them.
ClsMarketOrientations::ClsMarketOrientations()
    : ClsMasterIndexList(Kind{.table = QStringLiteral("TBLPLMKTORT"),
                              .masterColumn = QStringLiteral("F_PLID"),
                              .indexColumn = QStringLiteral("F_MKTORTIDX"),
                              .view = QStringLiteral("PriceMarketOrientation"),
                              .listId = 1007,
                              .fetchSource = QStringLiteral("EventMarketOrientations_DataSourceInitUser"),
                              .saveSource = QStringLiteral("m_SaveMarketOrientationToDB"),
                              .nameField = QStringLiteral("MKTORT_NAME"),
                              .nameTable = QStringLiteral("TURMKTORT"),
                              .nameColumn = QStringLiteral("F_MKTORT")}),
      MarketOrientations(m_rows)
{
}

// The index column's name has to exist in both tables: the pick list keys TURPRICEGOAL by
// F_PRZGOALIDX, and the same name is the index in TBLPLPRICEGOAL. The picked F_PRZGOAL goes to
// PRZGOAL_NAME.
ClsPricingGoals::ClsPricingGoals()
    : ClsMasterIndexList(Kind{.table = QStringLiteral("TBLPLPRICEGOAL"),
                              .masterColumn = QStringLiteral("F_PLID"),
                              .indexColumn = QStringLiteral("F_PRZGOALIDX"),
                              .view = QStringLiteral("PricePricingGoal"),
                              .listId = 1008,
                              .fetchSource = QStringLiteral("EventPricingGoals_DataSourceInitUser"),
                              .saveSource = QStringLiteral("m_SavePricingGoalToDB"),
                              .nameField = QStringLiteral("PRZGOAL_NAME"),
                              .nameTable = QStringLiteral("TURPRICEGOAL"),
                              .nameColumn = QStringLiteral("F_PRZGOAL")}),
      PricingGoals(m_rows)
{
}

} // namespace qv::accounts
