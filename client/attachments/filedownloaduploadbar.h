// FileDownloadUploadBar: the progress window of one combined-document file record while it
// downloads its file from the data server or uploads it. It listens to the record's progress events
// (TFileRecordListener), shows the percentage of the file's size as a bar and a text, and its Abort
// button asks the record to stop; the window stays until its owner calls Terminate, whether the
// transfer ended, failed or was aborted.
//
// With a parent form the window is shown owned by it and window-modal over it, so the parent takes
// no input while the transfer runs; without one it is prepared but not shown. It stays on top of
// other windows (a window flag).
#pragma once

#include "docbundle/tfilerecordlistener.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv::docbundle {
class TFileRecord;
}

namespace qv::attachments {

class FileDownloadUploadBar : public QDialog, public docbundle::TFileRecordListener {
    Q_OBJECT

public:
    enum TaskType : qint32 { TaskDownload = 1, TaskUpload = 2 };
    // Client area in twips.
    static constexpr int WidthTwips = 4650;
    static constexpr int HeightTwips = 2085;

    // A window with its designer texts; Initialize prepares it for a transfer.
    explicit FileDownloadUploadBar(QWidget* owner = nullptr);
    ~FileDownloadUploadBar() override;

    // Binds the record's progress events to the window, makes the size text from its FileSize,
    // sets the texts of the task (1 download, 2 upload; any other keeps the designer texts, and
    // Abort then does nothing), and with a parent form shows the window over it.
    void Initialize(QWidget* vParentForm, docbundle::TFileRecord& vFileRecord, qint32 vTaskType);
    // Lets go of the record (its events end here) and of the parent, whose input comes back, and
    // closes the window, which deletes itself (make it with new).
    void Terminate();

    // The size text of a file of size bytes: its KB rounded, with thousands separators and nothing
    // for 0, then " KB" ("2 KB" for 1,800 bytes, " KB" for 100).
    [[nodiscard]] static QString sizeText(qint64 size);

    // TFileRecordListener
    void DownloadingProgressed(qint32 Percentage) override { showPercent(Percentage); }
    void UploadingProgressed(qint32 Percentage) override { showPercent(Percentage); }

    [[nodiscard]] QLabel* lblTaskName() const { return m_taskName; }
    [[nodiscard]] QLabel* lblPercentage() const { return m_percentage; }
    [[nodiscard]] QProgressBar* prgBarTask() const { return m_bar; }
    [[nodiscard]] QPushButton* CmdAbort() const { return m_abort; }
    [[nodiscard]] QWidget* parentForm() const { return m_parentForm; }
    [[nodiscard]] docbundle::TFileRecord* fileRecord() const { return m_fileRecord; }
    [[nodiscard]] qint32 taskType() const { return m_taskType; }

protected:
    // Esc presses Abort; the window itself stays.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPercent(qint32 percentage);
    void abortClicked();

    QLabel* m_taskName = nullptr;
    QLabel* m_percentage = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_abort = nullptr;
    QPointer<QWidget> m_parentForm;
    docbundle::TFileRecord* m_fileRecord = nullptr;
    QString m_sizeText;
    qint32 m_taskType = 0;
    bool m_terminating = false;
};

} // namespace qv::attachments
