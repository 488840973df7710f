// A value counts as empty when the file leaves it out, holds NULL or an empty text. Identifiers are
// required in every row: without them a row cannot be matched, and a statement with a NULL key would
// only fail later with a less useful message.
#include "importpricelists.h"

#include "clstxtsupport.h"
#include "importlog.h"
#include "importtexts.h"
#include "persistedrowset.h"

#include "sqlliteral.h"

#include <QDir>

namespace qv::import {

using namespace detail;

namespace {

// The error number of failures that have no code of their own, all bits set (4294967295). A value
// of the wrong kind carries err::TypeMismatch instead, so a caller can tell the two apart.
constexpr quint32 kImportFailed = quint32(-1);

// Takes the source first, while ErrorInfo::make wants the description before it; both are
// QStrings, so the compiler would not notice a swap.
ErrorInfo failure(const QString& source, const QString& description)
{
    return ErrorInfo::make(kImportFailed, description, source);
}

// A required value the row leaves empty, named by its columns, in the session's language.
ErrorInfo emptyValue(const QString& source, const QString& columns)
{
    return failure(source, importText(914, {columns}));
}

} // namespace

// One row of a file, read by column name; a column the file does not have reads as empty.
class PriceListImport::Row {
public:
    Row(const Recordset& rows, int row) : m_rows(rows), m_row(row) {}

    // Answers a default Variant for a column the file lacks, which has() then sees as missing.
    // That way an older or shorter file needs no handling of its own in the import steps.
    [[nodiscard]] Variant value(const char* column) const
    {
        const int col = m_rows.fieldIndex(QString::fromLatin1(column));
        return col < 0 ? Variant() : m_rows.value(m_row, col);
    }
    [[nodiscard]] bool has(const char* column) const
    {
        // Only a zero-length text counts as empty. A text of blanks is not trimmed and counts as
        // present, and so does the number 0.
        const Variant v = value(column);
        return !v.isMissing() && !(v.isString() && v.stringRef().isEmpty());
    }
    // Whatever the column holds goes through its display text, so an identifier read as a number
    // still becomes a text literal. It does not report an empty value; required columns are
    // checked with has() first.
    [[nodiscard]] QString text(const char* column) const { return literal(value(column).displayText()); }

