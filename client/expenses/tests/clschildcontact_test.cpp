// The item contacts against a running data server: each mode lists its own master's links (none
// without a master), an add
// and a delete are one write of that link, a new main contact takes the flag from the old one in one
// transaction, and any other mode reads and writes nothing.
#include "expenseitemsfixture.h"

namespace qv::expenses::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

class ClsChildContactTest : public ExpenseItemsServerTest {
protected:
    void SetUp() override
    {
        ExpenseItemsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_item = addItem(m_report, 10);
        m_otherItem = addItem(m_report, 20);
        ASSERT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID) VALUES ('night-1', '%1')").arg(m_item)));
        m_ann = contact(QStringLiteral("Ann"));
        m_bo = contact(QStringLiteral("Bo"));
        m_cy = contact(QStringLiteral("Cy"));
        link(QStringLiteral("TBLEPIVSCNTCT"), QStringLiteral("F_EPIID"), m_item, m_ann, true);
        link(QStringLiteral("TBLEPIVSCNTCT"), QStringLiteral("F_EPIID"), m_item, m_bo, false);
        link(QStringLiteral("TBLEPIVSCNTCT"), QStringLiteral("F_EPIID"), m_otherItem, m_ann, true);
        link(QStringLiteral("TBLHEPIVSCNTCT"), QStringLiteral("F_HEPITEMID"), QStringLiteral("night-1"), m_cy, true);
    }
    void link(const QString& table, const QString& master, const QString& id, const QString& contact, bool primary)
    {
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO %1 (%2, F_CNTCTID, F_ISPRIMARY) VALUES ('%3', '%4', %5)")
                                .arg(table, master, id, contact)
                                .arg(primary ? 1 : 0)));
    }
    ClsRecordset& rows() { return m_contacts.ChildContactRecordset; }
    // As the contact picker adds a contact: the key is no field the user types. True when refused.
    bool setContact(const Variant& id)
    {
        return records::RecordController::fieldOf(rows(), QStringLiteral("F_CNTCTID"))->SetValue(id, 0);
    }
    QStringList listed()
    {
        QStringList names;
        for (qint32 row = 1; row <= rows().Rows(); ++row)
            names << records::RecordController::valueOf(rows(), QStringLiteral("F_SURNAME"), row).displayText();
        names.sort();
        return names;
    }
    bool landOn(const QString& contactID)
    {
        for (qint32 row = 1; row <= rows().Rows(); ++row) {
            if (records::RecordController::valueOf(rows(), QStringLiteral("F_CNTCTID"), row).displayText()
                == contactID) {
                rows().setAbsolutePosition(row);
                return true;
            }
        }
        return false;
    }
    QString links(const QString& where)
    {
        return m_host.fixture().rows(
            QStringLiteral("SELECT F_EPIID, C.F_SURNAME, F_ISPRIMARY FROM TBLEPIVSCNTCT AS L JOIN TBLCONTACT AS C "
                           "ON C.F_CNTCTID = L.F_CNTCTID WHERE %1 ORDER BY F_EPIID, C.F_SURNAME")
                .arg(where));
    }

    QString m_item, m_otherItem, m_ann, m_bo, m_cy;
};

