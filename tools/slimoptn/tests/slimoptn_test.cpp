// The column-set test program against a data server in the test's process: the user's line, every
// outcome of the options window ending the program for a user whose id needs 32 bits, the
// start-up's boxes, the window coming back when the options cannot be prepared, and which text
// table each language and locale loads.
#include "form1.h"
#include "mdlmain.h"

#include "runningdatahost.h"

#include "clsslimoption.h"
#include "db/connection.h"
#include "frmlogin.h"
#include "frmoption.h"
#include "language.h"
#include "loginthrottle.h"
#include "optionports.h"
#include "optionrecords.h"
#include "passwordhash.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "stringtable.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace qv;
using namespace qv::slimoptn;
using options::Enum_OpitonSuccess;

// Above 32,767, so an id squeezed into 16 signed bits on its way would show: 40000 would come out
// as 40000 - 65536 = -25536.
constexpr qint32 kWideId = 40000;

// Runs a scripted step on the options window instead of its modal loop.
class DialogDriver : public options::OptionDialogPort {
public:
    // The step plays the user: it has to click a button of the window for an outcome to be
    // reported. It is called within showModal, so whatever it captures must live until the click
    // that opened the window returns.
    std::function<void(options::frmOption&)> onShow;
    int shown = 0;
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    // Returns as soon as the step is done, so the tests need no event loop. The count goes up
    // before the step runs and also without one, which lets a test prove that the window was not
    // opened at all.
    void showModal(QDialog& dialog) override
    {
        ++shown;
        if (onShow)
            onShow(static_cast<options::frmOption&>(dialog));
    }
};

// Does nothing unless QUORVEL_SHOT_DIR is set. A picture that cannot be written fails the test but
// does not stop it.
void shoot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name)));
    }
}

class SlimOptnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The boxes are compared with English texts, so the language is forced whatever the locale
        // of the machine.
        text::setLanguageOverride(text::Language::English);
        // The throttle is one instance for the whole process, so what the log-ins of an earlier
        // test left in it is cleared first.
        datahost::LoginThrottle::instance().clear();
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        options::setOptionDialogPort(m_driver);
    }
    void TearDown() override
    {
        // The port is shared by the process and was given this test's driver in SetUp; null takes
        // the driver out again.
        options::setOptionDialogPort(nullptr);
        text::setLanguageOverride(text::Language::English);
    }

    MdlMain::Ports ports()
    {
        // The located server is an empty text, and createDataCenter ignores it and answers a
        // session of the host in this process. The functions hold this fixture by pointer, so a
        // program made with them must not outlive the test.
        MdlMain::Ports p;
        p.locateServer = [] { return Result<QString>(QString()); };
        p.createDataCenter = [this](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
            ++m_sessionsMade;
            return m_host.session();
        };
        p.loginDialog = [this](dialogs::FrmLogin& dialog) {
            // Each dialog uses up one entry of m_typed, and an empty list means Cancel. With {"x",
            // "open sesame"} the first dialog gets the wrong password and the second the right
            // one, which leaves m_dialogs at 2.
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
    // The account that runs the tests becomes the user kWideId with these names.
    void renumberRunner(const QString& surname, const QString& given)
    {
        auto& fixture = m_host.fixture();
        // Domain and login are read before the row is deleted, as the new row must carry the same
        // two for the running account to be found under its new id. A failed ASSERT in here leaves
        // only this helper; the calling test goes on.
        const QString domain = fixture.scalar(QStringLiteral("SELECT F_NTDOMAIN FROM TBLUSER WHERE F_UID = 5"));
        const QString login = fixture.scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = 5"));
        ASSERT_FALSE(login.isEmpty());
        // Doubles the apostrophes inside a text, so O'Brien becomes 'O''Brien' and does not end
        // the SQL text early.
        const auto quoted = [](const QString& s) { return QStringLiteral("'%1'").arg(QString(s).replace(u'\'', QStringLiteral("''"))); };
        ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 5")));
        // The four texts are filled in by one arg call, so a "%3" inside a name would stay as it
        // is and not be taken for a placeholder.
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID, F_USURNAME, F_UGIVENNAME) "
                           "VALUES (%1, %2, %3, 'Runner', 1, %4, %5)")
                .arg(kWideId)
                .arg(quoted(domain), quoted(login), quoted(surname), quoted(given))));
        m_login = login;
    }
    // One line for each box in the order shown, as "title | text"; the expected texts in the tests
    // are written in this form.
    QStringList boxes() const
    {
        QStringList out;
        for (const auto& r : m_boxes->records())
            out << r.request.title + QStringLiteral(" | ") + r.request.text;
        return out;
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }

    // Declared first and so destroyed last, after the message box scope and the driver. googletest
    // builds a new fixture object for each test, so each one starts its own host.
    client::test::RunningDataHost m_host;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Takes m_boxes when it is built, so it has to stay declared below it.
    ui::ScopedMessageBoxPort m_scope{m_boxes};
    std::shared_ptr<DialogDriver> m_driver = std::make_shared<DialogDriver>();
    QStringList m_typed;
    QString m_login;
    int m_dialogs = 0;
    int m_sessionsMade = 0;
};

