// From the start-up to the main window and back: the window opens with the settings read at login,
// its close writes them to the user's T_PMISC row (inserted the first time, updated afterwards)
// and shuts the client down. Also the splash as the user sees it: its status line stays readable on
// the picture. QUORVEL_SHOT_DIR, when set, receives pictures of the splash and of the main window
// in English and in Chinese.
#include "startupfixture.h"

#include "mainwindowhook.h"
#include "splashstatus.h"

#include "clscolumns.h"
#include "columnbarlist.h"
#include "columnbartitle.h"
#include "frmmain.h"
#include "frmoption.h"
#include "optionports.h"
#include "screenstyle.h"
#include "frmstartup.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QStatusBar>

namespace qv::client::test {
namespace {

// The title is handed to loadMainWindow by the tests, and the splash takes it too, so each
// language has its constant here instead of reading it from the program.
const QString kTitle = QStringLiteral("QUORVEL Sales System [Bedrock Edition]");
const QString kChineseTitle = QStringLiteral("QUORVEL 销售管理系统 [Bedrock网络版]");

// Does nothing when the variable is unset or empty. When it is set, a picture that cannot be
// written fails the test, so the folder has to exist beforehand.
void saveShot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name)));
    }
}

class MainWindowTest : public StartUpFixture {
protected:
    // The base fixture is set up first. Message boxes then go to a recording port for the whole
    // test, and tests that expect a quiet run check that its records are empty.
    void SetUp() override
    {
        StartUpFixture::SetUp();
        m_port = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scoped = std::make_unique<ui::ScopedMessageBoxPort>(m_port);
    }

    // One run of the client: start-up, the main window, act on it, close it.
    void runOnce(const std::function<void(shell::FrmMain&)>& act)
    {
        // Declared before the window on purpose: the window is destroyed first, and its shutdown
        // callback refers to both startUp and shutDown.
        ClientStartUp startUp(m_localDb, QString(), ports());
        ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
        // Taken before act runs, so m_seen holds what this login read from the database and not
        // what the test changes afterwards.
        m_seen = startUp.WindowInformation();
        bool shutDown = false;
        auto window = loadMainWindow(startUp, kTitle, nullptr, [&] { shutDown = startUp.ShutDown() == 0; });
        ASSERT_NE(window, nullptr);
        window->show();
        // A failed ASSERT inside act only leaves the lambda. The window is still closed and the
        // client still shut down below.
        act(*window);
        // The close has to run the callback, and shutDown becomes true only when ShutDown answered
        // 0. The data center must be gone afterwards, so that the next run starts from the
        // database alone.
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(shutDown);
        EXPECT_EQ(startUp.dataCenter(), nullptr);
    }

    // Reads one column of user 5's row as text, which is why flags are compared with "True" and
    // "False". The column name goes into the SQL as it stands, so pass literals only.
    QString stored(const char* column)
    {
        return m_host.fixture().scalar(QStringLiteral("SELECT %1 FROM T_PMISC WHERE F_UID = 5").arg(QLatin1String(column)));
    }

    std::shared_ptr<ui::RecordingMessageBoxPort> m_port;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scoped;
    WindowInformation m_seen;
};

TEST_F(MainWindowTest, FirstCloseInsertsTheSettingsAndTheNextUpdatesThem)
{
    // Hides the status bar, which differs from the visible state a new user starts with, so the
    // stored "False" must come from this close.
    runOnce([](shell::FrmMain& window) { (void)window.toggleBand(shell::ShellHost::Band::StatusBar); });
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PMISC WHERE F_UID = 5")),
              QStringLiteral("1"));
    EXPECT_EQ(stored("F_STATUSBARVISIBLE"), QStringLiteral("False"));
    EXPECT_EQ(stored("F_TOOLBARVISIBLE"), QStringLiteral("True"));
    // Kept as the base for the second run, since the width of the first window is not fixed by the
    // test.
    const QString firstWidth = stored("F_WNDWIDTH");

    runOnce([](shell::FrmMain& window) {
        EXPECT_FALSE(window.isBandVisible(shell::ShellHost::Band::StatusBar)); // as it was left
        (void)window.toggleBand(shell::ShellHost::Band::StatusBar);
        window.resize(window.width() + 45, window.height());
    });
    // What the second login read: the hidden state the first close had stored, before this run's
    // toggle showed the bar again.
    EXPECT_EQ(m_seen.StatusBarVisible, 0);
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PMISC WHERE F_UID = 5")),
              QStringLiteral("1"));
    EXPECT_EQ(stored("F_STATUSBARVISIBLE"), QStringLiteral("True"));
    // The stored width counts 15 for each pixel, so a window 45 pixels wider must be stored 675
    // higher.
    EXPECT_EQ(stored("F_WNDWIDTH").toInt(), firstWidth.toInt() + 45 * 15);
}

