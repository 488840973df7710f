// The import tool against a data server in the test's process: the start-up as a table of cases
// (boxes shown, whether the server stage ran, whether the window came up), the rights behind the
// import commands, and the window with its menus.
#include "frmmain.h"
#include "mdlmain.h"

#include "runningdatahost.h"

#include "authority.h"
#include "frmlogin.h"
#include "importports.h"
#include "importpricelists.h"
#include "importsession.h"
#include "language.h"
#include "loginthrottle.h"
#include "passwordhash.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace {

using namespace qv;
using namespace qv::importtool;

const QString kPassword = QStringLiteral("open sesame");

// Every test and every case gets a fresh fixture, so the database changes, the counters and the
// recorded boxes start anew. The ports capture this, so a tool built from them must not outlive
// the fixture.
class ImportToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts are English, so the language is set again before each test, whatever
        // an earlier one left behind.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        // Without a WHERE on the accounts, each of them gets the currency, the own company
        // included. The last test sets it back to NULL to make the product import fail.
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD')")));
    }

    MdlMain::Ports ports()
    {
        MdlMain::Ports p;
        p.locateServer = [] { return Result<QString>(QString()); };
        // The count rises with each session asked for, so 0 later proves that the server stage
        // never got this far.
        p.createDataCenter = [this](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
            ++m_sessionsMade;
            auto s = m_host.session();
            // Taken before the session is handed over. It owns nothing, so it is read only after a
            // failed start, not after a window has closed and dropped its session.
            m_lastSession = s.get();
            return s;
        };
        // Plays the user at the password box. Each call takes the next password from m_typed and
        // presses OK; with none left it presses Cancel. Both ways count as one dialog, so an empty
        // list gives one dialog and no try.
        p.loginDialog = [this](dialogs::FrmLogin& dialog) {
            ++m_dialogs;
            if (m_typed.isEmpty()) {
                dialog.cmdCancel()->click();
                return;
            }
            dialog.TxtPwd()->setText(m_typed.takeFirst());
            dialog.cmdOK()->click();
        };
        return p;
    }
    void askPassword()
    {
        // The table holds the hash, while the cases type the plain password. User 5 is the one the
        // tool logs in as, which the start-up test checks through g_UserID.
        const auto hashed = datahost::PasswordHash::hash(kPassword);
        ASSERT_TRUE(hashed.ok());
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = 1, F_ULOGINPSWD = '%1' WHERE F_UID = 5").arg(hashed.value())));
    }
    // The user's own authority word for a record type (roles give nothing).
    void grant(qint32 recordType, qint32 word)
    {
        // An UPDATE changes only a row that is already there, so the record type must have one for
        // this user. Both words are written, so nothing from an earlier grant stays behind.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1, F_RRECAUTH = 0 "
                                                  "WHERE F_UID = 5 AND F_RECTYPEIDX = %2")
                                       .arg(word)
                                       .arg(recordType)));
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = 0 WHERE F_UID = 5")));
    }
    QStringList boxes() const
    {
        // Title and text are joined as "title | text", so one comparison checks both, and the list
        // keeps the order in which the boxes were shown.
        QStringList out;
        for (const auto& r : m_boxes->records())
            out << r.request.title + QStringLiteral(" | ") + r.request.text;
        return out;
    }

    client::test::RunningDataHost m_host;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Built from m_boxes, so it must be declared after it. Members are destroyed in reverse order:
    // the scope ends before the fixture lets go of the recorder, and the server goes last.
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    QStringList m_typed;
    int m_dialogs = 0;
    int m_sessionsMade = 0;
    proxy::DataCenter* m_lastSession = nullptr;
};

// Expected once for each wrong password that may be tried again; the third one ends the login
// without it.
const QString kWrongBox = QStringLiteral("Login | Wrong login password. Try again.");

// One row of the start-up table: three switches for what is wrong or asked, the passwords to type,
// then what must be seen. The rows are filled by position, so a new field in the middle shifts the
// values behind it.
struct StartUpCase {
    const char* name;
    bool baseMissing;
    bool password;
    bool inactive;
    QStringList typed;
    bool started;
    QStringList boxes;  // a leading "*" only checks that the box's text begins so
    int dialogs;
    // 0 when the client stage failed before the server was asked, 1 otherwise. Three wrong
    // passwords still make 1, as the tries share one session.
    int sessions;
};