TEST_F(SlimOptnTest, TheListNamesTheLoggedInUserAsLoginDashSurnameGiven)
{
    struct Case {
        const char* name;
        QString surname;
        QString given;
        QString suffix;
    };
    const Case cases[] = {
        {"both names", QStringLiteral("王"), QStringLiteral("小明"), QStringLiteral(" - 王小明")},
        {"no surname", QString(), QStringLiteral("Mia"), QStringLiteral(" - Mia")},
        {"no names", QString(), QString(), QStringLiteral(" - ")},
    };
    // The row is moved to the wide id once, with empty names; each case then only updates the
    // names.
    renumberRunner({}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The names go into the statement without the doubling of apostrophes that renumberRunner
        // does, so a case with an apostrophe in a name would break the SQL.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_USURNAME = '%1', F_UGIVENNAME = '%2' WHERE F_UID = %3")
                                       .arg(c.surname, c.given)
                                       .arg(kWideId)));
        // Exit shuts the program down at the end of each turn, so the next case needs a new one.
        // It is declared before the window, because the window's destructor still uses it.
        MdlMain program(QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
        auto window = program.Main();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(program.g_UserID, QString::number(kWideId));
        ASSERT_EQ(window->ComUser->count(), 1);
        EXPECT_EQ(window->ComUser->currentText(), m_login + c.suffix);
        // focusWidget tells which child has the focus within the window, and it does so even when
        // the window is not the active one, as may happen in a test run.
        EXPECT_EQ(window->focusWidget(), window->cmdOK);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("栏目设置 "));
        window->cmdExit->click();
    }
    // Checked once for all three turns: no case may have asked for a password or shown a box.
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

// One way to end the options window: the click that does it, the outcome it must report and
// whether new rows must be stored.
struct OutcomeCase {
    const char* name;
    std::function<void(options::frmOption&)> act;
    Enum_OpitonSuccess outcome;
    bool saved;
};

