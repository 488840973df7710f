// FrmMessage: the review a driver shows after its collect passes: how many records would be added
// and modified on each side of the run's direction, and how many conflicts are left as they are;
// Accept sets ReviewAccepted, Cancel and closing leave it false.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qv::sync {

struct SynRecords;

class FrmMessage : public QDialog {
    Q_OBJECT
public:
    // direction: the run's TransType; itemName: the selected row's text.
    FrmMessage(const SynRecords& records, qint32 direction, const QString& itemName, QWidget* parent = nullptr);

    void cmdAccept_Click();
    void cmdCancel_Click();

    QLabel* LblTitle = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* lblToStoreTitle = nullptr;
    QLabel* lblToStoreNew = nullptr;
    QLabel* lblToStoreModify = nullptr;
    QLabel* lblToSystemTitle = nullptr;
    QLabel* lblToSystemNew = nullptr;
    QLabel* lblToSystemModify = nullptr;
    QLabel* lblConflicts = nullptr; // shown only when there are conflicts
    QLabel* lblNotTaken = nullptr;  // shown only when items cannot be taken; their reasons as its tip
    QLabel* lblGroups = nullptr;    // shown only when series are taken as groups; what was taken as its tip
    QLabel* lblDeletions = nullptr; // shown only when one side deleted items since the last run
    QCheckBox* chkDelete = nullptr; // whether the accepted review deletes them on the other side
    QComboBox* cboConflicts = nullptr; // the rule for the conflicts listed (shown with them)
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void build();
    void fill(const SynRecords& records, qint32 direction, const QString& itemName);
};

// Shows the review modally over owner and answers ReviewAccepted (also left in the shared state):
// false when it was cancelled or closed, or could not be shown.
bool ShowReview(const SynRecords& records, qint32 direction, const QString& itemName, QWidget* owner);

} // namespace qv::sync
