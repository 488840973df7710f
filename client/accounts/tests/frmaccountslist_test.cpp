// The account list screens: the layout of grid and sheet, the web addresses a jump opens, and a
// screen loaded over the account controller on a running data server (its rights, its grid
// commands, the command status by focused control, a jump to another screen and the controller
// remembering the account when it unloads). The screen is grabbed to a PNG for a look.
#include "clsaccount.h"
#include "clscontact.h"
#include "frmaccountslist.h"

#include "accountsfixture.h"

#include "clsgridusercommands.h"
#include "grid.h"
#include "language.h"
#include "recordsheet.h"
#include "mdlprocessform.h"
#include "popframe.h"
#include "popupregistration.h"
#include "screenports.h"
#include "screenstyle.h"
#include "screenstylescheme.h"
#include "clsaddress.h"
#include "clssalesteam.h"
#include "childrowkinds.h"
#include "frmpopnewdelete.h"
#include "sftext.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace qv::accounts::test {
namespace {

TEST(AccountsListLayoutTest, MarginsOfFivePixelsAndTwoThirdsForTheGrid)
{
    const auto l = FrmAccountsList::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->grid, QRect(75, 75, 9990, 4520));
    EXPECT_EQ(l->sheet, QRect(75, 4670, 9990, 2260));
    // The sheet follows the grid's height as the grid took it.
    const auto readBack = FrmAccountsList::layoutOf(10140, 7005, 15, 15, [](int) { return 4500; });
    EXPECT_EQ(readBack->sheet, QRect(75, 4650, 9990, 2280));
    // 50 pixels wide or high, or less: nothing moves.
    EXPECT_FALSE(FrmAccountsList::layoutOf(750, 7005, 15, 15).has_value());
    EXPECT_FALSE(FrmAccountsList::layoutOf(10140, 750, 15, 15).has_value());
    EXPECT_TRUE(FrmAccountsList::layoutOf(765, 765, 15, 15).has_value());
}

TEST(AccountsListJumpTest, OnlyWebAddressesAreOpened)
{
    const struct {
        const char* text;
        const char* opened; // nullptr: refused
    } cases[] = {
        {"www.example.com", "http://www.example.com"},
        {" https://example.com/a?b=1 ", "https://example.com/a?b=1"},
        {"HTTP://Example.com", "http://example.com"},
        {"example.com:8080/shop", "http://example.com:8080/shop"},
        {"ftp://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:someone@example.com", nullptr},
        {"/etc/passwd", nullptr},
        {"../secret", nullptr},
        {"~/notes", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = FrmAccountsList::webAddressOf(QString::fromUtf8(c.text));
        if (c.opened)
            EXPECT_EQ(url.has_value() ? url->toString() : QString(), QString::fromUtf8(c.opened)) << c.text;
        else
            EXPECT_FALSE(url.has_value()) << c.text;
    }
}

class FakeJumps : public screens::ScreenJumps {
public:
    qint16 ChildFrmJump(const QString& jumpValue, const Variant& value, datasource::ClsRecordset*) override
    {
        jumps << jumpValue + u'=' + value.displayText();
        return 0;
    }
    QStringList jumps;
};

class AccountsListTest : public AccountsServerTest {
protected:
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        popups::setPopupRights(&m_rights);
        records::RecordServices services = records::recordServices();
        services.jumps = &m_jumps;
        records::setRecordServices(services);
        FrmAccountsList::setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        FrmAccountsList::setUrlOpener({});
        popups::setPopupRights(nullptr);
        AccountsServerTest::TearDown();
    }
    std::unique_ptr<FrmAccountsList> load(qint32 scope)
    {
        auto form = std::make_unique<FrmAccountsList>(FrmAccountsList::kinds().at(scope - 1), &m_account);
        showLoaded(*form, QSize(900, 620));
        return form;
    }
    FakeRights m_rights;
    FakeJumps m_jumps;
    QStringList opened;
    ClsAccount m_account;
};

