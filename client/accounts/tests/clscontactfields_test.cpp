// The contact field editors against a running data server: typed account names, manager surnames
// and time zones resolved (or a picker handed back), cleared fields emptied, the buttons that do
// nothing without an account or in query mode, and the e-mail command with a stand-in mail program
// first on PATH.
#include "clsaccount.h"
#include "clscontact.h"

#include "accountsfixture.h"

#include "clsfields.h"
#include "frmpoppick.h"
#include "frmpoppicknew.h"
#include "mdlprocessform.h"
#include "pickercontrollers.h"
#include "popupregistration.h"
#include "screenports.h"

#include <QApplication>

namespace qv::accounts::test {
namespace {

using datasource::ClsRecordset;

// Drives a ClsContact's field events directly, without a screen, and reads the outcome from its
// ContactRecordset, from the database through scalar, or from the messages gathered in shown.
// ContactFieldsTest starts each test in one new, unsaved contact; type sends the text in and field
// reads the result back. The pop-ups, their rights and the account picker's controller are
// registered globally, so SetUp and TearDown have to stay mirror images. SendEmailTest needs no
// server: it calls the static SendEmail while PATH decides which mail program is found.
class AllowRights : public screens::ScreenRights {
public:
    // Reports success without writing to its two reference arguments, so the rights here come from
    // HavePermission alone.
    bool LoadFromDB(qint32&, QString&) override { return true; }
    // Grants whatever is not listed in denied and ignores the last argument.
    bool HavePermission(qint32 module, qint32 scope, qint32 operation, std::optional<qint32>) override
    {
        // The triple is joined without blanks, so module 2, scope 1, operation 2 has to be listed
        // as "2,1,2"; "2, 1, 2" would match nothing.
        return !denied.contains(QStringLiteral("%1,%2,%3").arg(module).arg(scope).arg(operation));
    }
    // Read afresh at each question, so a test can take a right away after the pop-ups have
    // received their pointer to this object.
    QStringList denied;
};

// Each test gets its own contact and picker controller. The pop-up module is handed plain pointers
// to these members, so it must let go of them before the fixture is destroyed.
class ContactFieldsTest : public AccountsServerTest {
protected:
    // The base class goes first because installPopups needs the connection in m_dc. If one of the
    // assertions at the end fails, GoogleTest skips the test body.
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        popups::installPopups(m_dc.get(), s_titles, s_fields);
        popups::setPopupRights(&m_rights);
        popups::setPickerController(popups::PickerGroup::Account, &m_accountPicker);
        ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
        // NewRecord answers false when it went through. The tests then type into this unsaved row,
        // not into a stored contact.
        ASSERT_FALSE(m_contact.ContactRecordset.NewRecord());
    }
    // Forms go first, while the rights and the controller they use are still registered; the base
    // class goes last.
    void TearDown() override
    {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        // Null takes back the pointer to m_accountPicker, which would otherwise dangle once the
        // fixture is gone.
        popups::setPickerController(popups::PickerGroup::Account, nullptr);
        popups::setPopupRights(nullptr);
        popups::uninstallPopups();
        AccountsServerTest::TearDown();
    }
    // Comparing this text with QString() also accepts an empty string, so it cannot prove that a
    // column is missing; the account test asks isMissing for that.
    QString field(const char* name)
    {
        return RecordController::valueOf(m_contact.ContactRecordset, QLatin1String(name)).displayText();
    }
    // Types text into field: the form handed back (User set), or none.
    QWidget* type(const char* name, const QString& text)
    {
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_contact.TextEvents(nullptr, QLatin1String(name), text, rect, cancel, user, frm, mode);
        // The two outputs must agree: Handled without a form, or a form without Handled, fails
        // here under the field's name. Callers therefore need to look at the returned pointer
        // only.
        EXPECT_EQ(user.Handled, frm != nullptr) << name;
        return frm;
    }

