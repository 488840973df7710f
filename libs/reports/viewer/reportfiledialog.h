// ReportFileDialog: the file dialog the caller hands to the report entry, used for the template choice
// and for saving a report. It keeps the dialog's properties (title, filter as "text|pattern|..." pairs,
// filter index, initial folder, file name, default extension, flags, cancel error) and shows an open
// or a save dialog through present(), which tests override so that nothing waits on a modal window.
#pragma once

#include "result.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace qv::reports {

// The error of a cancelled dialog whose CancelError is set.
inline constexpr quint32 kDialogCancelError = 32755;

class ReportFileDialog {
public:
    enum class Mode { Open, Save };

    virtual ~ReportFileDialog();

    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    QString DefaultExt;
    qint32 Flags = 0;
    bool CancelError = false;

    // Shows the dialog; the chosen file goes to FileName. Cancelled, FileName becomes empty and the
    // answer is the cancel error when CancelError is set, success otherwise.
    [[nodiscard]] Status ShowOpen() { return show(Mode::Open); }
    [[nodiscard]] Status ShowSave() { return show(Mode::Save); }

    // The filter in the form of Qt's file dialogs ("Style File(*.vts);;Excel File(*.xls)").
    [[nodiscard]] static QStringList qtFilters(const QString& filter);

protected:
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> present(Mode mode) = 0;

private:
    [[nodiscard]] Status show(Mode mode);
};

// The dialog of the real program: a QFileDialog.
class QtReportFileDialog : public ReportFileDialog {
public:
    explicit QtReportFileDialog(QWidget* parent = nullptr) : m_parent(parent) {}

protected:
    std::optional<QString> present(Mode mode) override;

private:
    QWidget* m_parent;
};

} // namespace qv::reports