TEST_F(MainWindowTest, FirstActivationSelectsTheUsersStartUpTitle)
{
    // Marks button 3, the Contacts title, as the user's primary one. This has to be in place
    // before the start-up stages run.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, 3, 1)")));
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    auto window = loadMainWindow(startUp, kTitle, nullptr, [&startUp] { (void)startUp.ShutDown(); });
    ASSERT_NE(window, nullptr);
    // Loading the window does not fill in the title yet; the first Activate selects the column and
    // sets DefaultTitle.
    EXPECT_EQ(startUp.OtherSetup().DefaultTitle, QString());
    window->Activate();
    EXPECT_EQ(window->columns().getTitleName(), QStringLiteral("Contacts"));
    EXPECT_EQ(startUp.OtherSetup().DefaultTitle, QStringLiteral("Contacts"));
    EXPECT_TRUE(m_port->records().isEmpty());
    window->close();
}

TEST_F(MainWindowTest, OptionsCommandShowsTheDialogAndTakesTheSavedValuesBack)
{
    // Plays the user at the options dialog. There is no event loop to wait in, so everything,
    // including the click on OK, has to happen before showModal returns.
    struct Driver : options::OptionDialogPort {
        std::optional<QString> inputBox(QWidget*, const QString&, const QString&) override { return std::nullopt; }
        void showModal(QDialog& dialog) override
        {
            // The cast is unchecked: this driver may be installed only where the dialog shown is
            // the options form.
            auto& options = static_cast<options::frmOption&>(dialog);
            // Read before the next line overwrites the box, so it shows what the dialog was loaded
            // with.
            shownHistory = options.cboHisRecords()->currentText();
            options.cboHisRecords()->setCurrentText(QStringLiteral("30"));
            options.txtCharge()->setText(QStringLiteral("K-9"));
            options.cmdOK()->click();
        }
        QString shownHistory;
    };
    // The test keeps its own share of the driver, so shownHistory can still be read after the port
    // has been reset.
    auto driver = std::make_shared<Driver>();
    options::setOptionDialogPort(driver);
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    auto window = loadMainWindow(startUp, kTitle, nullptr, [&startUp] { (void)startUp.ShutDown(); });
    ASSERT_NE(window, nullptr);
    const dialogs::ScreenStyle before = dialogs::MdlProcessScreenStyle::current();
    window->ShowOption();
    // The port is set through a free function and not held by the fixture. It is reset so that
    // later tests do not get this driver.
    options::setOptionDialogPort(nullptr);
    EXPECT_EQ(driver->shownHistory, QStringLiteral("10")); // the installation's default the client holds
    EXPECT_EQ(startUp.OtherSetup().MaxHistoricalRecords, 30);
    EXPECT_EQ(startUp.OtherSetup().ExpenseChargeNumber, QStringLiteral("K-9"));
    // Both columns are joined into one value: 30 and K-9 give "30K-9". A null in either column
    // would make the whole result null and fail the comparison.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_MAXHISTORY || F_DEFORGCHARGE FROM T_PMISC WHERE F_UID = 5")),
              QStringLiteral("30K-9"));
    // The scheme in force went through the dialog and came back as it was.
    EXPECT_EQ(dialogs::MdlProcessScreenStyle::current(), before);
    // OK stores the scheme as a row of the user's own even though it was not changed, and exactly
    // once.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSCREENSTYLE WHERE F_UID = 5 AND ScreenStyleName = 'Default'")),
              QStringLiteral("1"));
    window->close();
}

