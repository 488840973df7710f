// The contact controller against a running data server: the scopes with the account list as the
// host of scope 5 (a move fetches the new account's contacts, a host without a current account asks
// the server nothing), the defaults of new and copied contacts, the save of a new contact with its
// sales team in one transaction, the change and delete rules, and sharing and handing over.
#include "clsaccount.h"
#include "clscontact.h"

#include "accountsfixture.h"

#include "clsfields.h"

namespace qv::accounts::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

class ClsContactTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        m_contact.setAccountHost(&m_account.AccountRecordset);
    }
    // A contact of account, owned by owner, inserted beside the server.
    QString addContact(const QString& surname, const QString& account, qint32 owner)
    {
        const QString id = QStringLiteral("cnt-%1").arg(++m_made);
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('%1', %2, '%3')")
                                .arg(id, account.isEmpty() ? QStringLiteral("NULL") : u'\'' + account + u'\'',
                                     QString(surname).replace(u'\'', QStringLiteral("''")))));
        EXPECT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(owner)));
        return id;
    }
    QString field(const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(m_contact.ContactRecordset, QLatin1String(name), row).displayText();
    }
    QStringList surnames()
    {
        QStringList list;
        for (qint32 row = 1; row <= m_contact.ContactRecordset.Rows(); ++row)
            list << field("F_SURNAME", row);
        return list;
    }
    void setTeam(const QList<std::pair<qint32, bool>>& members)
    {
        ClsRecordset& t = m_contact.SalesTeamRecordset;
        t.setRows(0);
        t.setRows(members.size());
        for (qint32 i = 0; i < members.size(); ++i) {
            (void)RecordController::fieldOf(t, QStringLiteral("F_UID"))->SetValue(Variant::fromLong(members[i].first), i + 1);
            (void)RecordController::fieldOf(t, QStringLiteral("ACL_ISPRIMARY"))
                ->SetValue(Variant::fromBoolean(members[i].second), i + 1);
        }
    }
    QString members(const QString& id)
    {
        return scalar(QStringLiteral("SELECT group_concat(F_UID || ':' || F_ISPRIMARY) FROM (SELECT * FROM TBLACL "
                                     "WHERE F_RECID='%1' ORDER BY F_UID)")
                          .arg(id));
    }
    // The account list (scope 1) standing on the account with that key.
    void accountOn(const QString& key)
    {
        m_account.IDValue = Variant::fromString(key);
        ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
        ASSERT_EQ(RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCID")).displayText(), key);
    }

    ClsAccount m_account;
    ClsContact m_contact;
};

