// What the import library asks of the desktop, each replaceable so that tests drive the windows
// without waiting on one: showing a window modally, the open-file dialog, and opening the log in the
// desktop's text editor. The program keeps the defaults (exec(), QFileDialog, QDesktopServices).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace qv::import {

struct ImportPorts {
    // Shows a dialog modally and answers its result code.
    std::function<int(QDialog& dialog)> showModal;
    // Asks for a file to open; nothing when the user cancels. filter is in Qt's form.
    std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& filter)> chooseFile;
    // Opens a text file in the desktop's editor; false when nothing could open it.
    std::function<bool(const QString& path)> openTextFile;
};

// The ports in force (each empty member falls back to the default).
[[nodiscard]] ImportPorts& importPorts();

// The calls through the ports.
int showModal(QDialog& dialog);
// folder: where the default dialog starts (the port is not told).
[[nodiscard]] std::optional<QString> chooseFile(QWidget* parent, const QString& title, const QString& filter,
                                                const QString& folder = {});
[[nodiscard]] bool openTextFile(const QString& path);

// Installs ports for a scope and puts the previous ones back afterwards (tests).
class ScopedImportPorts {
public:
    explicit ScopedImportPorts(ImportPorts ports) : m_previous(importPorts()) { importPorts() = std::move(ports); }
    ~ScopedImportPorts() { importPorts() = m_previous; }
    ScopedImportPorts(const ScopedImportPorts&) = delete;
    ScopedImportPorts& operator=(const ScopedImportPorts&) = delete;

private:
    ImportPorts m_previous;
};

} // namespace qv::import
