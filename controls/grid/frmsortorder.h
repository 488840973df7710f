// The grid's sort dialog: up to three keys (a first key and two further ones), each a column with a
// direction. It shows the data source's current keys when it loads and writes the new ones straight
// into the data source on OK; re-reading the rows is the opener's step, told by SortOrderAccepted.
//
// Each entry of a field list carries its title's Name, so the key written, and the repeat test, go by
// the field, never by a display name that two titles may share.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace qv::grid {

class FrmSortOrder : public QDialog {
    Q_OBJECT
public:
    explicit FrmSortOrder(QWidget* parent = nullptr);

    // Inputs, set before Form_Load.
    QString F_FontName;
    float F_FontSize = 9;
    ClsGridTitles* FrmTitles = nullptr;
    datasource::ClsRecordset* FrmRecordset = nullptr;

    // Fonts, texts, the field lists and the current keys. False after the error box "Form_Load"
    // (a title whose field the data source does not have); the dialog is then not to be shown.
    [[nodiscard]] bool Form_Load();

    // The field of a level's entry ("" for the empty entry or none selected); level 1 to 3.
    [[nodiscard]] QString levelField(int level) const;

    QGroupBox* Frame[3] = {};
    QComboBox* Combo[3] = {};         // Combo_One, Combo_Two, Combo_Three
    QRadioButton* Ascending[3] = {};  // Option1, Option3, Option5
    QRadioButton* Descending[3] = {}; // Option2, Option4, Option6
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel, the default button

private:
    void choiceStep(int level);
    void select(int level, int index);
    // Shows one current key; false when the level stays unshown (the later ones are not shown).
    bool showKey(int level, const QString& field, datasource::Enum_Ascending direction);
    void ok();
};

} // namespace qv::grid