class OutcomeTest : public SlimOptnTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The options window is opened for the logged-in user with the caption of his start-up group, and
// whatever it reports ends the program: the window unloaded, the local database closed and the
// session logged out.
TEST_P(OutcomeTest, EveryOutcomeEndsTheProgram)
{
    const OutcomeCase& c = GetParam();
    renumberRunner(QStringLiteral("Wide"), QStringLiteral("Id"));
    // Group 2 ("Accounts") is the user's start-up group; its caption in the user's language is
    // preselected, not its name.
    text::setLanguageOverride(text::Language::Chinese);
    // This is the user's only row in T_PHBUTTON, since the id is new. The count at the end builds
    // on it: still 1 when nothing was saved, more than 1 after a save.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_ISPRIMARY) VALUES (%1, 2, 1)").arg(kWideId)));
    MdlMain program(QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
    auto window = program.Main();
    ASSERT_NE(window, nullptr);
    int unloaded = 0;
    QObject::connect(window.get(), &Form1::unloaded, [&unloaded] { ++unloaded; });
    struct Seen : options::ClsOptionListener {
        QList<Enum_OpitonSuccess> events;
        void OptionSuccess(Enum_OpitonSuccess result) override { events << result; }
    } seen;
    // EventOption is null until OK is clicked, so the second listener can be added only from
    // inside this step. It has to be there before act clicks, or it would miss the outcome.
    m_driver->onShow = [&](options::frmOption& d) {
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(options::OptionUserID(), kWideId);
        EXPECT_EQ(d.cboStartup()->currentText(), QStringLiteral("客户"));
        window->EventOption()->addListener(&seen);
        c.act(d);
    };
    // The whole chain runs inside this click: Form1 hides, ShowOption opens the window, the driver
    // runs the step, the outcome reaches OptionSuccess and Unload shuts the program down. All of
    // it can be checked on the next line.
    window->cmdOK->click();
    EXPECT_EQ(m_driver->shown, 1);
    EXPECT_EQ(seen.events, QList<Enum_OpitonSuccess>{c.outcome});
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(window->isVisible());
    // Null pointers show that the shut-down released both the session and the local database,
    // although the window and its option object still exist.
    EXPECT_EQ(program.g_DataCenter, nullptr);
    EXPECT_EQ(program.g_BaseConn, nullptr);
    const QString rows = scalar(QStringLiteral("SELECT COUNT(*) FROM T_PHBUTTON WHERE F_UID = %1").arg(kWideId));
    if (c.saved)
        EXPECT_GT(rows.toInt(), 1);
    else
        EXPECT_EQ(rows, QStringLiteral("1"));
    // A later Exit or close does nothing more.
    window->close();
    // The count stays at 1 because m_unloaded makes every later Unload return at once, the one in
    // the destructor included.
    EXPECT_EQ(unloaded, 1);
}

// The case names become part of the test names, as in EveryOutcomeEndsTheProgram/Saved, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"Saved", [](options::frmOption& d) { d.cmdOK()->click(); }, Enum_OpitonSuccess::E_OptionSuccess, true},
        OutcomeCase{"Failed",
                    [](options::frmOption& d) {
                        // Makes the save fail by giving the first record a query id that does not
                        // exist; the click on OK is the same as in the saved case.
                        d.queryRecords()->records().first()->DefaultQueryID = QStringLiteral("no-such-query");
                        d.cmdOK()->click();
                    },
                    Enum_OpitonSuccess::E_OptionFail, false},
        OutcomeCase{"Cancelled", [](options::frmOption& d) { d.cmdCancel()->click(); }, Enum_OpitonSuccess::E_OptionCancel,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlimOptnTest, StartUpBoxesAndTheServersPasswordQuestion)
{
    struct Case {
        const char* name;
        bool baseMissing;
        bool password;
        QStringList typed;
        bool started;
        QString box;  // the start of the one box shown; empty: none
        int dialogs;
        int sessions;
    };
    const QString wrong = QStringLiteral("Login | Wrong login password. Try again.");
    const Case cases[] = {
        {"no local database", true, false, {}, false, QStringLiteral("SlimOptn | Error:3024\r\nCould not find file"), 0, 0},
        {"no password asked", false, false, {}, true, {}, 0, 1},
        // The server asks a user who keeps a password for it; the program cannot pass it by.
        {"password given", false, true, {QStringLiteral("open sesame")}, true, {}, 1, 1},
        {"password wrong once", false, true, {QStringLiteral("x"), QStringLiteral("open sesame")}, true, wrong, 2, 1},
        {"password cancelled", false, true, {}, false, {}, 1, 1},
    };
    // The user's row keeps the hash, while the dialog is given the plain text. One hash serves all
    // the cases.
    const auto hashed = datahost::PasswordHash::hash(QStringLiteral("open sesame"));
    ASSERT_TRUE(hashed.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so all that is counted or recorded is reset here. Otherwise
        // the wrong password of one case would still be in the throttle and in the boxes of the
        // next.
        datahost::LoginThrottle::instance().clear();
        m_boxes->clear();
        m_dialogs = 0;
        m_sessionsMade = 0;
        m_typed = c.typed;
        // Both columns are set in every case, so no password is left over from the case before:
        // without one the statement reads F_VALIDITYPSWD = 1 turned to 0 and F_ULOGINPSWD = NULL.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = %1, F_ULOGINPSWD = %2 WHERE F_UID = 5")
                                       .arg(c.password ? 1 : 0)
                                       .arg(c.password ? QStringLiteral("'%1'").arg(hashed.value()) : QStringLiteral("NULL"))));
        // The missing database must stop the start-up before a session is made, which is why that
        // case expects 0 sessions and 0 dialogs.
        MdlMain program(c.baseMissing ? QStringLiteral("/nonexistent/Base.idb") : QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
        auto window = program.Main();
        EXPECT_EQ(window != nullptr, c.started);
        EXPECT_EQ(m_dialogs, c.dialogs);
        EXPECT_EQ(m_sessionsMade, c.sessions);
        const QStringList shown = boxes();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        } else {
            // The size is asserted because first() on an empty list is not allowed. Only the start
            // of the text is compared, as the rest is not part of the case.
            ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
            EXPECT_TRUE(shown.first().startsWith(c.box)) << shown.first().toStdString();
        }
        if (window) {
            EXPECT_EQ(program.g_UserID, QStringLiteral("5"));
            window->cmdExit->click();
            EXPECT_EQ(program.g_DataCenter, nullptr);
        } else {
            EXPECT_EQ(program.g_BaseConn, nullptr);
            // A start-up that ended early may still hold its session object; what counts is that
            // it is not logged in.
            if (program.g_DataCenter) {
                EXPECT_FALSE(program.g_DataCenter->Logined());
            }
        }
    }
}

