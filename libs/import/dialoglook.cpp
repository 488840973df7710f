// The design sizes of the windows include the title bar and borders of the original frames, which
// our window manager draws outside the client area; the children decide the client size instead.
#include "dialoglook.h"

#include "importsession.h"

#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QWidget>

namespace qv::import {

namespace {
constexpr int kFrameWidthTwips = 90;
constexpr int kFrameHeightTwips = 420;
constexpr int kMarginTwips = 120;
} // namespace

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(nullptr);
    w->setGeometry(scale.toPixels(QRect(left, top, width, height)));
}

// Call it after all children are placed, because it measures them. For a design of 5580 by 4980
// twips the frame leaves 5490 by 4560. A button at 4365, 4545 sized 1095 by 375 ends at 5460,
// 4920, and with the margin asks for 5580 by 5040, so the child decides both measures.
void fixClientSize(QWidget* window, int designWidthTwips, int designHeightTwips)
{
    const ui::TwipsScale scale;
    int width = scale.toPixelsX(designWidthTwips - kFrameWidthTwips);
    int height = scale.toPixelsY(designHeightTwips - kFrameHeightTwips);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child dialog is a window of its own, with its geometry in screen coordinates, and
        // would distort the size.
        if (child->isWindow())
            continue;
        // QRect::right() is left + width - 1, hence the + 1.
        width = std::max(width, child->geometry().right() + 1 + scale.toPixelsX(kMarginTwips));
        height = std::max(height, child->geometry().bottom() + 1 + scale.toPixelsY(kMarginTwips));
    }
    window->setFixedSize(width, height);
}

void applyDialogFont(QWidget* w, const ImportSession& session)
{
    if (session.DialogFontName.isEmpty() && session.DialogFontSize <= 0)
        return;
    QFont font = w->font();
    if (!session.DialogFontName.isEmpty()) {
        const QFont mapped = ui::mapFont(session.DialogFontName, session.DialogFontSize);
        // Only the families are taken from the mapped font, so w keeps its own size unless the
        // session gives one.
        font.setFamilies(mapped.families());
    }
    if (session.DialogFontSize > 0)
        font.setPointSize(session.DialogFontSize);
    w->setFont(font);
}

void applyDialogBackColor(QWidget* w, const ImportSession& session)
{
    const QColor color = ui::oleToColor(quint32(session.DialogBackColor), w->palette());
    if (!color.isValid())
        return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    // Without this a plain child widget such as a label does not paint its Window colour.
    w->setAutoFillBackground(true);
}

} // namespace qv::import
