// CurrencySheet: a record sheet designed empty that builds its fields at run time, one title label,
// text field and optional field button per title of SheetTitles, stacked in one column, and sizes
// itself to fit. The currency pop-up hosts it to edit an amount together with its currency columns
// of the record underneath. It has no caption tab, record buttons, menu or user commands, answers no
// command words and raises no SheetStatusChange; it raises Resize when its size changes.
//
// Element 0 of each field array is a hidden template; the fields of title g (from 1) are element g,
// so the field buttons may have gaps. Locks come from the data source's own edit switches and the
// record's status, with the sheet's EditModify as a master switch.
#pragma once

#include "recordsheet.h"

namespace qv::sheets {

class CurrencySheet : public RecordSheet {
    Q_OBJECT

public:
    // The designer size in twips.
    static constexpr int DesignWidthTwips = 3855;
    static constexpr int DesignHeightTwips = 2610;

    explicit CurrencySheet(QWidget* parent = nullptr);
    ~CurrencySheet() override;

    // Builds the fields from the titles; False when done, True after a reported failure.
    bool InitDisplay();
    // Saves the current field (putting the focus back when it is refused), then the record.
    [[nodiscard]] bool Save() override;

    // The templates and created elements (index 0 is the template).
    [[nodiscard]] QLabel* titleTemplate() const { return m_lblTitle.first(); }
    [[nodiscard]] SFText* textTemplate() const { return m_txtValue.first(); }
    [[nodiscard]] QPushButton* buttonTemplate() const { return m_cmdValue.value(0); }

    void InitProperties();
    void ReadProperties(const qv::controls::PropertyBag& bag);
    void WriteProperties(qv::controls::PropertyBag& bag) const;

    // The data source's events: values are redisplayed; nothing else is followed.
    void ValueChange(qint32 Row, qint32 Col) override;
    void ValueQueryChange(const QString& FieldName) override;
    void SymbolChange(qint32, qint32) override {}
    void MoveRecordBefore(bool&) override {}
    void SysMoveRecordAfter() override {}
    void EditStatusChange() override {}
    void SysUpdateRecordAfter() override {}
    void SysUndoRecordAfter() override {}
    void SysNewRecordAfter() override {}
    void SysCopyRecordAfter() override {}
    void SysDeleteRecordAfter() override {}
    void NewQueryBefore(bool&) override {}
    void SysNewQueryAfter() override {}
    void RefineQueryBefore(bool&) override {}
    void SysRefineQueryAfter() override {}
    void ExecuteQueryBefore(bool&) override {}
    void CancelQueryBefore(bool&) override {}
    void SysCancelQueryAfter() override {}
    void ChangeSelectRows() override {}
    void SysDataSourceInit() override {}
    void SysDataSourceRefresh() override {}

protected:
    void raiseSheetStatusChange() override {}
    [[nodiscard]] bool fieldEditable(qv::datasource::ClsFields* field, bool check) override;
    void textGotFocus(int index) override;
    bool textLeaving(int index, QWidget* now) override;
    void textKeyPress(SFText&, qint16) override {}
    void displayFailed(const QString& FieldName, const qv::ErrorInfo& error) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void removeFields();
    // Sets the size and raises Resize once for a change.
    void resizeTwips(int widthTwips, int heightTwips);
    void raiseResize();

    QSize m_announcedSize;
};

} // namespace qv::sheets
