// Contacts: a duplicate has the same names, prefix, job title, department and e-mail, an account with
// the same short name, type and status, and a business address with the same six values (a field
// without a value matches only NULL). A new contact brings what it names along in its transaction:
// its account (found or added, with the account-information row), the account's address that is its
// business address (found among the account's addresses or added), and its manager (found or added
// with the contact's account and address).
#include "clstxt.h"

#include "clstxtsupport.h"

namespace qv::import {

using namespace detail;

namespace {

// The two names are missing here because BuildContactLists passes them separately. The F_ADDR* and
// F_POSTALCODE entries are columns of the contact row itself; the business address comes from the
// O_ADDR_* fields and goes to TBLADDRESS.
const QList<ListField>& contactListFields()
{
    using K = FieldKind;
    static const QList<ListField> s_fields = {
        {"F_NICKNAME", "F_NICKNAME", K::Text, true, true},
        {"F_PREFIX", "F_PREFIX", K::Text, true, false},
        {"F_DEPT", "F_DEPT", K::Text, true, false},
        {"F_JOBTITLE", "F_JOBTITLE", K::Text, true, false},
        {"F_EMAIL", "F_EMAIL", K::Text, true, false},
        {"F_OFFICETEL", "F_OFFICETEL", K::Text, true, true},
        {"F_OFFICEFAX", "F_OFFICEFAX", K::Text, true, true},
        {"F_HOMETEL", "F_HOMETEL", K::Text, true, true},
        {"F_MOBILETEL", "F_MOBILETEL", K::Text, true, true},
        {"F_ASSNAME", "F_ASSNAME", K::Text, true, true},
        {"F_ASSTEL", "F_ASSTEL", K::Text, true, true},
        {"F_SPOUSENAME", "F_SPOUSENAME", K::Text, true, true},
        {"F_ADDRDETAIL", "F_ADDRDETAIL", K::Text, true, true},
        {"F_ADDRCITY", "F_ADDRCITY", K::Text, true, true},
        {"F_ADDRPROVINCE", "F_ADDRPROVINCE", K::Text, true, true},
        {"F_POSTALCODE", "F_POSTALCODE", K::Text, true, true},
        {"F_ADDRCOUNTRY", "F_ADDRCOUNTRY", K::Text, true, true},
        {"F_CNTCTDESCRIPT", "F_CNTCTDESCRIPT", K::Text, true, true},
        {"F_SCNTCTUNUSED1", "F_SCNTCTUNUSED1", K::Text, true, true},
        {"F_SCNTCTUNUSED2", "F_SCNTCTUNUSED2", K::Text, true, true},
        {"F_SCNTCTUNUSED3", "F_SCNTCTUNUSED3", K::Text, true, true},
        {"F_SCNTCTUNUSED4", "F_SCNTCTUNUSED4", K::Text, true, true},
        {"F_SCNTCTUNUSED5", "F_SCNTCTUNUSED5", K::Text, true, true},
        {"F_SCNTCTUNUSED6", "F_SCNTCTUNUSED6", K::Text, true, true},
        {"F_SCNTCTUNUSED7", "F_SCNTCTUNUSED7", K::Text, true, true},
        {"F_SCNTCTUNUSED8", "F_SCNTCTUNUSED8", K::Text, true, true},
        {"F_SCNTCTUNUSED9", "F_SCNTCTUNUSED9", K::Text, true, true},
        {"F_SCNTCTUNUSED10", "F_SCNTCTUNUSED10", K::Text, true, true},
        {"F_BIRTHDAY", "F_BIRTHDAY", K::Date, true, true},
        {"F_ANNUAL", "F_ANNUAL", K::Date, true, true},
        {"F_DCNTCTUNUSED1", "F_DCNTCTUNUSED1", K::DateTime, true, true},
        {"F_FCNTCTUNUSED1", "F_FCNTCTUNUSED1", K::Number, true, true},
        {"F_FCNTCTUNUSED2", "F_FCNTCTUNUSED2", K::Number, true, true},
        {"F_FCNTCTUNUSED3", "F_FCNTCTUNUSED3", K::Number, true, true},
    };
    return s_fields;
}

// The business address in the order the duplicate lookup compares it.
constexpr AddressField kTxtLookupAddress[] = {
    {"O_ADDR_DETAIL", "F_ADDRDETAIL"},   {"O_ADDR_CITY", "F_ADDRCITY"}, {"O_ADDR_PROVINCE", "F_ADDRPROVINCE"},
    {"O_ADDR_COUNTRY", "F_ADDRCOUNTRY"}, {"O_ADDR_SITE", "F_ADDRSITE"}, {"O_ADDR_POSTALCODE", "F_POSTALCODE"},
};
// The same in the order of the address insert and of the account's address lookup.
constexpr AddressField kTxtInsertAddress[] = {
    {"O_ADDR_DETAIL", "F_ADDRDETAIL"},     {"O_ADDR_CITY", "F_ADDRCITY"},       {"O_ADDR_PROVINCE", "F_ADDRPROVINCE"},
    {"O_ADDR_POSTALCODE", "F_POSTALCODE"}, {"O_ADDR_COUNTRY", "F_ADDRCOUNTRY"}, {"O_ADDR_SITE", "F_ADDRSITE"},
};

// The manager named by the record: found with its two names and the account and address given (a
// condition for each that is not empty; IS NULL for an empty one when nullWhenEmpty), or added as a
// contact with only those values. Answers the manager's key.
Result<QString> managerOf(ImportSession& session, Server& server, const RecordView& record, const QString& accountId,
                          const QString& addressId, bool nullWhenEmpty)
{
    // The names are compared as they are, without a NULL case, so both must have a value.
    // UpdateContact and InsertContact check that before they call.
    QStringList conditions{QStringLiteral("F_SURNAME = ") + literal(record.text("MANAGER_SURNAME")),
                           QStringLiteral("F_GIVENNAME = ") + literal(record.text("MANAGER_GIVENNAME"))};
    // Example with account A1 and an empty address key: with nullWhenEmpty the conditions are
    // F_ACCID = A1 and F_CNTADDRID IS NULL, so only a manager without an address fits. Without it
    // the address is not tested at all, and a manager of A1 with any address fits.
    const auto link = [&](const char* column, const QString& id) {
        if (!id.isEmpty())
            conditions << QString::fromLatin1(column) + QStringLiteral(" = ") + literal(id);
        else if (nullWhenEmpty)
            conditions << QString::fromLatin1(column) + QStringLiteral(" IS NULL");
    };
    link("F_ACCID", accountId);
    link("F_CNTADDRID", addressId);
    auto found = server.query(QStringLiteral("SELECT F_CNTCTID FROM TBLCONTACT WHERE ") + conditions.join(QStringLiteral(" AND "))
                              + QStringLiteral(" ORDER BY F_CNTCTID"));
    if (!found.ok())
        return found.error();
    // This overwrites the result FindContact left in ContactMatches. Callers must therefore take
    // the contact's keys from the Found members and not from the session.
    session.ContactMatches = found.value();
    // If several contacts fit, the one with the lowest F_CNTCTID is taken, so the same data gives
    // the same manager each time.
    if (session.ContactMatches.recordCount() > 0)
        return firstValue(session.ContactMatches, "F_CNTCTID");
    const auto managerId = server.newGuid();
    if (!managerId.ok())
        return managerId.error();
    QStringList fields{QStringLiteral("F_CNTCTID"), QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME")};
    QStringList values{literal(managerId.value()), literal(record.text("MANAGER_SURNAME")),
                       literal(record.text("MANAGER_GIVENNAME"))};
    // An empty key leaves its column out of the insert, so no empty string is stored as a link.
    if (!accountId.isEmpty()) {
        fields << QStringLiteral("F_ACCID");
        values << literal(accountId);
    }
    if (!addressId.isEmpty()) {
        fields << QStringLiteral("F_CNTADDRID");
        values << literal(addressId);
    }
    // Both callers run this inside their own transaction with the same server object, so the new
    // manager belongs to the contact's write. A failure is returned to end that transaction.
    if (const Status added = server.insert(QStringLiteral("TBLCONTACT"), fields, values, managerId.value()); !added.ok())
        return added.error();
    return managerId.value();
}

} // namespace

// Works in two steps like FindAccount: names, contact details and account first, the business
// address only if something was found. Success with an empty FoundContactID means that there is no
// duplicate.
Status ClsTXT::FindContact()
{
    // The three keys describe one contact and are cleared together, so that UpdateContact cannot
    // combine keys from different records.
    FoundContactID.clear();
    FoundAccountID.clear();
    FoundContactAddressID.clear();
    const RecordView record(m_session);
    Server server(m_session);
    // The conditions on A are tested against the joined account. For a contact without an account
    // these columns are NULL, which matches a record that gives no account name, type or status;
    // this is why the queries use an outer join.
    QStringList conditions{QStringLiteral("C.F_SURNAME = ") + literal(record.text("F_SURNAME")),
                           QStringLiteral("C.F_GIVENNAME = ") + literal(record.text("F_GIVENNAME")),
                           equalsOrNull(QStringLiteral("A.F_ACCSNAME"), record, "ACC_SNAME"),
                           equalsOrNull(QStringLiteral("C.F_PREFIX"), record, "F_PREFIX"),
                           equalsOrNull(QStringLiteral("C.F_JOBTITLE"), record, "F_JOBTITLE"),
                           equalsOrNull(QStringLiteral("C.F_DEPT"), record, "F_DEPT"),
                           equalsOrNull(QStringLiteral("C.F_EMAIL"), record, "F_EMAIL"),
                           equalsOrNull(QStringLiteral("A.F_ACCTYPE"), record, "ACC_TYPE"),
                           equalsOrNull(QStringLiteral("A.F_ACCSTATUS"), record, "ACC_STATUS")};
    auto contacts = server.query(QStringLiteral("SELECT C.F_CNTCTID FROM TBLCONTACT AS C LEFT OUTER JOIN TBLACCOUNT AS A "
                                                "ON C.F_ACCID = A.F_ACCID WHERE ")
                                 + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY C.F_CNTCTID"));
    if (!contacts.ok())
        return contacts.error();
    m_session.ContactMatches = contacts.value();
    if (m_session.ContactMatches.recordCount() < 1)
        return {};
    // Unlike in FindAccount, the address is joined through the contact's own F_CNTADDRID. Another
    // address of the same account with equal values does not make the contact a duplicate.
    for (const AddressField& a : kTxtLookupAddress)
        conditions << equalsOrNull(QStringLiteral("D.") + QString::fromLatin1(a.column), record, a.field);
    auto matches = server.query(QStringLiteral("SELECT C.F_CNTCTID, C.F_ACCID, C.F_CNTADDRID FROM TBLCONTACT AS C "
                                               "LEFT OUTER JOIN TBLACCOUNT AS A ON C.F_ACCID = A.F_ACCID "
                                               "LEFT OUTER JOIN TBLADDRESS AS D ON C.F_CNTADDRID = D.F_ADDRID WHERE ")
                                + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY C.F_CNTCTID"));
    if (!matches.ok())
        return matches.error();
    m_session.ContactMatches = matches.value();
    // All three keys are read from the first row, so account and address belong to the contact
    // that is found. UpdateContact uses them to look for the manager.
    FoundContactID = firstValue(m_session.ContactMatches, "F_CNTCTID");
    FoundAccountID = firstValue(m_session.ContactMatches, "F_ACCID");
    FoundContactAddressID = firstValue(m_session.ContactMatches, "F_CNTADDRID");
    return {};
}

Status ClsTXT::BuildContactLists()
{
    return buildRecordLists({"F_SURNAME", "F_GIVENNAME"}, contactListFields(), ContactFieldList, ContactValueList);
}

// Expects the keys from a preceding FindContact. It writes its own update where UpdateAccount and
// UpdateProduct use overwriteFound, because the manager link has to join the set list and the
// manager may have to be added in the same transaction. The contact's account and address links
// are not changed here.
Status ClsTXT::UpdateContact()
{
    if (const Status built = BuildContactLists(); !built.ok())
        return built;
    const RecordView record(m_session);
    Server server(m_session);
    const Status done = server.inTransaction([&]() -> Status {
        // The manager link changes only when the file maps a manager name: both names link (found
        // or added), one missing clears it.
        if (record.mapped("MANAGER_SURNAME") || record.mapped("MANAGER_GIVENNAME")) {
            if (!record.has("MANAGER_SURNAME") || !record.has("MANAGER_GIVENNAME")) {
                m_setItems << QStringLiteral("F_MANAGERID = NULL");
            } else {
                // The last argument is true: if the found contact has no account or address, the
                // manager must have none either, since an empty key becomes IS NULL.
                const auto manager = managerOf(m_session, server, record, FoundAccountID, FoundContactAddressID, true);
                if (!manager.ok())
                    return manager.error();
                m_setItems << QStringLiteral("F_MANAGERID = ") + literal(manager.value());
            }
            // SetList is joined again because m_setItems has grown by the manager link since the
            // lists were built.
            SetList = m_setItems.join(QStringLiteral(", "));
        }
        // An UPDATE with an empty SET list is not valid SQL, so nothing is sent. The record still
        // counts as overwritten below.
        if (m_setItems.isEmpty())
            return {};
        return server.update(QStringLiteral("TBLCONTACT"), SetList, QStringLiteral("F_CNTCTID = ") + literal(FoundContactID));
    });
    if (!done.ok())
        return done;
    ++m_session.OverwrittenCount;
    return {};
}

// Prepares everything that needs no lookup, then runs the writes lambda as one transaction:
// account, address, contact, manager. The order follows the keys, as each row needs those of the
// rows before it.
Status ClsTXT::InsertContact()
{
    if (const Status built = BuildContactLists(); !built.ok())
        return built;
    const RecordView record(m_session);
    Server server(m_session);
    const auto contactId = server.newGuid();
    if (!contactId.ok())
        return contactId.error();
    // The key goes into m_fields and m_values themselves, not into local copies as in
    // InsertAccount. They grow further during the transaction and must stay parallel, so
    // BuildContactLists has to come first.
    m_fields.prepend(QStringLiteral("F_CNTCTID"));
    m_values.prepend(literal(contactId.value()));

    bool hasAddress = false;
    for (const AddressField& a : kTxtInsertAddress)
        hasAddress = hasAddress || record.has(a.field);
    // The insert and the lookup need different lists. With only O_ADDR_CITY given, addressFields
    // and addressValues hold one entry each, while addressConditions holds six: the city compared
    // by value and the other five required to be NULL. Without those five, an address in the same
    // city but with a street would be taken for the same one.
    QStringList addressFields;
    QStringList addressValues;
    QStringList addressConditions;
    if (hasAddress) {
        for (const AddressField& a : kTxtInsertAddress) {
            const QString column = QString::fromLatin1(a.column);
            if (record.has(a.field)) {
                addressFields << column;
                addressValues << literal(record.text(a.field));
            }
            addressConditions << equalsOrNull(QStringLiteral("D.") + column, record, a.field);
        }
    }
    // The short name alone decides whether there is an account. A type or status without it is not
    // used, and the contact is stored without an account.
    const bool hasAccount = record.has("ACC_SNAME");

    // Both keys are captured by reference and filled while the transaction runs. An empty key
    // means that there is no such link, and managerOf reads it the same way.
    QString accountId;
    QString addressId;
    // Adds the business address to the account; primary only when the account has none yet, as an
    // account keeps one primary address.
    const auto addAddress = [&]() -> Status {
        // accountId must be set before this lambda is called. For an account just added, the query
        // finds nothing and the address gets 1; for an account that already has a primary address,
        // the new one gets 0.
        const auto primary = server.query(QStringLiteral("SELECT F_ADDRID FROM TBLADDRESS WHERE F_ACCID = ") + literal(accountId)
                                          + QStringLiteral(" AND F_ISPRIMARY = 1"));
        if (!primary.ok())
            return primary.error();
        const auto id = server.newGuid();
        if (!id.ok())
            return id.error();
        // Stored in the outer variable because the contact row and the manager lookup need this
        // key later.
        addressId = id.value();
        const QString isPrimary = primary.value().recordCount() > 0 ? QStringLiteral("0") : QStringLiteral("1");
        return server.insert(QStringLiteral("TBLADDRESS"),
                             QStringList{QStringLiteral("F_ADDRID"), QStringLiteral("F_ACCID"), QStringLiteral("F_ISPRIMARY")}
                                 + addressFields,
                             QStringList{literal(addressId), literal(accountId), isPrimary} + addressValues, addressId);
    };

    const auto writes = [&]() -> Status {
        if (hasAccount) {
            // Only short name, type and status select the account here; its addresses are looked
            // at afterwards. An account at another address is therefore reused and given the new
            // address, where FindAccount would not call it a duplicate.
            auto accounts = server.query(QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCSNAME = ")
                                         + literal(record.text("ACC_SNAME")) + QStringLiteral(" AND ")
                                         + equalsOrNull(QStringLiteral("F_ACCTYPE"), record, "ACC_TYPE") + QStringLiteral(" AND ")
                                         + equalsOrNull(QStringLiteral("F_ACCSTATUS"), record, "ACC_STATUS")
                                         + QStringLiteral(" ORDER BY F_ACCID"));
            if (!accounts.ok())
                return accounts.error();
            m_session.AccountMatches = accounts.value();
            if (m_session.AccountMatches.recordCount() < 1) {
                const auto id = server.newGuid();
                if (!id.ok())
                    return id.error();
                accountId = id.value();
                // The new account gets only what a contact record can say about it: short name,
                // own currency and, where given, type and status.
                QStringList fields{QStringLiteral("F_ACCID"), QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCCURRIDX")};
                QStringList values{literal(accountId), literal(record.text("ACC_SNAME")),
                                   QString::number(m_session.OwnCurrencyIdx)};
                if (record.has("ACC_TYPE")) {
                    fields << QStringLiteral("F_ACCTYPE");
                    values << literal(record.text("ACC_TYPE"));
                }
                if (record.has("ACC_STATUS")) {
                    fields << QStringLiteral("F_ACCSTATUS");
                    values << literal(record.text("ACC_STATUS"));
                }
                if (const Status s = server.insert(QStringLiteral("TBLACCOUNT"), fields, values, accountId); !s.ok())
                    return s;
                // The address follows the account insert, because its row carries the account's
                // key.
                if (hasAddress) {
                    if (const Status s = addAddress(); !s.ok())
                        return s;
                }
                if (const Status s = InsertAccountInfo(m_session, accountId); !s.ok())
                    return s;
            } else {
                // The key is read now because the address query below puts its own result into
                // AccountMatches.
                accountId = firstValue(m_session.AccountMatches, "F_ACCID");
                if (hasAddress) {
                    // An account without addresses gives one joined row in which all D columns are
                    // NULL. It cannot pass, because hasAddress means that at least one of the six
                    // fields has a value to compare. The result is then empty and the address is
                    // added.
                    auto addresses = server.query(QStringLiteral("SELECT D.F_ADDRID FROM TBLACCOUNT AS A LEFT OUTER JOIN "
                                                                 "TBLADDRESS AS D ON A.F_ACCID = D.F_ACCID WHERE A.F_ACCID = ")
                                                  + literal(accountId) + QStringLiteral(" AND ")
                                                  + addressConditions.join(QStringLiteral(" AND "))
                                                  + QStringLiteral(" ORDER BY D.F_ADDRID"));
                    if (!addresses.ok())
                        return addresses.error();
                    m_session.AccountMatches = addresses.value();
                    addressId = firstValue(m_session.AccountMatches, "F_ADDRID");
                    // An address the account already has is reused; only a missing one is added,
                    // so contacts at the same place share one row.
                    if (addressId.isEmpty()) {
                        if (const Status s = addAddress(); !s.ok())
                            return s;
                    }
                }
            }
            // addressId stays empty if the record has no business address, and the contact then
            // gets only its account link.
            if (!addressId.isEmpty()) {
                m_fields << QStringLiteral("F_CNTADDRID");
                m_values << literal(addressId);
            }
            m_fields << QStringLiteral("F_ACCID");
            m_values << literal(accountId);
        }
        // Comes after the account and address, whose keys are now in the lists, and before the
        // manager, whose link is set by an update that needs this row to exist.
        if (const Status s = server.insert(QStringLiteral("TBLCONTACT"), m_fields, m_values, contactId.value()); !s.ok())
            return s;
        if (record.has("MANAGER_SURNAME") && record.has("MANAGER_GIVENNAME")) {
            // The last argument is false here, so an empty key drops its condition. For a contact
            // without an account both keys are empty, and the manager is searched by the two names
            // alone; UpdateContact would ask for NULL links in that case.
            const auto manager = managerOf(m_session, server, record, accountId, addressId, false);
            if (!manager.ok())
                return manager.error();
            if (const Status s = server.update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_MANAGERID = ") + literal(manager.value()),
                                               QStringLiteral("F_CNTCTID = ") + literal(contactId.value()));
                !s.ok())
                return s;
        }
        return {};
    };

    // The lists are joined only after the transaction, as writes adds the account and address
    // columns to them. This happens before the error check, so after a failure they show how far
    // the row had been put together.
    const Status done = server.inTransaction(writes);
    ContactFieldList = m_fields.join(QStringLiteral(", "));
    ContactValueList = m_values.join(QStringLiteral(", "));
    if (!done.ok())
        return done;
    // A business address without an account cannot be stored: the contact came in without it.
    countAdded(!hasAccount && hasAddress);
    return {};
}

} // namespace qv::import
