// What the own company's tests share: a data session that answers reads by statement and logs
// every write and transaction step, a signed-in user with chosen own-company operations, and the
// rows of VW_ACCOUNT_SELF and TBLADDRESS built from a few values.
#pragma once

#include "../../app/tests/fakesession.h"

#include <QSet>

#include <map>

namespace qv::manager::company::testing {

using manager::testing::BoxRecorder;
using manager::testing::FakeSession;

// The own-company operations (opSelect 1, opNew 2, opUpdate 4, opDelete 8) the user may use.
struct CompanyRights final : RightsPort {
    // The default holds all four; a test narrows it through CompanyData::rights before it builds
    // the screen.
    QSet<qint32> allowed = {1, 2, 4, 8};
    Result<qint32> ModuleAuthorities() const override { return 0; }
    Result<qint32> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const override
    {
        // The conditional covers the whole && chain: 3 comes back only for type 17 and range 16
        // with an allowed operation, otherwise 0. With allowed = {1, 4}, operation 4 gives 3 and
        // operation 2 gives 0.
        return ERType == 17 && AccessRange == 16 && allowed.contains(Operation) ? 3 : 0;
    }
};

// Nothing is stored: writes leave only their log line, so a later read still answers whatever the
// test has put into reads. A test that expects changed data after a save has to change reads
// itself.
struct CompanyData final : FakeSession<DataPort> {
    explicit CompanyData(QStringList& log) : FakeSession<DataPort>(QStringLiteral("DataCenter"), log) {}

    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        m_log << QStringLiteral("read ") + vQueryString;
        const auto found = reads.find(vQueryString);
        // A statement must match an entry of reads letter for letter. For an unknown one the ||
        // stops before fails(), so -1 comes back with error left as it was and a planned read
        // failure still waiting.
        if (found == reads.end() || fails(QStringLiteral("read")))
            return -1;
        vRecordset = found->second;
        return 0;
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        // The four arguments are filled in one pass, so a % in a value is not taken for a
        // placeholder. The line is logged before the failure is decided, so a refused write shows
        // in the log too; an empty FromSrc leaves two bars with only blanks between them.
        m_log << QStringLiteral("Update %1 | %2 | %3 | %4").arg(TableName, SetList, FromSrc, Condition);
        return fails(QStringLiteral("Update")) ? -1 : 0;
    }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        m_log << QStringLiteral("Insert %1 | %2 | %3 | %4").arg(TableName, FieldsList, ValuesList, GUID);
        return fails(QStringLiteral("Insert")) ? -1 : 0;
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        m_log << QStringLiteral("Delete %1 | %2").arg(TableName, Condition);
        return fails(QStringLiteral("Delete")) ? -1 : 0;
    }
    // Counts up first, so the keys are NEW-1, NEW-2 and so on, and a test can name them
    // beforehand.
    QString NewGUID() override { return QStringLiteral("NEW-%1").arg(++keys); }
    // The three transaction steps answer 0 without asking fails(), so failNext() has no effect on
    // them.
    qint32 BeginTrans() override
    {
        m_log << QStringLiteral("BeginTrans");
        return 0;
    }
    qint32 CommitTrans() override
    {
        m_log << QStringLiteral("CommitTrans");
        return 0;
    }
    qint32 RollbackTrans() override
    {
        m_log << QStringLiteral("RollbackTrans");
        return 0;
    }
    std::shared_ptr<RightsPort> MyInfo() override { return rights; }

    // The next `count` calls of a member fail with a server error.
    void failNext(const QString& member, int count = 1) { failing[member] = count; }
    bool fails(const QString& member)
    {
        auto found = failing.find(member);
        // A member without an entry and one whose count has run down to 0 both succeed. After
        // failNext("Update", 2) two updates are refused and the third goes through.
        if (found == failing.end() || found->second == 0)
            return false;
        --found->second;
        // Source and text are built from the member, so the box after a refused Update has the
        // caption DataCenter.Update and the text refused Update.
        error = ErrorInfo{0x80040404u, QStringLiteral("DataCenter.") + member, QStringLiteral("refused ") + member};
        return true;
    }

    std::map<QString, Recordset> reads;
    std::map<QString, int> failing;
    int keys = 0;
    std::shared_ptr<CompanyRights> rights = std::make_shared<CompanyRights>();
};

