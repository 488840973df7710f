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

using records::Failed;
using records::Refused;
using records::Saved;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

const QString kView = QStringLiteral("SalesMethods");
const QString kTable = QStringLiteral("TBLSALEMETHOD");
const QString kKey = QStringLiteral("F_SMETHODIDX");
const QString kName = QStringLiteral("F_SMETHODNAME");
const QString kFlag = QStringLiteral("F_ISPRIMARY");
const QString kSaveSource = QStringLiteral("m_SaveSalesMethodsToDB");

QString keyCondition(qint32 key)
{
    return kKey + u'=' + QString::number(key);
}

// Makes the method keyed key the only primary one: the others' flags are cleared first.
bool writePrimary(proxy::DataCenter& server, qint32 key)
{
    return server.Update(kTable, kFlag + QStringLiteral("=0"), QString(),
                         kFlag + QStringLiteral("=1 and ") + kKey + QStringLiteral("<>") + QString::number(key))
        >= 0
        && server.Update(kTable, kFlag + QStringLiteral("=1"), QString(), keyCondition(key)) >= 0;
}

} // namespace

ClsSalesMethods::ClsSalesMethods()
{
    // The methods are read from their view by a select of their own, not by a list id.
    declareRows(SalesMethodsRecordset, kKey, kView, QStringLiteral("EventSalesMethodsRecordset_DataSourceInitUser"));
}

ClsSalesMethods::~ClsSalesMethods()
{
    MyCloseRecordset();
}

bool ClsSalesMethods::openOnce()
{
    return !prepare(SalesMethodsRecordset, kView);
}

void ClsSalesMethods::fetchRows(const QString& condition, const QString& orderBy)
{
    (void)fetchText(SalesMethodsRecordset,
                    client::MdlDataCenter::GetSelectString(QStringLiteral("VW_SALEMETHOD"), {}, condition, orderBy),
                    declared().fetchSource);
}

bool ClsSalesMethods::mayDeleteRow()
{
    return salesrows::mayDelete(session(), kTable, valueOf(SalesMethodsRecordset, kKey),
                                SalesMethodsTexts::MethodReferenced);
}

void ClsSalesMethods::mainFieldChange(const QString& fieldName)
{
    ClsRecordset& ds = SalesMethodsRecordset;
    const Result<qint32> row = ds.GetIsMainRow(fieldName);
    if (!row.ok() || row.value() <= 0)
        return;
    // A method not stored yet gets its flag when it is saved.
    const std::optional<qint32> key = salesrows::keyOf(valueOf(ds, kKey, row.value()));
    if (!key)
        return;
    auto change = SaveTransaction::open(kSaveSource);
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
    auto save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = SalesMethodsRecordset;
    // A name taken is refused, the edit kept for the user to rename.
    const auto nameTaken = [&](const QString& name, std::optional<qint32> own) -> qint32 {
        QString select =
            QStringLiteral("select F_SMETHODIDX from TBLSALEMETHOD where F_SMETHODNAME=") + quoteText(name);
        if (own)
            select += QStringLiteral(" and F_SMETHODIDX<>") + QString::number(*own);
        return salesrows::nameFree(*save, select, name, SalesMethodsTexts::DuplicateMethod);
    };
    return save->run([&]() -> qint32 {
        ClsFields* flag = fieldOf(ds, kFlag);
        // An unmarked method is stored as not primary (the column takes no Null).
        if (flag && flag->GetValue(0).isMissing() && ds.Rows() > 0)
            (void)flag->SetValue(Variant::fromBoolean(false), 0);
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const QString name = valueOf(ds, kName).displayText();
            if (const qint32 taken = nameTaken(name, std::nullopt); taken != Saved)
                return taken;
            if (server.Insert(kTable, client::GetFieldsList(ds), client::GetValuesList(ds), QString()) < 0)
                return save->failCall();
            const std::optional<Variant> made = salesrows::readBackKey(
                *save, QStringLiteral("select * from TBLSALEMETHOD where F_SMETHODNAME=") + quoteText(name), kKey);
            ClsFields* key = fieldOf(ds, kKey);
            if (!made || !key || key->SetValue(*made, 0))
                return save->fail(Refused);
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            const std::optional<qint32> key = salesrows::keyOf(ds.GetDeleteValue(kKey));
            if (key && server.DeleteEx(kTable, keyCondition(*key)) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const std::optional<qint32> key = salesrows::keyOf(valueOf(ds, kKey));
            if (!key)
                return save->fail(Failed);
            if (const qint32 taken = nameTaken(valueOf(ds, kName).displayText(), key); taken != Saved)
                return taken;
            if (server.Update(kTable, client::GetSetList(ds), QString(), keyCondition(*key)) < 0)
                return save->failCall();
            break;
        }
        default:
            return save->commit();
        }
        // The primary method, alone primary.
        const Result<qint32> main = ds.Rows() > 0 ? ds.GetIsMainRow(kFlag) : Result<qint32>(0);
        if (main.ok() && main.value() > 0) {
            if (const std::optional<qint32> key = salesrows::keyOf(valueOf(ds, kKey, main.value()));
                key && !writePrimary(server, *key))
                return save->failCall();
        }
        return save->commit();
    });
}

void ClsSalesMethods::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    salesrows::editDescription(fieldName, QStringLiteral("F_SMETHODDESCRIPT"), SalesMethodsRecordset, rect, form);
}

} // namespace qv::salesmethods