    AllowRights m_rights;
    ClsAccount m_accountPicker;
    ClsContact m_contact;
};

TEST_F(ContactFieldsTest, ATypedAccountNameWritesTheAccountsColumnsAndClearingEmptiesThem)
{
    // The apostrophe would end an SQL string early if the lookup put the name into its statement
    // unchanged.
    const QString acme = addAccount(QStringLiteral("Acme's"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTYPE='Customer', F_ACCSTATUS='Active' WHERE F_ACCID='%1'")
                            .arg(acme)));
    // The account's one address, flagged as primary: its key has to arrive in F_CNTADDRID and its
    // parts in the O_ADDR columns.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
                                       "F_ADDRCOUNTRY, F_POSTALCODE, F_ADDRSITE, F_ISPRIMARY) VALUES ('ad1', '%1', '1 Main St', "
                                       "'Springfield', 'IL', 'USA', '62701', 'North', 1)")
                            .arg(acme)));
    // The order matters: the values are joined in this order and compared with one text below.
    const char* columns[] = {"F_ACCID",        "F_CNTADDRID",       "O_ADDR_COUNTRY", "O_ADDR_PROVINCE", "O_ADDR_CITY",
                             "O_ADDR_DETAIL", "O_ADDR_POSTALCODE", "O_ADDR_SITE",    "ACC_TYPE",        "ACC_STATUS"};
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral("Acme's")), nullptr);
    QStringList written;
    for (const char* c : columns)
        written << field(c);
    // One comparison covers all ten columns, so a shifted or empty column shows up at its place
    // between the bars.
    EXPECT_EQ(written.join(u'|'), acme + QStringLiteral("|ad1|USA|IL|Springfield|1 Main St|62701|North|Customer|Active"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    EXPECT_EQ(type("ACC_SNAME", QString()), nullptr);
    for (const char* c : columns)
        EXPECT_TRUE(RecordController::valueOf(m_contact.ContactRecordset, QLatin1String(c)).isMissing()) << c;
}

TEST_F(ContactFieldsTest, AnUnknownAccountNameHandsBackAPickerThatMakesTheAccountOnlyByNewWithTheCreateRight)
{
    QWidget* frm = type("ACC_SNAME", QStringLiteral("Acme Ltd"));
    auto* pickNew = qobject_cast<popups::FrmPopPickNew*>(frm);
    ASSERT_NE(pickNew, nullptr);
    pickNew->show();
    QApplication::processEvents();
    // Bound once to the registered controller's recordset and used for both pop-ups, as each of
    // them works on that same controller.
    ClsRecordset& list = m_accountPicker.AccountRecordset;
    EXPECT_EQ(m_accountPicker.State, 4);
    // Nothing is made before the user asks: closed without New, no account is stored.
    EXPECT_NE(list.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    // Closing is the moment at which a started account would be stored, so the count is taken
    // after the close and its events.
    pickNew->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Acme Ltd'")), QStringLiteral("0"));

    // New starts the account under the name as typed; closed, the pop-up stores it.
    pickNew = qobject_cast<popups::FrmPopPickNew*>(type("ACC_SNAME", QStringLiteral("Acme Ltd")));
    ASSERT_NE(pickNew, nullptr);
    pickNew->show();
    QApplication::processEvents();
    // The command is passed straight to the listener interface, so the test depends neither on a
    // mouse click nor on where the command is drawn.
    static_cast<grid::GridListener*>(pickNew)->UserCommand(QStringLiteral("New"));
    EXPECT_EQ(list.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    // The typed name is already in the new row before anything is stored.
    EXPECT_EQ(RecordController::valueOf(list, QStringLiteral("F_ACCSNAME")).displayText(), QStringLiteral("Acme Ltd"));
    // No save is called here; the close alone has to write the row.
    pickNew->close();
    QApplication::processEvents();
    screens::MdlProcessForm::resetForTests();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Acme Ltd'")), QStringLiteral("1"));
    // Guards against a second, nameless row. NULL needs its own test because in SQL it never
    // equals ''.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = '' OR F_ACCSNAME IS NULL")),
              QStringLiteral("0"));

    m_rights.denied << QStringLiteral("2,1,2");
    // Another name is needed: "Acme Ltd" is stored by now and would no longer be unknown.
    frm = type("ACC_SNAME", QStringLiteral("Bolt Ltd"));
    EXPECT_NE(qobject_cast<popups::FrmPopPick*>(frm), nullptr);
    // qobject_cast also accepts derived classes, so the check above alone would not rule out the
    // form that offers New.
    EXPECT_EQ(qobject_cast<popups::FrmPopPickNew*>(frm), nullptr);
}

TEST_F(ContactFieldsTest, AManagerIsResolvedAmongTheOwnContactsAndATimeZoneByItsName)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES "
                                       "('m1', 'O''Brien', 'Pat'), ('m2', 'Smith', 'Jo')")));
    // The F_UID decides the outcome: m1 belongs to the runner and m2 to Alice, although both
    // contacts exist and both surnames are spelled correctly.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('m1', 5, 1), ('m2', 1, 1)")));
    EXPECT_EQ(type("MANAGER_SURNAME", QStringLiteral("O'Brien")), nullptr);
    EXPECT_EQ(field("F_MANAGERID"), QStringLiteral("m1"));
    EXPECT_EQ(field("MANAGER_GIVENNAME"), QStringLiteral("Pat"));
    // Alice's contact is not the runner's own: the manager picker comes back instead.
    EXPECT_NE(qobject_cast<popups::FrmPopPick*>(type("MANAGER_SURNAME", QStringLiteral("Smith"))), nullptr);
    // A name that was not resolved leaves the key found earlier in place until something is
    // picked.
    EXPECT_EQ(field("F_MANAGERID"), QStringLiteral("m1"));
    EXPECT_EQ(type("MANAGER_SURNAME", QString()), nullptr);
    EXPECT_EQ(field("F_MANAGERID"), QString());

    const QString zone = QStringLiteral("(UTC-10:00) Hawaii");
    EXPECT_EQ(type("TIMEZONE_NAME", zone), nullptr);
    // The expected index is read from the table by name, so the test does not depend on how the
    // zones are numbered.
    EXPECT_EQ(field("F_TZIDX"), scalar(QStringLiteral("SELECT F_TZIDX FROM TURTIMEZONE WHERE F_TZNAME='%1'").arg(zone)));
    EXPECT_NE(type("TIMEZONE_NAME", QStringLiteral("Atlantis' time")), nullptr);
    // Clearing the name clears only the index.
    EXPECT_EQ(type("TIMEZONE_NAME", QString()), nullptr);
    EXPECT_EQ(field("F_TZIDX"), QString());
    // The name still reads as the last zone that resolved, neither the unknown text nor the empty
    // one.
    EXPECT_EQ(field("TIMEZONE_NAME"), zone);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // Typed text in query mode is a query value: nothing is looked up.
    ASSERT_FALSE(m_contact.ContactRecordset.UndoRecord());
    // The unsaved row is dropped first, then the recordset changes to query mode; both calls
    // answer false when they went through.
    ASSERT_FALSE(m_contact.ContactRecordset.NewQuery());
    // No contact has this surname, so outside query mode the missing match would hand back a
    // picker, as it did for Smith.
    EXPECT_EQ(type("MANAGER_SURNAME", QStringLiteral("Nobody")), nullptr);
}

