// The defaults are the real desktop; an opened log goes to the program registered for plain text.
#include "importports.h"

#include "captionfit.h"
#include "focusreturn.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QUrl>

namespace qv::import {

ImportPorts& importPorts()
{
    static ImportPorts s_ports;
    return s_ports;
}

int showModal(QDialog& dialog)
{
    // Captions drawn for another font are widened where the user's would cut them.
    qv::ui::fitCaptions(&dialog);
    if (importPorts().showModal)
        return importPorts().showModal(dialog);
    const qv::ui::FocusReturn focusBack;
    return dialog.exec();
}

std::optional<QString> chooseFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    if (importPorts().chooseFile)
        return importPorts().chooseFile(parent, title, filter);
    const QString chosen = QFileDialog::getOpenFileName(parent, title, folder, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool openTextFile(const QString& path)
{
    if (importPorts().openTextFile)
        return importPorts().openTextFile(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace qv::import