    // The literal of a number column; a value that is no number fails, named by its column.
    [[nodiscard]] Result<QString> number(const char* column, const QString& source) const
    {
        const Variant v = value(column);
        if (v.isNumeric() && v.type() != VarType::Date && v.type() != VarType::Boolean)
            return sqlliteral::sqlLiteral(v, datasource::Enum_FieldType::F_Numeral, {});
        if (v.isString()) {
            if (const Result<double> d = v.toDouble(); d.ok())
                return numberLiteral(d.value());
        }
        return mismatch(column, source);
    }
    // The literal of a date column; a date and time keeps its time of day.
    [[nodiscard]] Result<QString> date(const char* column, const QString& source) const
    {
        const Variant v = value(column);
        // A plain number is refused here even though dates are handled as doubles underneath; only
        // a real date or a text that toDate() can read passes.
        if (v.type() == VarType::Date || v.isString()) {
            if (const Result<double> day = v.toDate(); day.ok())
                return dateLiteral(day.value(), true);
        }
        return mismatch(column, source);
    }

private:
    static ErrorInfo mismatch(const char* column, const QString& source)
    {
        return ErrorInfo::make(err::TypeMismatch, importText(915, {QString::fromLatin1(column)}), source);
    }
    // Held by reference, so a Row must not outlive the record set it reads. The import steps build
    // one per record and drop it at once.
    const Recordset& m_rows;
    int m_row;
};

QString priceExportFolder()
{
    // Only joins the path; it neither creates the folder nor checks that it exists.
    return QDir(importLogFolder()).filePath(QStringLiteral("Export"));
}

PriceListImport::PriceListImport(ImportSession& session, QString folder, QString listFile)
    : m_session(session), m_folder(std::move(folder)), m_listFile(std::move(listFile))
{
}

Status PriceListImport::ImportPriceLists()
{
    // Clears what an earlier run on the same object left. Remembered discounts from that run would
    // otherwise make new ones count as changed. The public row steps do not clear anything
    // themselves, so calling them directly adds to the existing counts.
    m_counts = {};
    m_removedDiscountIds.clear();
    m_removedDiscountOwners.clear();
    const QDir folder(m_folder);
    const Result<Recordset> lists = readPersistedRowset(folder.filePath(m_listFile));
    if (!lists.ok())
        return lists.error();
    // A list file without rows ends the import as a success before the other two files are opened.
    // Items and discounts beside it are then not imported, and all counts stay zero.
    if (lists.value().recordCount() < 1)
        return {};
    const Result<Recordset> items = readPersistedRowset(folder.filePath(QStringLiteral("PriceItm.xml")));
    if (!items.ok()) {
        // Only the files read so far can be counted. With 3 lists and an unreadable item file,
        // lists.refused is 3 while items and discounts stay at zero.
        m_counts.lists.refused = lists.value().recordCount();
        return items.error();
    }
    const Result<Recordset> discounts = readPersistedRowset(folder.filePath(QStringLiteral("PriceDis.xml")));
    if (!discounts.ok()) {
        m_counts.lists.refused = lists.value().recordCount();
        m_counts.items.refused = items.value().recordCount();
        return discounts.error();
    }

    Server server(m_session);
    // The order of the three steps matters. Each item row deletes the stored discounts of its list
    // and product, so discounts written earlier would be lost again. A step runs only when the one
    // before it succeeded, and the first error is handed to inTransaction() as the result.
    const Status done = server.inTransaction([&]() -> Status {
        Status done = ImportPriceListRows(lists.value());
        if (done.ok())
            done = ImportPriceItemRows(items.value());
        if (done.ok())
            done = ImportDiscountRows(discounts.value());
        return done;
    });
    if (!done.ok()) {
        // Rolled back: nothing was added or changed.
        m_counts = {};
        // The counts gathered before the failure are dropped and each file's full row count is
        // refused. With 2 lists, 5 items and 4 discounts, an error at the third item gives refused
        // counts of 2, 5 and 4, and nothing added or changed.
        m_counts.lists.refused = lists.value().recordCount();
        m_counts.items.refused = items.value().recordCount();
        m_counts.discounts.refused = discounts.value().recordCount();
    }
    return done;
}

// table and key go into the statement as they stand, so they must be fixed names; keyLiteral must
// already be a finished literal, as Row::text() gives it.
Result<bool> PriceListImport::exists(const QString& table, const QString& key, const QString& keyLiteral)
{
    Server server(m_session);
    const Result<Recordset> found =
        server.query(QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + key
                     + QStringLiteral(" = ") + keyLiteral);
    if (!found.ok())
        return found.error();
    return found.value().recordCount() > 0;
}

Status PriceListImport::ImportPriceListRows(const Recordset& rows)
{
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Row row(rows, r);
        if (!row.has("F_PLID"))
            return emptyValue(QStringLiteral("Add Price"), QStringLiteral("F_PLID"));
        // Looked up row by row inside the transaction, so a list that appears twice in the file is
        // inserted by its first row and updated by the second: added 1, changed 1.
        const Result<bool> found = exists(QStringLiteral("TBLPRICELIST"), QStringLiteral("F_PLID"), row.text("F_PLID"));
        if (!found.ok())
            return found.error();
        if (const Status s = found.value() ? UpdatePriceList(row) : InsertPriceList(row); !s.ok())
            return s;
        // Counted only after the statement succeeded.
        ++(found.value() ? m_counts.lists.changed : m_counts.lists.added);
    }
    return {};
}