TEST_F(ContactFieldsTest, TheAddressAndSalesTeamButtonsNeedAnAccountAndNoQuery)
{
    controls::Rect rect{1500, 1500, 4500, 1800};
    // Presses a field's button and returns the class name of the newest pop-up, or an empty text
    // when none opened.
    auto opened = [&](const char* name) {
        m_contact.ButtonEvents(QLatin1String(name), rect, nullptr);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        const QString kind = pops.isEmpty() ? QString() : QString::fromLatin1(pops.last()->metaObject()->className());
        // Hidden, not closed, because closing can store a row, as the test of New shows.
        for (QWidget* form : pops)
            form->hide();
        // Without the reset, a button that opens nothing would be credited with the pop-up of the
        // call before.
        screens::MdlProcessForm::resetForTests();
        // className includes the namespaces; the part after the last "::" is kept, such as
        // FrmPopPick.
        return kind.section(QStringLiteral("::"), -1);
    };
    // No account: the office address opens nothing; the sales team and the manager picker do.
    EXPECT_EQ(opened("O_ADDR_DETAIL"), QString());
    EXPECT_EQ(opened("MANAGER_SURNAME"), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(opened("F_OFFICETEL"), QString());
    ASSERT_FALSE(m_contact.ContactRecordset.UndoRecord());
    ASSERT_FALSE(m_contact.ContactRecordset.NewQuery());
    EXPECT_EQ(opened("PRIM_LOGINNAME"), QString());
    // Query mode does not block this button, so an account can still be picked as a query value.
    EXPECT_EQ(opened("ACC_SNAME"), QStringLiteral("FrmPopPickNew"));
}

class SendEmailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Takes the place of showing the box, so no dialog waits for a click. The lambda holds
        // this, which is why TearDown has to replace it.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box);
            auto* err = qobject_cast<dialogs::FrmShowErr*>(&box);
            // Each entry reads "title|description"; a box of neither class leaves the part after
            // the bar empty.
            shown << box.windowTitle() + u'|' + (info ? info->description() : err ? err->description() : QString());
        });
    }
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    QStringList shown;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Declared after m_boxes because it is built from it, and for the same reason destroyed before
    // it.
    ui::ScopedMessageBoxPort m_boxScope{m_boxes};
};

