// Contact keys and master keys go into conditions only as quoted literals. The rows are read by the
// mode's frame with the master as its master record, so a master's list holds its own links only.
#include "clschildcontact.h"

#include "expensestexts.h"

#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

namespace qv::expenses {

using records::Failed;
using records::Saved;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

const QString kFlag = QStringLiteral("F_ISPRIMARY");
const QString kContact = QStringLiteral("F_CNTCTID");

} // namespace

ClsChildContact::ClsChildContact() : ChildContactRecordset(m_rows)
{
    declareRows({.scopes = {{1, QStringLiteral("ChildContacts"), false, 9}, {2, QStringLiteral("ChildContacts"), false, 10}},
                 .fetchSource = QStringLiteral("EventChildContactRecordset_DataSourceInitUser"),
                 .masterScopes = {1, 2},
                 .noRowsOutsideScopes = true,
                 .remembersRow = false});
}

QString ClsChildContact::table() const
{
    return State == 1 ? QStringLiteral("TBLEPIVSCNTCT") : State == 2 ? QStringLiteral("TBLHEPIVSCNTCT") : QString();
}

QString ClsChildContact::masterColumn() const
{
    return State == 1 ? QStringLiteral("F_EPIID") : State == 2 ? QStringLiteral("F_HEPITEMID") : QString();
}

qint16 ClsChildContact::openRows()
{
    if (prepare(ChildContactRecordset, QStringLiteral("ChildContacts")))
        return -1;
    (void)ChildContactRecordset.InitDataSource();
    return 0;
}

void ClsChildContact::fetchRows(const QString&, const QString& orderBy)
{
    (void)fetchDeclared(QString(), orderBy);
}

bool ClsChildContact::clearOtherFlags(const QString& contact, const QString& master)
{
    return session()->DataCenter().Update(table(), kFlag + QStringLiteral("=0"), QString(),
                                          masterColumn() + u'=' + quoteText(master) + QStringLiteral(" and ") + kContact
                                              + QStringLiteral("<>") + quoteText(contact))
        < 0;
}

void ClsChildContact::mainFieldChange()
{
    ClsRecordset& ds = ChildContactRecordset;
    const Enum_EditStatus status = ds.EditStatus();
    // A row not stored yet is written with its flag when it is saved.
    if (table().isEmpty() || ds.Rows() == 0 || status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)
        return;
    auto change = SaveTransaction::open(ExpensesTexts::text(ExpensesTexts::Error));
    if (!change)
        return;
    // The main row, not the current one: after a deletion the data source names the main row anew
    // while another row may be current.
    const QString contact = valueOf(ds, kContact, primaryRow(ds, kFlag)).displayText();
    // The new flag and the cleared old ones are one change of this master's links only.
    (void)change->run([&]() -> qint32 {
        proxy::DataCenter& server = change->server();
        if (clearOtherFlags(contact, m_master)
            || server.Update(table(), kFlag + QStringLiteral("=1"), QString(),
                             kContact + u'=' + quoteText(contact) + QStringLiteral(" and ") + masterColumn() + u'='
                                 + quoteText(m_master))
                < 0)
            return change->failCall();
        return change->commit();
    });
}

qint32 ClsChildContact::m_SaveChildContactToDB(const QString& parentID)
{
    if (table().isEmpty())
        return Saved;
    auto save = SaveTransaction::open(QStringLiteral("m_SaveChildContactToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = ChildContactRecordset;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            ClsFields* flag = fieldOf(ds, kFlag);
            // The only contact of a list is its main one (the data source marks it once it is
            // stored); any other unmarked contact is stored as not the main one (the column takes
            // no Null).
            if (flag && flag->SaveToDB && ds.Rows() == 1)
                (void)flag->SetValue(Variant::fromBoolean(true), 0);
            else if (flag && flag->SaveToDB && flag->GetValue(0).isMissing())
                (void)flag->SetValue(Variant::fromBoolean(false), 0);
            if (flag && flag->SaveToDB && isSet(flag->GetValue(0))
                && clearOtherFlags(valueOf(ds, kContact).displayText(), parentID))
                return save->failCall();
            if (insertRow(server, table(), masterColumn(), quoteText(parentID), client::GetFieldsList(ds),
                          client::GetValuesList(ds), QString())
                < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            const QString contact = ds.GetDeleteValue(kContact).displayText();
            if (server.Delete(table(),
                              kContact + u'=' + quoteText(contact) + QStringLiteral(" and ") + masterColumn() + u'='
                                  + quoteText(parentID))
                < 0)
                return save->failCall();
            break;
        }
        default:
            // A link has nothing to change but its main flag, which is written when it changes.
            break;
        }
        return save->commit();
    });
}

} // namespace qv::expenses