// The main window carries the program's icon, and a dialog styled as kind 3 wears the same.
TEST_F(MainWindowTest, TheMainWindowsIconIsTheOneDialogsWear)
{
    runOnce([](shell::FrmMain& window) {
        ASSERT_FALSE(window.windowIcon().isNull());
        QDialog dialog;
        dialogs::MdlProcessScreenStyle::SetScreenStyle(&dialog, 3);
        ASSERT_FALSE(dialog.windowIcon().isNull());
        // QIcon has no comparison operator, so both icons are drawn at the same size and their
        // pixels compared.
        EXPECT_EQ(dialog.windowIcon().pixmap(32).toImage(), window.windowIcon().pixmap(32).toImage());
    });
}

// OK redraws nothing: the column bar keeps its groups and items as drawn until the user moves on.
TEST_F(MainWindowTest, OptionsOkLeavesTheColumnBarAsItWasDrawn)
{
    // Presses OK without touching a field, so whatever is drawn differently afterwards comes from
    // the OK itself.
    struct Driver : options::OptionDialogPort {
        std::optional<QString> inputBox(QWidget*, const QString&, const QString&) override { return std::nullopt; }
        void showModal(QDialog& dialog) override { static_cast<options::frmOption&>(dialog).cmdOK()->click(); }
    };
    options::setOptionDialogPort(std::make_shared<Driver>());
    runOnce([](shell::FrmMain& window) {
        // Puts a chosen group and list on view first, so that a redraw would have a selection to
        // lose.
        ASSERT_FALSE(window.columns().selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("AllAccounts"), false));
        auto* title = window.findChild<columnbar::ColumnBarTitle*>();
        auto* list = window.findChild<columnbar::ColumnBarList*>();
        ASSERT_NE(title, nullptr);
        ASSERT_NE(list, nullptr);
        // The window's pending layouts (the status bar's among them) are done before the pictures.
        QApplication::processEvents();
        // Three pictures from before the dialog: the two parts of the column bar on their own, and
        // the whole window, which also catches a change outside the bar. They are compared pixel
        // by pixel with the state after OK.
        const QImage titles = title->picture().toImage();
        const QImage items = list->picture().toImage();
        const QImage whole = window.grab().toImage();
        window.ShowOption();
        EXPECT_EQ(title->picture().toImage(), titles);
        EXPECT_EQ(list->picture().toImage(), items);
        EXPECT_EQ(window.grab().toImage(), whole);
        saveShot(window, QStringLiteral("options-ok-column-bar.png"));
    });
    // Reset after runOnce has come back, because the dialog opens inside it.
    options::setOptionDialogPort(nullptr);
}

// A user with column rows of his own gets his own column bar, one without the local one.
TEST_F(MainWindowTest, TheColumnBarIsTheUsersOwnWhenTheServerHoldsOne)
{
    // The first run has no column rows for the user yet, so its count is that of the local bar:
    // one title for each row of SYSTBLHBUTTON.
    int localTitles = 0;
    runOnce([&](shell::FrmMain& window) { localTitles = window.columns().count(); });
    EXPECT_EQ(QString::number(localTitles), m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTBLHBUTTON")));

    // The sequence number decides the order, not the button id or the order of insertion. Button 3
    // (Contacts) has sequence 1 and becomes item 1, button 2 (Accounts) has sequence 2 and becomes
    // item 2.
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO, F_ISVISIBLE) VALUES (5, 2, 2, 1), (5, 3, 1, 0)")));
    // Under Accounts, 216 comes first by sequence and is the "All Accounts" item, while 201 is the
    // primary one and gives the default list, MyAccounts. First place and default are thus told
    // apart.
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_PVBUTTONID, F_SEQUENCENO, F_ISPRIMARY) VALUES "
        "(5, 216, 2, 0, 1, 0), (5, 201, 2, 0, 2, 1), (5, 301, 3, 0, 1, 0)")));
    runOnce([&](shell::FrmMain& window) {
        const columnbar::ClsColumns& columns = window.columns();
        // A hidden title is still counted, so both of the user's titles are here although Contacts
        // is not visible. The count is asserted because the lines below reach into items 1 and 2;
        // numbering starts at 1.
        ASSERT_EQ(columns.count(), 2);
        EXPECT_EQ(columns.item(1)->titleName, QStringLiteral("Contacts"));
        EXPECT_FALSE(columns.item(1)->visible);
        EXPECT_EQ(columns.item(2)->displayName, QStringLiteral("Accounts"));
        EXPECT_EQ(columns.item(2)->defaultListName, QStringLiteral("MyAccounts"));
        EXPECT_EQ(columns.item(2)->item(1)->displayName, QStringLiteral("All Accounts"));
        EXPECT_FALSE(window.columns().selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("AllAccounts")));
        saveShot(window, QStringLiteral("users-column-bar-en.png"));
    });
    // The rows in the database stay as they are; only the language changes. It is set before the
    // run, so the start-up and the column bar both see it.
    text::setLanguageOverride(text::Language::Chinese);
    runOnce([&](shell::FrmMain& window) {
        EXPECT_EQ(window.columns().item(2)->displayName, QStringLiteral("客户"));
        EXPECT_FALSE(window.columns().selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("AllAccounts")));
        saveShot(window, QStringLiteral("users-column-bar-zh.png"));
    });
    text::setLanguageOverride(text::Language::English);
    EXPECT_TRUE(m_port->records().isEmpty());
}