TEST_F(SendEmailTest, TheAddressGoesToTheMailProgramAsOneEncodedLink)
{
    MailStub mail;
    // False means handed over. The blanks around the address are trimmed, while its apostrophe and
    // plus sign arrive unchanged.
    EXPECT_FALSE(ClsContact::SendEmail(QStringLiteral(" o'hara+sales@example.ie ")));
    EXPECT_EQ(mail.arguments(), QStringLiteral("mailto:o'hara+sales@example.ie\n"));
    EXPECT_TRUE(shown.isEmpty());
}

// A contact is shared: another user's text must not attach files, add recipients or headers, or act
// as an option of the program.
TEST_F(SendEmailTest, AnythingButOneAddressIsRefusedAndAMissingProgramIsReportedOnce)
{
    {
        // The inner block ends the stub's life before PATH is replaced further down.
        MailStub mail;
        for (const QString& bad :
             {QStringLiteral("x@y?attach=/etc/passwd"), QStringLiteral("a@example.com?cc=boss@example.com"),
              QStringLiteral("a@example.com,b@example.com"), QStringLiteral("John <john@example.com>"),
              QStringLiteral("--attach=/etc/passwd"), QStringLiteral("o'hara smith@example.com; $(touch x) `id`"),
              QStringLiteral("a@b\nc@d"), QStringLiteral("a@b\u0007")}) {
            // Emptied on each pass, so the size of one below counts this refusal alone.
            shown.clear();
            EXPECT_TRUE(ClsContact::SendEmail(bad)) << bad.toStdString();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Error|The e-mail address \""))) << shown.first().toStdString();
            EXPECT_TRUE(shown.first().contains(QStringLiteral("name@example.com"))) << shown.first().toStdString();
            // Holds for the entry with a line break too: the message quotes the refused text
            // without letting it start a new line.
            EXPECT_FALSE(shown.first().contains(u'\n'));
        }
        shown.clear();
        EXPECT_TRUE(ClsContact::SendEmail(QStringLiteral("  ")));
        EXPECT_EQ(shown, QStringList{QStringLiteral("Error|There is no e-mail address to write to.")});
        // The record is still empty after all the refusals, so none of these texts reached the
        // program.
        EXPECT_EQ(mail.arguments(300), QString());
    }
    QTemporaryDir empty;
    // The environment belongs to the whole process; a PATH left changed would reach the tests that
    // run later.
    const QByteArray oldPath = qgetenv("PATH");
    // An empty directory as the entire search path means that no mail program can be found.
    qputenv("PATH", QFile::encodeName(empty.path()));
    shown.clear();
    EXPECT_TRUE(ClsContact::SendEmail(QStringLiteral("a@example.com")));
    // Put back before the next assertion, because a failing ASSERT leaves the test at once.
    qputenv("PATH", oldPath);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("The mail program could not be started"))) << shown.first().toStdString();
}

// A mail program that refuses the message is reported once, never taken as the hand-over.
TEST_F(SendEmailTest, AMailProgramThatFailsIsReportedOnce)
{
    QTemporaryDir bin;
    QFile script(bin.filePath(QStringLiteral("xdg-email")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n");
    // Closing flushes the text to disk; Linux also refuses to run a file that is still open for
    // writing.
    script.close();
    // Without the execute bit the search along PATH would pass the script over.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The directory goes in front so that this script is found first, with the old path behind it
    // for everything else.
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + oldPath);
    EXPECT_TRUE(ClsContact::SendEmail(QStringLiteral("a@example.com")));
    qputenv("PATH", oldPath);
    ASSERT_EQ(shown.size(), 1);
    // The 3 is the script's exit code, carried through to the message.
    EXPECT_TRUE(shown.first().contains(QStringLiteral("The mail program ended with code 3"))) << shown.first().toStdString();
}

} // namespace
} // namespace qv::accounts::test