TEST_F(ClsContactTest, ScopesAndTheAccountListAsHost)
{
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    const QString bright = addAccount(QStringLiteral("Bright"), kRunner);
    (void)addContact(QStringLiteral("Adams"), acme, kRunner);
    (void)addContact(QStringLiteral("Baker"), acme, kAlice);
    const QString carter = addContact(QStringLiteral("Carter"), bright, kRunner);
    (void)addContact(QStringLiteral("Dunn"), QString(), kAlice);

    const struct {
        qint32 scope;
        const char* listed;
    } scopes[] = {{1, "Adams,Carter"}, {2, "Adams,Baker,Carter,Dunn"}, {3, "Adams,Baker,Carter,Dunn"}};
    for (const auto& s : scopes) {
        ASSERT_EQ(m_contact.MyOpenRecordset(s.scope), 0);
        EXPECT_EQ(m_contact.State, s.scope);
        EXPECT_EQ(surnames().join(u','), QLatin1String(s.listed)) << s.scope;
        EXPECT_EQ(m_contact.hostRecordset(), nullptr);
    }
    EXPECT_EQ(m_contact.ContactRecordset.FieldsInforName, QStringLiteral("Contacts"));

    // Scope 5 lists the contacts of the account current in the account list, and follows it.
    accountOn(acme);
    m_contact.IDValue = Variant::fromString(QString());
    ASSERT_EQ(m_contact.MyOpenRecordset(5), 0);
    EXPECT_EQ(m_contact.hostRecordset(), &m_account.AccountRecordset);
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Adams,Baker"));
    for (qint32 row = 1; row <= m_account.AccountRecordset.Rows(); ++row) {
        if (RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCID"), row).displayText() == bright)
            m_account.AccountRecordset.setAbsolutePosition(row);
    }
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Carter"));
    EXPECT_EQ(field("F_CNTCTID"), carter);

    // Scope 0 keeps the scope and its rows, leaving query mode only.
    ASSERT_FALSE(m_contact.ContactRecordset.NewQuery());
    ASSERT_EQ(m_contact.MyOpenRecordset(0), 0);
    EXPECT_EQ(m_contact.State, 5);
    EXPECT_NE(m_contact.ContactRecordset.EditStatus(), Enum_EditStatus::E_Query);
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Carter"));

    // Without a current account (query mode, a new account without a key, no rows) nothing is
    // listed and nothing is asked: with the session gone, a call would have been reported.
    ASSERT_EQ(m_dc->DCenterLogout(), 0);
    auto nothingAsked = [&](const char* step) {
        EXPECT_EQ(m_contact.ContactRecordset.Rows(), 0) << step;
        EXPECT_TRUE(shown.isEmpty()) << step << ": " << shown.join(u'\n').toStdString();
    };
    shown.clear();
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    ASSERT_EQ(m_contact.MyOpenRecordset(5), 0);
    nothingAsked("query mode");
    ASSERT_FALSE(m_account.AccountRecordset.CancelQuery());
    shown.clear();
    ASSERT_FALSE(m_account.AccountRecordset.NewRecord());
    nothingAsked("a new account");
    ASSERT_FALSE(m_account.AccountRecordset.UndoRecord());
    shown.clear();
    m_account.AccountRecordset.setRows(0);
    ASSERT_EQ(m_contact.MyOpenRecordset(5), 0);
    nothingAsked("no accounts");
    // The same opening with a current account does ask, and the lost session is reported.
    m_account.AccountRecordset.setRows(1);
    (void)RecordController::fieldOf(m_account.AccountRecordset, QStringLiteral("F_ACCID"))
        ->SetValue(Variant::fromString(acme), 1);
    m_account.AccountRecordset.setAbsolutePosition(1);
    ASSERT_EQ(m_contact.MyOpenRecordset(5), 0);
    EXPECT_FALSE(shown.isEmpty());

    // Closing lets the host go.
    m_contact.MyCloseRecordset();
    EXPECT_EQ(m_contact.hostRecordset(), nullptr);
    EXPECT_EQ(m_contact.State, 0);
    EXPECT_EQ(m_contact.IDValue.displayText(), QString());
}

TEST_F(ClsContactTest, ThePickerScopeTakesTheAccountPresetAndOpensEmptyWithoutOne)
{
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    (void)addContact(QStringLiteral("Adams"), acme, kRunner);
    (void)addContact(QStringLiteral("O'Neil"), QString(), kRunner);
    popups::PickConditions& pick = popups::PickConditions::instance();
    pick.PickContactAccountID = acme;
    pick.armFirstCondition();
    ASSERT_EQ(m_contact.MyOpenRecordset(4), 0);
    EXPECT_EQ(surnames(), QStringList{QStringLiteral("Adams")});
    EXPECT_TRUE(pick.PickContactAccountID.isEmpty());
    EXPECT_TRUE(pick.PickFirstCondition.isEmpty());
    pick.armFirstCondition();
    ASSERT_FALSE(m_contact.ContactRecordset.RefreshDataSource());
    EXPECT_EQ(m_contact.ContactRecordset.Rows(), 0);
    ASSERT_FALSE(m_contact.ContactRecordset.RefreshDataSource());
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Adams,O'Neil"));
}

TEST_F(ClsContactTest, NewContactsTakeTheHostAccountAndCopiesKeepTheirSources)
{
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    const QString bright = addAccount(QStringLiteral("Bright"), kRunner);
    const QString carter = addContact(QStringLiteral("Carter"), bright, kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(carter)));

    accountOn(acme);
    ASSERT_EQ(m_contact.MyOpenRecordset(5), 0);
    ASSERT_FALSE(m_contact.ContactRecordset.NewRecord());
    EXPECT_EQ(field("F_ACCID"), acme);
    EXPECT_EQ(field("PRIM_ID"), QString::number(kRunner));
    EXPECT_EQ(field("ACL_UID"), QString::number(kRunner));
    ASSERT_EQ(m_contact.SalesTeamRecordset.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(m_contact.SalesTeamRecordset, QStringLiteral("F_UID"), 1).displayText(),
              QString::number(kRunner));
    ASSERT_FALSE(m_contact.ContactRecordset.UndoRecord());

    // A copy of Alice's contact of Bright (listed as shared) keeps Bright, with the runner as its
    // owner and only member.
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    ASSERT_EQ(surnames(), QStringList{QStringLiteral("Carter")});
    setTeam({{kAlice, true}, {kRunner, false}});
    ASSERT_FALSE(m_contact.ContactRecordset.CopyRecord());
    EXPECT_EQ(field("F_ACCID"), bright);
    EXPECT_EQ(field("PRIM_ID"), QString::number(kRunner));
    EXPECT_EQ(m_contact.SalesTeamRecordset.Rows(), 1);
    // Outside scope 5 a new contact has no account.
    ASSERT_FALSE(m_contact.ContactRecordset.UndoRecord());
    ASSERT_FALSE(m_contact.ContactRecordset.NewRecord());
    EXPECT_EQ(field("F_ACCID"), QString());
}