Status PriceListImport::InsertPriceList(const Row& row)
{
    const QString source = QStringLiteral("Add Price");
    QStringList fields{QStringLiteral("F_PLID"), QStringLiteral("F_ACCID"), QStringLiteral("F_ISEFFECTIVE")};
    QStringList values{row.text("F_PLID"), literal(m_session.OwnAccountID), QStringLiteral("0")};
    if (!row.has("F_PLNAME"))
        return emptyValue(source, QStringLiteral("F_PLNAME"));
    fields << QStringLiteral("F_PLNAME");
    values << row.text("F_PLNAME");
    for (const char* column : {"F_PLCURRIDX", "F_PLCURREXRT"}) {
        fields << QString::fromLatin1(column);
        // An empty currency index or rate is stored as 1, the same value UpdatePriceList sets, so
        // both paths leave the same result.
        if (!row.has(column)) {
            values << QStringLiteral("1");
            continue;
        }
        const Result<QString> n = row.number(column, source);
        if (!n.ok())
            return n.error();
        values << n.value();
    }
    for (const char* column : {"F_TARGETMARKET", "F_EDATE", "F_TDATE", "F_DESCRIPT"}) {
        // An empty optional column is left out of the statement, so a new row gets whatever the
        // table gives by default. UpdatePriceList has to write NULL for the same case.
        if (!row.has(column))
            continue;
        fields << QString::fromLatin1(column);
        // qstrcmp compares the characters; == on two const char* would compare addresses.
        if (qstrcmp(column, "F_EDATE") == 0 || qstrcmp(column, "F_TDATE") == 0) {
            const Result<QString> d = row.date(column, source);
            if (!d.ok())
                return d.error();
            values << d.value();
        } else {
            values << row.text(column);
        }
    }
    Server server(m_session);
    // The last argument is the plain identifier, not its literal. InsertPriceItem, whose row is
    // named by two columns, passes an empty one.
    return server.insert(QStringLiteral("TBLPRICELIST"), fields, values, row.value("F_PLID").displayText());
}

Status PriceListImport::UpdatePriceList(const Row& row)
{
    const QString source = QStringLiteral("Modify Price");
    if (!row.has("F_PLNAME"))
        return emptyValue(source, QStringLiteral("F_PLNAME"));
    QStringList sets{QStringLiteral("F_PLNAME = ") + row.text("F_PLNAME")};
    for (const char* column : {"F_PLCURRIDX", "F_PLCURREXRT"}) {
        QString value = QStringLiteral("1");
        if (row.has(column)) {
            const Result<QString> n = row.number(column, source);
            if (!n.ok())
                return n.error();
            value = n.value();
        }
        sets << QString::fromLatin1(column) + QStringLiteral(" = ") + value;
    }
    for (const char* column : {"F_TARGETMARKET", "F_EDATE", "F_TDATE", "F_DESCRIPT"}) {
        // Each of these columns is set on every update, so a value the file leaves empty clears
        // the stored one: a row without F_EDATE yields "F_EDATE = NULL".
        QString value = QStringLiteral("NULL");
        if (row.has(column)) {
            if (qstrcmp(column, "F_EDATE") == 0 || qstrcmp(column, "F_TDATE") == 0) {
                const Result<QString> d = row.date(column, source);
                if (!d.ok())
                    return d.error();
                value = d.value();
            } else {
                value = row.text(column);
            }
        }
        sets << QString::fromLatin1(column) + QStringLiteral(" = ") + value;
    }
    Server server(m_session);
    return server.update(QStringLiteral("TBLPRICELIST"), sets.join(QStringLiteral(", ")),
                         QStringLiteral("F_PLID = ") + row.text("F_PLID"));
}

