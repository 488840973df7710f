// The look of the pop-up items of the main window's menus, laid over the application's style: an icon
// column 17 pixels wide at the left with the item's 16-pixel icon, a raised frame around it while the
// item is highlighted and a sunken frame with a check mark when the item is checked; a highlight bar
// right of the icon column; the caption left and its shortcut text (the part after a tab) right;
// embossed captions and icons for disabled items; an etched line for separators. The menu bar
// itself keeps the application style's look.
#pragma once

#include <QProxyStyle>

class QStyleOptionMenuItem;

namespace qv::menu {

class MenuItemStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The icon column's icon size in pixels.
    static constexpr int IconSize = 16;

    explicit MenuItemStyle(QStyle* base = nullptr);

    // Disabled icons keep traces of their colours (true) or show in two tones of gray (false).
    void setColorEmbossed(bool on) { m_colorEmbossed = on; }
    [[nodiscard]] bool colorEmbossed() const { return m_colorEmbossed; }

    // The least height of an item, and twice a separator's.
    [[nodiscard]] static int minimumItemHeight(const QFontMetrics& metrics);
    // A disabled icon: every pixel that is not nearly white becomes the dark colour, with a copy one
    // pixel right and down in the light colour behind it; with colour on, the dark part keeps some of
    // the icon's own colour.
    [[nodiscard]] static QPixmap embossed(const QPixmap& icon, const QColor& light, const QColor& dark, bool colour);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    void drawMenuItem(const QStyleOptionMenuItem& item, QPainter* painter) const;
    bool m_colorEmbossed = true;
};

} // namespace qv::menu