TEST_F(ClsContactTest, SavingANewContactWritesItsSalesTeamInTheSameTransaction)
{
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    auto newContact = [this](const QString& surname) {
        ASSERT_FALSE(m_contact.ContactRecordset.NewRecord());
        ASSERT_FALSE(m_contact.ContactRecordset.Modify(QStringLiteral("F_SURNAME"), Variant::fromString(surname)));
    };
    auto idOf = [this](const QString& surname) {
        return scalar(QStringLiteral("SELECT F_CNTCTID FROM TBLCONTACT WHERE F_SURNAME='%1'").arg(surname));
    };

    // Another user as the primary member, the creator staying a member: inserted, shared, handed over.
    newContact(QStringLiteral("Shared"));
    setTeam({{kRunner, false}, {kAlice, true}});
    EXPECT_EQ(m_contact.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    const QString shared = idOf(QStringLiteral("Shared"));
    ASSERT_FALSE(shared.isEmpty());
    EXPECT_EQ(field("F_CNTCTID"), shared);
    EXPECT_EQ(members(shared), QStringLiteral("1:1,5:0"));

    // The creator no longer a member: access revoked after the hand-over.
    newContact(QStringLiteral("Given"));
    setTeam({{kAlice, true}, {kBob, false}});
    EXPECT_EQ(m_contact.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(members(idOf(QStringLiteral("Given"))), QStringLiteral("1:1,2:0"));

    // An empty sales team: text 2608, nothing written, the edit stays.
    const QString before = scalar(QStringLiteral("SELECT count(*) FROM TBLCONTACT"));
    shown.clear();
    newContact(QStringLiteral("Lonely"));
    m_contact.SalesTeamRecordset.setRows(0);
    EXPECT_EQ(m_contact.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(m_contact.ContactRecordset.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TBLCONTACT")), before);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("info|Error|There are must be one member in salesteam as least."));
    ASSERT_FALSE(m_contact.ContactRecordset.UndoRecord());

    // Added and deleted again before the save: nothing written.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    newContact(QStringLiteral("Gone"));
    ASSERT_FALSE(m_contact.ContactRecordset.DeleteRecord());
    (void)m_contact.ContactRecordset.UpdateRecord();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TBLCONTACT")), before);
}

TEST_F(ClsContactTest, ChangesAndDeletionsFollowTheRights)
{
    const QString mine = addContact(QStringLiteral("Mine"), QString(), kRunner);
    const QString alices = addContact(QStringLiteral("Alice's"), QString(), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(alices)));
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    ASSERT_EQ(surnames().join(u','), QStringLiteral("Alice's,Mine"));

    // A change of the own contact is written by its key, the apostrophe doubled.
    m_contact.ContactRecordset.setAbsolutePosition(2);
    ASSERT_FALSE(m_contact.ContactRecordset.Modify(QStringLiteral("F_JOBTITLE"), Variant::fromString(QStringLiteral("Chief's aide"))));
    EXPECT_EQ(m_contact.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_JOBTITLE FROM TBLCONTACT WHERE F_CNTCTID='%1'").arg(mine)),
              QStringLiteral("Chief's aide"));

    // Deleting a contact another user owns: text 5671, no question, nothing deleted.
    shown.clear();
    m_contact.ContactRecordset.setAbsolutePosition(1);
    (void)m_contact.ContactRecordset.DeleteRecord();
    EXPECT_EQ(m_contact.ContactRecordset.Rows(), 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Error|You are not allowed to delete the specified record(s).")});
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // The own contact: asked, No keeps it, Yes deletes it.
    m_contact.ContactRecordset.setAbsolutePosition(2);
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    (void)m_contact.ContactRecordset.DeleteRecord();
    EXPECT_EQ(m_contact.ContactRecordset.Rows(), 2);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Are you sure to delete this record?"));
    // An appointment names the contact; the deletion leaves it without one, and the activity stays.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CNTCTID) "
                                       "VALUES ('act-mine', 'Visit', %1, '%2')")
                            .arg(kRunner)
                            .arg(mine)));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_FALSE(m_contact.ContactRecordset.DeleteRecord());
    (void)m_contact.ContactRecordset.UpdateRecord();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TBLCONTACT WHERE F_CNTCTID='%1'").arg(mine)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(F_CNTCTID, 'none') FROM TBLACTIVITY WHERE F_ACTID='act-mine'")),
              QStringLiteral("none"));
}