TEST_F(SlimOptnTest, ARefusedLoginShowsTheServersBoxAndEnds)
{
    // An inactive user is refused by the server itself, so no password dialog may come up before
    // the box.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = 5")));
    MdlMain program(QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
    EXPECT_EQ(program.Main(), nullptr);
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("QUORVEL Sales System - Data Server Monitor | Error:-2147220854\r\n")))
        << shown.first().toStdString();
    EXPECT_EQ(program.g_BaseConn, nullptr);
    EXPECT_EQ(m_dialogs, 0);
}

// Without the column bar's lists the options window cannot be prepared and reports nothing: the
// program's window comes back instead of leaving the program running without one.
TEST_F(SlimOptnTest, TheWindowComesBackWhenTheOptionsCannotBePrepared)
{
    QTemporaryDir dir;
    // The rows are deleted from a copy, because the other tests open the build's database itself.
    const QString copy = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), copy));
    // QFile::copy takes over the permissions of the source, so a read-only database would give a
    // copy that refuses the deletes.
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    {
        // The block closes this connection before the program opens the same file.
        db::Connection::Options options;
        options.path = copy;
        auto local = db::Connection::open(options);
        ASSERT_TRUE(local.ok());
        ASSERT_TRUE(local.value()->execute(QStringLiteral("DELETE FROM BarList")).ok());
        ASSERT_TRUE(local.value()->execute(QStringLiteral("DELETE FROM BarTitle")).ok());
    }
    MdlMain program(copy, ports());
    auto window = program.Main();
    ASSERT_NE(window, nullptr);
    int unloaded = 0;
    QObject::connect(window.get(), &Form1::unloaded, [&unloaded] { ++unloaded; });
    window->cmdOK->click();
    EXPECT_EQ(m_driver->shown, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(unloaded, 0);
    // The session must have survived the failed attempt, so that the window that came back can
    // still be used or left by Exit.
    ASSERT_NE(program.g_DataCenter, nullptr);
    EXPECT_TRUE(program.g_DataCenter->Logined());
    window->cmdExit->click();
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(program.g_DataCenter, nullptr);
}