Status PriceListImport::ImportPriceItemRows(const Recordset& rows)
{
    Server server(m_session);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Row row(rows, r);
        if (!row.has("F_PLID") || !row.has("F_PRDID"))
            return emptyValue(QStringLiteral("Add Price"), QStringLiteral("F_PLID, F_PRDID"));
        // One condition serves the lookups and both deletes below, so what is counted as replaced
        // is what is removed.
        const QString ofListAndProduct =
            QStringLiteral("F_PLID = ") + row.text("F_PLID") + QStringLiteral(" AND F_PRDID = ") + row.text("F_PRDID");
        const Result<bool> found = exists(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID"), row.text("F_PRDID"));
        if (!found.ok())
            return found.error();
        bool itemStored = false;
        // Looked up before the deletes below, since afterwards nothing would show that the item or
        // its discounts had been there. For a product the database lacks, nothing is looked up and
        // the item counts as added.
        if (found.value()) {
            const Result<Recordset> old = server.query(QStringLiteral("SELECT F_PRDID FROM TBLPRICEITEM WHERE ") + ofListAndProduct);
            if (!old.ok())
                return old.error();
            itemStored = old.value().recordCount() > 0;
            const Result<Recordset> oldDiscounts =
                server.query(QStringLiteral("SELECT F_DCTIID FROM TBLDCTITEM WHERE ") + ofListAndProduct);
            if (!oldDiscounts.ok())
                return oldDiscounts.error();
            const Recordset& ids = oldDiscounts.value();
            // Remembered so that InsertDiscountItem can tell a discount that returns from a new
            // one, although by then both are missing from the table.
            for (int d = 0; d < ids.recordCount(); ++d)
                m_removedDiscountIds << ids.value(d, 0).displayText();
            if (ids.recordCount() > 0)
                m_removedDiscountOwners << row.value("F_PLID").displayText() + u'|' + row.value("F_PRDID").displayText();
        }
        // A known product keeps its stored data; the name, number and specification in the file
        // are used only when the product has to be added. That insert comes before the item that
        // refers to it.
        Status done = found.value() ? server.remove(QStringLiteral("TBLPRICEITEM"), ofListAndProduct) : InsertPriceProduct(row);
        if (done.ok())
            done = InsertPriceItem(row);
        // The old discounts go even when the discount file has none for this product, so
        // afterwards only those from the file remain.
        if (done.ok())
            done = server.remove(QStringLiteral("TBLDCTITEM"), ofListAndProduct);
        if (!done.ok())
            return done;
        // A list and product repeated in the file replace the item written by the earlier row and
        // count as changed.
        ++(itemStored ? m_counts.items.changed : m_counts.items.added);
    }
    return {};
}

Status PriceListImport::InsertPriceProduct(const Row& row)
{
    QStringList fields{QStringLiteral("F_PRDID"), QStringLiteral("F_ACCID"), QStringLiteral("F_ISEFFECTIVE"),
                       QStringLiteral("F_COSTCURRIDX")};
    QStringList values{row.text("F_PRDID"), literal(m_session.OwnAccountID), QStringLiteral("1"),
                       QString::number(m_session.OwnCurrencyIdx)};
    // The item file carries the product's data as PRD_NAME, PRD_NO and PRD_SPEC, stored as
    // F_PRDNAME, F_PRDNO and F_PRDSPEC. Only the name is required.
    if (!row.has("PRD_NAME"))
        return emptyValue(QStringLiteral("Add Price"), QStringLiteral("F_PRDNAME"));
    fields << QStringLiteral("F_PRDNAME");
    values << row.text("PRD_NAME");
    if (row.has("PRD_NO")) {
        fields << QStringLiteral("F_PRDNO");
        values << row.text("PRD_NO");
    }
    if (row.has("PRD_SPEC")) {
        fields << QStringLiteral("F_PRDSPEC");
        values << row.text("PRD_SPEC");
    }
    Server server(m_session);
    return server.insert(QStringLiteral("TBLPRODUCT"), fields, values, row.value("F_PRDID").displayText());
}

Status PriceListImport::InsertPriceItem(const Row& row)
{
    const QString source = QStringLiteral("Add Price");
    QStringList fields{QStringLiteral("F_PLID"), QStringLiteral("F_PRDID")};
    QStringList values{row.text("F_PLID"), row.text("F_PRDID")};
    for (const char* column : {"F_CATPRICE", "F_LOWPRICE", "F_DCTTYPEIDX"}) {
        // No default is put in for an empty number here, unlike the currency columns of a list;
        // the column is left out.
        if (!row.has(column))
            continue;
        const Result<QString> n = row.number(column, source);
        if (!n.ok())
            return n.error();
        fields << QString::fromLatin1(column);
        values << n.value();
    }
    for (const char* column : {"F_PIUNUSED1", "F_PIUNUSED2"}) {
        if (!row.has(column))
            continue;
        fields << QString::fromLatin1(column);
        values << row.text(column);
    }
    Server server(m_session);
    return server.insert(QStringLiteral("TBLPRICEITEM"), fields, values, QString());
}

Status PriceListImport::ImportDiscountRows(const Recordset& rows)
{
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (const Status s = InsertDiscountItem(Row(rows, r)); !s.ok())
            return s;
    }
    return {};
}

