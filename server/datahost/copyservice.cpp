// Duplicate and UpdateEx, and the copy helpers that Upgrade uses again (owner row, a document
// number of its own, stored file, document lines). Table and column names come from fixed lists and the
// dictionary; ids, numbers and the values of UpdateEx are bound, the latter converted to their
// column's type first, so no text of the caller ever becomes statement text.
#include "copyservice.h"

#include "clientguard.h"
#include "datahosterrors.h"
#include "recordrights.h"
#include "sessioncontext.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "db/filedata.h"
#include "db/serialnumbers.h"
#include "logenums.h"
#include "ttableinfo.h"

#include <QDateTime>

namespace qv::datahost {
namespace {

// Record ids are GUID texts; a shorter id is not one the caller took from NewGUID.
constexpr qsizetype kRecordIdLength = 36;
constexpr quint32 kNewRecordIdMissing = 0x80040280u;

// One header copy: the columns taken unchanged from the source row.
struct HeaderCopy {
    const char* table;
    const char* numberField; // "" when the copy gets no new number
    // True gives the copy a TBLFILE row of its own through duplicateFile; false leaves F_FILEID
    // out of the insert altogether.
    bool copiesFile;
    // True makes duplicateRecord finish with addOwner for the new id.
    bool ownerRow;
    const char* userColumn; // the column that receives the session user
    // The list is written twice, as insert columns and as select columns. It must not name the
    // key, the number, F_FILEID or a user column that duplicateRecord adds itself, or the insert
    // would name a column twice.
    QStringList copied;
};

// Answers the copy recipe of a record type, or nullptr for a type that cannot be duplicated, which
// duplicateRecord turns into IncorrectDuplicateEntity. The recipes are function-local statics, so
// the pointer stays valid after the return and must not be deleted.
const HeaderCopy* headerCopy(qint32 erType)
{
    static const HeaderCopy priceList{"TBLPRICELIST", "", false, false, "F_CREATORID",
        {"F_ACCID", "F_PLNAME", "F_EDATE", "F_TDATE", "F_PLCURRIDX", "F_PLCURREXRT", "F_CMPTSTTGIDX",
         "F_TARGETMARKET", "F_DESCRIPT"}};
    // The quotation uses every option: a new number, a file of its own and an owner row. F_QTLNO,
    // F_FILEID and F_CREATORID are therefore absent from the copied columns.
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
    // The requester of the copy is the copying user.
    static const HeaderCopy expense{"TBLEXPNSRPT", "F_EPNO", false, false, "F_EPREQID",
        {"F_EPTITLE", "F_EPSDATE", "F_EPEDATE", "F_EPDESCRIPT", "F_ACCID", "F_OPPID", "F_CNTCTID", "F_ORGCHARGENO",
         "F_EPADVCURRIDX", "F_EPADVCURREXRT", "F_EPADVDATE", "F_EPADVPAID", "F_EPPAYAMOUNT", "F_EPTTCURRIDX",
         "F_EPTTCURREXRT", "F_EPTTDATE", "F_EPTTAMOUNT", "F_FRGNCURRIDX", "F_FRGNEXRATE", "F_EPMEMO"}};
    // A template has no document number, so the empty number field skips takeDocumentNo, but its
    // stored file is still duplicated.
    static const HeaderCopy quotationTemplate{"TBLQTLTMPLT", "", true, false, "F_CREATORID",
        {"F_QTLTMPLTNAME", "F_DESCRIPT", "F_ISPRIVATE", "F_ISACTIVATED"}};
    static const HeaderCopy contractTemplate{"TBLSCTMPLT", "", false, false, "F_CREATORID",
        {"F_SCTNAME", "F_DESCRIPT", "F_ISACTIVATED"}};
    static const HeaderCopy proposalTemplate{"TBLPPSTMPLT", "", false, false, "F_CREATORID",
        {"F_PPSTNAME", "F_DESCRIPT", "F_ISACTIVATED"}};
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

// Built by hand because this failure has its own number and text instead of an entry that
// makeError looks up.
ErrorInfo newRecordIdMissing()
{
    return ErrorInfo{kNewRecordIdMissing, QString::fromLatin1(kSourceDataServer),
                     QStringLiteral("The NewRecordID should be provided.")};
}

// One UpdateEx value in its column's kind; an error names the column.
enum class ValueKind { Integer, DateTime, Number };

// Turns one text of updateEx into a bindable value of the column's kind. Blanks around the text
// are ignored for the conversion, while a refusal quotes the value as it was passed, after the
// column name.
Result<Variant> typedValue(const QString& value, ValueKind kind, const QString& column)
{
    const QString text = value.trimmed();
    const auto refuse = [&]() -> Result<Variant> {
        ErrorInfo error = makeError(errors::ValueNotConvertible);
        error.description += column + QStringLiteral(" = ") + value;
        return error;
    };
    switch (kind) {
    case ValueKind::Integer: {
        bool ok = false;
        // The whole text must be a decimal number that fits 32 bits: " 3 " gives 3, while "",
        // "12.5" and "2147483648" are refused.
        const qint32 number = text.toInt(&ok);
        return ok ? Result<Variant>(Variant::fromLong(number)) : refuse();
    }
    case ValueKind::Number: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? Result<Variant>(Variant::fromDouble(number)) : refuse();
    }
    case ValueKind::DateTime: {
        // The forms are tried in turn, each only when the one before failed: ISO, then date and
        // time with a blank between them, then a bare date.
        QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        if (!when.isValid())
            when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid()) {
            const QDate day = QDate::fromString(text, Qt::ISODate);
            // A bare date means the first moment of that day, which is midnight except where a
            // clock change skips it.
            if (day.isValid())
                when = day.startOfDay();
        }
        if (!when.isValid())
            return refuse();
        // Whichever form was accepted, the column receives one spelling: "2024-05-03T14:30:00" is
        // bound as "2024-05-03 14:30:00".
        return Variant::fromString(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    }
    // Reached only by a kind outside the enumeration; the cases above all return.
    return refuse();
}

} // namespace

// Runs duplicateRecord inside a method transaction, so the header and its dependent rows are
// committed together. A failure on the way returns before commit and before the call is logged.
Status CopyService::duplicate(qint32 erType, const QString& srcRecordId, const QString& newRecordId)
{
    // Tested before the transaction opens, and by length alone: a text of 35 characters is refused
    // here, one of 36 goes on.
    if (newRecordId.size() < kRecordIdLength)
        return newRecordIdMissing();
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    if (const Status s = duplicateRecord(erType, srcRecordId, newRecordId); !s.ok())
        return s;
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_session.logCall(observa::dcDuplicate, {QString::number(erType), srcRecordId, newRecordId});
    return {};
}

// Copies the rows that hang on one host record to another in a single statement. For TBLPLMKTORT
// it reads INSERT INTO TBLPLMKTORT ( F_PLID, F_MKTORTIDX, F_ISPRIMARY ) SELECT ?, F_MKTORTIDX,
// F_ISPRIMARY FROM TBLPLMKTORT WHERE F_PLID = ?, with the new id bound first and the source id
// second. newKeyColumn is empty for a table whose rows have no key of their own to renew. The
// table and column arguments become statement text, so they must be fixed names.
Status CopyService::copyRows(const QString& table, const QString& hostColumn, const QString& newKeyColumn,
                             const QString& columns, const QString& srcId, const QString& newId)
{
    const QString keyPart = newKeyColumn.isEmpty() ? QString() : QStringLiteral(", ") + newKeyColumn;
    // One statement may copy many rows, and a bound key would be the same for all of them; the
    // database is asked for it within the SELECT instead.
    const QString keyValue = newKeyColumn.isEmpty() ? QString() : QStringLiteral(", qv_newid()");
    return m_session.run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( ") + hostColumn + keyPart
                             + QStringLiteral(", ") + columns + QStringLiteral(" ) SELECT ?") + keyValue
                             + QStringLiteral(", ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                             + hostColumn + QStringLiteral(" = ?"),
                         {Variant::fromString(newId), Variant::fromString(srcId)});
}

// Checks the rights, prepares the new number and file, inserts the header, then the dependent rows
// and last the owner row. It opens no transaction itself: a caller must hold one, as duplicate
// does, or a failure halfway would leave the earlier statements in place.
Status CopyService::duplicateRecord(qint32 erType, const QString& srcId, const QString& newId)
{
    const HeaderCopy* copy = headerCopy(erType);
    if (!copy)
        return makeError(errors::IncorrectDuplicateEntity);
    const QString table = QString::fromLatin1(copy->table);
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    const QString key = entry.RecIDField;
    // The rights come before anything is written, so a refused copy uses up no document number and
    // duplicates no file.
    if (const Status s = m_rights.checkCreateRight(entry); !s.ok())
        return s;
    // A missing source fails the copy (no header, no dependent rows, no owner row), and so does one
    // the user may not read.
    if (const Status s = m_session.requireReadableRow(table, key, srcId); !s.ok())
        return s;

    // columns and values grow in step, because each value becomes one placeholder at its column's
    // position. For a quotation they end as the key, F_QTLNO, F_FILEID and F_CREATORID, hence four
    // placeholders ahead of the copied columns.
    QStringList columns{key};
    QList<Variant> values{Variant::fromString(newId)};
    if (*copy->numberField) {
        auto number = takeDocumentNo(QString::fromLatin1(copy->numberField));
        if (!number.ok())
            return number.error();
        columns << QString::fromLatin1(copy->numberField);
        values << Variant::fromString(number.value());
    }
    if (copy->copiesFile) {
        // Must run before the header insert, which binds the new file's id. A source without a
        // file gives a null, and the copy then has none either.
        auto file = duplicateFile(entry, srcId);
        if (!file.ok())
            return file.error();
        columns << QStringLiteral("F_FILEID");
        values << file.value();
    }
    columns << QString::fromLatin1(copy->userColumn);
    values << Variant::fromLong(m_session.uid());
    // The copy is the copying user's record like any insert into a traced table (an expense report's
    // scopes go by its creator).
    if (entry.TRACECREATING && columns.last().compare(QStringLiteral("F_CREATORID"), Qt::CaseInsensitive) != 0) {
        // Only the expense report can get here, since its user column is F_EPREQID. The other
        // recipes have just added F_CREATORID as the last column, and adding it again would name
        // it twice in the insert.
        columns << QStringLiteral("F_CREATORID");
        values << Variant::fromLong(m_session.uid());
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < values.size(); ++i)
        placeholders << QStringLiteral("?");
    const QString copied = copy->copied.join(QStringLiteral(", "));
    // The bound values and the copied columns come from one SELECT on the source row, so the
    // copied ones never pass through this program. The source id follows all other values because
    // its placeholder stands last, in the WHERE clause.
    if (const Status s = m_session.run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( ")
                                           + columns.join(QStringLiteral(", ")) + QStringLiteral(", ") + copied
                                           + QStringLiteral(" ) SELECT ") + placeholders.join(QStringLiteral(", "))
                                           + QStringLiteral(", ") + copied + QStringLiteral(" FROM ") + table
                                           + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
                                       values + QList<Variant>{Variant::fromString(srcId)});
        !s.ok())
        return s;
    // A copy is a new row of its table: a price list or a template under the right that writes one.
    if (m_rights.checksInserted(table))
        if (const Status s = m_rights.checkInserted(table, {QStringLiteral("( ") + key + QStringLiteral(" = ? )"),
                                                            {Variant::fromString(newId)}});
            !s.ok())
            return s;

    // The dependent rows are bound to newId, the header inserted above. Types without a case, the
    // proposal and the three templates, consist of the header alone here.
    switch (erType) {
    case observa::ertPriceList: {
        const QString plid = QStringLiteral("F_PLID");
        if (const Status s = copyRows(QStringLiteral("TBLPLMKTORT"), plid, {}, QStringLiteral("F_MKTORTIDX, F_ISPRIMARY"),
                                      srcId, newId);
            !s.ok())
            return s;
        if (const Status s = copyRows(QStringLiteral("TBLPLPRICEGOAL"), plid, {},
                                      QStringLiteral("F_PRZGOALIDX, F_ISPRIMARY"), srcId, newId);
            !s.ok())
            return s;
        if (const Status s = copyRows(QStringLiteral("TBLPRICEITEM"), plid, {},
                                      QStringLiteral("F_PRDID, F_CATPRICE, F_LOWPRICE, F_DCTTYPEIDX, F_PLITCURREXRT, "
                                                     "F_PIUNUSED1, F_PIUNUSED2"),
                                      srcId, newId);
            !s.ok())
            return s;
        // Clears whatever discount rows already stand under the new price list, so that it ends
        // with the source's rows only. It has to precede the copy below, whose rows it would
        // otherwise delete.
        if (const Status s = m_session.run(QStringLiteral("DELETE FROM TBLDCTITEM WHERE F_PLID = ?"),
                                           {Variant::fromString(newId)});
            !s.ok())
            return s;
        // Unlike the three tables before it, this one has a row key, F_DCTIID, which each copied
        // row needs anew.
        if (const Status s = copyRows(QStringLiteral("TBLDCTITEM"), plid, QStringLiteral("F_DCTIID"),
                                      QStringLiteral("F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE"), srcId, newId);
            !s.ok())
            return s;
        break;
    }
    case observa::ertQuotation:
        if (const Status s = duplicateItems(srcId, newId); !s.ok())
            return s;
        // The terms keep their order through F_SEQUENCENO; only their host and their key F_QTTMID
        // change.
        if (const Status s = copyRows(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTLID"), QStringLiteral("F_QTTMID"),
                                      QStringLiteral("F_SEQUENCENO, F_CONTENT"), srcId, newId);
            !s.ok())
            return s;
        break;
    case observa::ertContract:
        if (const Status s = duplicateItems(srcId, newId); !s.ok())
            return s;
        break;
    case observa::ertExpense:
        if (const Status s = duplicateExpenseItems(srcId, newId); !s.ok())
            return s;
        break;
    default:
        break;
    }
    // The owner row comes last, and its result is the result of the whole copy.
    if (copy->ownerRow)
        return m_session.addOwner(newId);
    return {};
}

// Copies the items one by one instead of with copyRows, because the contacts and hotel rows below
// an item need to know which new id their source item received. A report with two items, the first
// with three hotel rows, draws five new ids: two for items and three for hotels. A report without
// items copies nothing and succeeds.
Status CopyService::duplicateExpenseItems(const QString& srcId, const QString& newId)
{
    auto items = m_session.rows(QStringLiteral("SELECT F_EPIID FROM TBLEXPNSITEM WHERE F_EPID = ?"),
                                {Variant::fromString(srcId)});
    if (!items.ok())
        return items.error();
    for (int i = 0; i < items.value().recordCount(); ++i) {
        const QString srcItem = items.value().value(i, 0).displayText();
        auto newItem = m_session.newId();
        if (!newItem.ok())
            return newItem.error();
        // Names only what is taken over unchanged. The item's key, its report and its creator are
        // bound instead, so the copied item belongs to the session's user whoever created the
        // source.
        const QString itemColumns = QStringLiteral(
            "F_EPIDESCRIPT, F_ACCID, F_OPPID, F_EPISDATE, F_EPIEDATE, F_EPITYPEIDX, F_EPIORGCURRIDX, F_TAG, "
            "F_EPIAMOUNT, F_EPIEXRATE, F_EPIPAYMIDX, F_ORGCHARGENO, F_EPIESTABLISH, F_EPICITY");
        if (const Status s = m_session.run(QStringLiteral("INSERT INTO TBLEXPNSITEM ( F_EPIID, F_EPID, F_CREATORID, ")
                                               + itemColumns + QStringLiteral(" ) SELECT ?, ?, ?, ") + itemColumns
                                               + QStringLiteral(" FROM TBLEXPNSITEM WHERE F_EPIID = ?"),
                                           {Variant::fromString(newItem.value()), Variant::fromString(newId),
                                            Variant::fromLong(m_session.uid()), Variant::fromString(srcItem)});
            !s.ok())
            return s;
        // A contact link has no key to renew; the item id is its host, so the links move from the
        // source item to the new one in one statement.
        if (const Status s = copyRows(QStringLiteral("TBLEPIVSCNTCT"), QStringLiteral("F_EPIID"), {},
                                      QStringLiteral("F_CNTCTID, F_ISPRIMARY"), srcItem, newItem.value());
            !s.ok())
            return s;
        auto hotels = m_session.rows(QStringLiteral("SELECT F_HEPITEMID FROM TBLHOTELEPI WHERE F_EPIID = ?"),
                                     {Variant::fromString(srcItem)});
        if (!hotels.ok())
            return hotels.error();
        for (int h = 0; h < hotels.value().recordCount(); ++h) {
            const QString srcHotel = hotels.value().value(h, 0).displayText();
            auto newHotel = m_session.newId();
            if (!newHotel.ok())
                return newHotel.error();
            // F_HEPITEMID and F_EPIID are left out because both are bound: the hotel row gets a
            // fresh key and hangs on the new item, not on the source's.
            const QString hotelColumns = QStringLiteral(
                "F_HEPIDATE, F_ACCID, F_OPPID, F_ROOMRATE, F_ROOMTAX, F_OTHERTAX, F_BUSINESSPHN, F_PERSONALPHN, "
                "F_BREAKFAST, F_LUNCH, F_DINNER, F_MISC, F_ORGCHARGENO, F_HEPIMEMO");
            if (const Status s = m_session.run(QStringLiteral("INSERT INTO TBLHOTELEPI ( F_HEPITEMID, F_EPIID, ")
                                                   + hotelColumns + QStringLiteral(" ) SELECT ?, ?, ") + hotelColumns
                                                   + QStringLiteral(" FROM TBLHOTELEPI WHERE F_HEPITEMID = ?"),
                                               {Variant::fromString(newHotel.value()),
                                                Variant::fromString(newItem.value()), Variant::fromString(srcHotel)});
                !s.ok())
                return s;
            // The same step as for the item's contacts, one level down, with the hotel row as
            // host.
            if (const Status s = copyRows(QStringLiteral("TBLHEPIVSCNTCT"), QStringLiteral("F_HEPITEMID"), {},
                                          QStringLiteral("F_CNTCTID, F_ISPRIMARY"), srcHotel, newHotel.value());
                !s.ok())
                return s;
        }
    }
    return {};
}

Result<QString> CopyService::takeDocumentNo(const QString& fieldName)
{
    // The number is taken, not only looked at: the next Peep of any session answers the one after it,
    // so the copy's number is never handed out again.
    auto next = db::SerialNumbers::take(m_session.connection(), m_session.uid(), fieldName);
    if (!next.ok())
        return next.error();
    return next.value().written();
}

// Gives the copy a stored file of its own and answers its id, so that the two records do not share
// one TBLFILE row. The id still has to be written into the new header, which duplicateRecord does.
Result<Variant> CopyService::duplicateFile(const observa::TTableInfo& entry, const QString& srcId)
{
    auto rows = m_session.rows(QStringLiteral("SELECT F_FILEID FROM ") + entry.TBLNAME + QStringLiteral(" WHERE ")
                                   + entry.RecIDField + QStringLiteral(" = ?"),
                               {Variant::fromString(srcId)});
    if (!rows.ok())
        return rows.error();
    // No row means that the source record itself is not there, which is an error; a row with a
    // null F_FILEID is an ordinary record without a file.
    if (rows.value().recordCount() == 0)
        return makeError(errors::RecordNotFound);
    const Variant fileId = rows.value().value(0, 0);
    if (fileId.isNull())
        return Variant::null();
    auto fresh = m_session.newId();
    if (!fresh.ok())
        return fresh.error();
    const QString source = fileId.displayText();
    // The new row keeps the file's name and type under the fresh id.
    if (const Status s = m_session.run(QStringLiteral("INSERT INTO TBLFILE ( F_FILEID, F_FNAME, F_FTYPE ) "
                                                      "SELECT ?, F_FNAME, F_FTYPE FROM TBLFILE WHERE F_FILEID = ?"),
                                       {Variant::fromString(fresh.value()), Variant::fromString(source)});
        !s.ok())
        return s.error();
    // The contents follow on the session's own connection, the one the surrounding statements use.
    if (const Status s = db::FileData::duplicate(m_session.connection(), source, fresh.value()); !s.ok())
        return s.error();
    return Variant::fromString(fresh.value());
}

// Serves quotations and contracts alike, whose lines share TBLQTITEM and are told apart by
// F_HOSTRECID. A line is copied only when its product exists and is effective: of five lines with
// two withdrawn products, three arrive. They keep their F_SEQUENCENO, so the copy's numbering may
// have gaps.
Status CopyService::duplicateItems(const QString& srcHostId, const QString& newHostId)
{
    const QString columns = QStringLiteral(
        "F_PRDID, F_PLID, F_SEQUENCENO, F_DESCRIPT, F_QLISTUNUSED1, F_QLISTUNUSED2, F_QLISTUNUSED3, F_CATCURRIDX, "
        "F_CATPRICE, F_NETCURRIDX, F_NETPRICE, F_PRDCOUNT");
    // The join brings in a second table that also has F_PRDID, so a bare name would be ambiguous.
    // "F_PRDID, F_PLID" becomes "L.F_PRDID, L.F_PLID" for the SELECT, while the insert list keeps
    // the plain names.
    QString selected;
    for (const QString& column : columns.split(QStringLiteral(", ")))
        selected += (selected.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("L.") + column;
    return m_session.run(QStringLiteral("INSERT INTO TBLQTITEM ( F_HOSTRECID, ") + columns + QStringLiteral(" ) SELECT ?, ")
                             + selected
                             + QStringLiteral(" FROM TBLQTITEM AS L INNER JOIN TBLPRODUCT AS P ON P.F_PRDID = L.F_PRDID "
                                              "WHERE L.F_HOSTRECID = ? AND P.F_ISEFFECTIVE = 1"),
                         {Variant::fromString(newHostId), Variant::fromString(srcHostId)});
}

// Sets the status, and optionally a second and a third column, of all documents that meet
// condition. The values are converted first, then the documents are chosen, checked and changed in
// one transaction. property1 is required, since an empty text is no integer; an empty property2 or
// property3 leaves its column as it is.
Status CopyService::updateEx(qint32 erType, const QString& condition, const QString& property1,
                             const QString& property2, const QString& property3)
{
    struct Target {
        const char* table;
        const char* status;
        const char* second;
        ValueKind secondKind;
        const char* third; // "" when the third value is ignored
        ValueKind thirdKind;
    };
    static const Target quotation{"TBLQTLIST", "F_QTLSTATUSIDX", "F_QTLTIME", ValueKind::DateTime, "F_QTLVALIDITY",
                                  ValueKind::DateTime};
    static const Target contract{"TBLSLCNTRCT", "F_SCSTATUSIDX", "F_SCSDATE", ValueKind::DateTime, "F_TTPAYVALUE",
                                 ValueKind::Number};
    // A proposal has no third column; the kind next to the empty name only fills the field and is
    // not read.
    static const Target proposal{"TBLPROPOSAL", "F_PPSSTATUSIDX", "F_PPSDLVDATE", ValueKind::DateTime, "",
                                 ValueKind::Number};
    const Target* target = erType == observa::ertQuotation ? &quotation
        : erType == observa::ertContract                   ? &contract
        : erType == observa::ertProposal                   ? &proposal
                                                           : nullptr;
    // Used for the blank test and for the log; matchingRows receives the condition itself.
    const QString filter = condition.trimmed().isEmpty() ? QString()
                                                         : QStringLiteral("( ") + condition + QStringLiteral(" )");
    if (target) {
        // A blank condition would change every document of the table.
        if (filter.isEmpty())
            return makeError(errors::BlankCondition);
        // The condition is statement text and cannot be bound, so the guard has to accept it
        // before it reaches matchingRows.
        if (const Status s = m_session.guard().condition(condition); !s.ok())
            return s;
        const QString table = QString::fromLatin1(target->table);
        QStringList sets;
        QList<Variant> values;
        // Adds an assignment and its value together, which keeps the placeholders and values in
        // the same order. A quotation with "3", "2024-05-03" and "" yields F_QTLSTATUSIDX = ?,
        // F_QTLTIME = ? with 3 and "2024-05-03 00:00:00".
        const auto set = [&](const QString& value, ValueKind kind, const char* column) -> Status {
            auto typed = typedValue(value, kind, QString::fromLatin1(column));
            if (!typed.ok())
                return typed.error();
            sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
            values << typed.value();
            return {};
        };
        if (const Status s = set(property1, ValueKind::Integer, target->status); !s.ok())
            return s;
        if (!property2.isEmpty()) {
            if (const Status s = set(property2, target->secondKind, target->second); !s.ok())
                return s;
        }
        // For a proposal the third value is dropped without being converted, so not even an
        // unreadable one fails the call.
        if (!property3.isEmpty() && *target->third) {
            if (const Status s = set(property3, target->thirdKind, target->third); !s.ok())
                return s;
        }
        auto found = m_session.tableInfo(table);
        if (!found.ok())
            return found.error();
        const observa::TTableInfo& entry = *found.value();
        // Opened only now, so a value that cannot be converted is refused before any transaction
        // starts.
        MethodTransaction transaction(m_session);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        // The documents are chosen once; every one of them must be the session's to change.
        auto keys = m_session.matchingRows(table, {}, condition);
        if (!keys.ok())
            return keys.error();
        if (const Status s = m_rights.checkUpdatable(table, entry, {keys.value(), {}}); !s.ok())
            return s;
        // Goes by the chosen keys and not by the condition, so exactly the documents whose rights
        // were checked are changed. The key text has no placeholders of its own, so values holds
        // the SET parameters alone.
        if (const Status s = m_session.run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                               + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + keys.value(),
                                           values);
            !s.ok())
            return s;
        // The keys matter here too: with the condition F_QTLSTATUSIDX = 1 and a new status of 3,
        // the condition would no longer find the documents just changed, and they would miss their
        // stamp.
        if (entry.TRACEUPDATING) {
            if (const Status s = m_session.stampUpdated(table, keys.value()); !s.ok())
                return s;
        }
        if (const Status s = transaction.commit(); !s.ok())
            return s;
    }
    // Reached after a successful commit, and also for a type without a target, for which nothing
    // was changed.
    m_session.logCall(observa::dcUpdateEx, {QString::number(erType), filter, property1, property2, property3});
    return {};
}

} // namespace qv::datahost
