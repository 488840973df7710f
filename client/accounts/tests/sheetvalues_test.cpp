// What a user types or picks on the account and contact screens reaches the database or is not
// taken at all: the parts of the primary (or office) address, the main industry, the sales team and
// the manager's given name belong to other records and are read-only outside query mode, their
// buttons open the address editor; the industry and member pickers add their rows; a saved record
// shows the server's stamps at once.
#include "clsaccount.h"
#include "clsaccountindustry.h"
#include "clscontact.h"

#include "accountsfixture.h"

#include "childrowkinds.h"
#include "clsfields.h"
#include "frmpopadd.h"
#include "frmpoppick.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popformregistry.h"
#include "poplaunchers.h"
#include "popuplist.h"
#include "popupregistration.h"

#include <QApplication>
#include <QListWidget>

namespace qv::accounts::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// The tests drive the controllers without any sheet: they call the button, text and record methods
// that a screen would call and then look at the recordsets, the open pop-ups or the database. A
// true result from the recordset's editing calls means refused or failed, hence the many
// ASSERT_FALSE around them.
class SheetValuesTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        // Needs the connection the base SetUp has just made, so it cannot come earlier.
        popups::installPopups(m_dc.get(), s_titles, s_fields);
        // The industry pop-ups reach their controller through this registration. It is a plain
        // pointer to a member, which TearDown clears before the fixture goes.
        popups::setChildRowController(popups::ChildController::AccountIndustry, &m_industry);
    }
    void TearDown() override
    {
        // The forms are closed first, while the controller and the pop-up services they were
        // opened with are still registered.
        closePops();
        popups::setChildRowController(popups::ChildController::AccountIndustry, nullptr);
        popups::uninstallPopups();
        AccountsServerTest::TearDown();
    }
    static void closePops()
    {
        // Closing, running the events and resetting belong together. The helpers below take the
        // last entry of PopFrms() as the form just opened, so one left from an earlier step could
        // be mistaken for it.
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
    }
    // The class of the newest pop-up after pressing the button of field (none: "").
    template <class Controller>
    QString buttonOpens(Controller& controller, const char* field)
    {
        controls::Rect rect{1500, 1500, 4500, 1800};
        controller.ButtonEvents(QLatin1String(field), rect, nullptr);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        // The name has to be read before closePops(), after which the form may be gone. The call
        // below keeps what follows the last "::", so a class name such as a::b::FrmPopListText
        // comes back as FrmPopListText.
        const QString kind = pops.isEmpty() ? QString() : QString::fromLatin1(pops.last()->metaObject()->className());
        closePops();
        return kind.section(QStringLiteral("::"), -1);
    }
    // The industry picker of the account's industry editor over list, its row of industry index
    // current, and its Add.
    qint16 addIndustry(ClsRecordset& list, qint32 index)
    {
        const popups::ChildRowKind* kind = popups::childRowKind(252);
        EXPECT_NE(kind, nullptr);
        // ASSERT cannot be used in a function that returns a value, so a failed check is followed
        // by a return of -1, which the callers' comparison with 0 reports too.
        if (!kind)
            return -1;
        EXPECT_EQ(screens::ShowPopAdd(nullptr, {}, &list, kind->pickKey, kind->pickKey, kind->pickList,
                                      kind->pickPairs, kind->pickSource, kind->pickListId, QString(), Variant(), false,
                                      false),
                  0);
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        auto* add = pops.isEmpty() ? nullptr : qobject_cast<popups::FrmPopAdd*>(pops.last());
        EXPECT_NE(add, nullptr);
        if (!add)
            return -1;
        ClsRecordset* offered = add->EventDataSource();
        // Loads the rows the picker offers; the search below needs them.
        EXPECT_FALSE(offered->RefreshDataSource());
        for (qint32 row = 1; row <= offered->Rows(); ++row) {
            // Matched by index and not by name, because the names change with the language and
            // this helper also serves the language tests.
            if (RecordController::valueOf(*offered, QStringLiteral("F_INDIDX"), row).displayText() == QString::number(index))
                offered->setAbsolutePosition(row);
        }
        return add->AddRecord();
    }

    ClsAccount m_account;
    ClsContact m_contact;
    ClsAccountIndustry m_industry;
};