TEST_F(AccountsListTest, TheOwnAccountsScreenBindsItsControlsAndOffersShareAndTransfer)
{
    const QString first = addAccount(QStringLiteral("Acme Tools"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCURL='www.acme.example', F_ACCTEL='555-0100' "
                                       "WHERE F_ACCID='%1'")
                            .arg(first)));
    (void)addAccount(QStringLiteral("Bright Foods"), kRunner);
    m_rights.denied << QStringLiteral("2,1,2");
    auto form = load(1);
    EXPECT_EQ(form->Grid1()->GridRecordset(), &m_account.AccountRecordset);
    EXPECT_EQ(form->Account1()->SheetRecordset(), &m_account.AccountRecordset);
    EXPECT_EQ(m_account.AccountRecordset.Rows(), 2);
    EXPECT_FALSE(form->Grid1()->EditAddNew());
    EXPECT_FALSE(form->Grid1()->EditCopy());
    EXPECT_FALSE(form->Account1()->EditCopy());
    EXPECT_EQ(form->Grid1()->UserCommandsWidth(), 900);
    EXPECT_EQ(form->Grid1()->GridUserCommands().Count(), 2);

    // "Import" follows the right to create own accounts; "Merge Records" only on the grid.
    form->activateWindow();
    form->Grid1()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->ActiveControlName(), QStringLiteral("Grid1"));
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0);
    m_rights.denied.clear();
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 1);
    EXPECT_TRUE(m_rights.asked.endsWith(QStringLiteral("2,1,2")));
    // The grid decides merging by its selection, the account sheet leaves it to the screen.
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 0);
    form->FrmChildCommand(QStringLiteral("Select All"));
    EXPECT_EQ(m_account.AccountRecordset.SelectState(), datasource::Enum_SelectState::S_Multi);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 1);
    form->Account1()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 0);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 1);

    // The web address opens as a web address; another jump goes to the related screen.
    (void)m_account.AccountRecordset.ClearSelectRows();
    m_account.AccountRecordset.setAbsolutePosition(1);
    bool cancel = false;
    form->Jump(QStringLiteral("F_ACCURL"), Variant::fromString(QStringLiteral("F_ACCURL")), cancel);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.acme.example")});
    EXPECT_FALSE(cancel);
    form->Jump(QStringLiteral("SENIOR_SNAME"), Variant::fromString(QStringLiteral("F_ACCID")), cancel);
    EXPECT_EQ(m_jumps.jumps, QStringList{QStringLiteral("F_ACCID=") + first});
    EXPECT_TRUE(cancel);

    form->Form_Unload();
    EXPECT_EQ(form->Grid1()->GridRecordset(), nullptr);
    EXPECT_EQ(m_account.IDValue.displayText(), first);
}

// A right taken away or given back while the list is open reaches it at once: adding (New and its
// key), copying and deleting follow, as they would at the screen's next opening.
TEST_F(AccountsListTest, TheOpenListFollowsARightTakenAwayOrGivenBack)
{
    (void)addAccount(QStringLiteral("Acme Tools"), kRunner);
    auto form = load(1);
    ASSERT_TRUE(form->Grid1()->EditAddNew());
    ASSERT_TRUE(form->Grid1()->EditDelete());
    m_rights.denied << QStringLiteral("2,1,2") << QStringLiteral("2,1,4");
    form->RightsChanged();
    EXPECT_FALSE(form->Grid1()->EditAddNew());
    EXPECT_FALSE(form->Grid1()->EditCopy());
    EXPECT_FALSE(form->Grid1()->EditDelete());
    EXPECT_FALSE(form->Account1()->EditAddNew());
    EXPECT_FALSE(form->Account1()->EditDelete());
    // The command (the menu item, its key and the toolbar button) is off.
    form->activateWindow();
    form->Grid1()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Add New Record")), 0);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Delete Record")), 0);

    m_rights.denied.clear();
    form->RightsChanged();
    EXPECT_TRUE(form->Grid1()->EditAddNew());
    EXPECT_TRUE(form->Grid1()->EditCopy());
    EXPECT_TRUE(form->Grid1()->EditDelete());
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Add New Record")), 1);
    form->Form_Unload();
}

