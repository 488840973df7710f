// The bulk-change dialog: up to four fields, each with one new value for every selected row. The
// dialog changes no row: on OK it hands the field and value pairs, in level order, to the grid's
// GridChangenSelectedFields, and the grid's host writes them. A Boolean field takes a check box
// ("True" or "False"); any other field the text as typed, which must not be blank.
//
// Each entry of a field list carries its title's Name, so a pair names the field that was chosen
// even when two titles share a display name.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"
#include "result.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::grid {

class Grid;

class FrmChangeSelectedRecords : public QDialog {
    Q_OBJECT
public:
    explicit FrmChangeSelectedRecords(QWidget* parent = nullptr);

    // Inputs, set before Form_Load.
    QString F_FontName;
    float F_FontSize = 9;
    Grid* Frm_Grid = nullptr;
    datasource::ClsRecordset* FrmRecordset = nullptr;
    ClsGridTitles* FrmTitles = nullptr;

    // Empties the grid's pairs, sets the texts and offers the editable columns in column order. A
    // title whose field the data source does not have ends the loading with that error (not shown).
    [[nodiscard]] qv::Status Form_Load();

    QGroupBox* Frm_Change[4] = {};
    QComboBox* Cbo_Change[4] = {};
    QLineEdit* Txt_Change[4] = {};
    QCheckBox* Chk_Change[4] = {};
    QLabel* FieldLabel[4] = {};      // lbl_Change11 ... 41
    QLabel* ValueLabel[4] = {};      // lbl_Change12 ... 42
    QPushButton* Command1 = nullptr; // OK, the default button
    QPushButton* Command2 = nullptr; // Cancel

private:
    void choiceStep(int level);
    void ok();
    [[nodiscard]] bool isBoolean(const QString& fieldName) const;
};

} // namespace qv::grid