TEST_F(SheetValuesTest, FieldsOfOtherRecordsAreNotTakenOutsideQueryMode)
{
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    // Each field is listed with the recordset it belongs to, so the loops can run one recordset at
    // a time through both modes. The same text is tried on all the fields, since what matters is
    // whether it is taken, not whether it suits the field.
    struct Case {
        ClsRecordset* ds;
        const char* field;
    } cases[] = {
        {&m_account.AccountRecordset, "M_ADDR_DETAIL"},     {&m_account.AccountRecordset, "M_ADDR_CITY"},
        {&m_account.AccountRecordset, "M_ADDR_PROVINCE"},   {&m_account.AccountRecordset, "M_ADDR_POSTALCODE"},
        {&m_account.AccountRecordset, "M_ADDR_COUNTRY"},    {&m_account.AccountRecordset, "M_ADDR_SITE"},
        {&m_account.AccountRecordset, "M_IND_NAME"},        {&m_account.AccountRecordset, "PRIM_LOGINNAME"},
        {&m_contact.ContactRecordset, "O_ADDR_DETAIL"},     {&m_contact.ContactRecordset, "O_ADDR_CITY"},
        {&m_contact.ContactRecordset, "O_ADDR_PROVINCE"},   {&m_contact.ContactRecordset, "O_ADDR_POSTALCODE"},
        {&m_contact.ContactRecordset, "O_ADDR_COUNTRY"},    {&m_contact.ContactRecordset, "O_ADDR_SITE"},
        {&m_contact.ContactRecordset, "MANAGER_GIVENNAME"}, {&m_contact.ContactRecordset, "PRIM_LOGINNAME"},
    };
    for (ClsRecordset* ds : {&m_account.AccountRecordset, &m_contact.ContactRecordset}) {
        // A new record is the most permissive case outside query mode: its own fields can be
        // typed, so a refusal comes from the field and not from a locked row.
        ASSERT_FALSE(ds->NewRecord());
        for (const Case& c : cases) {
            if (c.ds != ds)
                continue;
            // The result and the value are both checked, because a call that reports a refusal
            // could still have changed the field.
            const QString before = RecordController::valueOf(*ds, QLatin1String(c.field)).displayText();
            EXPECT_TRUE(ds->Modify(QString::fromLatin1(c.field), Variant::fromString(QStringLiteral("Berlin")), 0)) << c.field;
            EXPECT_EQ(RecordController::valueOf(*ds, QLatin1String(c.field)).displayText(), before) << c.field;
        }
        // In query mode the same fields take criteria.
        ASSERT_FALSE(ds->UndoRecord());
        ASSERT_FALSE(ds->NewQuery());
        for (const Case& c : cases) {
            if (c.ds == ds) {
                EXPECT_FALSE(ds->Modify(QString::fromLatin1(c.field), Variant::fromString(QStringLiteral("Berlin")), 0))
                    << c.field;
            }
        }
        // Back to normal mode, so that the field flags read below are not those of a query.
        ASSERT_FALSE(ds->CancelQuery());
    }

    // A field the user may type is saved, looked up by the controller, or the key an editor writes.
    const QStringList resolved{"CURR_CODE", "SENIOR_SNAME", "ACC_SNAME", "MANAGER_SURNAME", "TIMEZONE_NAME",
                               "M_ADDR_ID", "M_IND_IDX",    "PRIM_ID"};
    for (ClsRecordset* ds : {&m_account.AccountRecordset, &m_contact.ContactRecordset}) {
        for (datasource::ClsFields* f : ds->NewEnum()) {
            if (f->Edit && !f->SaveToDB) {
                EXPECT_TRUE(resolved.contains(f->Name)) << f->Name.toStdString();
            }
        }
    }
}

