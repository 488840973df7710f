// Measured with the label's own font so that the line sits where the Chinese texts fit as well. The
// picture is dark near its bottom, so the line is written in white to stay readable.
#include "splashstatus.h"

#include "dialogtexts.h"
#include "frmstartup.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace qv::client {

void placeSplashStatus(dialogs::FrmStartUp& splash)
{
    QLabel* label = splash.Lbl_Status();
    QFont font(dialogs::DialogTexts::fontName());
    font.setPointSizeF(9);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    const QFontMetrics metrics(font);
    label->move(12 * metrics.horizontalAdvance(QStringLiteral("  ")), splash.height() - 2 * metrics.height());
}

} // namespace qv::client