// A save that rewrote the column rows keeps the start-up title: the next start opens on it.
TEST_F(MainWindowTest, AColumnChangeKeepsTheStartUpTitleOverARestart)
{
    // One driver for two visits to the dialog: chooseStartup says whether it picks the start-up
    // title or moves a column. Keeping the two apart makes the second save one that changes only
    // the columns.
    struct Driver : options::OptionDialogPort {
        std::optional<QString> inputBox(QWidget*, const QString&, const QString&) override { return std::nullopt; }
        void showModal(QDialog& dialog) override
        {
            auto& options = static_cast<options::frmOption&>(dialog);
            if (chooseStartup)
                options.cboStartup()->setCurrentText(QStringLiteral("Contacts"));
            else {
                // Accounts to the top of the Column page.
                QListWidget* titles = options.lstGrandFather();
                // The Accounts entry must exist, since first() is taken without a check. It is
                // made the current row before the move button is clicked.
                titles->setCurrentRow(titles->row(titles->findItems(QStringLiteral("Accounts"), Qt::MatchExactly).first()));
                options.columnButton(titles, options::frmOption::MoveTop)->click();
            }
            options.cmdOK()->click();
        }
        bool chooseStartup = true;
    };
    auto driver = std::make_shared<Driver>();
    options::setOptionDialogPort(driver);
    // The first of three runs stores Contacts as the start-up title. The second opens on it and
    // moves Accounts to the top, and the third reads back what that save left.
    runOnce([](shell::FrmMain& window) { window.ShowOption(); });
    driver->chooseStartup = false;
    runOnce([](shell::FrmMain& window) {
        window.Activate();
        EXPECT_EQ(window.columns().getTitleName(), QStringLiteral("Contacts"));
        window.ShowOption();
    });
    options::setOptionDialogPort(nullptr);
    runOnce([](shell::FrmMain& window) {
        window.Activate();
        EXPECT_EQ(window.columns().getTitleName(), QStringLiteral("Contacts"));
        // Shows that the move was really saved. With Accounts in first place, opening on Contacts
        // can only come from the stored start-up title and not from the order of the titles.
        EXPECT_EQ(window.columns().item(1)->titleName, QStringLiteral("Accounts"));
    });
    // Rewriting the rows must neither lose the primary mark nor leave it on a second title.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PHBUTTON WHERE F_UID = 5 AND F_ISPRIMARY = 1")),
              QStringLiteral("1"));
}

TEST_F(MainWindowTest, OpensWithTheTitleOfEachLanguage)
{
    // Each language gets a complete start-up, window and shutdown of its own; nothing is switched
    // while a window is open.
    for (const auto& [language, title, shot] :
         {std::tuple{text::Language::English, kTitle, "main_en.png"},
          std::tuple{text::Language::Chinese, kChineseTitle, "main_zh.png"}}) {
        // Set before the start-up object is made, so that every stage already runs in this
        // language.
        text::setLanguageOverride(language);
        ClientStartUp startUp(m_localDb, QString(), ports());
        ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
        auto window = loadMainWindow(startUp, title, nullptr, [&startUp] { (void)startUp.ShutDown(); });
        ASSERT_NE(window, nullptr);
        window->show();
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_TRUE(window->isBandVisible(shell::ShellHost::Band::StatusBar));
        saveShot(*window, QString::fromLatin1(shot));
        window->close();
    }
    text::setLanguageOverride(text::Language::English);
}