TEST_F(ClsChildContactTest, EachModeListsItsMastersLinksOnly)
{
    const struct {
        qint32 mode;
        QString master;
        QStringList names;
    } cases[] = {{1, m_item, {QStringLiteral("Ann"), QStringLiteral("Bo")}},
                 {1, m_otherItem, {QStringLiteral("Ann")}},
                 {2, QStringLiteral("night-1"), {QStringLiteral("Cy")}},
                 {2, m_item, {}},
                 // A master not stored yet has no links (an empty one would be every master's).
                 {1, QString(), {}},
                 {3, m_item, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mode).arg(c.master).toStdString());
        ASSERT_EQ(m_contacts.MyOpenRecordset(c.mode, c.master), 0);
        EXPECT_EQ(m_contacts.State, c.mode);
        EXPECT_EQ(listed(), c.names);
    }
    m_contacts.IDVaule = Variant::fromString(m_ann);
    m_contacts.MyCloseRecordset();
    EXPECT_EQ(m_contacts.State, 0);
    EXPECT_EQ(m_contacts.IDVaule, Variant::fromString(QString()));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsChildContactTest, AddsDeletesAndANewMainContactAreWrittenAtOnce)
{
    ASSERT_EQ(m_contacts.MyOpenRecordset(1, m_item), 0);
    // An added contact: its link with the item's key first, not the main one.
    ASSERT_FALSE(rows().NewRecord());
    ASSERT_FALSE(setContact(Variant::fromString(m_cy)));
    ASSERT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(links(QStringLiteral("1=1")),
              QStringList({m_item + QStringLiteral("/Ann/True"), m_item + QStringLiteral("/Bo/False"),
                           m_item + QStringLiteral("/Cy/False"), m_otherItem + QStringLiteral("/Ann/True")})
                  .join(u','));
    // Bo made the main contact: Ann of this item loses the flag, Ann of the other item keeps hers.
    ASSERT_TRUE(landOn(m_bo));
    ASSERT_FALSE(rows().Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
    ASSERT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(links(QStringLiteral("F_ISPRIMARY = 1")),
              QStringList({m_item + QStringLiteral("/Bo/True"), m_otherItem + QStringLiteral("/Ann/True")}).join(u','));
    // Ann deleted from this item only.
    ASSERT_TRUE(landOn(m_ann));
    ASSERT_FALSE(rows().DeleteRecord());
    ASSERT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(links(QStringLiteral("C.F_SURNAME = 'Ann'")), m_otherItem + QStringLiteral("/Ann/True"));
    EXPECT_EQ(links(QStringLiteral("F_ISPRIMARY = 1")),
              QStringList({m_item + QStringLiteral("/Bo/True"), m_otherItem + QStringLiteral("/Ann/True")}).join(u','));
    EXPECT_EQ(count(QStringLiteral("TBLHEPIVSCNTCT")), QStringLiteral("1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // What the server was asked: one write per add and delete, the flag change in one transaction.
    (void)m_dc->DCenterLogout();
    observa::TLogFile log;
    ASSERT_TRUE(log.Initialize(m_host.fixture().home() + QStringLiteral("/operations.log"), observa::amRead).ok());
    qint32 iface = 0, method = 0, n = 0;
    QStringList params;
    QStringList calls;
    while (log.FetchInterfaceCall(iface, method, n, params).value() == observa::irSucceeded) {
        if (method == observa::dcInsert)
            calls << QStringLiteral("insert ") + params.value(0) + u' ' + params.value(1).section(u',', 0, 0);
        else if (method == observa::dcUpdate)
            calls << QStringLiteral("update ") + params.value(0) + u' ' + params.value(1);
        else if (method == observa::dcDelete)
            calls << QStringLiteral("delete ") + params.value(0);
        else if (method == observa::dcBeginTrans)
            calls << QStringLiteral("begin");
        else if (method == observa::dcCommitTrans)
            calls << QStringLiteral("commit");
    }
    // The changed flag is written when it changes (its row's own save has nothing to write); a
    // stored deletion makes the data source name the main row again, which is written the same way.
    const QStringList flagChange{QStringLiteral("begin"), QStringLiteral("update TBLEPIVSCNTCT F_ISPRIMARY=0"),
                                 QStringLiteral("update TBLEPIVSCNTCT F_ISPRIMARY=1"), QStringLiteral("commit")};
    const QStringList expected =
        QStringList{QStringLiteral("begin"), QStringLiteral("insert TBLEPIVSCNTCT F_EPIID"), QStringLiteral("commit")}
        + flagChange
        + QStringList{QStringLiteral("begin"), QStringLiteral("delete TBLEPIVSCNTCT"), QStringLiteral("commit")}
        + flagChange;
    EXPECT_EQ(calls, expected);
}

TEST_F(ClsChildContactTest, AnAddedMainContactTakesTheFlagAndAFailedAddLeavesNothing)
{
    ASSERT_EQ(m_contacts.MyOpenRecordset(1, m_item), 0);
    ASSERT_FALSE(rows().NewRecord());
    ASSERT_FALSE(setContact(Variant::fromString(m_cy)));
    ASSERT_FALSE(rows().Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
    ASSERT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(links(QStringLiteral("F_ISPRIMARY = 1")),
              QStringList({m_item + QStringLiteral("/Cy/True"), m_otherItem + QStringLiteral("/Ann/True")}).join(u','));
    // The same contact twice is refused by the database: an ordinary failure, nothing written.
    ASSERT_FALSE(rows().NewRecord());
    ASSERT_FALSE(setContact(Variant::fromString(m_ann)));
    ASSERT_FALSE(rows().Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
    EXPECT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(links(QStringLiteral("F_ISPRIMARY = 1")),
              QStringList({m_item + QStringLiteral("/Cy/True"), m_otherItem + QStringLiteral("/Ann/True")}).join(u','));
    EXPECT_EQ(shown.size(), 1);
    (void)rows().UndoRecord();
    // The main contact deleted: another contact of the item is the main one, in the list and stored.
    ASSERT_TRUE(landOn(m_cy));
    ASSERT_FALSE(rows().DeleteRecord());
    ASSERT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed);
    const qint32 main = records::RecordController::primaryRow(rows(), QStringLiteral("F_ISPRIMARY"));
    const QString name = records::RecordController::valueOf(rows(), QStringLiteral("F_SURNAME"), main).displayText();
    EXPECT_EQ(links(QStringLiteral("F_ISPRIMARY = 1")),
              QStringList({m_item + u'/' + name + QStringLiteral("/True"), m_otherItem + QStringLiteral("/Ann/True")})
                  .join(u','));
    // The first contact of a night without contacts is its main one.
    ASSERT_EQ(m_contacts.MyOpenRecordset(2, QStringLiteral("night-2")), 0);
    ASSERT_TRUE(
        execute(QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID) VALUES ('night-2', '%1')").arg(m_item)));
    ASSERT_FALSE(rows().NewRecord());
    ASSERT_FALSE(setContact(Variant::fromString(m_bo)));
    ASSERT_EQ(rows().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_HEPITEMID, F_CNTCTID, F_ISPRIMARY FROM TBLHEPIVSCNTCT "
                                                   "WHERE F_HEPITEMID = 'night-2'")),
              QStringLiteral("night-2/") + m_bo + QStringLiteral("/True"));
}

TEST_F(ClsChildContactTest, AnotherModeWritesNothing)
{
    ASSERT_EQ(m_contacts.MyOpenRecordset(3, m_item), 0);
    EXPECT_EQ(rows().Rows(), 0);
    EXPECT_EQ(m_contacts.m_SaveChildContactToDB(m_item), 0);
    EXPECT_EQ(count(QStringLiteral("TBLEPIVSCNTCT")), QStringLiteral("3"));
    EXPECT_TRUE(changes().isEmpty());
}

} // namespace
} // namespace qv::expenses::test