TEST_F(SheetValuesTest, AddressPartButtonsOpenTheAddressEditorOutsideQueryMode)
{
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    m_account.IDValue = Variant::fromString(acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    // The contact starts as an unsaved row and is given Acme by key, so both controllers stand on
    // the same account when their buttons are pressed.
    ASSERT_FALSE(m_contact.ContactRecordset.NewRecord());
    ASSERT_FALSE(RecordController::fieldOf(m_contact.ContactRecordset, QStringLiteral("F_ACCID"))
                     ->SetValue(Variant::fromString(acme), 0));
    // Outside query mode these parts belong to an address record, so the button leads to the
    // editor of that record and not to a list of values.
    for (const char* field : {"M_ADDR_PROVINCE", "M_ADDR_COUNTRY", "M_ADDR_SITE"})
        EXPECT_EQ(buttonOpens(m_account, field), QStringLiteral("FrmPopNewDelete")) << field;
    for (const char* field : {"O_ADDR_PROVINCE", "O_ADDR_COUNTRY"})
        EXPECT_EQ(buttonOpens(m_contact, field), QStringLiteral("FrmPopNewDelete")) << field;

    // The account has no unsaved row and can go straight to a query; the contact's new row has to
    // be undone first.
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    ASSERT_FALSE(m_contact.ContactRecordset.UndoRecord());
    ASSERT_FALSE(m_contact.ContactRecordset.NewQuery());
    // In query mode the same buttons offer a list of values, because what is filled in now is a
    // criterion and not part of an address.
    for (const char* field : {"M_ADDR_PROVINCE", "M_ADDR_COUNTRY", "M_ADDR_SITE"})
        EXPECT_EQ(buttonOpens(m_account, field), QStringLiteral("FrmPopListText")) << field;
    for (const char* field : {"O_ADDR_PROVINCE", "O_ADDR_COUNTRY"})
        EXPECT_EQ(buttonOpens(m_contact, field), QStringLiteral("FrmPopListText")) << field;
}

TEST_F(SheetValuesTest, ThePickedIndustriesOfANewAndOfASavedAccountAreStored)
{
    // A new account: the picker adds to its local list, the account's save writes it.
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ClsRecordset& account = m_account.AccountRecordset;
    ASSERT_FALSE(account.NewRecord());
    ASSERT_FALSE(account.Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(QStringLiteral("Acme")), 0));
    // The account has no row in the database yet, so the picked industry can be held just in the
    // account controller's local list until the save.
    EXPECT_EQ(addIndustry(m_account.Industries, 3), 0);
    closePops();
    // Messages can come up in two places, the captured texts and the message boxes. Both must be
    // empty for the addition to count as silent.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty());
    ASSERT_EQ(m_account.Industries.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(m_account.Industries, QStringLiteral("F_INDNAME"), 1).displayText(),
              QStringLiteral("Manufacturing"));
    ASSERT_EQ(account.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // Read after the save, when the new account's key is known to be the stored one.
    const QString acme = m_account.GetValue().displayText();
    // Gives index and primary flag as one text. The result 3:1 means industry 3 was stored and,
    // being the first, became the main one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_INDIDX || ':' || F_ISPRIMARY) FROM TBLACCIND WHERE F_ACCID='%1'")
                         .arg(acme)),
              QStringLiteral("3:1"));

    // A saved account: the industry controller's list writes the added row at once.
    ASSERT_EQ(m_industry.MyOpenRecordset(1, acme), 0);
    EXPECT_EQ(addIndustry(m_industry.AccountIndustryRecordset, 6), 0);
    closePops();
    ASSERT_EQ(m_industry.AccountIndustryRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The inner select sorts the rows so that the joined text has a fixed order. In 3:1,6:0 the
    // second industry is not primary, so adding it left the main industry as it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_INDIDX || ':' || F_ISPRIMARY) FROM (SELECT * FROM TBLACCIND "
                                    "WHERE F_ACCID='%1' ORDER BY F_INDIDX)")
                         .arg(acme)),
              QStringLiteral("3:1,6:0"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(SheetValuesTest, AnUnknownManagerHandsBackAPickerThatIsCompleteWhenShown)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES ('m1', 'Miller', 'Ann')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('m1', 5, 1)")));
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    ASSERT_FALSE(m_contact.ContactRecordset.NewRecord());
    // Plays the part of a sheet passing on typed text and returns the form handed back, or null
    // when the name was resolved without one. Handled must be set exactly when there is a form,
    // since the caller learns from it that a form is waiting.
    auto type = [this](const QString& text) {
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_contact.TextEvents(nullptr, QStringLiteral("MANAGER_SURNAME"), text, rect, cancel, user, frm, mode);
        EXPECT_EQ(user.Handled, frm != nullptr);
        return frm;
    };
    // A known name resolves.
    EXPECT_EQ(type(QStringLiteral("miller")), nullptr);
    EXPECT_EQ(RecordController::valueOf(m_contact.ContactRecordset, QStringLiteral("F_MANAGERID")).displayText(),
              QStringLiteral("m1"));
    // An unknown one hands back the picker, which the sheet shows as it is: its list, columns and
    // commands are there at once, activated by the window system or not.
    auto* pick = qobject_cast<popups::FrmPopPick*>(type(QStringLiteral("Nobody")));
    ASSERT_NE(pick, nullptr);
    pick->show();
    // No events are run between show() and this check, so the filling must not wait for an
    // activation event.
    EXPECT_TRUE(pick->isFilled());
    ASSERT_NE(pick->Grid1()->GridRecordset(), nullptr);
    EXPECT_GT(pick->Grid1()->GridTitles().Count(), 0);
    EXPECT_EQ(pick->Grid1()->GridUserCommands().Count(), 2);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(SheetValuesTest, TheSalesTeamPickerWritesTheKeyOfTheMemberItAdds)
{
    // What the add picker of a new account's sales team does with the key of a picked user.
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_FALSE(m_account.AccountRecordset.NewRecord());
    ClsRecordset& team = m_account.SalesTeamRecordset;
    // A new account already has one member in its team before anyone is picked, so the row added
    // next is the second.
    ASSERT_EQ(team.Rows(), 1);
    ASSERT_FALSE(team.NewRecord());
    // The key is passed as a number, as a picked user would supply it, and false means it was
    // taken. Nothing is saved here; the test ends with the value in the unsaved row.
    EXPECT_FALSE(team.Modify(QStringLiteral("F_UID"), Variant::fromLong(kAlice), 0));
    EXPECT_EQ(RecordController::valueOf(team, QStringLiteral("F_UID")).displayText(), QString::number(kAlice));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(SheetValuesTest, ASavedRecordShowsItsCreationTimeAtOnce)
{
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    struct Case {
        ClsRecordset* ds;
        const char* nameField;
        const char* table;
        const char* key;
    } cases[] = {{&m_account.AccountRecordset, "F_ACCSNAME", "TBLACCOUNT", "F_ACCID"},
                 {&m_contact.ContactRecordset, "F_SURNAME", "TBLCONTACT", "F_CNTCTID"}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.ds->NewRecord());
        ASSERT_FALSE(c.ds->Modify(QString::fromLatin1(c.nameField), Variant::fromString(QStringLiteral("Stamped")), 0));
        ASSERT_EQ(c.ds->UpdateRecord(), Enum_EditRecord::E_Succeed) << c.table;
        const QString key = RecordController::valueOf(*c.ds, QLatin1String(c.key)).displayText();
        // Kept before the refresh, as the value the user sees right after saving. The reload then
        // provides the value to compare it with.
        const Variant created = RecordController::valueOf(*c.ds, QStringLiteral("F_CREATTIME"));
        ASSERT_FALSE(created.isMissing()) << c.table;
        // What a reload would show.
        ASSERT_FALSE(c.ds->RefreshDataSource());
        bool found = false;
        for (qint32 row = 1; row <= c.ds->Rows() && !found; ++row) {
            // After the reload the saved row may stand anywhere in the list, so it is found again
            // by its key and made current for the comparison.
            if (RecordController::valueOf(*c.ds, QLatin1String(c.key), row).displayText() == key) {
                c.ds->setAbsolutePosition(row);
                found = true;
            }
        }
        ASSERT_TRUE(found) << c.table;
        EXPECT_EQ(created.displayText(), RecordController::valueOf(*c.ds, QStringLiteral("F_CREATTIME")).displayText())
            << c.table;
    }
}

class ReferenceLanguageTest : public SheetValuesTest, public testing::WithParamInterface<text::Language> {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so that whatever it builds already sees the language. TearDown
        // clears it last for the same reason, and because the override would otherwise reach the
        // tests that follow.
        text::setLanguageOverride(GetParam());
        SheetValuesTest::SetUp();
    }
    void TearDown() override
    {
        SheetValuesTest::TearDown();
        text::setLanguageOverride(std::nullopt);
    }
    [[nodiscard]] bool chinese() const { return GetParam() == text::Language::Chinese; }
    // The lines of the list the button of field opens.
    QStringList listed(ClsAccount& account, const char* field)
    {
        // The list form is shared by the whole process: a fresh one, whatever earlier tests left.
        if (screens::PopForm* old = screens::PopFormRegistry::sharedInstance(QStringLiteral("FrmPopListText"))) {
            // Taken out of the registry before it is deleted; the other way round the registry
            // would hold a pointer to a deleted form.
            screens::PopFormRegistry::releaseShared(old);
            delete old;
        }
        controls::Rect rect{1500, 1500, 4500, 1800};
        account.ButtonEvents(QLatin1String(field), rect, nullptr);
        QApplication::processEvents();
        // The list form is one shared window: the visible one is the list just opened.
        popups::PopupList* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<popups::PopupList*>(w); candidate && candidate->isVisible())
                list = candidate;
        }
        QStringList lines;
        // Without a visible list the result is empty. The texts are copied here because
        // closePops() below closes the window that holds them.
        for (int i = 0; list && i < list->list()->count(); ++i)
            lines << list->list()->item(i)->text();
        EXPECT_TRUE(shown.isEmpty()) << field << ": " << shown.join(u'\n').toStdString();
        EXPECT_TRUE(m_boxes->records().isEmpty()) << field;
        closePops();
        return lines;
    }
};

