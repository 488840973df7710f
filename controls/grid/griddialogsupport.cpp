// Dialog sizes are their client areas in twips, as the layouts were drawn; the window system adds
// the frame around them.
#include "griddialogsupport.h"

#include "gridtexts.h"

#include "captionfit.h"
#include "focusreturn.h"

#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QDesktopServices>
#include <QDialog>
#include <QUrl>
#include <QWidget>

namespace qv::grid {

namespace {

DialogRunner& runnerSlot()
{
    thread_local DialogRunner runner;
    return runner;
}

FileOpener& openerSlot()
{
    thread_local FileOpener opener;
    return opener;
}

} // namespace

void runGridDialog(QDialog& dialog)
{
    // Captions drawn for another font are widened where the user's would cut them.
    qv::ui::fitCaptions(&dialog);
    if (runnerSlot())
        runnerSlot()(dialog);
    else {
        const qv::ui::FocusReturn focusBack;
        dialog.exec();
    }
}

void setGridDialogRunner(DialogRunner runner)
{
    runnerSlot() = std::move(runner);
}

void openGridFile(const QString& path)
{
    if (openerSlot()) {
        openerSlot()(path);
        return;
    }
    (void)QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setGridFileOpener(FileOpener opener)
{
    openerSlot() = std::move(opener);
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(widget);
    widget->setGeometry(scale.toPixels(QRect(left, top, width, height)));
}

void sizeDialogTwips(QDialog* dialog, int width, int height)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(dialog);
    dialog->setFixedSize(scale.toPixelsX(width), scale.toPixelsY(height));
}

void applyDialogFont(QWidget* dialog, const QString& fontName, double fontSize)
{
    const QFont font = qv::ui::mapFont(fontName, fontSize);
    dialog->setFont(font);
    for (QWidget* child : dialog->findChildren<QWidget*>())
        child->setFont(font);
}

void setBoxBackground(QWidget* box, quint32 oleColor)
{
    QPalette palette = box->palette();
    // From the application's palette: the box's own Base may hold the colour set last time.
    const QColor color = qv::ui::oleToColor(oleColor);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    box->setPalette(palette);
}

bool gridTextsAreChinese()
{
    return gridText(0) == QLatin1String("Chinese");
}

void showRepeatMessage(const QString& title, const QString& chineseText)
{
    qv::ui::MessageBoxRequest request;
    request.title = title;
    request.text = gridTextsAreChinese() ? chineseText : QStringLiteral("You can not select duplicate field name.");
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
}

} // namespace qv::grid