TEST_F(SlimOptnTest, OnlyTheProgramReadsTheTraditionalTable)
{
    struct Case {
        std::optional<text::Language> forced;
        QString program;
        QString library;  // the column-set library's table, which has no Traditional Chinese one
    };
    const Case cases[] = {
        {text::Language::English, QStringLiteral("English"), QStringLiteral("English")},
        {text::Language::Chinese, QStringLiteral("Chinese"), QStringLiteral("Chinese")},
        {text::Language::TraditionalChinese, QStringLiteral("Tradition"), QStringLiteral("Chinese")},
    };
    for (const Case& c : cases) {
        // The third case tells the two apart: for Traditional Chinese the program loads its own
        // table, while the library falls back to the Chinese one. Text 0 of each table holds the
        // table's name.
        text::setLanguageOverride(c.forced);
        EXPECT_EQ(MdlMain::programText(0), c.program);
        EXPECT_EQ(text::StringTable::load(QStringLiteral("SlimOptn")).text(0), c.library);
    }
    // The override of the last case is still in force here, so this text must come from the
    // Traditional Chinese table.
    EXPECT_EQ(MdlMain::programText(1), QStringLiteral("錯誤:"));
}

// The user's locale, as a program started in it sees it (no language forced).
TEST(SlimOptnLocale, TheLocaleChoosesTheTable)
{
    struct Case {
        const char* locale;
        const char* expected;  // the program's table | the library's table
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", "Tradition|Chinese"},
        {"zh_HK.UTF-8", "Tradition|Chinese"},
        {"zh_CN.UTF-8", "Chinese|Chinese"},
        {"en_US.UTF-8", "English|English"},
    };
    for (const Case& c : cases) {
        // A child process is needed because the locale is read from the environment it starts
        // with, and because the tests above leave a forced language in this process.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Variables that could also choose the language are dropped, so that the caller's own
        // settings cannot sway the result.
        for (const char* name : {"QUORVEL_LANG", "LANGUAGE", "LC_MESSAGES"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("LANG"), QLatin1String(c.locale));
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(c.locale));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SLIMOPTN_TABLETEXT), {});
        // waitForFinished also answers false when the program could not be started, so a missing
        // helper fails here and not in the comparison of its output.
        ASSERT_TRUE(child.waitForFinished(30000)) << c.locale;
        EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), QLatin1String(c.expected)) << c.locale;
    }
}

// $QUORVEL_SHOT_DIR gets the window and the options window in English and Traditional Chinese.
TEST_F(SlimOptnTest, Screens)
{
    if (!qEnvironmentVariableIsSet("QUORVEL_SHOT_DIR"))
        GTEST_SKIP() << "QUORVEL_SHOT_DIR is not set";
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_USURNAME = '王', F_UGIVENNAME = '小明' WHERE F_UID = 5")));
    for (const auto language : {text::Language::English, text::Language::TraditionalChinese}) {
        text::setLanguageOverride(language);
        // The language code goes into the file names, so the second turn does not overwrite the
        // pictures of the first.
        const QString code = text::languageCode(language);
        MdlMain program(QStringLiteral(QUORVEL_LOCALDB_FILE), ports());
        auto window = program.Main();
        ASSERT_NE(window, nullptr);
        // Taken before OK is clicked, as the window is hidden from then on.
        shoot(*window, QStringLiteral("slimoptn-form1-%1.png").arg(code));
        m_driver->onShow = [&](options::frmOption& d) {
            shoot(d, QStringLiteral("slimoptn-options-%1.png").arg(code));
            // Cancel ends this turn's program without saving, so the second language starts from
            // the same data.
            d.cmdCancel()->click();
        };
        window->cmdOK->click();
    }
}

} // namespace