class StartUpTest : public ImportToolTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, ShowsItsBoxesAndStartsOrEnds)
{
    const StartUpCase& c = GetParam();
    // A copy, because the login dialog takes passwords out of the list while the parameter is
    // const.
    m_typed = c.typed;
    // The server remembers failed passwords for the whole process; each case starts afresh.
    datahost::LoginThrottle::instance().clear();
    if (c.inactive) {
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 5")));
    }
    if (c.password)
        askPassword();
    // The path that does not exist makes the client stage fail; the other one is the local
    // database the build made.
    MdlMain tool(c.baseMissing ? QStringLiteral("/nonexistent/Base.idb") : QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
    auto window = FrmMain::Open(tool);
    EXPECT_EQ(window != nullptr, c.started);
    EXPECT_EQ(m_dialogs, c.dialogs);
    EXPECT_EQ(m_sessionsMade, c.sessions);
    const QStringList shown = boxes();
    // Must stop the test here: the loop below uses the same index on both lists, and an extra box
    // would read past the end of the expected ones.
    ASSERT_EQ(shown.size(), c.boxes.size()) << shown.join(u'\n').toStdString();
    for (int i = 0; i < shown.size(); ++i) {
        // For "*Import | Error:3024" the star is cut off and the box needs only to begin with
        // "Import | Error:3024"; what follows is left open.
        if (c.boxes.at(i).startsWith(u'*'))
            EXPECT_TRUE(shown.at(i).startsWith(c.boxes.at(i).mid(1))) << shown.at(i).toStdString();
        else
            EXPECT_EQ(shown.at(i), c.boxes.at(i));
    }
    if (window) {
        EXPECT_EQ(tool.g_UserID, QStringLiteral("5"));
        EXPECT_NE(tool.g_BaseConn, nullptr);
        // close() runs closeEvent, and so ShutDown, before it returns; the two pointers can be
        // checked at once.
        window->close();
        EXPECT_EQ(tool.g_DataCenter, nullptr);
        EXPECT_EQ(tool.g_BaseConn, nullptr);
    } else {
        // A failed start must leave no local database open and no user logged in. Where no session
        // was made, as with the missing database, the pointer is null and there is nothing to ask.
        EXPECT_EQ(tool.g_BaseConn, nullptr);
        if (m_lastSession) {
            EXPECT_FALSE(m_lastSession->Logined());
        }
    }
}

// ThreeWrong expects three dialogs but two boxes, since the last wrong password ends the login
// silently. LoginRefused has no dialog at all: the inactive user is turned away before a password
// is asked for. The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTest,
    ::testing::Values(
        StartUpCase{"NoLocalDatabase", true, false, false, {}, false, {QStringLiteral("*Import | Error:3024\r\nCould not find file")}, 0, 0},
        StartUpCase{"NoPasswordAsked", false, false, false, {}, true, {}, 0, 1},
        StartUpCase{"TwoWrongThenRight", false, true, false, {QStringLiteral("a"), QStringLiteral("b"), kPassword}, true,
                    {kWrongBox, kWrongBox}, 3, 1},
        StartUpCase{"ThreeWrong", false, true, false, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, false,
                    {kWrongBox, kWrongBox}, 3, 1},
        StartUpCase{"Cancel", false, true, false, {}, false, {}, 1, 1},
        StartUpCase{"LoginRefused", false, false, true, {}, false, {QStringLiteral("*QUORVEL Sales System - Data Server Monitor | Error:-2147220854\r\nUser ")}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportToolTest, BothStageErrorsShowTheClientStageFirst)
{
    // The inactive user makes the server stage fail and the wrong path the client stage, so both
    // errors exist in one tool.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 5")));
    MdlMain tool(QStringLiteral("/nonexistent/Base.idb"), ports());
    // A server stage that failed earlier keeps its record; the client stage's box still comes first.
    ASSERT_EQ(tool.CreateServerConnection(), -1);
    ASSERT_TRUE(tool.ServerStageError.isError());
    // Called directly and not through Start, so no locating takes place before it.
    EXPECT_EQ(tool.RunStartUp(), -1);
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(QStringLiteral("Import | Error:3024"))) << shown.at(0).toStdString();
    // The number is stored unsigned but shown signed, hence the cast to qint32 before it is turned
    // into text.
    EXPECT_EQ(shown.at(1), tool.ServerStageError.source + QStringLiteral(" | Error:")
                               + QString::number(qint32(tool.ServerStageError.number)) + QStringLiteral("\r\n")
                               + tool.ServerStageError.description);
}

TEST_F(ImportToolTest, ALocatingFailureIsShown)
{
    // The usual ports with one replaced: everything after the locating would work, so the failure
    // can come only from there.
    MdlMain::Ports p = ports();
    p.locateServer = [] {
        return Result<QString>(ErrorInfo{0x80040202u, QStringLiteral("QUORVEL Sales System - Client"),
                                         QStringLiteral("Remote server name has not been set.")});
    };
    MdlMain tool(QStringLiteral(QUORVEL_LOCALDB_FILE), p);
    EXPECT_EQ(FrmMain::Open(tool), nullptr);
    // 0x80040202 is 2147746306 unsigned; read as a signed 32-bit number it is that less
    // 4294967296, which gives the -2147220990 in the box.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(
                           "QUORVEL Sales System - Client | Error:-2147220990\r\nRemote server name has not been set.")});
    // Start stops at the failed locate() and does not go on to RunStartUp, so no session was asked
    // for.
    EXPECT_EQ(m_sessionsMade, 0);
}

