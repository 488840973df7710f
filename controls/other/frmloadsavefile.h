// FrmLoadSaveFile: the small window a file load or save through the data server shows while the
// blocks move: what is done to which local file, the percentage as text and as a bar, and an Abort
// button. It does no transfer work itself: the transfer loads it, writes its texts and progress, reads
// IsAbort between blocks and unloads it on every exit. The window is modal to its owner's window, so
// the owner form takes no input while a transfer runs; it has no close box, so only the transfer
// ends it. One window per user-interface thread; each load makes a fresh one.
#pragma once

#include "result.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv::other {

class FrmLoadSaveFile : public QDialog {
    Q_OBJECT

public:
    // Client area in twips.
    static constexpr int WidthTwips = 4680;
    static constexpr int HeightTwips = 2115;

    // Loads a new window over owner: IsAbort False, the percentage label's and the button's texts,
    // the font of the module's parent form (g_ParentForm) on the button and both labels. Fails with
    // error 91 when no parent form is set. Not shown yet.
    [[nodiscard]] static Result<FrmLoadSaveFile*> load(QWidget* owner);
    // The window loaded now on this thread, or null.
    [[nodiscard]] static FrmLoadSaveFile* current();
    // Closes and releases the window loaded now; nothing when none is.
    static void unload();

    // True once the user pressed Abort during this load of the window.
    bool IsAbort = false;

    [[nodiscard]] QLabel* Lbl_FileName() const { return m_fileName; }
    [[nodiscard]] QLabel* Lbl_Completeing() const { return m_completeing; }
    [[nodiscard]] QProgressBar* Pgb_Completeing() const { return m_bar; }
    [[nodiscard]] QPushButton* Cmd_Abort() const { return m_abort; }

    // Shows the window without blocking, centred on the screen.
    void showOverOwner();
    // Writes the operation and the local path into the caption and the file-name label.
    void setOperation(const QString& operation, const QString& localPath);
    // The bar and the percentage label at percent (0 to 100).
    void showPercent(int percent);
    // Hides the percentage label and the bar (the size of the stored file is unknown).
    void hideProgress();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit FrmLoadSaveFile(QWidget* owner);

    QLabel* m_fileName = nullptr;
    QLabel* m_completeing = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_abort = nullptr;
    bool m_unloading = false;
};

// The percentage a transfer shows after k of the blocks of a file of size bytes, or none when it is
// the same as after k - 1 blocks (the window is then left as it is). Clamped to 0 to 100.
[[nodiscard]] std::optional<int> progressPercent(qint64 size, qint64 k);

} // namespace qv::other
