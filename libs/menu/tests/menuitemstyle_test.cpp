// The drawn look of pop-up items: sizes, where the highlight goes, check marks, separators and the
// embossed form of disabled icons.
#include "menuitemstyle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionMenuItem>

using namespace qv::menu;

namespace {

// Builds the option by hand, so sizes can be measured without a menu. The item is enabled but not
// selected.
QStyleOptionMenuItem itemOption(const QString& text, QStyleOptionMenuItem::MenuItemType type = QStyleOptionMenuItem::Normal)
{
    QStyleOptionMenuItem option;
    option.text = text;
    option.menuItemType = type;
    option.font = QFont();
    option.state = QStyle::State_Enabled;
    return option;
}

TEST(MenuItemStyle, MeasuresSeparatorsAtHalfTheItemHeight)
{
    MenuItemStyle style;
    const QStyleOptionMenuItem separator = itemOption(QString(), QStyleOptionMenuItem::Separator);
    const int cy = MenuItemStyle::minimumItemHeight(QFontMetrics(separator.font));
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_MenuItem, &separator, QSize()).height(), cy / 2);
    const QStyleOptionMenuItem plain = itemOption(QStringLiteral("&Print"));
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_MenuItem, &plain, QSize()).height(), cy);
    const QStyleOptionMenuItem withShortcut = itemOption(QStringLiteral("&Print\tCtrl+P"));
    // The text after the tab needs a column of its own, so the item must be more than 20 pixels
    // wider, not just a little.
    EXPECT_GT(style.sizeFromContents(QStyle::CT_MenuItem, &withShortcut, QSize()).width(),
              style.sizeFromContents(QStyle::CT_MenuItem, &plain, QSize()).width() + 20);
}

// setStyle does not take ownership, so m_style is declared before m_menu and therefore outlives
// it.
class RenderedMenu : public testing::Test {
protected:
    // The order of adding matters: the separator is found by its index, 2.
    void SetUp() override
    {
        m_menu.setStyle(&m_style);
        QPixmap blue(16, 16);
        blue.fill(Qt::blue);
        m_withIcon = m_menu.addAction(QIcon(blue), QStringLiteral("&Icon item"));
        m_plain = m_menu.addAction(QStringLiteral("&Plain item\tCtrl+P"));
        m_menu.addSeparator();
        m_disabled = m_menu.addAction(QIcon(blue), QStringLiteral("&Disabled item"));
        m_disabled->setEnabled(false);
        // The menu is never shown, so it has to be polished and given its size by hand before item
        // positions and pixels mean anything.
        m_menu.ensurePolished();
        m_menu.resize(m_menu.sizeHint());
    }

    // Paints the menu into an image without showing it. The active item and the check marks must
    // be set before the call.
    QImage render()
    {
        return m_menu.grab().toImage();
    }

    MenuItemStyle m_style;
    QMenu m_menu;
    QAction* m_withIcon = nullptr;
    QAction* m_plain = nullptr;
    QAction* m_disabled = nullptr;
};

TEST_F(RenderedMenu, HighlightStartsRightOfTheIconColumnOfAnItemWithIcon)
{
    m_menu.setActiveAction(m_withIcon);
    const QImage image = render();
    const QRect rc = m_menu.actionGeometry(m_withIcon);
    const QColor highlight = m_menu.palette().color(QPalette::Active, QPalette::Highlight);
    // The first point lies just right of the icon column and near the top edge, clear of the text.
    // The second lies inside the icon, which must keep its own colour while the item is
    // highlighted.
    EXPECT_EQ(image.pixelColor(rc.left() + MenuItemStyle::IconSize + 4, rc.top() + 1), highlight);
    EXPECT_EQ(image.pixelColor(rc.left() + 8, rc.top() + rc.height() / 2), QColor(Qt::blue));
}

TEST_F(RenderedMenu, HighlightCoversTheWholeWidthOfAnItemWithoutIcon)
{
    m_menu.setActiveAction(m_plain);
    const QImage image = render();
    const QRect rc = m_menu.actionGeometry(m_plain);
    const QColor highlight = m_menu.palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(image.pixelColor(rc.left() + 1, rc.top() + 1), highlight);
}

TEST_F(RenderedMenu, ASeparatorTakesHalfAnItemAndIsAnEtchedLine)
{
    QAction* separator = m_menu.actions().at(2);
    ASSERT_TRUE(separator->isSeparator());
    const QRect rc = m_menu.actionGeometry(separator);
    EXPECT_EQ(rc.height(), MenuItemStyle::minimumItemHeight(m_menu.fontMetrics()) / 2);
    const QImage image = render();
    // The etched look comes from two lines: a dark one at half the height and a light one directly
    // below it.
    const int middle = rc.top() + rc.height() / 2;
    EXPECT_EQ(image.pixelColor(rc.center().x(), middle).rgb(), m_menu.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixelColor(rc.center().x(), middle + 1).rgb(), m_menu.palette().color(QPalette::Light).rgb());
}

TEST_F(RenderedMenu, ACheckedItemShowsAMarkInPlaceOfItsIcon)
{
    m_withIcon->setCheckable(true);
    m_withIcon->setChecked(true);
    const QImage image = render();
    const QRect rc = m_menu.actionGeometry(m_withIcon);
    bool blue = false;
    // Searches the whole icon column, because any blue pixel left would mean that the icon was
    // drawn along with the mark.
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x < rc.left() + MenuItemStyle::IconSize; ++x)
            blue = blue || image.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_FALSE(blue);
}

TEST_F(RenderedMenu, ADisabledItemIsNeverHighlightedAndItsIconIsEmbossed)
{
    // The item is made active on purpose; being disabled must win over being active. The loops
    // then cover every pixel of the item, as one sample could miss a partial highlight.
    m_menu.setActiveAction(m_disabled);
    const QImage image = render();
    const QRect rc = m_menu.actionGeometry(m_disabled);
    const QColor highlight = m_menu.palette().color(QPalette::Active, QPalette::Highlight);
    bool anyHighlight = false;
    bool anyBlue = false;
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            anyHighlight = anyHighlight || image.pixelColor(x, y) == highlight;
            anyBlue = anyBlue || image.pixelColor(x, y) == QColor(Qt::blue);
        }
    }
    EXPECT_FALSE(anyHighlight);
    EXPECT_FALSE(anyBlue);
}

TEST(EmbossedIcon, TwoToneUsesOnlyTheLightAndDarkColours)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is read.
        QPainter painter(&icon);
        painter.fillRect(4, 4, 8, 8, Qt::red);
    }
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QImage twoTone = MenuItemStyle::embossed(icon, light, dark, false).toImage();
    const QImage coloured = MenuItemStyle::embossed(icon, light, dark, true).toImage();
    // The red square covers pixels 4 to 11 and its light copy 5 to 12. At (5, 5) both overlap and
    // the dark one lies on top; at (12, 12) only the copy is left.
    EXPECT_EQ(twoTone.pixelColor(5, 5), dark);
    EXPECT_EQ(twoTone.pixelColor(12, 12), light); // the light copy one pixel right and down
    EXPECT_EQ(twoTone.pixelColor(0, 0).alpha(), 0); // white background stays clear
    EXPECT_NE(coloured.pixelColor(5, 5), dark);
    // The coloured form keeps a tint of the source, so red still outweighs green.
    EXPECT_GT(coloured.pixelColor(5, 5).red(), coloured.pixelColor(5, 5).green());
}

} // namespace