TEST_F(AccountsListTest, TheTeamScreenHasNoShareCommandsAndKeepsCopyWithTheRight)
{
    (void)addAccount(QStringLiteral("Acme Tools"), kRunner);
    auto form = load(2);
    EXPECT_EQ(form->Grid1()->GridUserCommands().Count(), 0);
    EXPECT_TRUE(form->Grid1()->EditAddNew());
    EXPECT_TRUE(form->Grid1()->EditCopy());
    EXPECT_EQ(m_account.State, 2);
    // Without a focused control nothing is available.
    form->clearFocus();
    QApplication::processEvents();
    form->Form_Unload();
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 0);
}

// A value typed into a sheet field is saved with the account it was typed for when a new account is
// made before the field was left: from the toolbar (the screen's command on its focused control) and
// straight on the data source. The new row starts blank, in the data source and on the sheet.
TEST_F(AccountsListTest, TypedSheetTextStaysWithItsAccountWhenANewOneIsMade)
{
    (void)addAccount(QStringLiteral("Acme Tools"), kRunner);
    (void)addAccount(QStringLiteral("Bright Foods"), kRunner);
    const struct {
        const char* how;
        const char* typed;
        std::function<void(FrmAccountsList&, datasource::ClsRecordset&)> makeNew;
    } cases[] = {
        {"the toolbar's command", "555-0101",
         [](FrmAccountsList& form, datasource::ClsRecordset&) { form.FrmChildCommand(QStringLiteral("Add New Record")); }},
        {"the data source itself", "555-0202", [](FrmAccountsList&, datasource::ClsRecordset& rs) { (void)rs.NewRecord(); }},
    };
    datasource::ClsRecordset& rs = m_account.AccountRecordset;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto form = load(1);
        form->activateWindow();
        QApplication::processEvents();
        sheets::SFText* phone = nullptr;
        for (sheets::SFText* box : form->Account1()->textFields()) {
            if (box->Tag == QLatin1String("F_ACCTEL"))
                phone = box;
        }
        ASSERT_NE(phone, nullptr);
        rs.setAbsolutePosition(1);
        const QString id = RecordController::valueOf(rs, QStringLiteral("F_ACCID")).displayText();
        phone->singleLineBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(form->ActiveControlName(), QStringLiteral("Account1"));
        phone->singleLineBox()->selectAll();
        QTest::keyClicks(phone->singleLineBox(), QLatin1String(c.typed));
        c.makeNew(*form, rs);
        QApplication::processEvents();
        EXPECT_EQ(rs.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
        EXPECT_TRUE(RecordController::valueOf(rs, QStringLiteral("F_ACCTEL")).isMissing());
        EXPECT_EQ(phone->Text(), QString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCTEL FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(id)),
                  QLatin1String(c.typed));
        (void)rs.UndoRecord();
        form->Form_Unload();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME IN ('Acme Tools', 'Bright Foods')")),
              QStringLiteral("2"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// A new account's name typed on the sheet is saved when the screen is saved before the field is
// left (a saved query or another command that stores the record first, from a hot key).
TEST_F(AccountsListTest, ANameTypedOnANewAccountIsSavedWhenTheScreenSavesBeforeTheFieldIsLeft)
{
    auto form = load(1);
    form->activateWindow();
    QApplication::processEvents();
    form->FrmChildCommand(QStringLiteral("Add New Record"));
    QApplication::processEvents();
    sheets::SFText* name = nullptr;
    for (sheets::SFText* box : form->Account1()->textFields()) {
        if (box->Tag == QLatin1String("F_ACCSNAME"))
            name = box;
    }
    ASSERT_NE(name, nullptr);
    name->singleLineBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(name->singleLineBox(), QStringLiteral("Typed Ltd"));
    EXPECT_EQ(form->Save(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Typed Ltd'")), QStringLiteral("1"));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    form->Form_Unload();
}

// On the account and contact screens a box whose field is read-only in the edit state (the parts
// of the primary or office address, the industry, the sales team) looks locked as soon as a saved
// or a new record shows, before the user enters it; a box the user may type in does not. Query
// mode takes criteria in all of them, and leaving it locks the read-only ones again.
TEST_F(AccountsListTest, FieldsOfOtherRecordsLookReadOnlyBeforeTheyAreEntered)
{
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('c1', '%1', 'Adams')")
                            .arg(acme)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c1', %1, 1)").arg(kRunner)));
    ClsContact contact;
    contact.setAccountHost(&m_account.AccountRecordset);
    const auto part = [](const char* prefix, const char* name) { return QLatin1String(prefix) + QLatin1String(name); };
    const struct {
        const char* kind;
        RecordController* controller;
        datasource::ClsRecordset* rs;
        const char* prefix;
        const char* typed;
    } screens[] = {
        {"FrmAccountsMyAccounts", &m_account, &m_account.AccountRecordset, "M_ADDR_", "F_ACCSNAME"},
        {"FrmContactsMyContacts", &contact, &contact.ContactRecordset, "O_ADDR_", "F_SURNAME"},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.kind);
        const FrmAccountsList::Kind* kind = FrmAccountsList::kindOf(QLatin1String(screen.kind));
        ASSERT_NE(kind, nullptr);
        FrmAccountsList form(*kind, screen.controller);
        showLoaded(form, QSize(900, 620));
        form.activateWindow();
        QApplication::processEvents();
        ASSERT_GT(screen.rs->Rows(), 0);
        QStringList readOnly;
        // Every box's lock and colour against its field's edit flag; the ones locked are returned.
        const auto look = [&](const char* when, bool query) {
            QStringList locked;
            for (sheets::SFText* box : form.Sheet()->textFields()) {
                datasource::ClsFields* field = RecordController::fieldOf(*screen.rs, box->Tag);
                if (field == nullptr || !box->isVisible())
                    continue;
                const bool expected = !query && !field->Edit;
                EXPECT_EQ(box->Locked(), expected) << when << ' ' << box->Tag.toStdString();
                EXPECT_EQ(box->BackColor(), expected ? sheets::kActiveBorder : sheets::kWindowBackground)
                    << when << ' ' << box->Tag.toStdString();
                if (box->Locked())
                    locked << box->Tag;
            }
            return locked;
        };
        readOnly = look("saved record", false);
        for (const char* name : {"DETAIL", "CITY", "PROVINCE", "POSTALCODE", "COUNTRY", "SITE"})
            EXPECT_TRUE(readOnly.contains(part(screen.prefix, name))) << name;
        EXPECT_TRUE(readOnly.contains(QStringLiteral("PRIM_LOGINNAME")));
        EXPECT_FALSE(readOnly.contains(QLatin1String(screen.typed)));

        ASSERT_FALSE(screen.rs->NewQuery());
        QApplication::processEvents();
        ASSERT_EQ(screen.rs->EditStatus(), datasource::Enum_EditStatus::E_Query);
        EXPECT_TRUE(look("query", true).isEmpty());
        ASSERT_FALSE(screen.rs->CancelQuery());
        QApplication::processEvents();
        EXPECT_EQ(look("query cancelled", false), readOnly);

        form.FrmChildCommand(QStringLiteral("Add New Record"));
        QApplication::processEvents();
        ASSERT_EQ(screen.rs->EditStatus(), datasource::Enum_EditStatus::E_AddNew);
        EXPECT_EQ(look("new", false), readOnly);
        ASSERT_FALSE(screen.rs->UndoRecord());
        form.Form_Unload();
    }
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// My Accounts and the address editor of its current account in the installation's scheme, in both
// languages, grabbed for a look.
class AccountsScreensTest : public ScreensTest<AccountsListTest> {
protected:
    void SetUp() override
    {
        ScreensTest<AccountsListTest>::SetUp();
        if (!HasFatalFailure())
            installPopups(m_address, m_team);
    }
    void TearDown() override
    {
        closePopFrms();
        uninstallPopups();
        ScreensTest<AccountsListTest>::TearDown();
    }
    ClsAddress m_address;
    ClsSalesTeam m_team;
};

TEST_P(AccountsScreensTest, MyAccountsAndTheAddressEditor)
{
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCURL='www.acme.example', F_ACCTEL='555-0100' "
                                       "WHERE F_ACCID='%1'")
                            .arg(acme)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ADDRCITY, F_ISPRIMARY) "
                                       "VALUES ('ad1', '%1', '1 Main St', 'Springfield', 1)")
                            .arg(acme)));
    (void)addAccount(QStringLiteral("Bright Foods"), kRunner);
    auto form = load(1);
    grab(*form, QStringLiteral("accounts-my-accounts") + suffix());

    m_account.IDValue = Variant::fromString(acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    controls::Rect rect{1500, 1500, 4500, 1800};
    m_account.ButtonEvents(QStringLiteral("M_ADDR_DETAIL"), rect, form.get());
    QApplication::processEvents();
    const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
    ASSERT_EQ(pops.size(), 1);
    EXPECT_EQ(m_address.State, 2);
    EXPECT_EQ(m_address.AddressRecordset.Rows(), 1);
    // The account's address key is editable, so the editor offers New and Delete.
    auto* editor = qobject_cast<popups::FrmPopNewDelete*>(pops.first());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Grid1()->EditAddNew());
    grab(*pops.first(), QStringLiteral("accounts-address-editor") + suffix());
}

