// The advanced options of one item type: FrmAdvContacts, FrmAdvCalendar and FrmAdvActivites are one
// dialog family (FrmAdvOptions with its kind). Each chooses the conflict rule (1 add both, 2 ignore,
// 4 the system wins, 5 the store wins; 3, notify, is a hidden button a stored 3 still selects); the
// calendar adds its range of days, the task dialog its range of tasks. OK writes the logged-in user's
// row of the type at once and SynEditParam. What differs between the three is one table (kindTable
// in the source).
#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv::sync {

enum class AdvKind { Contacts, Calendar, Activities };

class FrmAdvOptions : public QDialog {
    Q_OBJECT
public:
    FrmAdvOptions(AdvKind kind, QWidget* parent = nullptr);

    // Reads the stored choice; false when the load failed (what the kind then does is ShowAdvanced's).
    [[nodiscard]] bool Form_Load();
    void conflict_Click(int Index);
    void OptTransItems_Click(int Index);
    void OptTransRange_Click(int Index);
    void CmdOk_Click();
    void cmdCancel_Click();

    [[nodiscard]] AdvKind kind() const { return m_kind; }
    [[nodiscard]] qint32 conflictOption() const { return m_ConflictOption; }
    [[nodiscard]] qint32 deleteOption() const { return m_DeleteOption; }

    QTabWidget* tabs = nullptr;
    QLabel* lblOption = nullptr;          // the conflict explanation (lblConOption of the task dialog)
    QRadioButton* optConflict[6] = {};    // by code 1 to 5; 0 unused; 3 hidden
    QLabel* lblRange = nullptr;           // the range explanation (lblActOption of the task dialog)
    QRadioButton* OptTransItems[3] = {};  // calendar: 0 all, 1 future, 2 a range of days
    QLineEdit* txtPrior = nullptr;
    QLineEdit* txtAfter = nullptr;
    QLabel* lblprior = nullptr;
    QLabel* lblAfter = nullptr;
    QRadioButton* OptTransRange[2] = {};  // tasks: 0 all, 1 pending
    QLabel* lblDeletion = nullptr;        // what a run does with a side deleted since the last run
    QRadioButton* optDeletion[4] = {};    // by code 1 ask, 2 delete the other side, 3 write it again; 0 unused
    QPushButton* CmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void SetCaptions();
    void dayBoxChanged(QLineEdit* box);
    void setDayBoxes(bool enabled);

    AdvKind m_kind;
    QButtonGroup* m_conflicts = nullptr;
    QButtonGroup* m_ranges = nullptr;
    QButtonGroup* m_deletions = nullptr;
    qint32 m_ConflictOption = 1;
    qint32 m_CalendarTransItem = 0;
    qint32 m_TaskTransItem = 0;
    qint32 m_DeleteOption = 1;
};

// Opens the dialog of SynEditParam.TransObject over owner ("Contact", "Task", "Calendar"; another
// key opens nothing). A contact dialog that cannot load does not open, a task dialog closes, the
// calendar dialog opens with what it could set.
void ShowAdvanced(QWidget* owner);

} // namespace qv::sync