TEST_P(ReferenceLanguageTest, ListsOfferTheEntriesAndNamesOfTheLanguageInUse)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TPCACCTYPE (F_UID, F_ACCTYPE) VALUES (5, 'Key account')")));
    const QString acme = addAccount(QStringLiteral("Acme"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('%1', 3, 1)").arg(acme)));
    m_account.IDValue = Variant::fromString(acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);

    // The shared entries of the language in use, and the user's own (untagged) ones.
    const QStringList types = listed(m_account, "F_ACCTYPE");
    EXPECT_EQ(types.contains(QStringLiteral("Customer")), !chinese()) << types.join(u',').toStdString();
    EXPECT_EQ(types.contains(QStringLiteral("客户")), chinese()) << types.join(u',').toStdString();
    EXPECT_TRUE(types.contains(QStringLiteral("Key account")));
    const QStringList states = listed(m_account, "F_ACCSTATUS");
    // The exact count catches a list that mixes the entries of both languages, which would be
    // longer.
    EXPECT_EQ(states.size(), 3) << states.join(u',').toStdString();
    EXPECT_EQ(states.contains(QStringLiteral("活跃")), chinese());
    // The country button gives a list just in query mode; outside it the address editor would open
    // and there would be no lines to read.
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    const QStringList countries = listed(m_account, "M_ADDR_COUNTRY");
    EXPECT_EQ(countries.contains(QStringLiteral("Germany")), !chinese());
    EXPECT_EQ(countries.contains(QStringLiteral("德国")), chinese());
    // Leaves query mode so that the industry name below is read from the account's row and not
    // from the criteria.
    ASSERT_FALSE(m_account.AccountRecordset.CancelQuery());

    // The industry in the account's row and in its industry list is named in the language in use.
    const QString manufacturing = chinese() ? QStringLiteral("制造业") : QStringLiteral("Manufacturing");
    EXPECT_EQ(RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("M_IND_NAME")).displayText(), manufacturing);
    ASSERT_EQ(m_industry.MyOpenRecordset(1, acme), 0);
    EXPECT_EQ(RecordController::valueOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_INDNAME")).displayText(),
              manufacturing);
    // And in the industry picker.
    EXPECT_EQ(addIndustry(m_industry.AccountIndustryRecordset, 6), 0);
    // Without a row number the current row is read, which is the industry just added. The picker
    // matched it by index 6 in both languages, and just the name differs.
    EXPECT_EQ(RecordController::valueOf(m_industry.AccountIndustryRecordset, QStringLiteral("F_INDNAME")).displayText(),
              chinese() ? QStringLiteral("建筑业") : QStringLiteral("Construction"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ReferenceLanguageTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::accounts::test
