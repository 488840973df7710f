// FrmConfigure, the configure dialog: the user's item types as a list with check boxes (whether the
// type takes part), the picture of its direction and the name of its other side; the chooser
// (FrmSynChoose) for the other side, the operation and the collections, and the advanced options of
// the current type (FrmAdvOptions). OK writes every row's assignments in one transaction; Cancel
// writes nothing (the dialogs it opens write their own settings on their own OK).
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::sync {

struct SynParameter;

class FrmConfigure : public QDialog {
    Q_OBJECT
public:
    // selectedKey: the item type selected in the synchronisation window; the dialog opens on it.
    explicit FrmConfigure(const QString& selectedKey, QWidget* parent = nullptr);

    // Fills the list from the user's rows (a copy of the defaults for a new user): 0, or -1 when
    // the rows cannot be read or copied (the dialog then does not open).
    [[nodiscard]] qint16 FillItemList();
    // Brings the list in line with SynEditParam, as when the dialog gets the focus back.
    void Form_Activate();
    void lvTran_ItemClick(QTreeWidgetItem* Item);
    void lvTran_ItemCheck(QTreeWidgetItem* Item);
    void cmdChoose_Click();
    void cmdAdvance_Click();
    void CmdOk_Click();
    void cmdCancel_Click();

    // ItemToParam and ItemDirection as the chooser and the advanced dialogs read an item.
    static void ItemToParam(SynParameter& Param, const QTreeWidgetItem* Item);
    [[nodiscard]] static QString ItemDirection(const QTreeWidgetItem* Item);

    // The item of a key ("Contact", "Task", "Calendar"), its tick, direction picture and other side.
    [[nodiscard]] QTreeWidgetItem* item(const QString& key) const;
    [[nodiscard]] static bool isTicked(const QTreeWidgetItem* Item);
    [[nodiscard]] static QString directionPicture(const QTreeWidgetItem* Item); // "" when none is shown
    [[nodiscard]] static QString source(const QTreeWidgetItem* Item);           // "" when none is chosen

    QLabel* lblApp = nullptr;
    QTreeWidget* lvTran = nullptr;
    QGroupBox* fraChoose = nullptr;
    QPushButton* cmdChoose = nullptr;
    QLabel* lblDes = nullptr;
    QLabel* picArrow = nullptr;
    QLabel* lblSource = nullptr;
    QPushButton* cmdAdvance = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void build();
    void SetCaptions();
    void makeCurrent(QTreeWidgetItem* Item);
    void showCurrent(const QTreeWidgetItem* Item);
    void setTick(QTreeWidgetItem* Item, bool ticked);
    void setDirection(QTreeWidgetItem* Item, const QString& picture);
    void setSource(QTreeWidgetItem* Item, const QString& code);
    void itemChanged(QTreeWidgetItem* Item, int column);

    QString m_selectedKey;
    bool m_filling = false;
};

// Shows the configure dialog modally over owner (nothing when the rows cannot be read).
void ShowConfigure(QWidget* owner, const QString& selectedKey);

} // namespace qv::sync
