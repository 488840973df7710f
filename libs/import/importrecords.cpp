// Widths are those of the server columns the values end in, so a cut text always fits its column.
#include "importrecords.h"

#include <QHash>

namespace qv::import {

namespace {

// A field's position in this list is the number slotOf() answers, so inserting or moving an entry
// shifts the positions after it. The position is not the second number of the entry: ACC_TYPE
// stands at position 5 and carries 147. The static list is built once, and the reference stays
// valid while the program runs.
const QList<RecordSlot>& contactSlots()
{
    static const QList<RecordSlot> s_slots = {
        {"F_SURNAME", 102, 16},       {"F_GIVENNAME", 103, 16},      {"F_NICKNAME", 104, 32},
        {"F_PREFIX", 105, 8},         {"ACC_SNAME", 106, 160},       {"ACC_TYPE", 147, 32},
        {"ACC_STATUS", 148, 16},      {"F_DEPT", 107, 32},           {"F_JOBTITLE", 108, 32},
        {"MANAGER_SURNAME", 109, 16}, {"MANAGER_GIVENNAME", 110, 16}, {"F_EMAIL", 111, 64},
        {"F_OFFICETEL", 112, 64},     {"F_OFFICEFAX", 113, 64},      {"F_HOMETEL", 114, 64},
        {"F_MOBILETEL", 115, 64},     {"F_ASSNAME", 116, 32},        {"F_ASSTEL", 117, 64},
        {"O_ADDR_DETAIL", 118, 128},  {"O_ADDR_CITY", 119, 32},      {"O_ADDR_PROVINCE", 120, 32},
        {"O_ADDR_SITE", 132, 32},     {"O_ADDR_POSTALCODE", 121, 8}, {"O_ADDR_COUNTRY", 122, 64},
        {"F_BIRTHDAY", 123, 0},       {"F_ANNUAL", 124, 0},          {"F_SPOUSENAME", 125, 32},
        {"F_ADDRDETAIL", 126, 128},   {"F_ADDRCITY", 127, 32},       {"F_ADDRPROVINCE", 128, 32},
        {"F_POSTALCODE", 129, 8},     {"F_ADDRCOUNTRY", 130, 64},    {"F_CNTCTDESCRIPT", 131, 256},
        {"F_DCNTCTUNUSED1", 139, 0},  {"F_FCNTCTUNUSED1", 133, 0},   {"F_FCNTCTUNUSED2", 134, 0},
        {"F_FCNTCTUNUSED3", 135, 0},  {"F_SCNTCTUNUSED1", 136, 64},  {"F_SCNTCTUNUSED2", 137, 64},
        {"F_SCNTCTUNUSED3", 138, 64}, {"F_SCNTCTUNUSED4", 140, 64},  {"F_SCNTCTUNUSED5", 141, 64},
        {"F_SCNTCTUNUSED6", 142, 64}, {"F_SCNTCTUNUSED7", 143, 64},  {"F_SCNTCTUNUSED8", 144, 64},
        {"F_SCNTCTUNUSED9", 145, 64}, {"F_SCNTCTUNUSED10", 146, 64},
    };
    return s_slots;
}

// The second numbers do not rise steadily here: F_ACCURL (107) follows F_ACCSTATUS (109) and
// stands at position 7. Code that needs an entry has to go by its position or name, not compute
// one from the other.
const QList<RecordSlot>& accountSlots()
{
    static const QList<RecordSlot> s_slots = {
        {"F_ACCSNAME", 102, 160},      {"F_ACCNAME", 103, 32},        {"F_ACCDESCRIPT", 104, 256},
        {"F_ACCTEL", 105, 128},        {"F_ACCFAX", 106, 128},        {"F_ACCTYPE", 108, 32},
        {"F_ACCSTATUS", 109, 16},      {"F_ACCURL", 107, 64},         {"M_ADDR_DETAIL", 110, 128},
        {"M_ADDR_CITY", 111, 32},      {"M_ADDR_PROVINCE", 112, 32},  {"M_ADDR_COUNTRY", 115, 64},
        {"M_ADDR_POSTALCODE", 114, 8}, {"M_ADDR_SITE", 113, 32},      {"F_BANKNAME", 116, 128},
        {"F_BANKNO", 117, 32},         {"F_TAXNO", 118, 32},          {"F_DACCUNUSED1", 125, 0},
        {"F_FACCUNUSED1", 119, 0},     {"F_FACCUNUSED2", 120, 0},     {"F_FACCUNUSED3", 121, 0},
        {"F_SACCUNUSED1", 122, 64},    {"F_SACCUNUSED2", 123, 64},    {"F_SACCUNUSED3", 124, 64},
        {"F_SACCUNUSED4", 126, 64},    {"F_SACCUNUSED5", 127, 64},    {"F_SACCUNUSED6", 128, 64},
        {"F_SACCUNUSED7", 129, 64},    {"F_SACCUNUSED8", 130, 64},    {"F_SACCUNUSED9", 131, 64},
        {"F_SACCUNUSED10", 132, 64},
    };
    return s_slots;
}

// In this list the second number happens to be the position plus 102, from F_PRDNAME (0, 102) to
// F_UNUSED14 (27, 129). The contact and account lists do not keep to that, so shared code must not
// count on it.
const QList<RecordSlot>& productSlots()
{
    static const QList<RecordSlot> s_slots = {
        {"F_PRDNAME", 102, 64},    {"F_PRDSPEC", 103, 64},    {"F_PRDNO", 104, 32},      {"PRDTMPLT_NAME", 105, 64},
        {"PRDTMPLT_UNIT", 106, 8}, {"F_DESCRIPT", 107, 256},  {"F_FPRDUNUSED1", 108, 0}, {"F_FPRDUNUSED2", 109, 0},
        {"F_FPRDUNUSED3", 110, 0}, {"F_FPRDUNUSED4", 111, 0}, {"F_FPRDUNUSED5", 112, 0}, {"F_FPRDUNUSED6", 113, 0},
        {"F_FPRDUNUSED7", 114, 0}, {"F_FPRDUNUSED8", 115, 0}, {"F_UNUSED1", 116, 64},    {"F_UNUSED2", 117, 64},
        {"F_UNUSED3", 118, 64},    {"F_UNUSED4", 119, 64},    {"F_UNUSED5", 120, 64},    {"F_UNUSED6", 121, 64},
        {"F_UNUSED7", 122, 64},    {"F_UNUSED8", 123, 64},    {"F_UNUSED9", 124, 64},    {"F_UNUSED10", 125, 64},
        {"F_UNUSED11", 126, 64},   {"F_UNUSED12", 127, 64},   {"F_UNUSED13", 128, 64},   {"F_UNUSED14", 129, 64},
    };
    return s_slots;
}

// Names must be unique within a list: insert() replaces an earlier entry, so a repeated name would
// lead only to its last position.
QHash<QString, int> indexOf(const QList<RecordSlot>& slotTable)
{
    QHash<QString, int> index;
    for (int i = 0; i < slotTable.size(); ++i)
        index.insert(QString::fromLatin1(slotTable.at(i).name), i);
    return index;
}

} // namespace

const QList<RecordSlot>& recordSlotsOf(const QString& importType)
{
    // Static so that an unknown type can also be answered by reference; callers can loop over the
    // empty list without a check. The type names are compared with case, so "contact" gets the
    // empty list too.
    static const QList<RecordSlot> s_none;
    if (importType == u"Contact")
        return contactSlots();
    if (importType == u"Account")
        return accountSlots();
    if (importType == u"Product")
        return productSlots();
    return s_none;
}

// Answers the position within recordSlotsOf(importType), or -1 when the type or the field is
// unknown, so the result must be checked before it is used as an index. "F_NICKNAME" gives 2 for
// "Contact" and -1 for "Account".
int slotOf(const QString& importType, const char* fieldName)
{
    // The first call builds all three indexes, whichever type it asks for; later calls cost one
    // hash lookup instead of a walk through the list.
    static const QHash<QString, int> s_contact = indexOf(contactSlots());
    static const QHash<QString, int> s_account = indexOf(accountSlots());
    static const QHash<QString, int> s_product = indexOf(productSlots());
    const QHash<QString, int>* index = importType == u"Contact"   ? &s_contact
                                       : importType == u"Account" ? &s_account
                                       : importType == u"Product" ? &s_product
                                                                  : nullptr;
    return index ? index->value(QString::fromLatin1(fieldName), -1) : -1;
}

// The map stays the session's own: changes through the pointer change the session, and the pointer
// must not outlive it. An unknown type gives nullptr, not an empty map, so callers have to check,
// unlike with recordSlotsOf().
QMap<qint32, ImportRecord>* recordsOf(ImportSession& session, const QString& importType)
{
    if (importType == u"Contact")
        return &session.ContactRecords;
    if (importType == u"Account")
        return &session.AccountRecords;
    if (importType == u"Product")
        return &session.ProductRecords;
    return nullptr;
}

} // namespace qv::import