TEST_F(ClsContactTest, SharingAndHandingOverSelectedContacts)
{
    const QString first = addContact(QStringLiteral("First"), QString(), kRunner);
    const QString second = addContact(QStringLiteral("Second"), QString(), kRunner);
    const QString alices = addContact(QStringLiteral("Third"), QString(), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(alices)));
    qint32 picked = kBob;
    m_contact.setUserPicker([&](bool) { return QList<popups::PickedUser>{{Variant::fromLong(picked), Variant()}}; });
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    auto select = [this](const QStringList& wanted) {
        (void)m_contact.ContactRecordset.ClearSelectRows();
        for (qint32 row = 1; row <= m_contact.ContactRecordset.Rows(); ++row) {
            if (wanted.contains(field("F_CNTCTID", row)))
                (void)m_contact.ContactRecordset.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        }
    };
    select({first, second});
    m_contact.ShareGrant();
    m_contact.ShareGrant();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TBLACL WHERE F_UID=2")), QStringLiteral("2"));

    picked = kAlice;
    select({first, alices});
    m_contact.OwnerTransfer();
    EXPECT_EQ(members(first), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(members(alices), QStringLiteral("1:1,5:0"));
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Second,Third"));

    // In query mode the command ends before any user is asked for.
    qint32 asked = 0;
    m_contact.setUserPicker([&](bool) {
        ++asked;
        return QList<popups::PickedUser>{{Variant::fromLong(kBob), Variant()}};
    });
    ASSERT_FALSE(m_contact.ContactRecordset.NewQuery());
    m_contact.ShareGrant();
    m_contact.OwnerTransfer();
    EXPECT_EQ(asked, 0);
}

} // namespace
} // namespace qv::accounts::test
