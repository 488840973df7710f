// FrmSynchronizeItem: the window SynLoad shows. It lists the three item types, opens the configure
// dialog, and runs the transfer of the one type selected: the store accounts checked, the user's
// settings of the type read afresh, the type's transfer (its driver) run, the outcome shown in the
// state line. A driver collects the pending changes, shows the review (FrmMessage), applies them when
// accepted, and reports its passes through the window (state line, progress bar).
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::sync {

class FrmSynchronizeItem;

// The transfer of one item type: reads SynRunParam and the shared state; 0 when it ended normally
// (the review cancelled or nothing to change included), -1 when it failed.
using SynDriver = std::function<qint16(FrmSynchronizeItem& window)>;
// The driver of a key ("Task", "Calendar", "Contact"); an empty one removes it.
void setSynDriver(const QString& key, SynDriver driver);
// Another configure dialog, shown modally over the window (none: FrmConfigure).
void setSynConfigureDialog(std::function<void(QWidget* owner)> show);
// Called when a run of the window has ended, whatever it wrote (none: nothing), so the program's open
// lists read their rows again while the window stays open.
void setSynRunEnded(std::function<void()> ended);
// Makes SynLoad show this window (modally, through the program's modal runner).
void installSyncWindow();

class FrmSynchronizeItem : public QDialog {
    Q_OBJECT
public:
    explicit FrmSynchronizeItem(QWidget* parent = nullptr);

    void lvCategory_ItemClick(QTreeWidgetItem* Item);
    void CmdConfigure_Click();
    void CmdSynchronize_Click();
    void cmdCancel_Click();

    // What drivers write: the state line, the progress of a pass (0 to 1) and its end; and, before
    // answering -1, why the run failed (the store's or the session's text), shown with the failure.
    void setState(const QString& text);
    void setFailure(const QString& reason);
    // The items of a run that ended normally yet were not written (refused by the data server or
    // the store, or changed elsewhere mid-run): the state line then says so instead of success.
    void setRefused(qint32 count);
    // Items the run could not take, each "href: reason"; the run's last line counts them.
    void setNotTaken(const QStringList& items);
    // Items taken with something the read could not take as it stands ("href (UID u): what"): a
    // line left out, a zone not known. The state line counts them; its tip names them.
    void setReadNotes(const QStringList& items);
    // The series a run took as groups of appointments, each with what was taken, for the state line.
    void setTakenAsGroups(const QStringList& items);
    // Items the database side did not write, each "href: reason", listed in the line's tip.
    void setNotWritten(const QStringList& items);
    void setProgress(double fraction);
    void hideProgress();
    // The text of the selected row ("" when none): the review's item name; and its key.
    [[nodiscard]] QString itemName() const;
    [[nodiscard]] QString selectedKey() const;
    [[nodiscard]] QString state() const;
    [[nodiscard]] bool progressVisible() const;
    // The row of a key, for callers that select one as the user would.
    [[nodiscard]] QTreeWidgetItem* row(const QString& key) const;

    QTabWidget* SstbOption = nullptr;
    QTreeWidget* lvCategory = nullptr;
    QLabel* lblState = nullptr;
    QProgressBar* prgbarSyn = nullptr;
    QPushButton* CmdConfigure = nullptr;
    QPushButton* CmdSynchronize = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QTreeWidgetItem* m_Lt = nullptr;
    QString m_failure; // of the run under way
    qint32 m_refused = 0;
    QStringList m_notWritten;
    QStringList m_notTaken;
    QStringList m_readNotes;
    QStringList m_groups;
};

} // namespace qv::sync
