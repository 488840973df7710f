// The splash, about box, no-authority page and the window and shell helpers, offscreen. With
// QUORVEL_SCREENSHOT_DIR set, the windows are also saved there in the language in use
// (QUORVEL_LANG) for a look by eye.
#include "aboutsummary.h"
#include "dialogabout.h"
#include "errorreporter.h"
#include "fakeloginport.h"
#include "frmchangepwd.h"
#include "frmlogin.h"
#include "frmnoauth.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "frmstartup.h"
#include "installationsetup.h"
#include "language.h"
#include "mdlpublicapi.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "singleinstancelock.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "tsysreg.h"
#include "twipsscale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::dialogs {
namespace {

// Drives real widgets and the shell helpers, then reads back their public state. Fixture tests get
// a registry store in a temporary folder and a message box port that records requests, so settings
// and messages stay inside the test. Checks of translated text expect English, forced by an
// override in SetUp or in the test and cleared afterwards. Settings have to be in the store before
// the call that reads them. This helper writes a PNG named after the window and the language code,
// and does nothing while the folder variable is empty.
void saveScreenshot(QWidget& window, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QLatin1Char('/') + name + QLatin1Char('.') + text::languageCode(text::currentLanguage())
                           + QStringLiteral(".png"));
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store's paths lie under this folder. A fatal failure in SetUp makes GoogleTest skip
        // the test body, so no test runs without it.
        ASSERT_TRUE(m_dir.isValid());
        // Screenshots follow QUORVEL_LANG; the checks of texts below use English.
        if (qEnvironmentVariableIsEmpty("QUORVEL_SCREENSHOT_DIR"))
            text::setLanguageOverride(text::Language::English);
    }
    // GoogleTest calls this even after a fatal failure, so a forced language does not carry over
    // into the next test.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    [[nodiscard]] registry::RegistryStore store() const
    {
        // Each call makes a new store object over the same two paths, so what is written through
        // one can be read through the next.
        return registry::RegistryStore(m_dir.filePath(QStringLiteral("machine")), m_dir.filePath(QStringLiteral("user")));
    }

    // Removed with its contents when the fixture goes, so each test begins with an empty store.
    QTemporaryDir m_dir;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Must stay below m_boxes: members are initialised in order of declaration and this one takes
    // the recorder. Destruction runs the other way, so the port's scope ends before the recorder
    // is released.
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST(AboutSummaryTest, VersionLineHasTwoMinorDigitsAndTheSummaryPlainNumbers)
{
    // This test has no fixture, so it sets and clears the language itself.
    text::setLanguageOverride(text::Language::English);
    struct Case {
        ProgramVersion version;
        const char* line;
        const char* summaryVersion;
    };
    // 2.5.31 gives "2.05" on the version line, where the third number is dropped, but "2.5.31" in
    // the summary. Minor number 12 already has two digits and stays as it is.
    const Case cases[] = {
        {{2, 5, 31}, "Version 2.05", "Version 2.5.31"},
        {{2, 12, 0}, "Version 2.12", "Version 2.12.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboutSummary::versionLine(c.version), QString::fromLatin1(c.line));
        AboutFacts facts;
        facts.version = c.version;
        EXPECT_TRUE(AboutSummary::scrollText(facts).contains(QString::fromLatin1(c.summaryVersion)));
    }
    // Reached even after a mismatch, since the EXPECT checks above do not leave the function.
    text::setLanguageOverride(std::nullopt);
}

TEST(AboutSummaryTest, SummaryListsTheInstallationInOrder)
{
    AboutFacts f;
    f.programTitle = QStringLiteral("QUORVEL Sales System - Client");
    f.version = {2, 0, 7};
    f.instType = 2;
    // Location 2 shows remoteServerName as the host; location 1, tried further down, shows
    // localComputerName instead.
    f.launchDataServerAt = 2;
    f.remoteServerName = QStringLiteral("SalesServer");
    f.localComputerName = QStringLiteral("here");
    // An empty name keeps its label, so the expected text has five blanks after "Active
    // Database:": one after the colon and four that separate the fields.
    f.activeDatabase = QString();
    f.logFile = QStringLiteral("<NULL>");
    // The 36 blanks in the middle are as wide as the 36 characters the label shows at a time, so
    // the second half scrolls in only once the first has gone.
    const QString expected = QString(18, QLatin1Char(' ')) + QStringLiteral("QUORVEL Sales System - Client    Version 2.0.7    Client Edition")
        + QString(36, QLatin1Char(' '))
        + QStringLiteral("Launch Data Server At: SalesServer    Active Database:     Log Required: No    Log File: <NULL>    ");
    EXPECT_EQ(AboutSummary::scrollText(f), expected);
    f.launchDataServerAt = 1;
    EXPECT_TRUE(AboutSummary::scrollText(f).contains(QStringLiteral("Launch Data Server At: here    ")));
    EXPECT_EQ(AboutSummary::edition(1), QStringLiteral("Isolated Edition"));
    EXPECT_EQ(AboutSummary::edition(3), QStringLiteral("Server Edition"));
    // An installation type without an edition gives an empty text, not a fallback name.
    EXPECT_EQ(AboutSummary::edition(0), QString());
}

TEST_F(WindowsTest, AboutFactsComeFromTheInstallation)
{
    // LoadFromReg fails on a store without an installation type, so the store is prepared first.
    ASSERT_TRUE(config::InstallationSetup::prepare(store(), config::itClient).ok());
    {
        config::TGlobalSettings settings(QStringLiteral("t"), store());
        ASSERT_TRUE(settings.LoadFromReg().ok());
        // No entry is active yet, so the log file is shown by its placeholder.
        AboutFacts none = AboutSummary::load(QStringLiteral("t"), {}, store());
        EXPECT_EQ(none.logFile, QStringLiteral("<NULL>"));
        config::TConnInfo entry(QStringLiteral("t"), store());
        entry.setDatabase(QStringLiteral("Sales"));
        entry.setLogFileName(QStringLiteral("/var/log/sales.log"));
        ASSERT_TRUE(entry.SaveToReg(settings).ok());
        ASSERT_TRUE(settings.setActiveDatabase(QStringLiteral("Sales")).ok());
    }
    // The settings and entry objects are gone by now, so these values can only come from the
    // store.
    const AboutFacts f = AboutSummary::load(QStringLiteral("t"), {}, store());
    EXPECT_EQ(f.instType, 2);
    EXPECT_EQ(f.activeDatabase, QStringLiteral("Sales"));
    EXPECT_EQ(f.logFile, QStringLiteral("/var/log/sales.log"));
}

TEST_F(WindowsTest, SummaryScrollsOnlyAfterAQualifyingDoubleClick)
{
    DialogAbout about({2, 5, 1}, QStringLiteral("(c) QUORVEL"), nullptr, {}, store());
    about.show();
    saveScreenshot(about, QStringLiteral("about"));
    QLabel* label = about.LabelColorEggs();
    EXPECT_EQ(label->text(), QString(36, QLatin1Char(' ')));
    // All three keys must be held with the left button; each refused case below breaks one part of
    // that rule.
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const struct {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    } refused[] = {{"no keys", Qt::LeftButton, {}}, {"shift and ctrl only", Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier},
                   {"right button", Qt::RightButton, all}};
    for (const auto& r : refused) {
        QTest::mouseDClick(label, r.button, r.modifiers);
        EXPECT_FALSE(about.scrolling()) << r.name;
    }
    QTest::mouseDClick(label, Qt::LeftButton, all);
    ASSERT_TRUE(about.scrolling());
    // The double-click shows the first 36 characters at once, and the position is where the next
    // step will start. The tick below therefore shows the text from index 1 and moves the position
    // to 2.
    EXPECT_EQ(about.scrollPosition(), 1);
    EXPECT_EQ(label->text(), about.summaryText().left(36));
    about.tick();
    EXPECT_EQ(label->text(), about.summaryText().mid(1, 36));
    // A second double-click while it runs does not restart it.
    QTest::mouseDClick(label, Qt::LeftButton, all);
    EXPECT_EQ(about.scrollPosition(), 2);
    // Stepping by hand runs the text to its end without waiting for time to pass. The label must
    // then be blank again, as before the start.
    while (about.scrolling())
        about.tick();
    EXPECT_EQ(label->text(), QString(36, QLatin1Char(' ')));
    EXPECT_FALSE(label->autoFillBackground());
    // After a full run the next double-click starts from the beginning, unlike the one made during
    // the run.
    QTest::mouseDClick(label, Qt::LeftButton, all);
    EXPECT_EQ(about.scrollPosition(), 1);
    about.CmdOK()->click();
    EXPECT_FALSE(about.scrolling());
}

TEST_F(WindowsTest, SystemInfoWithoutARegisteredProgramSaysItIsUnavailable)
{
    // Set here as well, because SetUp leaves the language alone in a screenshot run and the text
    // compared below is English.
    text::setLanguageOverride(text::Language::English);
    DialogAbout about({2, 0, 0}, QString(), nullptr, QStringLiteral("QUORVEL Sales System - Client"), store());
    about.CmdSysInfo()->click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("QUORVEL Sales System - Client"));

    // A registered path that is not a program is no better.
    config::TSysReg reg(store());
    // The root is opened first so that the key can be created under it; the new key is then opened
    // before its value is set.
    ASSERT_GE(reg.OpenKey(config::TSysReg::HKEY_LOCAL_MACHINE, QString(), config::TSysReg::KEY_ALL_ACCESS), 0);
    ASSERT_GT(reg.CreateSubKey(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO")), 0);
    ASSERT_EQ(reg.OpenKey(config::TSysReg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                          config::TSysReg::KEY_ALL_ACCESS), 0);
    // Nothing creates this file in the temporary folder, so the registered path leads nowhere.
    ASSERT_EQ(reg.SetValue(QStringLiteral("PATH"), m_dir.filePath(QStringLiteral("nothing-here")), 1), 0);
    EXPECT_FALSE(about.startSystemInfo());
    EXPECT_EQ(m_boxes->records().size(), 2);

    // A registered program is started.
    ASSERT_EQ(reg.SetValue(QStringLiteral("PATH"), QStringLiteral("/bin/true"), 1), 0);
    EXPECT_TRUE(about.startSystemInfo());
    // Still two messages: a successful start adds none.
    EXPECT_EQ(m_boxes->records().size(), 2);
}

TEST_F(WindowsTest, NoAuthorityPageCentresAShortMessageAndWrapsALongOne)
{
    QWidget main;
    main.resize(800, 500);
    frmNoAuth page(&main);
    main.show();
    saveScreenshot(main, QStringLiteral("noauth"));
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(&page);
    // Multiplying by twips per pixel and converting back yields whole pixels. At 96 dpi a pixel is
    // 15 twips, so 15 pixels are 225 twips.
    const int p = scale.twipsPerPixelX();
    EXPECT_EQ(page.geometry(), main.rect());

    page.Title(QStringLiteral("Short"));
    QLabel* image = page.impNoAuth();
    QLabel* label = page.lblNoAuth();
    EXPECT_FALSE(label->wordWrap());
    // Picture and message form one group in the middle.
    const int groupLeft = image->x();
    const int groupRight = label->geometry().right();
    // right() is the last pixel inside the label, hence the 1. On a page 800 wide, a group from
    // 300 to 499 leaves 300 pixels on both sides.
    EXPECT_NEAR(groupLeft, page.width() - 1 - groupRight, 3);
    // 15 pixels between them, and the group centred.
    EXPECT_NEAR(label->x(), image->x() + image->width() + scale.toPixelsX(15 * p), 1);

    // Six words of 40 letters, each with a blank, make 246 characters, too long for one line
    // beside the picture.
    page.Title(QString(40, QLatin1Char('w')).append(QLatin1Char(' ')).repeated(6));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(image->x(), scale.toPixelsX(15 * p));
    EXPECT_LE(label->geometry().right(), page.width());
    EXPECT_NEAR(image->y(), (page.height() - image->height()) / 2, 1);

    // Only the parent is resized; the page has to follow it and centre the picture again.
    main.resize(1000, 600);
    EXPECT_EQ(page.geometry(), main.rect());
    EXPECT_NEAR(image->y(), (600 - image->height()) / 2, 1);
}

TEST_F(WindowsTest, SplashTakesThePicturesSizeInTheTopLeftCorner)
{
    FrmStartUp splash(QStringLiteral("QUORVEL Sales System - Client"));
    splash.show();
    saveScreenshot(splash, QStringLiteral("splash"));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("FrmSalesStartUp"));
    EXPECT_EQ(splash.pos(), QPoint(0, 0));
    EXPECT_EQ(splash.size(), QSize(400, 245));
    splash.setStatus(QStringLiteral("Logging in ..."));
    EXPECT_EQ(splash.Lbl_Status()->text(), QStringLiteral("Logging in ..."));
    // An empty class name searches by caption alone. Naming a class adds a second condition, which
    // the splash does not meet for QDialog.
    EXPECT_EQ(MdlPublicAPI::MyFindWindow({}, QStringLiteral("FrmSalesStartUp")), &splash);
    EXPECT_EQ(MdlPublicAPI::MyFindWindow(QStringLiteral("QDialog"), QStringLiteral("FrmSalesStartUp")), nullptr);
}

TEST_F(WindowsTest, SingleInstanceLockIsHeldByOneOwnerAtATime)
{
    SingleInstanceLock first(FrmStartUp::Caption, m_dir.path());
    SingleInstanceLock second(FrmStartUp::Caption, m_dir.path());
    ASSERT_TRUE(first.tryLock());
    // Locking again as the owner succeeds but is not counted: the single unlock() below frees the
    // lock for the second object.
    EXPECT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
    // Both locks live in this process, so the holder's id is the test's own.
    EXPECT_EQ(second.holderProcessId(), QCoreApplication::applicationPid());
    first.unlock();
    EXPECT_TRUE(second.tryLock());
}

TEST(MdlPublicAPITest, SpecialFoldersAnswerByNumber)
{
    QString path = QStringLiteral("untouched");
    // These numbers answer 0 yet leave the path alone, so 0 does not prove that a path was
    // written; a caller must give it a starting value.
    for (int folder : {12, 13, 14, 15, 28, 35, -1}) {
        EXPECT_EQ(MdlPublicAPI::GetSpecialFolderLocation(folder, path), 0) << folder;
        EXPECT_EQ(path, QStringLiteral("untouched")) << folder;
    }
    ASSERT_EQ(MdlPublicAPI::GetSpecialFolderLocation(5, path), 0);
    EXPECT_EQ(path, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    path = QStringLiteral("untouched");
    EXPECT_EQ(MdlPublicAPI::GetSpecialFolderLocation(10, path), MdlPublicAPI::E_FAIL);  // no recycle bin here
    EXPECT_EQ(path, QStringLiteral("untouched"));
}

TEST(MdlPublicAPITest, OneWindowIsLockedAtATimeAndNullReleasesIt)
{
    QWidget first;
    QWidget second;
    EXPECT_TRUE(MdlPublicAPI::MyLockWindowUpdate(&first));
    EXPECT_FALSE(first.updatesEnabled());
    // Locking a second window first turns the updates of the earlier one back on.
    EXPECT_TRUE(MdlPublicAPI::MyLockWindowUpdate(&second));
    EXPECT_TRUE(first.updatesEnabled());
    EXPECT_FALSE(second.updatesEnabled());
    EXPECT_EQ(MdlPublicAPI::lockedWindow(), &second);
    // Both widgets are locals, so the release also keeps a pointer to a destroyed window from
    // staying behind as the locked one.
    EXPECT_TRUE(MdlPublicAPI::MyLockWindowUpdate(nullptr));
    EXPECT_TRUE(second.updatesEnabled());
    EXPECT_EQ(MdlPublicAPI::lockedWindow(), nullptr);
}

TEST(MdlPublicAPITest, FocusTestsFollowTheWidgetTree)
{
    QWidget window;
    auto* inner = new QWidget(&window);
    // A grandchild of the window: descendants at any depth count, but the window itself does not.
    auto* button = new QPushButton(inner);
    QWidget other;
    EXPECT_TRUE(MdlPublicAPI::MyIsChild(&window, button));
    EXPECT_FALSE(MdlPublicAPI::MyIsChild(&window, &other));
    EXPECT_FALSE(MdlPublicAPI::MyIsChild(&window, &window));
    EXPECT_FALSE(MdlPublicAPI::MyIsChild(nullptr, button));
}

TEST_F(WindowsTest, ScreenshotsOfTheDialogs)
{
    if (qEnvironmentVariableIsEmpty("QUORVEL_SCREENSHOT_DIR"))
        GTEST_SKIP() << "only with QUORVEL_SCREENSHOT_DIR";
    // Declared before the dialog that uses it, so it is destroyed after it.
    test::FakeLoginPort server;
    FrmLogin login;
    login.show();
    QTest::keyClicks(login.TxtPwd(), QStringLiteral("secret"));
    saveScreenshot(login, QStringLiteral("login"));
    FrmChangePWD change(server, true);
    change.show();
    saveScreenshot(change, QStringLiteral("changepwd"));
    FrmShowErr err;
    err.setWindowTitle(QStringLiteral("Error"));
    err.setTitleLine(QStringLiteral("Error:3604"));
    err.setDescription(QStringLiteral("Operation is incomplete because of database restrict."));
    err.setDetailButtonVisible(true);
    err.show();
    saveScreenshot(err, QStringLiteral("showerr"));
    FrmShowInfor info;
    info.setWindowTitle(QStringLiteral("Info"));
    info.setDescription(QStringLiteral("Saved."));
    info.show();
    saveScreenshot(info, QStringLiteral("showinfor"));
}

} // namespace
} // namespace qv::dialogs
