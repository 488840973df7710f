// Accounts: a duplicate is an account with the same short name, type and status that has an address
// (any of its addresses) with the same six values; an account without addresses matches a record
// without address values. A new account gets its main address (when the record names one) and its
// account-information row in the same transaction.
#include "clstxt.h"

#include "accountinfo.h"
#include "clstxtsupport.h"

namespace qv::import {

using namespace detail;

namespace {

// The short name F_ACCSNAME is not in this table, because BuildAccountLists hands it over
// separately as its own argument. The list is a function-local static, so it is built on the first
// call and the returned reference stays valid for later calls.
const QList<ListField>& accountListFields()
{
    using K = FieldKind;
    static const QList<ListField> s_fields = {
        {"F_ACCNAME", "F_ACCNAME", K::Text, true, false},
        {"F_ACCDESCRIPT", "F_ACCDESCRIPT", K::Text, true, true},
        {"F_ACCTEL", "F_ACCTEL", K::Text, true, true},
        {"F_ACCFAX", "F_ACCFAX", K::Text, true, true},
        {"F_ACCURL", "F_ACCURL", K::Text, true, true},
        {"F_ACCTYPE", "F_ACCTYPE", K::Text, true, false},
        {"F_ACCSTATUS", "F_ACCSTATUS", K::Text, true, false},
        {"F_BANKNAME", "F_BANKNAME", K::Text, true, true},
        {"F_BANKNO", "F_BANKNO", K::Text, true, true},
        {"F_TAXNO", "F_TAXNO", K::Text, true, true},
        {"F_SACCUNUSED1", "F_SACCUNUSED1", K::Text, true, true},
        {"F_SACCUNUSED2", "F_SACCUNUSED2", K::Text, true, true},
        {"F_SACCUNUSED3", "F_SACCUNUSED3", K::Text, true, true},
        {"F_SACCUNUSED4", "F_SACCUNUSED4", K::Text, true, true},
        {"F_SACCUNUSED5", "F_SACCUNUSED5", K::Text, true, true},
        {"F_SACCUNUSED6", "F_SACCUNUSED6", K::Text, true, true},
        {"F_SACCUNUSED7", "F_SACCUNUSED7", K::Text, true, true},
        {"F_SACCUNUSED8", "F_SACCUNUSED8", K::Text, true, true},
        {"F_SACCUNUSED9", "F_SACCUNUSED9", K::Text, true, true},
        {"F_SACCUNUSED10", "F_SACCUNUSED10", K::Text, true, true},
        {"F_DACCUNUSED1", "F_DACCUNUSED1", K::DateTime, true, true},
        {"F_FACCUNUSED1", "F_FACCUNUSED1", K::Number, true, true},
        {"F_FACCUNUSED2", "F_FACCUNUSED2", K::Number, true, true},
        {"F_FACCUNUSED3", "F_FACCUNUSED3", K::Number, true, true},
    };
    return s_fields;
}

// The main address's record fields and columns, in the order the lookup compares them.
constexpr AddressField kLookupAddress[] = {
    {"M_ADDR_DETAIL", "F_ADDRDETAIL"},   {"M_ADDR_CITY", "F_ADDRCITY"}, {"M_ADDR_PROVINCE", "F_ADDRPROVINCE"},
    {"M_ADDR_COUNTRY", "F_ADDRCOUNTRY"}, {"M_ADDR_SITE", "F_ADDRSITE"}, {"M_ADDR_POSTALCODE", "F_POSTALCODE"},
};
// The same in the order of the address insert.
constexpr AddressField kInsertAddress[] = {
    {"M_ADDR_DETAIL", "F_ADDRDETAIL"},     {"M_ADDR_CITY", "F_ADDRCITY"},       {"M_ADDR_PROVINCE", "F_ADDRPROVINCE"},
    {"M_ADDR_POSTALCODE", "F_POSTALCODE"}, {"M_ADDR_COUNTRY", "F_ADDRCOUNTRY"}, {"M_ADDR_SITE", "F_ADDRSITE"},
};

} // namespace

// Looks in two steps: first for accounts with the same short name, type and status, then, only if
// there are some, for one with a matching address. An ok Status says only that the queries worked;
// whether there is a duplicate is told by FoundAccountID, which UpdateAccount needs as its key.
Status ClsTXT::FindAccount()
{
    // Cleared before anything can return, so a failed query or a record without a match does not
    // leave the previous record's key behind.
    FoundAccountID.clear();
    const RecordView record(m_session);
    Server server(m_session);
    // The same conditions serve both queries, so the columns carry the alias A that both
    // statements give to TBLACCOUNT.
    QStringList conditions{QStringLiteral("A.F_ACCSNAME = ") + literal(record.text("F_ACCSNAME")),
                           equalsOrNull(QStringLiteral("A.F_ACCTYPE"), record, "F_ACCTYPE"),
                           equalsOrNull(QStringLiteral("A.F_ACCSTATUS"), record, "F_ACCSTATUS")};
    auto accounts = server.query(QStringLiteral("SELECT A.F_ACCID FROM TBLACCOUNT AS A WHERE ")
                                 + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY A.F_ACCID"));
    if (!accounts.ok())
        return accounts.error();
    m_session.AccountMatches = accounts.value();
    if (m_session.AccountMatches.recordCount() < 1)
        return {};
    // All six conditions test one joined row, so the values must belong to a single address and
    // cannot be put together from two. The LEFT OUTER JOIN matters for an account without
    // addresses: it still yields one row, with every D column NULL, which fits a record without
    // address values. An inner join would lose that account.
    for (const AddressField& a : kLookupAddress)
        conditions << equalsOrNull(QStringLiteral("D.") + QString::fromLatin1(a.column), record, a.field);
    auto matches = server.query(QStringLiteral("SELECT A.F_ACCID FROM TBLACCOUNT AS A LEFT OUTER JOIN TBLADDRESS AS D "
                                               "ON A.F_ACCID = D.F_ACCID WHERE ")
                                + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY A.F_ACCID"));
    if (!matches.ok())
        return matches.error();
    // Replaces the broader result of the first query. With several duplicates the lowest F_ACCID
    // wins, because the query is ordered by it.
    m_session.AccountMatches = matches.value();
    FoundAccountID = firstValue(m_session.AccountMatches, "F_ACCID");
    return {};
}

Status ClsTXT::BuildAccountLists()
{
    return buildRecordLists({"F_ACCSNAME"}, accountListFields(), AccountFieldList, AccountValueList);
}

Status ClsTXT::UpdateAccount()
{
    if (const Status built = BuildAccountLists(); !built.ok())
        return built;
    return overwriteFound(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"), FoundAccountID);
}

// Builds the lists, creates the key and collects the address values first, so that the transaction
// holds little more than the inserts themselves.
Status ClsTXT::InsertAccount()
{
    if (const Status built = BuildAccountLists(); !built.ok())
        return built;
    Server server(m_session);
    const auto accountId = server.newGuid();
    if (!accountId.ok())
        return accountId.error();
    // Fields and values are parallel lists: entry n of one belongs to entry n of the other, so
    // each addition must be made to both. The key and the own currency come first, followed by
    // what the record supplied.
    QStringList fields{QStringLiteral("F_ACCID"), QStringLiteral("F_ACCCURRIDX")};
    QStringList values{literal(accountId.value()), QString::number(m_session.OwnCurrencyIdx)};
    fields << m_fields;
    values << m_values;

    const RecordView record(m_session);
    QStringList addressFields;
    QStringList addressValues;
    // Only address fields the record has are taken. A record with just M_ADDR_CITY gives one
    // column, F_ADDRCITY, and one value; a record with none leaves the list empty, and no address
    // row is written.
    for (const AddressField& a : kInsertAddress) {
        if (record.has(a.field)) {
            addressFields << QString::fromLatin1(a.column);
            addressValues << literal(record.text(a.field));
        }
    }

    // The account goes in first, as the address row and the account-information row both carry its
    // key. Any error ends the sequence and skips the count below.
    const Status done = server.inTransaction([&]() -> Status {
        if (const Status s = server.insert(QStringLiteral("TBLACCOUNT"), fields, values, accountId.value()); !s.ok())
            return s;
        if (!addressFields.isEmpty()) {
            const auto addressId = server.newGuid();
            if (!addressId.ok())
                return addressId.error();
            // F_ISPRIMARY can be 1 without a query, since the account was created a moment ago
            // under a new key and has no other address.
            const Status s = server.insert(
                QStringLiteral("TBLADDRESS"),
                QStringList{QStringLiteral("F_ADDRID"), QStringLiteral("F_ACCID"), QStringLiteral("F_ISPRIMARY")} + addressFields,
                QStringList{literal(addressId.value()), literal(accountId.value()), QStringLiteral("1")} + addressValues,
                addressId.value());
            if (!s.ok())
                return s;
        }
        return InsertAccountInfo(m_session, accountId.value());
    });
    if (!done.ok())
        return done;
    countAdded(false);
    return {};
}

Status InsertAccountInfo(ImportSession& session, const QString& AccountID)
{
    // The pointer is dereferenced below, so a session without a data server connection ends here
    // with an error. InsertContact relies on this function too, for the accounts it adds.
    if (!session.ImportDataCenter)
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("No data server session."), QStringLiteral("ZKPImpt"));
    return accountinfo::InsertAccountInfo(*session.ImportDataCenter, AccountID, QStringLiteral("ZKPImpt"));
}

} // namespace qv::import
