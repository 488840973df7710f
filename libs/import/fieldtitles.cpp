// Contacts read their two account fields (147, 148) first, as the titles table lists them first for
// contacts; the order matters only for which row wins when a name is listed twice.
#include "fieldtitles.h"

#include "importtexts.h"

#include "db/connection.h"

namespace qv::import {

namespace {

// Index and name are a fixed pair: the index keys FieldTitles and the name finds the row in
// Titles. The indexes run from 102 to 148 without a gap, which titleRangeOf relies on. A static
// local builds the list once, on first use.
const QList<TitleField>& contactFields()
{
    static const QList<TitleField> s_fields = {
        {147, "ACC_TYPE"}, {148, "ACC_STATUS"},
        {102, "F_SURNAME"}, {103, "F_GIVENNAME"}, {104, "F_NICKNAME"}, {105, "F_PREFIX"}, {106, "ACC_SNAME"},
        {107, "F_DEPT"}, {108, "F_JOBTITLE"}, {109, "MANAGER_SURNAME"}, {110, "MANAGER_GIVENNAME"},
        {111, "F_EMAIL"}, {112, "F_OFFICETEL"}, {113, "F_OFFICEFAX"}, {114, "F_HOMETEL"}, {115, "F_MOBILETEL"},
        {116, "F_ASSNAME"}, {117, "F_ASSTEL"}, {118, "O_ADDR_DETAIL"}, {119, "O_ADDR_CITY"},
        {120, "O_ADDR_PROVINCE"}, {121, "O_ADDR_POSTALCODE"}, {122, "O_ADDR_COUNTRY"}, {123, "F_BIRTHDAY"},
        {124, "F_ANNUAL"}, {125, "F_SPOUSENAME"}, {126, "F_ADDRDETAIL"}, {127, "F_ADDRCITY"},
        {128, "F_ADDRPROVINCE"}, {129, "F_POSTALCODE"}, {130, "F_ADDRCOUNTRY"}, {131, "F_CNTCTDESCRIPT"},
        {132, "O_ADDR_SITE"}, {133, "F_FCNTCTUNUSED1"}, {134, "F_FCNTCTUNUSED2"}, {135, "F_FCNTCTUNUSED3"},
        {136, "F_SCNTCTUNUSED1"}, {137, "F_SCNTCTUNUSED2"}, {138, "F_SCNTCTUNUSED3"}, {139, "F_DCNTCTUNUSED1"},
        {140, "F_SCNTCTUNUSED4"}, {141, "F_SCNTCTUNUSED5"}, {142, "F_SCNTCTUNUSED6"}, {143, "F_SCNTCTUNUSED7"},
        {144, "F_SCNTCTUNUSED8"}, {145, "F_SCNTCTUNUSED9"}, {146, "F_SCNTCTUNUSED10"},
    };
    return s_fields;
}

// The same index means a different field in each type: 102 is F_ACCSNAME here, F_SURNAME for
// contacts and F_PRDNAME for products. An index is therefore only usable together with the import
// type it came from.
const QList<TitleField>& accountFields()
{
    static const QList<TitleField> s_fields = {
        {102, "F_ACCSNAME"}, {103, "F_ACCNAME"}, {104, "F_ACCDESCRIPT"}, {105, "F_ACCTEL"}, {106, "F_ACCFAX"},
        {107, "F_ACCURL"}, {108, "F_ACCTYPE"}, {109, "F_ACCSTATUS"}, {110, "M_ADDR_DETAIL"}, {111, "M_ADDR_CITY"},
        {112, "M_ADDR_PROVINCE"}, {113, "M_ADDR_SITE"}, {114, "M_ADDR_POSTALCODE"}, {115, "M_ADDR_COUNTRY"},
        {116, "F_BANKNAME"}, {117, "F_BANKNO"}, {118, "F_TAXNO"}, {119, "F_FACCUNUSED1"}, {120, "F_FACCUNUSED2"},
        {121, "F_FACCUNUSED3"}, {122, "F_SACCUNUSED1"}, {123, "F_SACCUNUSED2"}, {124, "F_SACCUNUSED3"},
        {125, "F_DACCUNUSED1"}, {126, "F_SACCUNUSED4"}, {127, "F_SACCUNUSED5"}, {128, "F_SACCUNUSED6"},
        {129, "F_SACCUNUSED7"}, {130, "F_SACCUNUSED8"}, {131, "F_SACCUNUSED9"}, {132, "F_SACCUNUSED10"},
    };
    return s_fields;
}

// These indexes run from 102 to 129 without a gap; a field added at the end also needs the upper
// bound in titleRangeOf raised.
const QList<TitleField>& productFields()
{
    static const QList<TitleField> s_fields = {
        {102, "F_PRDNAME"}, {103, "F_PRDSPEC"}, {104, "F_PRDNO"}, {105, "PRDTMPLT_NAME"}, {106, "PRDTMPLT_UNIT"},
        {107, "F_DESCRIPT"}, {108, "F_FPRDUNUSED1"}, {109, "F_FPRDUNUSED2"}, {110, "F_FPRDUNUSED3"},
        {111, "F_FPRDUNUSED4"}, {112, "F_FPRDUNUSED5"}, {113, "F_FPRDUNUSED6"}, {114, "F_FPRDUNUSED7"},
        {115, "F_FPRDUNUSED8"}, {116, "F_UNUSED1"}, {117, "F_UNUSED2"}, {118, "F_UNUSED3"}, {119, "F_UNUSED4"},
        {120, "F_UNUSED5"}, {121, "F_UNUSED6"}, {122, "F_UNUSED7"}, {123, "F_UNUSED8"}, {124, "F_UNUSED9"},
        {125, "F_UNUSED10"}, {126, "F_UNUSED11"}, {127, "F_UNUSED12"}, {128, "F_UNUSED13"}, {129, "F_UNUSED14"},
    };
    return s_fields;
}

} // namespace

QList<TitleField> titleFieldsOf(const QString& importType)
{
    if (importType == u"Contact")
        return contactFields();
    if (importType == u"Account")
        return accountFields();
    if (importType == u"Product")
        return productFields();
    return {};
}

int titleColumnIdOf(const QString& importType)
{
    if (importType == u"Contact")
        return 42;
    if (importType == u"Account")
        return 32;
    if (importType == u"Product")
        return 90;
    return 0;
}

// Must match the lists above, because the mapping dialog offers one entry for each index from
// first to last. For contacts, 102 to 148 makes 47 entries, as many as contactFields holds. With
// {0, -1} that loop does not run at all.
std::pair<int, int> titleRangeOf(const QString& importType)
{
    if (importType == u"Contact")
        return {102, 148};
    if (importType == u"Account")
        return {102, 132};
    if (importType == u"Product")
        return {102, 129};
    return {0, -1};
}

QMap<int, QString> loadFieldTitles(db::Connection* conn, const QString& importType)
{
    QMap<int, QString> titles;
    const QList<TitleField> fields = titleFieldsOf(importType);
    // Every index gets an empty name before anything can fail, so each early return below still
    // hands back a complete map.
    for (const TitleField& f : fields)
        titles.insert(f.index, QString());
    if (!conn || fields.isEmpty())
        return titles;
    auto rows = conn->query(QStringLiteral("SELECT Name, EnglishDisplayName, ChineseDisplayName FROM Titles WHERE ColumnID = ?1"),
                            {Variant::fromLong(titleColumnIdOf(importType))});
    // A failed read is not reported; the caller sees it only as empty names.
    if (!rows.ok())
        return titles;
    const Recordset& rs = rows.value();
    // Counts the columns of the SELECT above: 1 is EnglishDisplayName, 2 is ChineseDisplayName.
    // Changing the order of that list means changing these numbers.
    const int displayColumn = importLanguage() == text::Language::Chinese ? 2 : 1;
    QHash<QString, QString> byName;
    for (int row = 0; row < rs.recordCount(); ++row) {
        // Names are compared in upper case on both sides, so a row "f_email" still serves F_EMAIL.
        const QString name = rs.value(row, 0).displayText().toUpper();
        // When two rows carry the same name, the first one the query returns is kept. The
        // statement sets no order, so which one comes first is up to the database.
        if (!byName.contains(name))
            byName.insert(name, rs.value(row, displayColumn).displayText());
    }
    // A field without a row gets a default-constructed, empty text from the hash, the same as its
    // starting value.
    for (const TitleField& f : fields)
        titles[f.index] = byName.value(QString::fromLatin1(f.name).toUpper());
    return titles;
}

} // namespace qv::import
