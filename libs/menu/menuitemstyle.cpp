// Geometry within an item's rectangle rc, s being the icon size: the icon column runs from rc.left to
// rc.left + s + 1; the highlight starts at rc.left + s + 2 when the column shows an icon or a check
// mark, else at rc.left; the text area runs from rc.left + s + 3 to rc.right - (s + 1). Menu bar items
// and everything else go to the base style unchanged.
#include "menuitemstyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

namespace qv::menu {

namespace {

// Measures and paints pop-up menu items itself and passes other elements on to the base style. A
// menu asks sizeFromContents for an item's size and has drawControl paint it, so the two must
// agree: the width reserved has to hold the icon column, the text and the right margin that
// drawMenuItem lays out. Both rest on IconSize, which pixelMetric also reports as the small icon
// size. The only state is the switch for coloured embossing, read when a disabled icon is drawn.
constexpr int kCheckMarkWidth = 13;        // the check-mark width a menu reserves
constexpr int kShortcutGapCharacters = 4;  // room between a caption and its shortcut text

// The three points are offsets within a 16-pixel box: a box at (0, 2) gives a stroke from (4, 10)
// down to (7, 13) and up to (12, 6.5). The painter is saved and restored so that antialiasing and
// the thick pen don't carry over into the text drawn next.
void drawCheckMark(QPainter* painter, const QRect& box, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF origin = box.topLeft();
    const QPointF points[] = {origin + QPointF(4, 8), origin + QPointF(7, 11), origin + QPointF(12, 4.5)};
    painter->drawPolyline(points, 3);
    painter->restore();
}

// Leaves its pen set on the painter, so the caller has to restore it. For a separator 10 pixels
// high at top 0, the dark line is at y = 5 and the light one at y = 6.
void drawEtchedLine(QPainter* painter, const QRect& rc, const QPalette& palette)
{
    const int y = rc.top() + rc.height() / 2;
    painter->setPen(palette.color(QPalette::Dark));
    painter->drawLine(rc.left(), y, rc.right(), y);
    painter->setPen(palette.color(QPalette::Light));
    painter->drawLine(rc.left(), y + 1, rc.right(), y + 1);
}

} // namespace

// QProxyStyle takes ownership of base, so the caller must not delete it.
MenuItemStyle::MenuItemStyle(QStyle* base) : QProxyStyle(base)
{
}

int MenuItemStyle::minimumItemHeight(const QFontMetrics& metrics)
{
    // A font 13 pixels high gives 19 and is raised to 20; one 16 pixels high gives 22.
    return qMax(20, metrics.height() + 6);
}

QPixmap MenuItemStyle::embossed(const QPixmap& icon, const QColor& light, const QColor& dark, bool colour)
{
    const QImage source = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage mask(source.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QImage lightLayer = mask;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QColor pixel = source.pixelColor(x, y);
            // Pixels that are mostly transparent or nearly white count as background and stay
            // transparent in both layers. One channel below 224 is enough to make a pixel ink, so
            // pure yellow (255, 255, 0) is kept.
            const bool ink = pixel.alpha() > 64 && (pixel.red() < 224 || pixel.green() < 224 || pixel.blue() < 224);
            if (!ink)
                continue;
            QColor shade = dark;
            if (colour) {
                // Each channel is the mean of the dark colour and the pixel: dark (128, 128, 128)
                // with (200, 0, 0) gives (164, 64, 64).
                shade = QColor((dark.red() + pixel.red()) / 2, (dark.green() + pixel.green()) / 2,
                               (dark.blue() + pixel.blue()) / 2);
            }
            mask.setPixelColor(x, y, shade);
            lightLayer.setPixelColor(x, y, light);
        }
    }
    // One pixel larger each way, to make room for the shifted light copy.
    QPixmap result(source.width() + 1, source.height() + 1);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The light layer goes first; in the other order it would cover parts of the dark image.
    painter.drawImage(1, 1, lightLayer);
    painter.drawImage(0, 0, mask);
    painter.end();
    return result;
}

int MenuItemStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The icon column is sized for 16-pixel icons whatever the screen's style prefers.
    if (metric == PM_SmallIconSize)
        return IconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MenuItemStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const
{
    // The cast gives null for a null option or one of another type, which the test below relies
    // on.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Only pop-up items are measured here; menu bar items keep the base style's size.
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QFontMetrics metrics(item->font);
    const int cy = minimumItemHeight(metrics);
    // A menu drops items of empty size, so a separator is one pixel wide (it spans the menu anyway).
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(1, cy / 2);
    QString text = item->text;
    // Measured with spaces in place of the tab, since drawMenuItem splits the text there and draws
    // the two parts at opposite ends of one area.
    text.replace(QLatin1Char('\t'), QString(kShortcutGapCharacters, QLatin1Char(' ')));
    const QSize textSize = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    const int height = qMax(textSize.height(), cy);
    // Comes to the text width plus 51. Text 100 pixels wide gives an item of 151, whose text area
    // in drawMenuItem is 115 wide, so 15 pixels are to spare. Change this sum together with
    // textArea.
    const int width = textSize.width() + 5 + 2 * (IconSize + 1) + (kCheckMarkWidth - 1);
    return QSize(width, height);
}

void MenuItemStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Pop-up items only: the bar's own items (CE_MenuBarItem) are drawn by the base style.
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    drawMenuItem(*item, painter);
}

// Paints back to front: background, icon column, highlight, text. The highlight has to come before
// the text, which it would otherwise cover.
void MenuItemStyle::drawMenuItem(const QStyleOptionMenuItem& item, QPainter* painter) const
{
    const QRect rc = item.rect;
    const QPalette& palette = item.palette;
    const int s = IconSize;
    painter->save();
    painter->fillRect(rc, palette.color(QPalette::Window));
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        drawEtchedLine(painter, rc, palette);
        painter->restore();
        return;
    }

    const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
    const bool selected = item.state & State_Selected;
    const bool disabled = !(item.state & State_Enabled);
    const QRect iconColumn(rc.left(), rc.top(), s + 1, rc.height());
    // With 16-pixel icons the horizontal offset is 8 - 8 = 0, so the icon sits at the column's
    // left edge; in a row 20 pixels high it starts 2 pixels down.
    const QPoint iconAt(rc.left() + ((s + 1) / 2 - s / 2), rc.top() + (rc.height() - s) / 2);
    const QColor markColour = palette.color(QPalette::Active, QPalette::WindowText);
    // Set when the column shows something; the highlight then starts further right and leaves the
    // column visible.
    bool marked = false;

    if (!item.icon.isNull()) {
        marked = true;
        const QPixmap pixmap = item.icon.pixmap(s, s);
        if (disabled) {
            painter->drawPixmap(iconAt, embossed(pixmap, palette.color(QPalette::Light),
                                                 palette.color(QPalette::Dark), m_colorEmbossed));
        } else {
            if (selected || checked)
                qDrawShadePanel(painter, iconColumn, palette, checked, 1);
            // The check mark takes the place of the icon; the two are not drawn together.
            if (checked)
                drawCheckMark(painter, QRect(iconAt, QSize(s, s)), markColour);
            else
                painter->drawPixmap(iconAt, pixmap);
        }
    } else if (checked) {
        marked = true;
        qDrawShadePanel(painter, iconColumn, palette, true, 1);
        drawCheckMark(painter, QRect(iconAt, QSize(s, s)), markColour);
    }

    if (selected && !disabled) {
        QRect highlight = rc;
        if (marked)
            highlight.setLeft(rc.left() + s + 2);
        painter->fillRect(highlight, palette.color(QPalette::Active, QPalette::Highlight));
    }

    const QRect textArea(QPoint(rc.left() + s + 3, rc.top()), QPoint(rc.right() - (s + 1), rc.bottom()));
    // Only the first tab splits the text; without one, the whole text is the caption.
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    const QString caption = tab < 0 ? item.text : item.text.left(tab);
    const QString shortcut = tab < 0 ? QString() : item.text.mid(tab + 1);
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
    painter->setFont(item.font);
    auto drawText = [&](const QRect& area, const QColor& colour) {
        painter->setPen(colour);
        painter->drawText(area, flags | Qt::AlignLeft, caption);
        if (!shortcut.isEmpty())
            painter->drawText(area, flags | Qt::AlignRight, shortcut);
    };
    if (disabled) {
        // The light copy is drawn first, one pixel right and down, so that the gray text lies on
        // top and looks engraved.
        drawText(textArea.translated(1, 1), palette.color(QPalette::Light));
        drawText(textArea, palette.color(QPalette::Disabled, QPalette::WindowText));
    } else {
        drawText(textArea, selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                    : palette.color(QPalette::Active, QPalette::WindowText));
    }
    painter->restore();
}

} // namespace qv::menu
