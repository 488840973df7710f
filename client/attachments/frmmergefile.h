// FrmMergeFile: the wait window over a form while a document file is generated. It keeps that form
// from taking input (window-modal over it) until the window closes, and its Cancel button sets the
// merge job's MergeCancelled flag, which the generating code reads between its steps. Its owner sets
// Merge_Type, ParentForm and the job, loads and shows it, and closes it when the work is done.
#pragma once

#include "result.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace qv::attachments {

// One generation of a document file: what its wait window tells it.
struct MergeJob {
    // The user asked the generation to stop.
    bool MergeCancelled = false;
};

class FrmMergeFile : public QDialog {
    Q_OBJECT

public:
    // Client area in twips.
    static constexpr int WidthTwips = 4425;
    static constexpr int HeightTwips = 1650;

    // A window with its designer texts (Chinese; "Cancel" on the button).
    explicit FrmMergeFile(QWidget* parent = nullptr);
    ~FrmMergeFile() override;

    // The kind of merge: 0, 1 and 2 show the generation's texts in the language in use; any other
    // keeps the designer texts.
    qint32 Merge_Type = 0;
    // The form kept from input while the window is open; a window without one cannot load.
    QPointer<QWidget> ParentForm;
    // The job whose flag Cancel sets (not owned); none: Cancel only changes the window.
    MergeJob* Job = nullptr;

    // Prepares the window over ParentForm: the texts of Merge_Type, Cancel enabled, the job's flag
    // cleared, the screen styles, modal over ParentForm's window. Fails (error 91) without a
    // ParentForm. Not shown yet.
    [[nodiscard]] Status Load();
    // Shows the loaded window at the centre of the screen.
    void showCentred();
    // Closes the window: ParentForm takes input again.
    void Unload();

    [[nodiscard]] QLabel* lblProcessing() const { return m_processing; }
    [[nodiscard]] QPushButton* CmdCancel() const { return m_cancel; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

protected:
    // Enter and Esc press Cancel; the window itself stays until its owner closes it.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cancelClicked();
    void centreLabel();

    QLabel* m_processing = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_loaded = false;
};

} // namespace qv::attachments