inline const QString kSelectSelf = QStringLiteral("Select * From VW_ACCOUNT_SELF");
inline const QString kOwner = QStringLiteral("OWN-1");
// The key is written out here and has to stay equal to kOwner, or a read for that owner would not
// match this entry.
inline const QString kSelectAddresses = QStringLiteral("Select * From TBLADDRESS Where F_ACCID='OWN-1'");

// One row of VW_ACCOUNT_SELF (texts; "NULL" is Null) by column.
inline Recordset companyRows(const QList<std::map<QString, QString>>& rows)
{
    const QStringList columns = {QStringLiteral("F_ACCID"),       QStringLiteral("F_ACCSNAME"),  QStringLiteral("F_ACCNAME"),
                                 QStringLiteral("F_ACCDESCRIPT"), QStringLiteral("F_TAXNO"),     QStringLiteral("F_BANKNAME"),
                                 QStringLiteral("F_BANKNO"),      QStringLiteral("F_ACCTEL"),    QStringLiteral("F_ACCFAX"),
                                 QStringLiteral("F_ACCURL"),      QStringLiteral("CURR_CODE"),   QStringLiteral("M_ADDR_DETAIL"),
                                 QStringLiteral("CREATOR_LOGINNAME"), QStringLiteral("F_CREATTIME"),
                                 QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("F_MRMTIME"), QStringLiteral("F_MDFCOUNT"),
                                 QStringLiteral("F_ACCCURRIDX")};
    QList<QStringList> values;
    for (const auto& row : rows) {
        QStringList line;
        for (const QString& c : columns) {
            const auto found = row.find(c);
            // A column the test does not name becomes Null, and a name that is not in columns is
            // dropped without a word.
            line << (found == row.end() ? QStringLiteral("NULL") : found->second);
        }
        values << line;
    }
    return manager::testing::rowsOf(columns, values);
}

inline Recordset ownCompany(const QString& name = QStringLiteral("Acme"), const QString& count = QStringLiteral("3"))
{
    return companyRows({{{QStringLiteral("F_ACCID"), kOwner},
                         {QStringLiteral("F_ACCSNAME"), name},
                         {QStringLiteral("F_ACCNAME"), QStringLiteral("AC")},
                         {QStringLiteral("F_ACCTEL"), QStringLiteral("555-1")},
                         {QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("Old Road 1")},
                         {QStringLiteral("MRMPSN_LOGINNAME"), QStringLiteral("anna")},
                         {QStringLiteral("F_MDFCOUNT"), count}}});
}

// Rows of TBLADDRESS: key, primary flag, street (the other texts Null; "NULL" is Null).
struct AddressRow {
    QString key;
    int primary;
    QString street;
};

inline Recordset addressRows(const QList<AddressRow>& rows)
{
    QList<FieldInfo> fields;
    for (const char* n : {"F_ADDRID", "F_ACCID"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 36, true};
    fields << FieldInfo{QStringLiteral("F_ISPRIMARY"), VarType::Long, 4, true};
    for (const char* n : {"F_ADDRCOUNTRY", "F_ADDRPROVINCE", "F_ADDRCITY", "F_ADDRDETAIL", "F_ADDRTEL", "F_ADDRFAX",
                          "F_POSTALCODE"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    Recordset rs(fields);
    for (const AddressRow& r : rows) {
        QList<Variant> values{Variant::fromString(r.key), Variant::fromString(kOwner), Variant::fromLong(r.primary)};
        // Seven texts follow the key, owner and flag in the order of the fields above; index 3 is
        // F_ADDRDETAIL, after country, province and city.
        for (int i = 0; i < 7; ++i) {
            if (i == 3 && r.street != u"NULL")
                values << Variant::fromString(r.street);
            else
                values << Variant::null();
        }
        (void)rs.appendRow(values);
    }
    return rs;
}

// The log's lines that write (updates, inserts, deletes and transaction steps).
inline QStringList writesOf(const QStringList& log)
{
    QStringList out;
    // Lines are dropped by their prefix, so whatever else is logged counts as a write.
    for (const QString& line : log)
        if (!line.startsWith(u"read ") && !line.startsWith(u"DataCenter."))
            out << line;
    return out;
}

} // namespace qv::manager::company::testing
