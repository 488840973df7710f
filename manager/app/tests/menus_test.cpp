// The main window's menus: the table's captions in both languages and their shortcuts, a picture
// per item by its name, the drawn items (check glyph, embossed disabled pictures, right-aligned
// shortcut text), entries set by name, the look-ups and the mnemonic keys.
#include "fakesession.h"

#include "adminmenuimages.h"
#include "coolmenu.h"
#include "frmglobalmain.h"
#include "mainmenus.h"

#include "language.h"
#include "menuitemstyle.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using Answer = CoolMenu::MenuCharAnswer::Kind;

// Builds a real main window over fake data and managing ports and examines its menus through
// entries looked up by name, off-screen renderings and CoolMenu's own look-ups. SetUp gives each
// test an English window; a test that needs the other language assigns a new windowIn result to
// m_main, which destroys the old window together with its menus and actions. Pointers and
// references taken from the old window must not be used after that. TearDown destroys the window
// before it drops the language override, which is global and would otherwise carry over into the
// next test.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override { m_main = windowIn(text::Language::English); }
    void TearDown() override
    {
        m_main.reset();
        text::setLanguageOverride(std::nullopt);
    }
    // Sets the language before the window is constructed, since the tests read the captions
    // straight afterwards. The override stays in force after the return; TearDown removes it.
    std::unique_ptr<frmGlobalMain> windowIn(text::Language language)
    {
        text::setLanguageOverride(language);
        auto data = std::make_unique<testing::FakeData>(m_log);
        ManagerSession session;
        // Must precede the move below: afterwards data is null and data->rights could not be read.
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<testing::FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        return std::make_unique<frmGlobalMain>(std::move(session));
    }
    // Searches the window's children recursively by object name and gives nullptr if no such menu
    // exists.
    QMenu* menu(const char* name) const { return m_main->findChild<QMenu*>(QString::fromLatin1(name)); }
    QAction* item(const char* name) const { return m_main->menuItem(QString::fromLatin1(name)); }

    // The menu drawn off screen, and the rectangle of one of its items.
    static QImage drawn(QMenu* menu)
    {
        // The menu has not been popped up, so it is given its full size here. The item rectangles
        // from actionGeometry then lie inside the grabbed image. They are used unscaled as pixel
        // coordinates, which presumes a device pixel ratio of 1.
        menu->resize(menu->sizeHint());
        return menu->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Pixels in the rectangle that are reddish / dark.
    static int count(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
    {
        int n = 0;
        // Clipping keeps pixelColor within the image. An area wholly outside leaves an empty
        // rectangle, the loops do not run and the count is 0.
        const QRect inside = area.intersected(image.rect());
        // QRect's bottom() and right() are the last pixels inside, not one past them, hence the <=
        // in both loops.
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    // Asks for strong red with little green and blue: (200, 40, 40) counts, the grey (160, 160,
    // 160) does not, so a picture drawn in greys gives 0.
    static bool red(QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
    // Lightness is the mean of the largest and the smallest channel: black gives 0 and counts, mid
    // grey (128, 128, 128) gives 128 and does not.
    static bool dark(QColor c) { return c.lightness() < 90; }
    // The picture's part of an item: its left edge, IconSize + 1 wide and as high as the row. It
    // leaves the caption out, so that dark text is not taken for a check glyph.
    static QRect cell(QMenu* menu, QAction* action)
    {
        const QRect r = menu->actionGeometry(action);
        return QRect(r.left(), r.top(), menu::MenuItemStyle::IconSize + 1, r.height());
    }

    // The window's fakes write to this list, so it is declared before m_main and destroyed after
    // it.
    QStringList m_log;
    std::unique_ptr<frmGlobalMain> m_main;
};

TEST_F(MenusTest, TheMenusFollowTheTableWithCaptionsInEitherLanguage)
{
    QStringList bar;
    for (QAction* action : m_main->menuBar()->actions())
        bar << action->objectName();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("mnu_File"), QStringLiteral("mnu_Edit"), QStringLiteral("mnu_Clue"),
                                QStringLiteral("mnu_Option"), QStringLiteral("mnu_Goto"), QStringLiteral("mnu_Help")}));
    // The captions are compared whole, ampersand included, because the mnemonic can differ by
    // language: mnu_Clear has R in English and A in Chinese.
    const struct {
        const char* name;
        const char* english;
        const char* chinese;
    } captions[] = {
        {"mnu_Cut", "Cu&t", "剪切(&T)"},
        {"mnu_Clear", "Clea&r", "清除(&A)"},
        {"mnu_ActiveUsers", "Acti&ve Users", "活动用户(&V)"},
        {"mnu_UserAudit", "User Audit Rules", "用户审核规则"},
        {"Mnu_ChangePWD", "&Change Login Password", "修改登录密码(&C)"},
        {"Mnu_AddChildAuditNode", "&Create child node", "新建子级结点(&C)"},
        {"mnu_Clue", "&Screen", "界面(&S)"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(item(c.name)->text(), QString::fromUtf8(c.english)) << c.name;
    EXPECT_EQ(item("mnu_Cut")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(item("mnu_Copy")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(item("mnu_Paste")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_TRUE(item("mnu_Undo")->shortcut().isEmpty());
    EXPECT_TRUE(item("mnu_ActiveUsers")->isChecked());
    // The audit pop-up is not on the bar; its four items are.
    EXPECT_FALSE(bar.contains(QStringLiteral("Mnu_Audit")));
    EXPECT_EQ(m_main->auditPopup()->actions().size(), 4);

    // The Chinese window is finished before the English one is destroyed. item() reads m_main at
    // each call, so the loops below see the new entries.
    m_main = windowIn(text::Language::Chinese);
    for (const auto& c : captions)
        EXPECT_EQ(item(c.name)->text(), QString::fromUtf8(c.chinese)) << c.name;
    for (const MainMenuRow& row : MainMenus::rows()) {
        // Rows with a textId of 0 are not required to have a caption.
        if (row.textId != 0) {
            EXPECT_FALSE(item(row.name.toLatin1().constData())->text().isEmpty()) << row.name.toStdString();
        }
    }
}

TEST_F(MenusTest, EachItemHasThePictureTaggedWithItsName)
{
    const menu::MenuImageList& images = m_main->menuImages();
    ASSERT_EQ(images.count(), kMenuImageCount);
    // QIcon never enlarges a pixmap and gives a null one for an empty icon, so a missing or too
    // small picture fails the size comparison.
    for (int i = 0; i < images.count(); ++i)
        EXPECT_EQ(images.icon(i).pixmap(16, 16).size(), QSize(16, 16)) << i;
    // The check glyph's tag names no entry.
    EXPECT_EQ(m_main->menuItem(images.tag(kCheckGlyphImage)), nullptr);
    const CoolMenu& cool = m_main->coolMenu();
    // The number is the picture's position in the image list; -1 marks an entry that has none.
    const std::pair<const char*, int> pictures[] = {
        {"mnu_AddNewRecord", 0},  {"mnu_CopyRecord", 2},        {"mnu_FirstRecord", 8},
        {"mnu_PrevRecord", 10},   {"mnu_NextRecord", 12},       {"mnu_LastRecord", 14},
        {"mnu_Cut", 16},          {"mnu_Copy", 18},             {"mnu_Paste", 20},
        {"mnu_Undo", 22},         {"mnu_Redo", 24},             {"mnu_DelRecord", 26},
        {"Mnu_AddAuditNode", 29}, {"Mnu_DeleteAuditNode", 31},  {"Mnu_RenameAuditNode", 33},
        // Its own picture, not its sibling's.
        {"Mnu_AddChildAuditNode", 35}, {"mnu_Index", 37},
        {"mnu_Clear", -1},        {"mnu_CancelOP", -1},         {"mnu_About", -1},
        {"mnu_ActiveUsers", -1},  {"Mnu_ChangePWD", -1},
    };
    for (const auto& [name, position] : pictures) {
        EXPECT_EQ(cool.GetButtonIndex(QString::fromLatin1(name)), position) << name;
        // For mnu_Cut, 16 < 0 is false, so an icon must be there; for mnu_Clear, -1 < 0 is true,
        // so the icon must be null.
        EXPECT_EQ(item(name)->icon().isNull(), position < 0) << name;
    }
    // The same pictures in Chinese: they follow the names, not the captions.
    m_main = windowIn(text::Language::Chinese);
    // coolMenu() is asked again because the references images and cool belonged to the window just
    // destroyed.
    EXPECT_EQ(m_main->coolMenu().GetButtonIndex(QStringLiteral("Mnu_AddChildAuditNode")), 35);
    EXPECT_FALSE(item("Mnu_AddChildAuditNode")->icon().isNull());
}

TEST_F(MenusTest, ItemsAreDrawnWithTheirPicturesCheckGlyphsAndEmbossing)
{
    QMenu* edit = menu("mnu_Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->style(), m_main->coolMenu().itemStyle());
    EXPECT_EQ(m_main->auditPopup()->style(), m_main->coolMenu().itemStyle());
    QAction* cut = item("mnu_Cut");
    const QImage plain = drawn(edit);
    // The scissors' red handles in the picture cell; "Ctrl+X" at the right, past the caption.
    EXPECT_GT(count(plain, cell(edit, cut), red), 0);
    const QRect row = edit->actionGeometry(cut);
    EXPECT_GT(count(plain, QRect(row.right() - 40, row.top(), 24, row.height()), dark), 0);
    // The gap between caption and shortcut must be empty, which proves the right alignment. In a
    // row 200 wide starting at 0 the gap is pixels 60 to 149, and the shortcut is sought in 159 to
    // 182.
    EXPECT_EQ(count(plain, QRect(row.left() + 60, row.top(), row.width() - 110, row.height()), dark), 0);

    // Disabled: embossed, no colour left in the cell.
    cut->setEnabled(false);
    const QImage disabled = drawn(edit);
    EXPECT_EQ(count(disabled, cell(edit, cut), red), 0);
    const QColor background = disabled.pixelColor(0, 0);
    // No red alone would also hold for an empty cell, so some pixel must still differ from the
    // background.
    EXPECT_GT(count(disabled, cell(edit, cut), [background](QColor c) { return c != background; }), 0);
    // Put back, so that the next drawing differs from the plain one only by the check mark.
    cut->setEnabled(true);

    // Checked with a picture of its own: the check glyph replaces the picture.
    cut->setCheckable(true);
    // A check mark takes effect only on a checkable action, so setCheckable comes first.
    cut->setChecked(true);
    const QImage checked = drawn(edit);
    EXPECT_EQ(count(checked, cell(edit, cut), red), 0);
    EXPECT_GT(count(checked, cell(edit, cut), dark), 0);
    cut->setChecked(false);
    cut->setCheckable(false);

    // Checked without a picture: the glyph in an otherwise empty cell.
    QMenu* option = menu("mnu_Option");
    const QImage filter = drawn(option);
    // mnu_ActiveUsers is checked from the start and mnu_AllUsers is not, so one drawing shows a
    // cell with the glyph and one without.
    EXPECT_GT(count(filter, cell(option, item("mnu_ActiveUsers")), dark), 0);
    EXPECT_EQ(count(filter, cell(option, item("mnu_AllUsers")), dark), 0);
}

TEST_F(MenusTest, EntriesAreSetByNameAndAnUnknownNameChangesNothing)
{
    CoolMenu& cool = m_main->coolMenu();
    // Takes a snapshot of the whole table, one string per row: "mnu_Cut 101" means enabled, not
    // checked, visible. Each row's name must have an entry, as the action is dereferenced.
    const auto states = [&] {
        QStringList all;
        for (const MainMenuRow& row : MainMenus::rows()) {
            const QAction* a = m_main->menuItem(row.name);
            all << QStringLiteral("%1 %2%3%4").arg(row.name).arg(a->isEnabled()).arg(a->isChecked()).arg(a->isVisible());
        }
        return all;
    };
    const QStringList before = states();
    // Differs from mnu_Cut only in the case of one letter and must still count as unknown.
    cool.MenuEnable(QStringLiteral("mnu_cut"), false);
    cool.MenuCheck(QStringLiteral("nothing"), true);
    cool.MenuVisible(QString(), false);
    // Comparing all rows also finds a call that hit some other entry by mistake.
    EXPECT_EQ(states(), before);
    cool.MenuEnable(QStringLiteral("mnu_Cut"), false);
    cool.MenuCheck(QStringLiteral("mnu_AllUsers"), true);
    cool.MenuVisible(QStringLiteral("mnu_Goto"), false);
    EXPECT_FALSE(item("mnu_Cut")->isEnabled());
    EXPECT_TRUE(item("mnu_AllUsers")->isChecked());
    EXPECT_FALSE(item("mnu_Goto")->isVisible());
}

TEST_F(MenusTest, NamesAreFoundByCommandNumberAndByCaption)
{
    const CoolMenu& cool = m_main->coolMenu();
    EXPECT_EQ(cool.GetMenuNameByID(106), QStringLiteral("mnu_Cut"));
    EXPECT_EQ(cool.GetMenuNameByID(171), QStringLiteral("mnu_AllUsers"));
    // QString treats null and empty as equal, so these lines ask only that no name is found.
    EXPECT_EQ(cool.GetMenuNameByID(115), QStringLiteral("")); // a pop-up, not a command
    EXPECT_EQ(cool.GetMenuNameByID(116), QStringLiteral("")); // inside a pop-up inside a pop-up
    EXPECT_EQ(cool.GetMenuNameByID(97), QStringLiteral(""));  // the hidden pop-up is not on the bar
    EXPECT_EQ(cool.GetMenuNameByID(9999), QStringLiteral(""));
    // The text may hold more than the caption: "Cu&t" occurs in "Cu&t\tCtrl+X", so the shortcut
    // need not be cut off first.
    EXPECT_EQ(cool.GetMenuNameByCaption(QStringLiteral("Cu&t\tCtrl+X")), QStringLiteral("mnu_Cut"));
    EXPECT_EQ(cool.GetMenuNameByCaption(QStringLiteral("&Delete Record")), QStringLiteral("mnu_DelRecord"));
    // The first entry on the window whose caption occurs in the text wins.
    EXPECT_EQ(cool.GetMenuNameByCaption(QStringLiteral("C&opy Record")), QStringLiteral("mnu_CopyRecord"));
    EXPECT_EQ(cool.GetMenuNameByCaption(QString()), QString());
}

TEST_F(MenusTest, ChoosingAndHighlightingRaiseTheirEventsByName)
{
    CoolMenu& cool = m_main->coolMenu();
    // The spies must exist before the events, as they record only what is emitted after their
    // construction.
    QSignalSpy clicks(&cool, &CoolMenu::MenuMClick);
    QSignalSpy moves(&cool, &CoolMenu::MenuMMove);
    item("mnu_AllUsers")->trigger();
    // Emits the menu's own signal by hand, in place of a mouse moving over the item.
    emit menu("mnu_Edit")->hovered(item("mnu_Paste"));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().first().toString(), QStringLiteral("mnu_AllUsers"));
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().first().toString(), QStringLiteral("mnu_Paste"));
}

TEST_F(MenusTest, AMnemonicWithOneMatchChoosesAndWithSeveralMovesTheHighlight)
{
    QMenu* edit = menu("mnu_Edit");
    // A null highlighted means that no item is active at the start; a null answer means that no
    // action is returned.
    struct Case {
        const char* highlighted;
        QChar typed;
        Answer kind;
        const char* answer;
    };
    // A single match is executed, whatever the letter's case. With several, a highlighted match
    // stays and otherwise the first one is selected: from mnu_Cut, which does not match r, the
    // highlight goes to mnu_Redo.
    const Case cases[] = {
        {nullptr, u't', Answer::Execute, "mnu_Cut"},
        {nullptr, u'T', Answer::Execute, "mnu_Cut"},
        {nullptr, u'r', Answer::Select, "mnu_Redo"},   // "&Redo" and "Clea&r"
        {"mnu_Redo", u'r', Answer::Select, "mnu_Redo"}, // the highlight stays
        {"mnu_Clear", u'R', Answer::Select, "mnu_Clear"},
        {"mnu_Cut", u'r', Answer::Select, "mnu_Redo"},
        {nullptr, u'z', Answer::NoMatch, nullptr},
    };
    for (const Case& c : cases) {
        // The highlight is part of the input, so it is set anew for each case.
        edit->setActiveAction(c.highlighted ? item(c.highlighted) : nullptr);
        const CoolMenu::MenuCharAnswer answer = CoolMenu::MenuChar(edit, c.typed);
        EXPECT_EQ(answer.kind, c.kind) << c.typed.toLatin1();
        EXPECT_EQ(answer.action, c.answer ? item(c.answer) : nullptr) << c.typed.toLatin1();
    }
    // A hidden item does not count.
    item("mnu_Clear")->setVisible(false);
    // With mnu_Clear hidden only mnu_Redo answers to r, so the same letter now executes.
    EXPECT_EQ(CoolMenu::MenuChar(edit, u'r').kind, Answer::Execute);
    // Needed below, where r must have two matches again.
    item("mnu_Clear")->setVisible(true);

    // Typed into the open menu.
    QStringList chosen;
    // The handlers hold a reference to the local chosen, so none of these entries may be triggered
    // after the test body ends.
    for (const char* name : {"mnu_Cut", "mnu_Redo", "mnu_Clear"})
        QObject::connect(item(name), &QAction::triggered, [&chosen, name] { chosen << QString::fromLatin1(name); });
    const auto type = [&](const QString& letter) {
        // The letter travels only in the event's text; the key code is unknown on purpose, so the
        // menu has to go by the text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(edit, &press);
    };
    // popup() returns at once, unlike exec(), so the test can send keys to the open menu.
    edit->popup(QPoint(10, 10));
    edit->setActiveAction(nullptr);
    type(QStringLiteral("r"));
    type(QStringLiteral("r"));
    // The first r highlights mnu_Redo and the second leaves it there; neither triggers anything.
    EXPECT_EQ(edit->activeAction(), item("mnu_Redo"));
    EXPECT_TRUE(chosen.isEmpty());
    type(QStringLiteral("t"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("mnu_Cut")});
    EXPECT_FALSE(edit->isVisible());
}

} // namespace
} // namespace qv::manager
