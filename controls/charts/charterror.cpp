// The port shows boxes synchronously; a second report can only arrive from an event handled inside
// the open box's modal loop. The texts of a box on screen are replaced in place when it is one of
// ours, found by its title and text among the top-level windows.
#include "charterror.h"

#include "charttexts.h"
#include "messageboxport.h"

#include <QApplication>
#include <QMessageBox>

namespace qv::charts {

namespace {

QString boxTitle(const QString& title)
{
    return title.isEmpty() ? chartText(601) : title;
}

QMessageBox* openBoxShowing(const QString& title, const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && box->windowTitle() == title && box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace

ChartErrorBox& ChartErrorBox::instance()
{
    static ChartErrorBox box;
    return box;
}

void ChartErrorBox::show(const QString& title, qint32 number, const QString& description)
{
    const QString text = chartText(1) + QString::number(number) + QStringLiteral("\r\n") + description;
    if (m_open) {
        if (QMessageBox* box = openBoxShowing(boxTitle(m_title), m_description)) {
            box->setWindowTitle(boxTitle(title));
            box->setText(text);
        }
        m_title = title;
        m_description = text;
        return;
    }
    m_title = title;
    m_description = text;
    m_open = true;
    qv::ui::MessageBoxRequest request;
    request.title = boxTitle(title);
    request.text = text;
    request.icon = qv::ui::MessageIcon::Critical;
    (void)qv::ui::messageBoxPort()->show(request);
    m_open = false;
}

void ShowErrorMessage(const QString& title, qint32 number, const QString& description)
{
    ChartErrorBox::instance().show(title, number, description);
}

QString NullToText(const Variant& value)
{
    return value.displayText();
}

} // namespace qv::charts