TEST_F(MainWindowTest, ColumnBarAndScreenAreaWearTheSchemeInForce)
{
    // The row sets two values, the title background (255) and the list font size (11). The checks
    // below cover both of these and also a colour the row leaves out, which must come from the
    // scheme in force.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO T_PSCREENSTYLE (F_UID, ScreenStyleName, "
                                              "ColorTitleBackgroundColumnbar, FontSizeList) VALUES (5, 'Default', 255, 11)")));
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    auto window = loadMainWindow(startUp, kTitle, nullptr, [&startUp] { (void)startUp.ShutDown(); });
    ASSERT_NE(window, nullptr);
    auto* title = window->findChild<columnbar::ColumnBarTitle*>();
    auto* list = window->findChild<columnbar::ColumnBarList*>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(title->colorTitleBackground(), 255u);                       // the user's own value
    EXPECT_EQ(list->colorListBackground(), startUp.CurrentScreenStyle().ColorListBackgroundColumnbar); // High Color
    EXPECT_EQ(list->fontSizeList(), 11.0);
    // rgb() carries the alpha in its top byte. The mask drops it on both sides, so only red, green
    // and blue are compared, here 0xEFF3F7.
    EXPECT_EQ(window->screenArea()->palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
              qRgb(0xEF, 0xF3, 0xF7) & 0xFFFFFFu);
    window->close();
}

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    // Turns each channel from its stored 0 to 1 value into linear light, then weighs the three.
    // The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The 0.05 keeps the divisor above zero for black. White on black gives 1.05 / 0.05 = 21, and
    // two equal colours give 1.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    // The lighter colour always goes on top, so the order of the arguments does not matter.
    return la > lb ? la / lb : lb / la;
}

// The name becomes part of both the test's name and the picture's file name. It has to be unique
// and made of letters, digits or underscores, as GoogleTest demands of parameter names.
struct SplashCase {
    const char* name;
    text::Language language;
    const char* status;
};

class SplashTest : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashTest, StatusLineSitsNearTheBottomAndStaysReadable)
{
    text::setLanguageOverride(GetParam().language);
    dialogs::FrmStartUp splash(GetParam().language == text::Language::Chinese ? kChineseTitle : kTitle);
    splash.show();
    // Done before the geometry is read below, since this call is what puts the status line in its
    // place.
    placeSplashStatus(splash);
    splash.setStatus(QString::fromUtf8(GetParam().status));
    QLabel* label = splash.Lbl_Status();
    const QRect line = label->geometry();
    EXPECT_GT(line.left(), 0);
    EXPECT_LE(line.bottom(), splash.height());
    EXPECT_GT(line.top(), splash.height() / 2);
    EXPECT_EQ(label->text(), QString::fromUtf8(GetParam().status));

    // Every pixel of the picture behind the line contrasts with the text at least 4.5 to 1.
    label->hide();
    // The label is hidden for this picture. With its text drawn, pixels in the ink's own colour
    // would be compared with the ink and give a ratio of 1. The rectangle was taken earlier and is
    // used unchanged.
    const QImage behind = splash.grab(line).toImage();
    label->show();
    const QColor ink = label->palette().color(QPalette::WindowText);
    // Starts at the highest ratio there is, so that the first pixel can only lower it. One pixel
    // under 4.5 is enough to fail, however good the average is.
    double worst = 21;
    for (int y = 0; y < behind.height(); ++y)
        for (int x = 0; x < behind.width(); ++x)
            worst = std::min(worst, contrast(ink, behind.pixelColor(x, y)));
    EXPECT_GE(worst, 4.5);
    saveShot(splash, QStringLiteral("splash_%1.png").arg(QLatin1String(GetParam().name)));
    // The override outlives the test, so it is put back to English for the tests that follow.
    text::setLanguageOverride(text::Language::English);
}

// The status texts are UTF-8 and are read with fromUtf8 in the test, which the Chinese one needs.
// The last argument names each instance en or zh instead of by its number.
INSTANTIATE_TEST_SUITE_P(Languages, SplashTest,
                         ::testing::Values(SplashCase{"en", text::Language::English, "Loading Personal Information ..."},
                                           SplashCase{"zh", text::Language::Chinese, "正在读取个人其他信息 ..."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::client::test