Status PriceListImport::InsertDiscountItem(const Row& row)
{
    const QString source = QStringLiteral("Add Price");
    if (!row.has("F_PLID") || !row.has("F_PRDID"))
        return emptyValue(source, QStringLiteral("F_PLID, F_PRDID"));
    // The values as literals; an empty one is NULL (left out of a new row, cleared in an old one).
    QList<std::pair<QString, QString>> numbers;
    // The order is relied on below: the first two entries are the quantity range that identifies a
    // row without an id, and the price comes third so that it stays out of the match. An empty
    // string in the pair stands for NULL.
    for (const char* column : {"F_ZBEGINPOINT", "F_ZUPPERLIMIT", "F_DIUPRICE"}) {
        QString value;
        if (row.has(column)) {
            const Result<QString> n = row.number(column, source);
            if (!n.ok())
                return n.error();
            value = n.value();
        }
        numbers.append({QString::fromLatin1(column), value});
    }
    Server server(m_session);
    // A discount already imported from the same file is updated, not added again: the file's own
    // F_DCTIID names it; a row without one is named by its list, product and quantity range.
    QString condition;
    if (row.has("F_DCTIID")) {
        condition = QStringLiteral("F_DCTIID = ") + row.text("F_DCTIID");
    } else {
        condition = QStringLiteral("F_PLID = ") + row.text("F_PLID") + QStringLiteral(" AND F_PRDID = ") + row.text("F_PRDID");
        for (qsizetype i = 0; i < 2; ++i) {
            const auto& [column, value] = numbers.at(i);
            // "= NULL" matches no row in SQL, so an open end needs IS NULL. A range from 10
            // without an upper limit gives "F_ZBEGINPOINT = 10 AND F_ZUPPERLIMIT IS NULL".
            condition += QStringLiteral(" AND ") + column
                         + (value.isEmpty() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ") + value);
        }
    }
    const Result<Recordset> found = server.query(QStringLiteral("SELECT F_DCTIID FROM TBLDCTITEM WHERE ") + condition);
    if (!found.ok())
        return found.error();
    const QString existing = firstValue(found.value(), "F_DCTIID");
    if (!existing.isEmpty()) {
        // Counted before the statement runs, here and for the insert below; should it fail,
        // ImportPriceLists discards the counts anyway.
        ++m_counts.discounts.changed;
        // List and product are set as well, because a discount found by its id may so far have
        // belonged to another list or product.
        QStringList sets{QStringLiteral("F_PLID = ") + row.text("F_PLID"), QStringLiteral("F_PRDID = ") + row.text("F_PRDID")};
        for (const auto& [column, value] : numbers)
            sets << column + QStringLiteral(" = ") + (value.isEmpty() ? QStringLiteral("NULL") : value);
        return server.update(QStringLiteral("TBLDCTITEM"), sets.join(QStringLiteral(", ")),
                             QStringLiteral("F_DCTIID = ") + literal(existing));
    }
    QString id = row.has("F_DCTIID") ? row.value("F_DCTIID").displayText() : QString();
    // Must be decided before a fresh id is made, since an empty id selects the match by list and
    // product. That match is by pair only: if one discount of the pair was removed and the file
    // brings three without ids, all three count as changed.
    const bool cameBack = id.isEmpty()
        ? m_removedDiscountOwners.contains(row.value("F_PLID").displayText() + u'|' + row.value("F_PRDID").displayText())
        : m_removedDiscountIds.contains(id);
    ++(cameBack ? m_counts.discounts.changed : m_counts.discounts.added);
    if (id.isEmpty()) {
        const Result<QString> fresh = server.newGuid();
        if (!fresh.ok())
            return fresh.error();
        id = fresh.value();
    }
    QStringList fields{QStringLiteral("F_DCTIID"), QStringLiteral("F_PLID"), QStringLiteral("F_PRDID")};
    QStringList values{literal(id), row.text("F_PLID"), row.text("F_PRDID")};
    for (const auto& [column, value] : numbers) {
        if (value.isEmpty())
            continue;
        fields << column;
        values << value;
    }
    return server.insert(QStringLiteral("TBLDCTITEM"), fields, values, id);
}

} // namespace qv::import
