// Keys are whole numbers and go into conditions as numbers; names are quoted literals. The primary
// flag is written with the clearing of the others, in one transaction.
#include "clssalesmethods.h"

#include "salesmethodstexts.h"
#include "salesrows.h"

#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::salesmethods {


namespace {

const QString kTable = QStringLiteral("TBLSALEMETHOD");
const QString kFlag = QStringLiteral("F_ISPRIMARY");

QString keyCondition(qint32 key)
{
    return kMethodKey + u'=' + QString::number(key);
}

// Makes the method keyed key the only primary one: the others' flags are cleared first.
bool writePrimary(proxy::DataCenter& server, qint32 key)
{
    return server.Update(kTable, kFlag + QStringLiteral("=0"), QString(),
                         kFlag + QStringLiteral("=1 and ") + kMethodKey + QStringLiteral("<>") + QString::number(key))
        >= 0
        && server.Update(kTable, kFlag + QStringLiteral("=1"), QString(), keyCondition(key)) >= 0;
}

} // namespace

ClsSalesMethods::ClsSalesMethods()
{
    // The methods are read from their view by a select of their own, not by a list id.
    declareRows(SalesMethodsRecordset, {"SalesMethods", kTable, kMethodKey, "F_SMETHODNAME", "F_SMETHODDESCRIPT",
                                        "EventSalesMethodsRecordset_DataSourceInitUser", "m_SaveSalesMethodsToDB",
                                        SalesMethodsTexts::MethodReferenced});
}

ClsSalesMethods::~ClsSalesMethods()
{
    MyCloseRecordset();
}

bool ClsSalesMethods::openOnce()
{
    return !prepare(SalesMethodsRecordset, rowsTable().view);
}

void ClsSalesMethods::fetchRows(const QString& condition, const QString& orderBy)
{
    (void)fetchText(SalesMethodsRecordset,
                    client::MdlDataCenter::GetSelectString(QStringLiteral("VW_SALEMETHOD"), {}, condition, orderBy),
                    declared().fetchSource);
}

void ClsSalesMethods::mainFieldChange(const QString& fieldName)
{
    ClsRecordset& ds = SalesMethodsRecordset;
    const Result<qint32> row = ds.GetIsMainRow(fieldName);
    if (!row.ok() || row.value() <= 0)
        return;
    // A method not stored yet gets its flag when it is saved.
    const std::optional<qint32> key = salesrows::keyOf(valueOf(ds, kMethodKey, row.value()));
    if (!key)
        return;
    auto change = SaveTransaction::open(rowsTable().saveSource);
    if (!change)
        return;
    (void)change->run([&]() -> qint32 {
        if (!writePrimary(change->server(), *key))
            return change->failCall();
        return change->commit();
    });
}

qint32 ClsSalesMethods::m_SaveSalesMethodsToDB()
{
    ClsRecordset& ds = SalesMethodsRecordset;
    // An unmarked method is stored as not primary (the column takes no Null).
    const auto markedOrNot = [this, &ds] {
        ClsFields* flag = fieldOf(ds, kFlag);
        if (flag && flag->GetValue(0).isMissing() && ds.Rows() > 0)
            (void)flag->SetValue(Variant::fromBoolean(false), 0);
    };
    // A name taken is refused, the edit kept for the user to rename.
    const auto nameTaken = [this](SaveTransaction& save, const QString& name, std::optional<qint32> own) {
        return nameFree(save, name, QString(), own, SalesMethodsTexts::DuplicateMethod);
    };
    return saveByStatus(
        {.insert =
             [&](SaveTransaction& save) -> qint32 {
                 markedOrNot();
                 const QString name = valueOf(ds, rowsTable().nameField).displayText();
                 if (const qint32 taken = nameTaken(save, name, std::nullopt); taken != Saved)
                     return taken;
                 if (save.server().Insert(kTable, client::GetFieldsList(ds), client::GetValuesList(ds), QString()) < 0)
                     return save.failCall();
                 const std::optional<Variant> made =
                     salesrows::readBackKey(save, namedRows(QStringLiteral("*"), name), kMethodKey);
                 ClsFields* key = fieldOf(ds, kMethodKey);
                 if (!made || !key || key->SetValue(*made, 0))
                     return save.fail(Refused);
                 return Saved;
             },
         .remove =
             [&](SaveTransaction& save) -> qint32 {
                 markedOrNot();
                 const std::optional<qint32> key = salesrows::keyOf(ds.GetDeleteValue(kMethodKey));
                 if (key && save.server().DeleteEx(kTable, keyCondition(*key)) < 0)
                     return save.failCall();
                 return Saved;
             },
         .modify =
             [&](SaveTransaction& save) -> qint32 {
                 markedOrNot();
                 const std::optional<qint32> key = salesrows::keyOf(valueOf(ds, kMethodKey));
                 if (!key)
                     return save.fail(Failed);
                 if (const qint32 taken = nameTaken(save, valueOf(ds, rowsTable().nameField).displayText(), key); taken != Saved)
                     return taken;
                 if (save.server().Update(kTable, client::GetSetList(ds), QString(), keyCondition(*key)) < 0)
                     return save.failCall();
                 return Saved;
             },
         // The primary method, alone primary.
         .after =
             [&](SaveTransaction& save) -> qint32 {
                 const Result<qint32> main = ds.Rows() > 0 ? ds.GetIsMainRow(kFlag) : Result<qint32>(0);
                 if (main.ok() && main.value() > 0) {
                     if (const std::optional<qint32> key = salesrows::keyOf(valueOf(ds, kMethodKey, main.value()));
                         key && !writePrimary(save.server(), *key))
                         return save.failCall();
                 }
                 return Saved;
             }});
}

} // namespace qv::salesmethods
