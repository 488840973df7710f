// frmSaveProgress: the small window that counts the steps of the options dialog's save. Its bar runs
// from 1 to 8, so the seven steps of a complete save fill it exactly; the last one comes only after
// the commit.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qv::options {

class frmOption;

class frmSaveProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveProgress(frmOption* parentForm);

    // Advances the bar by one.
    void ProgressNext();
    // The column-set build's steps: the bar runs from 1 to steps + 1; a named step advances it by
    // one (never past its end), the jump goes to near its end; both show "Saving...", eight spaces
    // and the name.
    void setSteps(int steps);
    void ProgressNext(const QString& ColName);
    void ProgressMutilNext(const QString& ColName);

    [[nodiscard]] frmOption* ParentForm() const { return m_parentForm; }
    [[nodiscard]] QLabel* lblSaveProgress() const { return m_label; }
    [[nodiscard]] QProgressBar* ProgressBar1() const { return m_bar; }
    // Every value the bar showed, the first included (tests).
    [[nodiscard]] const QList<int>& shownValues() const { return m_shown; }

private:
    frmOption* m_parentForm;
    QLabel* m_label;
    QProgressBar* m_bar;
    QList<int> m_shown;
};

} // namespace qv::options
