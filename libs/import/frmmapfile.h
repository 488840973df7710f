// frmMapfile: the window in which the user ties the columns of the import file to the sales fields.
// It reads the whole file (importfile.h), shows the columns of one data record at a time with the
// field assigned to each, and keeps the assignments (FieldMap row 2) while the user browses. Every
// column starts as ignored; a first line of field names is skipped, never shown or imported.
// Record numbers shown count data records from 1; all counts are 32-bit.
// OK hands the dialog to the import run (importrun.h); the run reads FieldMap and uses chkMap1.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace qv::import {

struct ImportSession;

class FrmMapfile : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 200;

    explicit FrmMapfile(ImportSession& session, QWidget* parent = nullptr);

    // Splits m_strRecords into FieldMap and shows its columns (chkMap0), or only splits it (chkMap1,
    // the run). Both consume the line and set TooManyFields for a 201st column.
    void chkMap0(QString& m_strRecords);
    void chkMap1(QString& m_strRecords);

    // Events.
    void cmmPrevious_Click();
    void cmmNext_Click();
    void ListView1_ItemClick(int position);  // 1-based
    void List1_DblClick(int entry);          // 0-based entry of List1
    void cmmOK_Click();
    void cmmCancel_Click();

    // The records of the file (1-based line numbers: FileLine(1) is the first).
    [[nodiscard]] const QStringList& FileLines() const { return m_fileLines; }
    [[nodiscard]] QString FileLine(qint32 number) const;
    [[nodiscard]] qint32 DisplayedLine() const { return m_displayedLine; }
    [[nodiscard]] int ColumnCount() const { return m_columnCount; }
    [[nodiscard]] int SelectedRow() const { return m_selectedRow; }
    [[nodiscard]] bool TooManyFields() const { return m_tooManyFields; }
    void setTooManyFields(bool value) { m_tooManyFields = value; }
    // FieldMap row 1 (values of the line last split) and row 2 (assigned names), columns 1..200.
    [[nodiscard]] QString FieldMap(int row, int column) const;

    // The controls, by their names.
    QLabel* labFile = nullptr;
    QLabel* labFilePath = nullptr;
    QLabel* labLinKman = nullptr;
    QLabel* labData = nullptr;
    QLabel* labName = nullptr;
    QLabel* labSelect = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* labRecord = nullptr;
    QLabel* labRecordNumber = nullptr;
    QLabel* labSum = nullptr;
    QLabel* labRecordSet = nullptr;
    QLabel* lblProcess = nullptr;
    QPushButton* cmmPrevious = nullptr;
    QPushButton* cmmNext = nullptr;
    QPushButton* cmmOK = nullptr;
    QPushButton* cmmCancel = nullptr;

private:
    void build();
    void load();
    void split(QString& line, bool show);
    void layHeaders();
    void rebuildList();
    void showLine(qint32 number);

    ImportSession& m_session;
    QStringList m_fileLines;
    qint32 m_displayedLine = 0;
    QStringList m_values;  // FieldMap row 1
    QStringList m_names;   // FieldMap row 2
    int m_columnCount = 0;
    int m_selectedRow = 0;
    QString m_selectedField;
    bool m_tooManyFields = false;
};

} // namespace qv::import
