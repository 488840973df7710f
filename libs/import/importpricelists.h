// The price-list import ("Price"): price lists, their items and quantity discounts from three saved
// record sets, the lists' file the user chose ("Price.xml", first offered in the folder "Export" of
// the import's data folder) and "PriceItm.xml" and "PriceDis.xml" beside it, matched by their
// identifiers. A stored list is updated (its owner, effective
// flag and creator stay), a new one is added as not effective and owned by the own company; an
// item's product that the database lacks is added first (effective, own company, own currency);
// each item replaces the list's old item and discounts for its product.
//
// All three files are read and checked before anything is written, and the writes run in one
// transaction of the caller's session: a failure leaves nothing of the import behind. Values from
// the files go into the statements as literals of their kind (texts quoted, numbers as numbers,
// dates in the one date form); the server stamps a new list's creator as for every insert.
#pragma once

#include "importsession.h"

#include "recordset.h"
#include "result.h"

#include <QString>
#include <QStringList>

namespace qv::import {

// <import data folder>/Export.
[[nodiscard]] QString priceExportFolder();

// What an import did with the rows of each file: added, changed, refused (every row of a failed
// import is refused, since nothing of it stays).
struct PriceImportCounts {
    struct Rows {
        qint32 added = 0;
        qint32 changed = 0;
        qint32 refused = 0;
        friend bool operator==(const Rows&, const Rows&) = default;
    };
    Rows lists;
    Rows items;
    Rows discounts;
    friend bool operator==(const PriceImportCounts&, const PriceImportCounts&) = default;
};

class PriceListImport {
public:
    // listFile names the lists' file in folder; the items and discounts are read beside it.
    explicit PriceListImport(ImportSession& session, QString folder = priceExportFolder(),
                             QString listFile = QStringLiteral("Price.xml"));

    // The whole import; the error that stopped it, with nothing written.
    [[nodiscard]] Status ImportPriceLists();
    // The counts of the last ImportPriceLists.
    [[nodiscard]] const PriceImportCounts& counts() const { return m_counts; }

    // The steps over one file each, inside the import's transaction.
    [[nodiscard]] Status ImportPriceListRows(const Recordset& rows);
    [[nodiscard]] Status ImportPriceItemRows(const Recordset& rows);
    [[nodiscard]] Status ImportDiscountRows(const Recordset& rows);

private:
    class Row;
    [[nodiscard]] Status InsertPriceList(const Row& row);
    [[nodiscard]] Status UpdatePriceList(const Row& row);
    [[nodiscard]] Status InsertPriceProduct(const Row& row);
    [[nodiscard]] Status InsertPriceItem(const Row& row);
    [[nodiscard]] Status InsertDiscountItem(const Row& row);
    [[nodiscard]] Result<bool> exists(const QString& table, const QString& key, const QString& keyLiteral);

    ImportSession& m_session;
    QString m_folder;
    QString m_listFile;
    PriceImportCounts m_counts;
    // The discounts an item's import took away in this run (their ids, and "list|product"): one
    // the discount file brings back is changed, not added.
    QStringList m_removedDiscountIds;
    QStringList m_removedDiscountOwners;
};

} // namespace qv::import
