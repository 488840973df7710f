// Measured with the label's own font so that the line sits where the Chinese texts fit as well.
#include "splashstatus.h"

#include "dialogtexts.h"
#include "frmstartup.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

namespace qv::client {

void placeSplashStatus(dialogs::FrmStartUp& splash)
{
    QLabel* label = splash.Lbl_Status();
    QFont font(dialogs::DialogTexts::fontName());
    font.setPointSizeF(9);
    label->setFont(font);
    const QFontMetrics metrics(font);
    label->move(12 * metrics.horizontalAdvance(QStringLiteral("  ")), splash.height() - 2 * metrics.height());
}

} // namespace qv::client