TEST_P(AccountsScreensTest, EachFieldButtonOpensItsEditorAndTheSubListsOnlyOutOfQueryMode)
{
    // Which editor a field opens does not depend on the language; the client's one text, list and
    // date editors are opened once in this process.
    if (GetParam() != text::Language::English)
        GTEST_SKIP();
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    m_account.IDValue = Variant::fromString(acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    // What the newest pop-up is after a click, then every pop-up is let go.
    auto opened = [this](const char* field) {
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_account.ButtonEvents(QLatin1String(field), rect, nullptr);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        const QString name = pops.isEmpty() ? QString() : QString::fromLatin1(pops.last()->metaObject()->className());
        for (QWidget* form : pops)
            form->hide();
        screens::MdlProcessForm::resetForTests();
        return name.section(QStringLiteral("::"), -1);
    };
    // The text, list and date editors exist once in the client, so each kind is opened once here.
    const struct {
        const char* field;
        const char* editor;
    } outOfQuery[] = {
        {"M_ADDR_DETAIL", "FrmPopNewDelete"}, {"PRIM_LOGINNAME", "FrmPopNewDelete"}, {"F_ACCTYPE", "FrmPopListText"},
        {"M_ADDR_PROVINCE", "FrmPopNewDelete"},
        {"F_ACCDESCRIPT", "FrmPopText"},      {"F_DACCUNUSED1", "FrmPopDateTime"},    {"SENIOR_SNAME", "FrmPopPick"},
        {"CURR_CODE", "FrmPopPick"},          {"SALER_ACCSNAME", ""},                {"F_ACCTEL", ""},
    },
      inQuery[] = {
          {"M_ADDR_DETAIL", ""}, {"PRIM_LOGINNAME", ""}, {"SENIOR_SNAME", "FrmPopPick"}, {"CURR_CODE", "FrmPopPick"},
      };
    for (const auto& c : outOfQuery)
        EXPECT_EQ(opened(c.field), QLatin1String(c.editor)) << c.field;
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    for (const auto& c : inQuery)
        EXPECT_EQ(opened(c.field), QLatin1String(c.editor)) << c.field << " in query mode";
}

TEST_P(AccountsScreensTest, AnUnknownParentOrCurrencyHandsThePickerBack)
{
    if (GetParam() != text::Language::English)
        GTEST_SKIP();
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    m_account.IDValue = Variant::fromString(acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    for (const char* field : {"SENIOR_SNAME", "CURR_CODE"}) {
        SCOPED_TRACE(field);
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect{1500, 1500, 4500, 1800};
        m_account.TextEvents(nullptr, QLatin1String(field), QStringLiteral("No such thing"), rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel);
        EXPECT_TRUE(user.Handled);
        ASSERT_NE(frm, nullptr);
        EXPECT_STREQ(frm->metaObject()->className(), "qv::popups::FrmPopPick");
        frm->close();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
    }
    // Nothing was written into the account.
    EXPECT_TRUE(RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCSENIORID")).isMissing());
    EXPECT_EQ(m_account.AccountRecordset.EditStatus(), datasource::Enum_EditStatus::E_Default);
}

// The field buttons of the address and sales-team lists open the same editors in and out of query
// mode; a field without an editor opens none.
TEST_P(AccountsScreensTest, TheAddressAndSalesTeamFieldButtonsInAndOutOfQueryMode)
{
    if (GetParam() != text::Language::English)
        GTEST_SKIP();
    const QString acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY) "
                                       "VALUES ('ad1', '%1', '1 Main St', 1)")
                            .arg(acme)));
    ASSERT_EQ(m_address.MyOpenRecordset(2, acme), 0);
    ASSERT_EQ(m_team.MyOpenRecordset(2, acme), 0);
    // The editors are shared windows, shown again on every opening: what is visible afterwards.
    auto opened = [](const std::function<void(controls::Rect&)>& click) {
        controls::Rect rect{1500, 1500, 4500, 1800};
        click(rect);
        QApplication::processEvents();
        QStringList names;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const QString name = QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (window->isVisible() && name.startsWith(QLatin1String("FrmPop"))) {
                names << name;
                window->hide();
            }
        }
        screens::MdlProcessForm::resetForTests();
        return names.join(u',');
    };
    const struct {
        const char* field;
        bool team;
        bool withSource;
        const char* editor;
    } cases[] = {
        {"F_ADDRDETAIL", false, true, "FrmPopText"},   {"F_ADDRPROVINCE", false, true, "FrmPopListText"},
        {"F_ADDRCOUNTRY", false, false, "FrmPopListText"}, {"F_ADDRCITY", false, true, ""},
        {"F_UDUTY", true, false, "FrmPopText"},         {"USER_DUTY", true, true, "FrmPopText"},
        {"USER_DUTY", true, false, ""},                 {"F_ULOGINNAME", true, true, ""},
    };
    for (const bool query : {false, true}) {
        if (query) {
            ASSERT_FALSE(m_address.AddressRecordset.NewQuery());
            ASSERT_FALSE(m_team.SalesTeamRecordset.NewQuery());
        }
        for (const auto& c : cases) {
            const QString field = QLatin1String(c.field);
            const QString editor = opened([&](controls::Rect& rect) {
                if (c.team)
                    m_team.ButtonEvents(field, rect, nullptr, c.withSource ? &m_team.SalesTeamRecordset : nullptr);
                else
                    m_address.ButtonEvents(field, rect, nullptr, c.withSource ? &m_address.AddressRecordset : nullptr);
            });
            EXPECT_EQ(editor, QLatin1String(c.editor)) << c.field << (c.withSource ? " with" : " without")
                                                       << " its list" << (query ? " in query mode" : "");
        }
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccountsScreensTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::accounts::test