TEST_F(ImportToolTest, CommandsFollowTheRights)
{
    using namespace qv::observa::authority;
    // Serves for accounts and for contacts, as HaveImportRight asks for both in the self range.
    const qint32 accountNew = cellBit(observa::arATS_Self, observa::opNew) | cellBit(observa::arATS_Self, observa::opSelect);
    // The first four numbers, with priceList at the end, are authority words; the flags are the
    // expected state of the commands. priceList comes last with a default of 0, so the rows that
    // do not deal with price lists leave it out.
    struct Case {
        const char* name;
        qint32 account;
        qint32 contact;
        qint32 product;
        bool contactOn;
        bool accountOn;
        bool productOn;
        bool priceOn;
        qint32 priceList = 0;
    };
    const qint32 companyNew = cellBit(observa::arOC_OurCompany, observa::opNew);
    // In "contact without account" all commands stay off, because the contact import also asks for
    // the account right. In "product bit of the self range" the create bit is set, but in a range
    // that is not asked, so it opens nothing.
    const Case cases[] = {
        {"account without contact", accountNew, 0, 0, false, true, false, false},
        {"account and contact", accountNew, accountNew, 0, true, true, false, false},
        {"contact without account", 0, accountNew, 0, false, false, false, false},
        // Products are asked in the own company's range, not the user's own.
        {"product in the own company", 0, 0, companyNew, false, false, true, false},
        {"product bit of the self range", 0, 0, cellBit(observa::arATS_Self, observa::opNew), false, false, false, false},
        // The price lists bring their products in: both rights in the own company's range.
        {"price list and product", 0, 0, companyNew, false, false, true, true, companyNew},
        {"price list without product", 0, 0, 0, false, false, false, false, companyNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The types 1, 2, 7 and 8 are those HaveImportRight asks about. All four are written in
        // each round, so no right from the case before remains.
        grant(1, c.account);
        grant(2, c.contact);
        grant(7, c.product);
        grant(8, c.priceList);
        // A new tool for each case, since the rights are loaded during the start-up and must be
        // read after the grants.
        MdlMain tool(QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
        auto window = FrmMain::Open(tool);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->MnuImpContact->isEnabled(), c.contactOn);
        EXPECT_EQ(window->MnuImpAccount->isEnabled(), c.accountOn);
        EXPECT_EQ(window->MnuImpProduct->isEnabled(), c.productOn);
        EXPECT_EQ(window->MnuImpPrice->isEnabled(), c.priceOn);
        // Asks the function as well as the menu, because runImport checks it again before it
        // imports.
        EXPECT_EQ(tool.HaveImportRight(QStringLiteral("ImportPrice")), c.priceOn);
        // Logs out and drops the session before the next round changes the rights and makes
        // another one.
        window->close();
    }
}

TEST_F(ImportToolTest, WindowRunsTheWizardHiddenAndShowsAFailure)
{
    // -1 has all 32 bits set, so the word grants every operation in every range.
    grant(1, -1);
    grant(2, -1);
    grant(7, -1);
    grant(8, -1);
    MdlMain tool(QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
    auto window = FrmMain::Open(tool);
    ASSERT_NE(window, nullptr);
    // The constructor first sets "Import"; this title shows that Form_Activate has run.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QuorvelSales Import Tools"));
    // The menus in the session's language (English here, Chinese below).
    const QStringList menus{window->MnuFile->title(), window->mnuImport->title()};
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Import")}));
    const QStringList commands{window->MnuImpContact->text(), window->MnuImpAccount->text(), window->MnuImpProduct->text(),
                               window->MnuImpPrice->text()};
    EXPECT_EQ(commands, (QStringList{QStringLiteral("Import &Contacts"), QStringLiteral("Import &Accounts"),
                                     QStringLiteral("Import &Products"), QStringLiteral("Import Price &Lists")}));
    EXPECT_EQ(window->MnuImpPrice->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(window->MnuImpContact->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(window->MnuImpAccount->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(window->MnuImpProduct->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(window->lv1->geometry(), window->centralWidget()->geometry());

    // The wizard runs while the window is hidden, in the font and colour the tool sets.
    QStringList seen;
    import::ImportPorts importPorts;
    // Takes the place of a real modal dialog, which would wait for a user. It notes the dialog's
    // name, whether the main window is visible and the font size, then cancels.
    importPorts.showModal = [&](QDialog& d) {
        seen << QStringLiteral("%1 %2 %3").arg(d.objectName()).arg(window->isVisible()).arg(import::processSession().DialogFontSize);
        d.reject();
        return int(QDialog::Rejected);
    };
    qint32 priceFilesAsked = 0;
    // Answers a path in the export folder, which is removed before the price import runs, so the
    // chosen file does not exist. The lambdas hold references to locals, so those must stay
    // declared before scopedPorts.
    importPorts.chooseFile = [&](QWidget*, const QString&, const QString&) {
        ++priceFilesAsked;
        return std::optional<QString>(QDir(import::priceExportFolder()).filePath(QStringLiteral("Price.xml")));
    };
    import::ScopedImportPorts scopedPorts(importPorts);
    window->MnuImpAccount->trigger();
    // "frmImport 0 9": the 0 is isVisible() while the wizard is open, the 9 the size that
    // runImport set.
    EXPECT_EQ(seen, QStringList{QStringLiteral("frmImport 0 9")});
    EXPECT_TRUE(window->isVisible());
    // A cancelled wizard is no failure: it leaves no box behind.
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // The price lists: without exported files nothing comes in, and the box says so with the
    // rows refused (the counts of a run that imports are the library's tests').
    QDir(import::priceExportFolder()).removeRecursively();
    // Triggering a disabled action does nothing, so without this check a missing right would only
    // show up as a missing box.
    ASSERT_TRUE(window->MnuImpPrice->isEnabled());
    window->MnuImpPrice->trigger();
    EXPECT_EQ(priceFilesAsked, 1);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().at(0).request.title, QStringLiteral("Import Price Lists"));
    EXPECT_TRUE(m_boxes->records().at(0).request.text.contains(
        QStringLiteral("Nothing was imported.\nPrice lists: 0 added, 0 changed, 0 refused.")))
        << m_boxes->records().at(0).request.text.toStdString();
    EXPECT_TRUE(window->isVisible());
    // Emptied so that the count of 1 further down means the product import's box alone.
    m_boxes->clear();

    // In a Chinese session the menus are Chinese.
    text::setLanguageOverride(text::Language::Chinese);
    {
        // A second window on the same tool. It is destroyed at the end of the block without being
        // closed, so no closeEvent runs and the first window keeps its session.
        FrmMain chinese(tool);
        EXPECT_EQ((QStringList{chinese.MnuFile->title(), chinese.mnuImport->title(), chinese.MnuImpContact->text(),
                               chinese.MnuImpPrice->text()}),
                  (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("导入(&I)"), QStringLiteral("导入联系人(&C)"),
                               QStringLiteral("导入价格表(&L)")}));
    }
    // The first window kept its English captions; this is for the texts made from here on.
    text::setLanguageOverride(text::Language::English);

    // Without an own company the library answers -1: a box titled with the command's title.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = NULL")));
    window->MnuImpProduct->trigger();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().at(0).request.title, QStringLiteral("Import product"));
    // runImport passes style 0 for a failure, which gives a box without an icon.
    EXPECT_EQ(m_boxes->records().at(0).request.icon, ui::MessageIcon::None);
    // The text is the error's description alone, as the product import leaves no price summary to
    // add.
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("The own company or its currency is not set."));
    EXPECT_TRUE(window->isVisible());

    // $QUORVEL_IMPORTTOOL_SCREENSHOT gets the window with its import menu open, to look at.
    if (qEnvironmentVariableIsSet("QUORVEL_IMPORTTOOL_SCREENSHOT")) {
        // popup() returns at once where exec() would wait for a choice, so the drawing below can
        // go on.
        window->mnuImport->popup(window->mapToGlobal(QPoint(60, window->menuBar()->height())));
        // Larger than the window, to leave room for a menu that reaches past its edge.
        QPixmap shot(window->width() + 200, window->height() + 100);
        shot.fill(Qt::white);
        window->render(&shot);
        // The open menu is a window of its own and is missing from the first render, so it is
        // drawn over it: at the left edge of its menu bar entry, just below the bar.
        window->mnuImport->render(&shot, QPoint(window->menuBar()->actionGeometry(window->mnuImport->menuAction()).left(),
                                                 window->menuBar()->height()));
        (void)shot.save(qEnvironmentVariable("QUORVEL_IMPORTTOOL_SCREENSHOT"));
        window->mnuImport->hide();
    }
    // Logs out while the data server is still running; the fixture takes that down only after the
    // test.
    window->close();
}

} // namespace
