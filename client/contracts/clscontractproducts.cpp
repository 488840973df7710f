/*
 * Keeps the product lines of the contract on which a followed list stands. The constructor
 * declares the table and keys to the base, which reads and saves the rows; each read then gives
 * new lines their contract as a default, and a table of field events ties the product's name to
 * the catalogue.
 */
#include "clscontractproducts.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "quotefields.h"

namespace qv::contracts {

namespace {

const QString kHostKey = QStringLiteral("F_SCID");
// A line names its contract in F_HOSTRECID while the contract list has it in F_SCID; the value is
// the same, so the two constants must not be swapped.
const QString kLineContract = QStringLiteral("F_HOSTRECID");

fieldevents::Opener productList(bool startWithText = false)
{
    return fieldevents::keyList("F_PRDID", "PRD_NAME", "TBLPRODUCT", "F_PRDID", "F_PRDNAME", startWithText);
}

} // namespace

ClsContractProducts::ClsContractProducts(QObject* parent) : QObject(parent), LinesRecordset(m_rows)
{
    declareRows({.sources = {{nullptr, QStringLiteral("ContractLinesRecordset"), {}}},
                 .keyField = QStringLiteral("F_QTITEMIDX"),
                 .scopes = {{1, QStringLiteral("ContractProductList"), false, 711}},
                 .fetchSource = QStringLiteral("EventContractLinesRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .asksBeforeDelete = true});
    storeRows({.table = QStringLiteral("TBLQTITEM"),
               .masterField = kLineContract,
               .key = RowStore::Key::Numbered,
               .source = QStringLiteral("m_SaveLinesToDB")});
}

void ClsContractProducts::setContractHost(datasource::ClsRecordset* contracts)
{
    followHostList(contracts, kHostKey, HostLock::Grid);
}

void ClsContractProducts::fetchRows(const QString& condition, const QString& orderBy)
{
    // When the read did not go through, the default of the old rows is left alone.
    if (!fetchDeclared(condition, orderBy))
        return;
    // Set again after each read, because moving to another contract changes the master key.
    if (datasource::ClsFields* f = fieldOf(m_rows, kLineContract))
        f->DefaultValue = Variant::fromString(masterKey());
}

void ClsContractProducts::lockedRefusal()
{
    quotes::inform(quotes::QuotesTexts::ContractLocked);
}

const fieldevents::FieldEvents* ClsContractProducts::rowFields() const
{
    using fieldevents::lookup;
    using fieldevents::names;
    using fieldevents::plain;
    using fieldevents::Popup;
    using fieldevents::typed;
    using fieldevents::When;
    // The button opens the plain product list. A typed name is looked up in F_PRDNAME and fills
    // both F_PRDID and PRD_NAME; the list given with the lookup starts with the typed text.
    static const fieldevents::FieldEvents events(
        {{"PRD_NAME", When::Always, {}, productList(), {}}, {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}}},
        {{QStringLiteral("PRD_NAME"), names({"F_PRDID", "PRD_NAME"})}},
        {lookup("PRD_NAME", 0, "TBLPRODUCT", {typed("F_PRDNAME")}, {{"F_PRDID", "F_PRDID", {}}, {"PRD_NAME", "F_PRDNAME", {}}},
                productList(true))});
    return &events;
}

} // namespace qv::contracts
