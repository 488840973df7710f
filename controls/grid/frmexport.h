// The export dialog: which rows (the selected ones or all), which columns (all, or a list chosen in
// the export column chooser), which format, which file, and whether to open the file afterwards. OK
// fills MdlExport's state and writes the file; an error keeps the dialog open with every choice, so
// the user can pick another file. The file name changes only through the Save As box.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::grid {

class FrmExport : public QDialog {
    Q_OBJECT
public:
    explicit FrmExport(QWidget* parent = nullptr);

    // Inputs, set before Form_Load.
    QString F_FontName;
    float F_FontSize = 9;
    ClsGridTitles* FrmTitles = nullptr;
    datasource::ClsRecordset* FrmRecordset = nullptr;
    QString Grid_Caption;
    // The columns to export, in order: every title by Order at loading, replaced by the chooser.
    QStringList ExportField;

    // Fonts, the default file name (the documents folder + "/OUTPUT"), texts and ExportField.
    void Form_Load();

    QGroupBox* Frm_Amount = nullptr;
    QRadioButton* Opt_Amount[2] = {};
    QGroupBox* Frm_Column = nullptr;
    QRadioButton* Opt_Column[2] = {};
    QPushButton* Cmd_Column = nullptr;
    QGroupBox* Frm_format = nullptr;
    QRadioButton* Opt_format[4] = {};
    QLineEdit* Txt_format = nullptr;
    QGroupBox* Frm_file = nullptr;
    QLabel* Lbl_file = nullptr;
    QLabel* Txt_file = nullptr;
    QPushButton* Cmd_File = nullptr;
    QCheckBox* Chk_file = nullptr;
    QPushButton* Command1 = nullptr; // OK, the default button
    QPushButton* Command2 = nullptr; // Cancel

    // The Save As box's filter for format option 0 to 3 (texts 319 to 322 in Qt's form).
    [[nodiscard]] static QString saveFilter(int format);

protected:
    // No button answers Esc.
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] int selectedFormat() const;
    void fillExportFieldByOrder();
    void chooseColumns();
    void browse();
    void ok();
};

} // namespace qv::grid
