// The record is always fetched by the own company's key from the login; a query typed into a sheet
// stays inside its own brackets beside that key, so no typed condition reaches another account.
#include "clscompanyaccount.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::accounts {

using records::Saved;
using records::Failed;

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// One name serves as view, as source name and as name of the scope, so the three have to change
// together.
const QString kView = QStringLiteral("CompanyInformation");
constexpr qint32 kAddressEditor = 1651;

} // namespace

// Passes the recordset's request to save on to the controller. The number m_SaveContactToDB
// returns is cast straight to Enum_EditRecord, so its return codes must keep matching that enum.
class ClsCompanyAccount::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCompanyAccount& owner) : m_owner(owner) {}
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveContactToDB()); }

private:
    // A plain reference is enough, because the owner holds this listener in its own m_events and
    // so outlives it.
    ClsCompanyAccount& m_owner;
};

ClsCompanyAccount::ClsCompanyAccount(QObject* parent) : QObject(parent), m_events(std::make_unique<Events>(*this))
{
    // The child-row editors ask for the record as "CompanyInformation".
    declare({.sources = {{&CompanyInformation, kView, {}}},
             .scopes = {{0, kView, false, 0}},
             .fetchSource = QStringLiteral("EventCompanyInformation_DataSourceInitUser"),
             .remembersRow = false});
    // Registered as a bare pointer, while m_events keeps the ownership; the destructor has to take
    // it out again.
    CompanyInformation.addListener(m_events.get());
}

ClsCompanyAccount::~ClsCompanyAccount()
{
    // The listener is removed by hand because CompanyInformation is declared before m_events and
    // is therefore destroyed after it. Left registered, the recordset would still point to a
    // listener that is gone.
    MyCloseRecordset();
    CompanyInformation.removeListener(m_events.get());
}

Variant ClsCompanyAccount::GetValue() const
{
    return Variant::fromString(QString());
}

qint16 ClsCompanyAccount::MyOpenRecordset(std::optional<qint32> scope)
{
    // Any other mode leaves both State and the loaded record as they are: a call with 3 returns 0
    // and reads nothing.
    if (scope.value_or(0) != 0)
        return 0;
    try {
        State = 0;
        // The definitions must be in place before InitDataSource runs. A true answer from prepare
        // means failure.
        if (prepare(CompanyInformation, kView))
            return -1;
        (void)CompanyInformation.InitDataSource();
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

// Also called by the destructor, whatever happened before, so it has to cope with a record that
// was never opened or is already closed.
void ClsCompanyAccount::MyCloseRecordset()
{
    (void)CompanyInformation.CloseDataSource();
    closeWork();
    State = 0;
}

void ClsCompanyAccount::fetchRows(const QString& condition, const QString& orderBy)
{
    client::MdlDataCenter* dc = session();
    // Without a session there is no key to ask by, so the recordset is shown empty instead of
    // being queried.
    if (!dc) {
        showNoRows();
        return;
    }
    // For the key A1, the condition x=1 or y=2 and the order z, the text ends in: where (x=1 or
    // y=2) and F_ACCID='A1' order by z. The brackets stop the "or" from cutting the key test
    // loose.
    QString where = QStringLiteral("F_ACCID=") + quoteText(dc->SelfAccountID);
    if (!condition.isEmpty())
        where = u'(' + condition + QStringLiteral(") and ") + where;
    QString text = QStringLiteral("Select * from VW_ACCOUNT_SELF where ") + where;
    if (!orderBy.isEmpty())
        text += QStringLiteral(" order by ") + orderBy;
    // After a failed fetch an empty Recordset takes the place of the old one, so no earlier row is
    // left to pass for the current answer.
    if (fetchText(CompanyInformation, text, declared().fetchSource))
        CompanyInformation.SFRecordset = Recordset();
}

qint32 ClsCompanyAccount::m_SaveContactToDB()
{
    ClsRecordset& ds = CompanyInformation;
    // Only a changed record is written. Every other status answers Saved before a transaction is
    // opened.
    if (ds.EditStatus() != Enum_EditStatus::E_Modify)
        return Saved;
    // A refusal keeps the edit open like any other failure: the own company is never undone.
    auto save = SaveTransaction::open(QStringLiteral("m_SaveContactToDB"), SaveTransaction::Refusals::Keep);
    if (!save)
        return Failed;
    return save->run([&]() -> qint32 {
        // The commit shares the condition with the update, so a failed update skips it. Either
        // failure ends in fail, which returns from the save with the edit still open.
        if (save->server().Update(QStringLiteral("TBLACCOUNT"), client::GetSetList(ds), QString(),
                                  QStringLiteral("F_ACCID=") + quoteText(valueOf(ds, QStringLiteral("F_ACCID")).displayText()))
                < 0
            || save->server().CommitTrans() < 0)
            return save->fail(Failed);
        return Saved;
    });
}

void ClsCompanyAccount::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    (void)form;
    try {
        ClsRecordset& ds = CompanyInformation;
        // With no record loaded for display or edit there is no field to fill, so the buttons do
        // nothing.
        if (ds.EditStatus() == Enum_EditStatus::E_Nothing)
            return;
        QWidget* main = screens::MdlProcessForm::mainWindow();
        const screens::PopRect at = screens::popRectOf(rect);
        // The address editor works on a stored address, so it stays shut while the sheet is used
        // to type a query.
        if (fieldName == QLatin1String("M_ADDR_DETAIL")) {
            if (ds.EditStatus() == Enum_EditStatus::E_Query)
                return;
            const screens::PopFieldPairList pairs{{QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("F_ADDRDETAIL")}};
            // PopFieldPairs is shared by all pop-ups, so it is set again just before each one
            // opens. Each pair names the field of this record first and the pop-up's field second.
            screens::MdlProcessForm::PopFieldPairs = pairs;
            (void)screens::ShowPopNewDelete(main, at, kAddressEditor, QStringLiteral("M_ADDR_ID"), this, pairs);
            return;
        }
        // There is no test for query status here, so a currency can also be picked as a search
        // value. The picker starts from the key in F_ACCCURRIDX, matched to F_CURRIDX, while the
        // pair links the visible code.
        if (fieldName == QLatin1String("CURR_CODE")) {
            const screens::PopFieldPairList pairs{{QStringLiteral("CURR_CODE"), QStringLiteral("F_CURRCODE")}};
            screens::MdlProcessForm::PopFieldPairs = pairs;
            (void)screens::ShowPopPick(main, at, &ds, QStringLiteral("F_ACCCURRIDX"),
                                       valueOf(ds, QStringLiteral("F_ACCCURRIDX")), QStringLiteral("F_CURRIDX"),
                                       QStringLiteral("PickCurrency"), pairs, QStringLiteral("TURCURRENCY"), 0, QString(),
                                       Variant());
        }
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::accounts
