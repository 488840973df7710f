// Colours keep the system's colour numbers and are turned into palette colours only here; a text
// box takes the background in its Base role as well, since that is what it paints.
#include "screenstyle.h"

#include "dialogtexts.h"
#include "fontmap.h"
#include "olecolor.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWidget>

namespace qv::dialogs {

namespace {

struct StyleState {
    QMutex mutex;
    ScreenStyle style;
    QIcon icon;
};

StyleState& state()
{
    static StyleState s;
    return s;
}

void setBackground(QWidget* widget, quint32 ole)
{
    const QColor color = ui::oleToColor(ole, widget->palette());
    if (!color.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setDialogFont(QWidget* widget, const ScreenStyle& style)
{
    const QString name = style.FontPopNameFrom.isEmpty() ? DialogTexts::fontName() : style.FontPopNameFrom;
    widget->setFont(ui::mapFont(name, style.FontPopSizeFrom > 0 ? style.FontPopSizeFrom : 9.0));
}

} // namespace

int MdlProcessScreenStyle::SetScreenStyle(QWidget* widget, int kind)
{
    if (!widget)
        return 0;
    const ScreenStyle style = current();
    switch (kind) {
    case ChildWindow:
        setBackground(widget, style.ColorFormBack);
        break;
    case DialogForm: {
        QIcon icon;
        {
            QMutexLocker lock(&state().mutex);
            icon = state().icon;
        }
        if (!icon.isNull())
            widget->setWindowIcon(icon);
        setBackground(widget, style.ColorPopFormBack);
        break;
    }
    case DialogControl:
        setDialogFont(widget, style);
        break;
    case Label:
        setBackground(widget, style.ColorPopFormBack);
        setDialogFont(widget, style);
        break;
    default:
        break;
    }
    return 0;
}

ScreenStyle MdlProcessScreenStyle::current()
{
    QMutexLocker lock(&state().mutex);
    return state().style;
}

void MdlProcessScreenStyle::setCurrent(const ScreenStyle& style)
{
    QMutexLocker lock(&state().mutex);
    state().style = style;
}

void MdlProcessScreenStyle::setMainWindowIcon(const QIcon& icon)
{
    QMutexLocker lock(&state().mutex);
    state().icon = icon;
}

} // namespace qv::dialogs
