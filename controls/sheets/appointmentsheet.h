// AppointmentSheet: the record sheet of the calendar's appointment pop-up. Twenty fields in three
// captioned frames (What, When, Who) at fixed places: it never rearranges them, has no caption tab,
// record buttons, menu or user commands, one edit switch (EditModify) that alone decides the locks,
// and four events (Text, Button, ExitFocus, EnterFocus): it never announces a status change. Showing
// and saving values, titles, record navigation and the edit commands are the record sheet's.
#pragma once

#include "recordsheet.h"

#include <QSet>

class QGroupBox;

namespace qv::sheets {

class AppointmentSheet : public RecordSheet {
    Q_OBJECT
    // It has no caption font of its own: declared again without a setter, so a look pushed by name
    // passes it by as it passes any property a control lacks.
    Q_PROPERTY(QFont CaptionFont READ CaptionFont)

public:
    static constexpr int DesignWidthTwips = 7800;
    static constexpr int DesignHeightTwips = 4995;

    explicit AppointmentSheet(QWidget* parent = nullptr);
    ~AppointmentSheet() override;

    // Checks the titles, shows their captions and the record; always False.
    bool InitDisplay();

    [[nodiscard]] QGroupBox* Frame1() const { return m_frames[0]; }
    [[nodiscard]] QGroupBox* Frame2() const { return m_frames[1]; }
    [[nodiscard]] QGroupBox* Frame3() const { return m_frames[2]; }

    [[nodiscard]] qv::controls::ControlStatus GetControlStatus(const QString& StatusString) override;
    void ApplyColor(const QString& name) override;
    void Action(qint32 Mode) override;

    void InitProperties();
    void ReadProperties(const qv::controls::PropertyBag& bag);
    void WriteProperties(qv::controls::PropertyBag& bag) const;

    // The data-source events that differ from the record sheet's.
    void SysDataSourceInit() override;
    void SysDataSourceRefresh() override;
    void SysDeleteRecordAfter() override;
    void SysNewRecordAfter() override;
    void SysCopyRecordAfter() override;
    void SysUpdateRecordAfter() override;
    void EditStatusChange() override {}
    void ChangeSelectRows() override {}

protected:
    void raiseSheetStatusChange() override {}
    [[nodiscard]] bool fieldEditable(qv::datasource::ClsFields* field, bool check) override;
    void textGotFocus(int index) override;
    void textKeyPress(SFText&, qint16) override {}
    void displayFailed(const QString& FieldName, const qv::ErrorInfo& error) override;
    [[nodiscard]] QList<QWidget*> moreFontChildren() const override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    using RecordSheet::setCaptionFont;

    void buildFields();
    void focusFirstField();

    QGroupBox* m_frames[3] = {nullptr, nullptr, nullptr};
    // Fields whose value could not be shown, reported once each until the next InitDisplay.
    QSet<QString> m_failed;
};

} // namespace qv::sheets
