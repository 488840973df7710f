// The column chooser: the available columns on the left, the chosen columns in their order on the
// right, buttons that move columns between and within the lists, and the description of the column
// last clicked. The grid's chooser writes which columns are displayed and in which order into the
// grid's own titles (or resets them to their defaults); the export twin (FrmExportColumnDisplayed)
// changes no title and hands the export dialog the chosen names instead.
//
// Each list item carries its title's Name, so two columns with the same display name stay apart in
// every step: description, move and write-back.
#pragma once

#include "clsgridtitles.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::grid {

class FrmColumnDisplayed : public QDialog {
    Q_OBJECT
public:
    explicit FrmColumnDisplayed(QWidget* parent = nullptr) : FrmColumnDisplayed(false, parent) {}

    // Inputs, set before Form_Load.
    ClsGridTitles* FrmTitles = nullptr; // the grid's own titles
    QString F_FontName;
    float F_FontSize = 9;
    // Output of the export twin: the chosen names, replaced by OK (not owned).
    QStringList* ExportField = nullptr;

    // Fonts, texts and the two lists from the titles' Visible and Order.
    void Form_Load();

    // The Names of the items of each list, top to bottom.
    [[nodiscard]] QStringList DisplayedNames() const;
    [[nodiscard]] QStringList AvailableNames() const;
    [[nodiscard]] bool isExportChooser() const { return m_export; }

    QLabel* Label1 = nullptr;
    QListWidget* Listused = nullptr; // available
    QPushButton* Command3 = nullptr; // <
    QPushButton* Command4 = nullptr; // <<
    QPushButton* Command5 = nullptr; // >
    QPushButton* Command6 = nullptr; // >>
    QLabel* Label2 = nullptr;
    QListWidget* ListDisplay = nullptr; // chosen
    QPushButton* Cmd_OK = nullptr;
    QPushButton* Cmd_Cancel = nullptr;
    QPushButton* Cmd_Reset = nullptr; // grid chooser only
    QPushButton* Command8 = nullptr;  // top
    QPushButton* Command1 = nullptr;  // up
    QPushButton* Command2 = nullptr;  // down
    QPushButton* Command7 = nullptr;  // bottom
    QLineEdit* Text1 = nullptr;       // description

protected:
    FrmColumnDisplayed(bool exportChooser, QWidget* parent);

private:
    void enablingRule();
    void describe(const QListWidget* list);
    // Moves the selected (or all) items from one list to the end of the other.
    void moveBetween(QListWidget* from, QListWidget* to, bool all);
    void moveWithin(int to);
    void writeBack();
    void writeExportField();
    void resetColumns();

    bool m_export = false;
};

class FrmExportColumnDisplayed : public FrmColumnDisplayed {
    Q_OBJECT
public:
    explicit FrmExportColumnDisplayed(QWidget* parent = nullptr) : FrmColumnDisplayed(true, parent) {}
};

} // namespace qv::grid
