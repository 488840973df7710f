// The main window's screen style (kind 1) on the real window, in Chinese: the screen area takes
// the window background, the column bar its colours and fonts, the bars and the status bar the
// language's dialog font at 9 points. And the window's activation closes the open pop-ups.
// QUORVEL_SHOT_DIR, when set, receives a picture of the styled window.
#include "shellfixture.h"

#include "barhistory.h"
#include "barquery.h"
#include "barthreads.h"
#include "columnbarlist.h"
#include "columnbartitle.h"
#include "fontmap.h"
#include "language.h"
#include "mdlprocessform.h"
#include "olecolor.h"
#include "screenstyle.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStatusBar>

namespace qv::shell::test {
namespace {

// Puts the process-wide language and screen style in place before each test and takes them back
// afterwards, so that a real FrmMain can be checked under a known style. One test styles the
// window before loading it and reads the result back from the window, its column bar, its bars and
// its status bar. The other shows that activating the window empties the list of open pop-ups.
class MainWindowStyleTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Comes before the base set-up and before either test makes its window, so everything
        // created from here on already finds Chinese in force.
        qv::text::setLanguageOverride(qv::text::Language::Chinese);
        ShellTest::SetUp();
        qv::dialogs::ScreenStyle style;
        // OLE colours hold red in the lowest byte: 0x00C08040 is red 0x40, green 0x80, blue 0xC0.
        // The three parts differ, so a swap of red and blue would show.
        style.ColorFormBack = 0x00C08040;
        style.ColorTitleBackgroundColumnbar = 0x00804000;
        style.ColorTitleTextColumnbar = 0x00FFFFFF;
        style.FontNameTitleColumnbar = QStringLiteral("宋体");
        style.FontSizeTitleColumnbar = 10.5f;
        style.FontBoldTitleColumnbar = true;
        style.ColorListBackgroundColumnbar = 0x00F0E0D0;
        style.ColorListTextColumnbar = 0x00400000;
        style.FontNameListColumnbar = QStringLiteral("宋体");
        style.FontSizeListColumnbar = 9.0f;
        qv::dialogs::MdlProcessScreenStyle::setCurrent(style);
    }
    void TearDown() override
    {
        // The window goes first, while the style, language and pop-up list it worked with are
        // still in place. Left to the fixture's destructor, it would outlive these resets.
        m_window.reset();
        qv::dialogs::MdlProcessScreenStyle::setCurrent({});
        qv::screens::MdlProcessForm::resetForTests();
        qv::text::setLanguageOverride(std::nullopt);
    }
};

TEST_F(MainWindowStyleTest, KindOneStylesTheWindowItsColumnBarAndItsBars)
{
    // Made here and not through window(), which calls Load() at once and leaves no room to apply
    // the style between construction and loading.
    m_window = std::make_unique<FrmMain>(m_context);
    FrmMain& main = *m_window;
    EXPECT_EQ(qv::dialogs::MdlProcessScreenStyle::SetScreenStyle(&main, qv::dialogs::MdlProcessScreenStyle::MainWindow),
              0);
    ASSERT_EQ(main.Load(), 0);
    main.show();

    EXPECT_EQ(main.BackColor(), 0x00C08040u);
    EXPECT_EQ(main.screenArea()->palette().color(QPalette::Window), qv::ui::oleToColor(0x00C08040u));
    auto* title = main.findChild<qv::columnbar::ColumnBarTitle*>(QStringLiteral("ColumnBarTitle1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colorTitleBackground(), 0x00804000u);
    EXPECT_EQ(title->fontNameTitle(), QStringLiteral("宋体"));
    EXPECT_EQ(title->fontSizeTitle(), 10.5);
    EXPECT_TRUE(title->fontBoldTitle());
    auto* list = main.findChild<qv::columnbar::ColumnBarList*>(QStringLiteral("ColumnBarList1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->colorListBackground(), 0x00F0E0D0u);
    EXPECT_EQ(list->colorListText(), 0x00400000u);

    // The bars answer the family their font was mapped to from the name they were given.
    const QString songti = qv::ui::mapFont(QStringLiteral("宋体"), 9).family();
    // Guards the checks below: if both names mapped to one family, a bar that never received the
    // new font could still pass.
    EXPECT_NE(songti, qv::ui::mapFont(QStringLiteral("MS Sans Serif"), 9).family());
    // The casts give the list one element type. The properties are then read by name, and one that
    // does not exist answers "" or 0 and fails the comparison.
    for (const auto* bar : {static_cast<QObject*>(main.barQuery()), static_cast<QObject*>(main.barHistory()),
                            static_cast<QObject*>(main.barThreads())}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_EQ(bar->property("FontName").toString(), songti);
        EXPECT_EQ(bar->property("FontSize").toDouble(), 9.0);
    }
    EXPECT_EQ(main.barQuery()->listFontName(), songti);
    EXPECT_EQ(main.barHistory()->listFontSize(), 9.0);
    auto* status = main.findChild<QStatusBar*>(QStringLiteral("Stb_Status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->font().pointSizeF(), 9.0);
    EXPECT_EQ(status->font().families(), qv::ui::mapFont(QStringLiteral("宋体"), 9).families());

    // Unset and empty both mean no picture. The directory has to exist already, since save() does
    // not create it.
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(main.grab().save(QDir(dir).filePath(QStringLiteral("frmmain-kind1-zh.png"))));
    }
}

TEST_F(MainWindowStyleTest, ActivatingTheMainWindowClosesThePopUps)
{
    FrmMain& main = window();
    main.show();
    // Owned by the test, on the stack. Without WA_DeleteOnClose a close only hides it, so
    // isVisible() can still be asked afterwards.
    QWidget pop(nullptr, Qt::Tool);
    pop.show();
    ASSERT_EQ(qv::screens::MdlProcessForm::AddPopFrm(&pop), 0);
    QApplication::setActiveWindow(&main);
    main.barQuery()->list()->setFocus();
    // Called directly, so the result does not hang on the platform delivering an activation event.
    main.Activate();
    EXPECT_FALSE(pop.isVisible());
    EXPECT_TRUE(qv::screens::MdlProcessForm::PopFrms().isEmpty());
}

} // namespace
} // namespace qv::shell::test
