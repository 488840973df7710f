// Duplicate and UpdateEx of DataCenter, and the copy helpers that Upgrade uses again (owner row,
// peeked document number, stored file, document lines). Each call is one method transaction. Table
// and column names come from fixed lists and the dictionary; record ids are quoted literals, user
// ids integers, and the values of UpdateEx are converted to their column's type before they become
// literals, so no text of the caller ever becomes statement text.
#include "datacenter.h"

#include "clientguard.h"
#include "datahosterrors.h"
#include "framequery.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "db/dialectstatements.h"
#include "db/serialnumbers.h"
#include "logenums.h"
#include "ttableinfo.h"

#include <QDateTime>

namespace qv::datahost {
namespace {

// Separates the clauses of the statements built below. To the database it is mere white space, so
// it affects how a statement reads and not what it does.
const QString kCrLf = QStringLiteral("\r\n");
// Record ids are GUID texts; a shorter id is not one the caller took from NewGUID.
constexpr qsizetype kRecordIdLength = 36;
constexpr quint32 kNewRecordIdMissing = 0x80040280u;

// One header copy: the columns taken unchanged from the source row.
struct HeaderCopy {
    const char* table;
    const char* numberField; // "" when the copy gets no new number
    // When set, duplicateFile makes a new stored file for the copy and duplicateRecord writes
    // F_FILEID itself, which is why that column is missing from the copied list.
    bool copiesFile;
    // When set, the session user gets an access row for the copy as the last step of
    // duplicateRecord.
    bool ownerRow;
    const char* userColumn; // the column that receives the session user
    // The same names serve as the target columns and as the selected ones. The key, the number,
    // the user column and F_FILEID must stay out, because duplicateRecord adds them itself and a
    // column named twice makes the INSERT fail.
    QStringList copied;
};

// The tables are function statics, built on the first call, so the returned pointer stays valid
// and the caller must not delete it. Null means that this type cannot be copied. A new type needs
// a table and a case here, and a case in duplicateRecord if it has dependent rows.
const HeaderCopy* headerCopy(qint32 erType)
{
    static const HeaderCopy priceList{"TBLPRICELIST", "", false, false, "F_CREATORID",
        {"F_ACCID", "F_PLNAME", "F_EDATE", "F_TDATE", "F_PLCURRIDX", "F_PLCURREXRT", "F_CMPTSTTGIDX",
         "F_TARGETMARKET", "F_DESCRIPT"}};
    // Status, revision and totals are in the list, so the copy starts with the same values as its
    // source; only its id, number, file and user differ.
    static const HeaderCopy quotation{"TBLQTLIST", "F_QTLNO", true, true, "F_CREATORID",
        {"F_OPPID", "F_ACCID", "F_CNTCTID", "F_QTLNAME", "F_QTLTYPEIDX", "F_DESCRIPT", "F_QTLTIME", "F_REVISION",
         "F_QTUNUSED1", "F_QTUNUSED2", "F_QTSALEMETHOD", "F_QTPAYMETHOD", "F_QTDELIVERMODE", "F_QTDELIVERPLACE",
         "F_QTDELIVERDATE", "F_QTLVALIDITY", "F_QTLSTATUSIDX", "F_PLID", "F_QTLTMPLTID", "F_DSCNTRSN",
         "F_QTLCURRIDX", "F_QTLCURREXRT", "F_TTPRICE", "F_TTRDISCOUNT", "F_TTVALUE"}};
    static const HeaderCopy contract{"TBLSLCNTRCT", "F_SCNO", false, true, "F_CREATORID",
        {"F_SCTID", "F_OPPID", "F_ACCID", "F_CNTCTID", "F_SCNAME", "F_SCTYPEIDX", "F_SCSTATUSIDX", "F_DESCRIPT",
         "F_SCSDATE", "F_PLID", "F_DSCNTRSN", "F_TTPAYVALUE", "F_CNTRCTUNUSED1", "F_CNTRCTUNUSED2",
         "F_CNTRCTSALEMETHOD", "F_CNTRCTPAYMETHOD", "F_CNTRCTDELIVERMODE", "F_CNTRCTDELIVERPLACE",
         "F_CNTRCTDELIVERDATE", "F_SCCURRIDX", "F_SCCURREXRT", "F_TTPRICE", "F_TTRDISCOUNT", "F_TTVALUE"}};
    static const HeaderCopy proposal{"TBLPROPOSAL", "F_PPSNO", false, true, "F_CREATORID",
        {"F_PPSTID", "F_OPPID", "F_ACCID", "F_CNTCTID", "F_PPSNAME", "F_PPSTYPEIDX", "F_PPSSTATUSIDX", "F_DESCRIPT",
         "F_PPSDLVDATE", "F_REVISION"}};
    // The requester of the copy is the copying user; the report has no creator column in the copy.
    static const HeaderCopy expense{"TBLEXPNSRPT", "F_EPNO", false, false, "F_EPREQID",
        {"F_EPTITLE", "F_EPSDATE", "F_EPEDATE", "F_EPDESCRIPT", "F_ACCID", "F_OPPID", "F_CNTCTID", "F_ORGCHARGENO",
         "F_EPADVCURRIDX", "F_EPADVCURREXRT", "F_EPADVDATE", "F_EPADVPAID", "F_EPPAYAMOUNT", "F_EPTTCURRIDX",
         "F_EPTTCURREXRT", "F_EPTTDATE", "F_EPTTAMOUNT", "F_FRGNCURRIDX", "F_FRGNEXRATE", "F_EPMEMO"}};
    // Of the three templates this is the one with a stored file, so its copy goes through
    // duplicateFile.
    static const HeaderCopy quotationTemplate{"TBLQTLTMPLT", "", true, false, "F_CREATORID",
        {"F_QTLTMPLTNAME", "F_DESCRIPT", "F_ISPRIVATE", "F_ISACTIVATED"}};
    static const HeaderCopy contractTemplate{"TBLSCTMPLT", "", false, false, "F_CREATORID",
        {"F_SCTNAME", "F_DESCRIPT", "F_ISACTIVATED"}};
    static const HeaderCopy proposalTemplate{"TBLPPSTMPLT", "", false, false, "F_CREATORID",
        {"F_PPSTNAME", "F_DESCRIPT", "F_ISACTIVATED"}};
    // The switch is the only way in to the tables above, so a table without a case here would
    // never be used.
    switch (erType) {
    case observa::ertPriceList: return &priceList;
    case observa::ertQuotation: return &quotation;
    case observa::ertContract: return &contract;
    case observa::ertProposal: return &proposal;
    case observa::ertExpense: return &expense;
    case observa::ertQuotationTemplate: return &quotationTemplate;
    case observa::ertContractTemplate: return &contractTemplate;
    case observa::ertProposalTemplate: return &proposalTemplate;
    default: return nullptr;
    }
}

// Dependent rows copied with a new host id: INSERT table (hostColumn, [newKey,] columns) SELECT ...
QString copyRows(const QString& table, const QString& hostColumn, const QString& newKeyColumn,
                 const QString& columns, const QString& srcId, const QString& newId)
{
    // Both key parts are empty or filled together, otherwise the column list and the select list
    // would differ in length. With F_DCTIID they become ", F_DCTIID" and ", NEWID()"; NEWID() is
    // evaluated for each row, so every copied row gets its own key.
    const QString keyPart = newKeyColumn.isEmpty() ? QString() : QStringLiteral(", ") + newKeyColumn;
    const QString keyValue = newKeyColumn.isEmpty() ? QString() : QStringLiteral(", NEWID()");
    // For table TBLPLMKTORT, host column F_PLID, no key column, source A and copy B, this reads:
    // INSERT TBLPLMKTORT ( F_PLID, F_MKTORTIDX, F_ISPRIMARY ) SELECT 'B', F_MKTORTIDX, F_ISPRIMARY
    // FROM TBLPLMKTORT WHERE F_PLID = 'A'. A source without such rows simply inserts none.
    return QStringLiteral("INSERT ") + table + QStringLiteral(" ( ") + hostColumn + keyPart + QStringLiteral(", ")
        + columns + QStringLiteral(" )") + kCrLf + QStringLiteral("SELECT ") + FrameQuery::quoted(newId) + keyValue
        + QStringLiteral(", ") + columns + kCrLf + QStringLiteral("FROM ") + table + QStringLiteral(" WHERE ")
        + hostColumn + QStringLiteral(" = ") + FrameQuery::quoted(srcId);
}

// This refusal carries a code and text of its own, while the others in these helpers come from
// makeError.
ErrorInfo newRecordIdMissing()
{
    return ErrorInfo{kNewRecordIdMissing, QString::fromLatin1(kSourceDataServer),
                     QStringLiteral("The NewRecordID should be provided.")};
}

// The literal of one UpdateEx value in its column's kind; an error names the column.
enum class ValueKind { Integer, DateTime, Number };

// The literal is written from the converted value and never from the text received, so " 007 " as
// an Integer becomes 7. The column name serves only the error message.
Result<QString> typedLiteral(const QString& value, ValueKind kind, const QString& column)
{
    const QString text = value.trimmed();
    // The message quotes the value as it was received, before trimming, for example "F_QTLTIME =
    // tomorrow", so the caller can see which property was refused.
    const auto refuse = [&]() -> Result<QString> {
        ErrorInfo error = makeError(errors::ValueNotConvertible);
        error.description += column + QStringLiteral(" = ") + value;
        return error;
    };
    switch (kind) {
    case ValueKind::Integer: {
        bool ok = false;
        // Empty text, a fraction, or a number beyond 32 bits such as 3000000000 fails the
        // conversion and is refused rather than cut down.
        const qint32 number = text.toInt(&ok);
        return ok ? Result<QString>(QString::number(number)) : refuse();
    }
    case ValueKind::Number: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        // Seventeen significant digits are enough to read back exactly the same double, at the
        // price of texts like 0.10000000000000001 for 0.1. The conversion expects a decimal point
        // whatever the locale, so "1,5" is refused.
        return ok ? Result<QString>(QString::number(number, 'g', 17)) : refuse();
    }
    case ValueKind::DateTime: {
        // The forms are tried in turn: ISO, then date and time with a blank between them, then a
        // bare date, which counts as the start of that day. So "2024-05-01" ends as 2024-05-01
        // 00:00:00.
        QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        if (!when.isValid())
            when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid()) {
            const QDate day = QDate::fromString(text, Qt::ISODate);
            if (day.isValid())
                when = day.startOfDay();
        }
        if (!when.isValid())
            return refuse();
        // Whatever form came in, the literal has this one layout with whole seconds; a fraction of
        // a second is dropped.
        return FrameQuery::quoted(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    }
    // Each case above returns, so this is reached only by a kind outside the enumeration.
    return refuse();
}

} // namespace

qint32 DataCenter::Duplicate(qint32 ERType, const QString& SrcRecordID, QString& NewRecordID)
{
    return write([&]() -> Status {
        // The caller chooses the id of the copy beforehand and passes it in; although the
        // parameter is a reference, nothing here assigns it. Only a minimum length is required, so
        // a GUID in braces, with 38 characters, passes as well.
        if (NewRecordID.size() < kRecordIdLength)
            return newRecordIdMissing();
        // The transaction must be open before the first statement of the copy. The returns below
        // leave before commit, so the header, its dependent rows and the owner row are kept
        // together or not at all.
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        if (const Status s = duplicateRecord(ERType, SrcRecordID, NewRecordID); !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        // Logging follows the commit, so a copy that failed or could not be committed is not
        // logged as done.
        logCall(observa::dcDuplicate, {QString::number(ERType), SrcRecordID, NewRecordID});
        return {};
    });
}

Status DataCenter::requireRow(const QString& table, const QString& keyColumn, const QString& id)
{
    // Only the presence of a row matters, so the query selects NULL and stops at the first hit. A
    // failed query returns its own error, while an empty answer becomes RecordNotFound.
    auto found = probe(QStringLiteral("SELECT TOP 1 NULL FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                       + QStringLiteral(" = ") + FrameQuery::quoted(id));
    if (!found.ok())
        return found.error();
    return found.value() ? Status() : Status(makeError(errors::RecordNotFound));
}

// This opens no transaction itself, yet it runs several statements, so the caller has to hold one.
// The header goes in first, then the rows that refer to it, and the owner row last.
Status DataCenter::duplicateRecord(qint32 erType, const QString& srcId, const QString& newId)
{
    const HeaderCopy* copy = headerCopy(erType);
    if (!copy)
        return makeError(errors::IncorrectDuplicateEntity);
    const QString table = QString::fromLatin1(copy->table);
    // The dictionary entry supplies the name of the key column, which the tables above do not
    // hold; duplicateFile uses the same entry.
    auto found = tableInfo(table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    const QString key = entry.RecIDField;
    // A missing source fails the copy: no header, no dependent rows, no owner row.
    if (const Status s = requireRow(table, key, srcId); !s.ok())
        return s;

    // These two lists grow in step, since a column and its value are matched by position alone.
    // Whatever is added to one must be added to the other at the same place.
    QStringList columns{key};
    QStringList values{FrameQuery::quoted(newId)};
    // This tests the first character, so the empty string in the table means that no number is
    // written.
    if (*copy->numberField) {
        auto number = peepDocumentNo(QString::fromLatin1(copy->numberField));
        if (!number.ok())
            return number.error();
        columns << QString::fromLatin1(copy->numberField);
        values << FrameQuery::quoted(number.value());
    }
    if (copy->copiesFile) {
        auto file = duplicateFile(entry, srcId);
        if (!file.ok())
            return file.error();
        columns << QStringLiteral("F_FILEID");
        // The value is already a finished literal, either a quoted id or the word NULL, so it must
        // not be quoted again.
        values << file.value();
    }
    columns << QString::fromLatin1(copy->userColumn);
    values << QString::number(uid());
    const QString copied = copy->copied.join(QStringLiteral(", "));
    // Computed values come first and copied columns after them, in the same order on both sides.
    // The copied columns go from row to row inside the database, so their nulls and exact types
    // survive without any conversion here.
    if (const Status s = execute(QStringLiteral("INSERT ") + table + QStringLiteral(" ( ") + columns.join(QStringLiteral(", "))
                                 + QStringLiteral(", ") + copied + QStringLiteral(" )") + kCrLf + QStringLiteral("SELECT ")
                                 + values.join(QStringLiteral(", ")) + QStringLiteral(", ") + copied + kCrLf
                                 + QStringLiteral("FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ")
                                 + FrameQuery::quoted(srcId));
        !s.ok())
        return s;

    const auto run = [this](const QString& text) { return execute(text); };
    switch (erType) {
    case observa::ertPriceList: {
        const QString plid = QStringLiteral("F_PLID");
        // The five statements run in this order and the first failure stops the copy. The DELETE
        // has to stand right before the TBLDCTITEM copy: rows the new list already has there by
        // that time would otherwise remain beside the copied ones.
        for (const QString& text :
             {copyRows(QStringLiteral("TBLPLMKTORT"), plid, {}, QStringLiteral("F_MKTORTIDX, F_ISPRIMARY"), srcId, newId),
              copyRows(QStringLiteral("TBLPLPRICEGOAL"), plid, {}, QStringLiteral("F_PRZGOALIDX, F_ISPRIMARY"), srcId,
                       newId),
              copyRows(QStringLiteral("TBLPRICEITEM"), plid, {},
                       QStringLiteral("F_PRDID, F_CATPRICE, F_LOWPRICE, F_DCTTYPEIDX, F_PLITCURREXRT, F_PIUNUSED1, "
                                      "F_PIUNUSED2"),
                       srcId, newId),
              QStringLiteral("DELETE TBLDCTITEM WHERE F_PLID = ") + FrameQuery::quoted(newId),
              copyRows(QStringLiteral("TBLDCTITEM"), plid, QStringLiteral("F_DCTIID"),
                       QStringLiteral("F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE"), srcId, newId)}) {
            if (const Status s = run(text); !s.ok())
                return s;
        }
        break;
    }
    case observa::ertQuotation:
        if (const Status s = duplicateItems(srcId, newId); !s.ok())
            return s;
        // The terms have a key of their own, F_QTTMID, so each copied row needs a fresh one in
        // addition to the new quotation id.
        if (const Status s = run(copyRows(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTLID"), QStringLiteral("F_QTTMID"),
                                          QStringLiteral("F_SEQUENCENO, F_CONTENT"), srcId, newId));
            !s.ok())
            return s;
        break;
    case observa::ertContract:
        // Contract lines lie in the same table as quotation lines, told apart by the host record
        // id alone, so one helper serves both.
        if (const Status s = duplicateItems(srcId, newId); !s.ok())
            return s;
        break;
    case observa::ertExpense: {
        // The report is copied item by item, because an item has rows of its own below it. Those
        // rows need the new item id, and a key made by NEWID() inside a bulk copy would not be
        // known here.
        auto items = db::DialectStatements::query(
            *m_connection, QStringLiteral("SELECT F_EPIID FROM TBLEXPNSITEM WHERE F_EPID = ") + FrameQuery::quoted(srcId));
        if (!items.ok())
            return items.error();
        for (int i = 0; i < items.value().recordCount(); ++i) {
            const QString srcItem = items.value().value(i, 0).displayText();
            auto newItem = NewGUID();
            if (!newItem.ok())
                return newItem.error();
            const QString itemColumns = QStringLiteral(
                "F_EPIDESCRIPT, F_ACCID, F_OPPID, F_EPISDATE, F_EPIEDATE, F_EPITYPEIDX, F_EPIORGCURRIDX, F_TAG, "
                "F_EPIAMOUNT, F_EPIEXRATE, F_EPIPAYMIDX, F_ORGCHARGENO, F_EPIESTABLISH, F_EPICITY");
            // Unlike copyRows this also writes F_CREATORID, so the copied item belongs to the
            // session user and not to the creator of the source item. The filter is the item's own
            // key, so one statement copies one item.
            if (const Status s = run(QStringLiteral("INSERT TBLEXPNSITEM ( F_EPIID, F_EPID, F_CREATORID, ") + itemColumns
                                     + QStringLiteral(" )") + kCrLf + QStringLiteral("SELECT ")
                                     + FrameQuery::quoted(newItem.value()) + QStringLiteral(", ")
                                     + FrameQuery::quoted(newId) + QStringLiteral(", ") + QString::number(uid())
                                     + QStringLiteral(", ") + itemColumns + kCrLf
                                     + QStringLiteral("FROM TBLEXPNSITEM WHERE F_EPIID = ") + FrameQuery::quoted(srcItem));
                !s.ok())
                return s;
            // Here the item takes the part of the host: rows of the source item are repeated under
            // the new item id. The item must already be in, as these rows refer to it.
            if (const Status s = run(copyRows(QStringLiteral("TBLEPIVSCNTCT"), QStringLiteral("F_EPIID"), {},
                                              QStringLiteral("F_CNTCTID, F_ISPRIMARY"), srcItem, newItem.value()));
                !s.ok())
                return s;
            auto hotels = db::DialectStatements::query(
                *m_connection,
                QStringLiteral("SELECT F_HEPITEMID FROM TBLHOTELEPI WHERE F_EPIID = ") + FrameQuery::quoted(srcItem));
            if (!hotels.ok())
                return hotels.error();
            // The same pattern one level deeper: each row gets an id made here, because its own
            // contact rows have to be attached to it.
            for (int h = 0; h < hotels.value().recordCount(); ++h) {
                const QString srcHotel = hotels.value().value(h, 0).displayText();
                auto newHotel = NewGUID();
                if (!newHotel.ok())
                    return newHotel.error();
                const QString hotelColumns = QStringLiteral(
                    "F_HEPIDATE, F_ACCID, F_OPPID, F_ROOMRATE, F_ROOMTAX, F_OTHERTAX, F_BUSINESSPHN, F_PERSONALPHN, "
                    "F_BREAKFAST, F_LUNCH, F_DINNER, F_MISC, F_ORGCHARGENO, F_HEPIMEMO");
                // The new row is attached to the new item and not to the report, so newItem fills
                // the host column while the source row is found by its own key.
                if (const Status s = run(QStringLiteral("INSERT TBLHOTELEPI ( F_HEPITEMID, F_EPIID, ") + hotelColumns
                                         + QStringLiteral(" )") + kCrLf + QStringLiteral("SELECT ")
                                         + FrameQuery::quoted(newHotel.value()) + QStringLiteral(", ")
                                         + FrameQuery::quoted(newItem.value()) + QStringLiteral(", ") + hotelColumns
                                         + kCrLf + QStringLiteral("FROM TBLHOTELEPI WHERE F_HEPITEMID = ")
                                         + FrameQuery::quoted(srcHotel));
                    !s.ok())
                    return s;
                if (const Status s = run(copyRows(QStringLiteral("TBLHEPIVSCNTCT"), QStringLiteral("F_HEPITEMID"), {},
                                                  QStringLiteral("F_CNTCTID, F_ISPRIMARY"), srcHotel, newHotel.value()));
                    !s.ok())
                    return s;
            }
        }
        break;
    }
    default:
        // Proposals and the three templates come here: their header row is the whole copy, apart
        // from the file and the owner row.
        break;
    }
    // Quotations, contracts and proposals get the access row; the other types end without one.
    if (copy->ownerRow)
        return addOwnerAccess(newId);
    return {};
}

// The session user is entered with F_ISPRIMARY set to 1. No existing row is looked for, so this
// suits a record that was just created and not one that may already have its owner.
Status DataCenter::addOwnerAccess(const QString& recordId)
{
    return execute(QStringLiteral("INSERT TBLACL ( F_RECID, F_UID, F_ISPRIMARY )") + kCrLf + QStringLiteral("VALUES( ")
                   + FrameQuery::quoted(recordId) + QStringLiteral(", ") + QString::number(uid())
                   + QStringLiteral(", 1 )"));
}

Result<QString> DataCenter::peepDocumentNo(const QString& fieldName)
{
    auto next = db::SerialNumbers::peep(*m_connection, uid(), fieldName);
    if (!next.ok())
        return next.error();
    // The tail is padded with zeros to three digits but never shortened: head "Q-" with tail 7
    // gives Q-007, and with tail 1234 it gives Q-1234. Blanks around the head are removed first,
    // so none end up inside the number.
    return next.value().head.trimmed() + QStringLiteral("%1").arg(next.value().tail, 3, 10, QLatin1Char('0'));
}

// The result is text ready for a select list, not a bare id. The caller must put it into the
// statement unchanged.
Result<QString> DataCenter::duplicateFile(const observa::TTableInfo& entry, const QString& srcId)
{
    auto rows = db::DialectStatements::query(*m_connection, QStringLiteral("SELECT F_FILEID FROM ") + entry.TBLNAME
                                                                 + QStringLiteral(" WHERE ") + entry.RecIDField
                                                                 + QStringLiteral(" = ") + FrameQuery::quoted(srcId));
    if (!rows.ok())
        return rows.error();
    // duplicateRecord has already made sure of the row, but the helper checks for itself, so it
    // does not depend on its caller having done so.
    if (rows.value().recordCount() == 0)
        return makeError(errors::RecordNotFound);
    const Variant fileId = rows.value().value(0, 0);
    // A record without a file is no error. Its copy gets the word NULL, so the caller can name
    // F_FILEID in either case.
    if (fileId.isNull())
        return QStringLiteral("NULL");
    auto fresh = NewGUID();
    if (!fresh.ok())
        return fresh.error();
    const QString source = fileId.displayText();
    // The new row starts with name and type only. It has to exist before the procedure below is
    // called, because that call refers to it by its id.
    if (const Status s = execute(QStringLiteral("INSERT TBLFILE WITH( ROWLOCK ) ( F_FILEID, F_FNAME, F_FTYPE )") + kCrLf
                                 + QStringLiteral("SELECT ") + FrameQuery::quoted(fresh.value())
                                 + QStringLiteral(", F_FNAME, F_FTYPE FROM TBLFILE WITH( ROWLOCK ) WHERE F_FILEID = ")
                                 + FrameQuery::quoted(source));
        !s.ok())
        return s.error();
    // The order of the arguments matters: the source file id comes first and the new one second.
    if (const Status s = execute(QStringLiteral("EXEC spDupilcateFileData ") + FrameQuery::quoted(source)
                                 + QStringLiteral(", ") + FrameQuery::quoted(fresh.value()));
        !s.ok())
        return s.error();
    return FrameQuery::quoted(fresh.value());
}

// Only lines whose product exists and has F_ISEFFECTIVE = 1 are copied; the others are left out
// without an error. A source with five lines, one of them for a product where the flag is 0, gives
// a copy with four.
Status DataCenter::duplicateItems(const QString& srcHostId, const QString& newHostId)
{
    const QString columns = QStringLiteral(
        "F_PRDID, F_PLID, F_SEQUENCENO, F_DESCRIPT, F_QLISTUNUSED1, F_QLISTUNUSED2, F_QLISTUNUSED3, F_CATCURRIDX, "
        "F_CATPRICE, F_NETCURRIDX, F_NETPRICE, F_PRDCOUNT");
    QString selected;
    // The prefix is needed because the join brings in a second table that also has F_PRDID, which
    // would be ambiguous without it. The split relies on a comma and one blank between the names,
    // so a new column must be added in just that form.
    for (const QString& column : columns.split(QStringLiteral(", ")))
        selected += (selected.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("L.") + column;
    // The target columns stay without prefix while the selected ones carry it; both come from the
    // same list, so their order cannot drift apart.
    return execute(QStringLiteral("INSERT TBLQTITEM ( F_HOSTRECID, ") + columns + QStringLiteral(" )") + kCrLf
                   + QStringLiteral("SELECT ") + FrameQuery::quoted(newHostId) + QStringLiteral(", ") + selected + kCrLf
                   + QStringLiteral("FROM TBLQTITEM AS L INNER JOIN TBLPRODUCT AS P ON P.F_PRDID = L.F_PRDID") + kCrLf
                   + QStringLiteral("WHERE L.F_HOSTRECID = ") + FrameQuery::quoted(srcHostId)
                   + QStringLiteral(" AND P.F_ISEFFECTIVE = 1"));
}

// Property1 is the new status and is required; the other two are optional. Conversions and the
// check of the condition come before the transaction, so a refused value changes no row. A type
// without a target changes nothing, but is still logged and answered with success.
qint32 DataCenter::UpdateEx(qint32 ERType, const QString& Condition, const QString& Property1,
                            const QString& Property2, const QString& Property3)
{
    return write([&]() -> Status {
        // One target names the columns that the three properties set, with the kind each optional
        // value must convert to. The status needs no kind, as it is converted as an Integer for
        // every target.
        struct Target {
            const char* table;
            const char* status;
            const char* second;
            ValueKind secondKind;
            const char* third; // "" when Property3 is ignored
            ValueKind thirdKind;
        };
        static const Target quotation{"TBLQTLIST", "F_QTLSTATUSIDX", "F_QTLTIME", ValueKind::DateTime, "F_QTLVALIDITY",
                                      ValueKind::DateTime};
        static const Target contract{"TBLSLCNTRCT", "F_SCSTATUSIDX", "F_SCSDATE", ValueKind::DateTime, "F_TTPAYVALUE",
                                     ValueKind::Number};
        // With the empty third column Property3 is passed over for proposals, so the kind that
        // follows it is never used.
        static const Target proposal{"TBLPROPOSAL", "F_PPSSTATUSIDX", "F_PPSDLVDATE", ValueKind::DateTime, "",
                                     ValueKind::Number};
        const Target* target = ERType == observa::ertQuotation ? &quotation
            : ERType == observa::ertContract                   ? &contract
            : ERType == observa::ertProposal                   ? &proposal
                                                               : nullptr;
        // The wrapped form serves the test for blank and the log entry; the guard and matchingRows
        // get the condition as received. A condition of blanks alone counts as empty.
        const QString filter = Condition.trimmed().isEmpty() ? QString()
                                                             : QStringLiteral("( ") + Condition + QStringLiteral(" )");
        if (target) {
            // A blank condition would change every document of the table.
            if (filter.isEmpty())
                return makeError(errors::BlankCondition);
            // The condition is the caller's own text, so the guard has to accept it before
            // matchingRows builds a query with it.
            if (const Status s = m_guard->condition(Condition); !s.ok())
                return s;
            const QString table = QString::fromLatin1(target->table);
            QStringList sets;
            // An empty Property1 fails the conversion to a number, so the call cannot be used to
            // change the other columns alone.
            auto status = typedLiteral(Property1, ValueKind::Integer, QString::fromLatin1(target->status));
            if (!status.ok())
                return status.error();
            sets << QString::fromLatin1(target->status) + QStringLiteral(" = ") + status.value();
            // An empty value leaves the column as it is. A value of blanks is not empty, so it
            // goes to the conversion and is refused there.
            if (!Property2.isEmpty()) {
                auto second = typedLiteral(Property2, target->secondKind, QString::fromLatin1(target->second));
                if (!second.ok())
                    return second.error();
                sets << QString::fromLatin1(target->second) + QStringLiteral(" = ") + second.value();
            }
            if (!Property3.isEmpty() && *target->third) {
                auto third = typedLiteral(Property3, target->thirdKind, QString::fromLatin1(target->third));
                if (!third.ok())
                    return third.error();
                sets << QString::fromLatin1(target->third) + QStringLiteral(" = ") + third.value();
            }
            auto found = tableInfo(table);
            if (!found.ok())
                return found.error();
            const observa::TTableInfo& entry = *found.value();
            MethodTransaction transaction(*this);
            if (const Status s = transaction.status(); !s.ok())
                return s;
            // The documents are chosen once; every one of them must be the session's to change.
            auto keys = matchingRows(table, {}, Condition);
            if (!keys.ok())
                return keys.error();
            // The check has to come before the first UPDATE and inside the transaction. It covers
            // the same key set that the updates use, so no row is changed that was not checked.
            if (const Status s = checkUpdatable(table, entry, QStringLiteral("FROM ") + table, keys.value()); !s.ok())
                return s;
            // Both updates go by the chosen keys and not by the condition, since the first may
            // change what the condition tests. With F_QTLSTATUSIDX = 1 as condition and 2 as the
            // new status, a second search would no longer find the rows just changed.
            const QString where = QStringLiteral("WHERE ") + keys.value();
            if (const Status s = execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" WITH( ROWLOCK )") + kCrLf
                                         + QStringLiteral("SET ") + sets.join(QStringLiteral(", ")) + kCrLf + where);
                !s.ok())
                return s;
            // Tables whose dictionary entry asks for tracing also get the user, the time and a
            // raised counter. The time comes from the database clock, and the same transaction
            // covers both updates, so a failure here undoes the change itself as well.
            if (entry.TRACEUPDATING) {
                if (const Status s = execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" WITH( ROWLOCK )") + kCrLf
                                             + QStringLiteral("SET F_MRMPSNID = ") + QString::number(uid())
                                             + QStringLiteral(", F_MRMTIME = GETDATE(), F_MDFCOUNT = F_MDFCOUNT + 1")
                                             + kCrLf + where);
                    !s.ok())
                    return s;
            }
            if (const Status s = transaction.commit(); !s.ok())
                return s;
        }
        // For the three targets this comes after the commit, so a refused or failed update leaves
        // no entry here. The condition is logged in its brackets and the properties as received,
        // not as converted.
        logCall(observa::dcUpdateEx, {QString::number(ERType), filter, Property1, Property2, Property3});
        return {};
    });
}

} // namespace qv::datahost
