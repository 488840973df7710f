// The cancel error keeps the number and text callers of such dialogs test for.
#include "reportfiledialog.h"

#include "reporttexts.h"

#include <QDir>
#include <QFileDialog>

namespace qv::reports {

// Turns the dialog settings held in the fields into one modal file choice with one rule for its
// outcome. show() calls present() for the path and translates the answer into FileName and a
// Status; QtReportFileDialog supplies present() with a QFileDialog, converting the filter through
// qtFilters(). FileName is both the name offered and the name chosen.
ReportFileDialog::~ReportFileDialog() = default;

// Takes text and pattern in pairs: "Data|*.a;*.b" becomes "Data (*.a *.b)". An unpaired last part
// is ignored, and a text that already has parentheses keeps its own patterns.
QStringList ReportFileDialog::qtFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QString text = parts[i];
        const QString pattern = parts[i + 1];
        // Qt reads the patterns from the parentheses of the text.
        if (!text.contains(u'('))
            text += QStringLiteral(" (%1)").arg(QString(pattern).replace(u';', u' '));
        out << text;
    }
    return out;
}

Status ReportFileDialog::show(Mode mode)
{
    const std::optional<QString> chosen = present(mode);
    if (chosen && !chosen->isEmpty()) {
        FileName = *chosen;
        return {};
    }
    // With CancelError off a cancel still returns success, so callers must test FileName for being
    // empty.
    FileName.clear();
    if (CancelError)
        return ErrorInfo{kDialogCancelError, QStringLiteral("ReportFileDialog"), viewText(3012)};
    return {};
}

std::optional<QString> QtReportFileDialog::present(Mode mode)
{
    QFileDialog dialog(m_parent, DialogTitle, InitDir);
    const QStringList filters = qtFilters(Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 over the converted list; a value outside it keeps the dialog's
    // default filter.
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(FilterIndex - 1));
    dialog.setDefaultSuffix(DefaultExt);
    dialog.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening may not.
    dialog.setFileMode(mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace qv::reports
