// FrmPopNewDelete: the child-row editor. A grid pop-up over the rows behind one field of the
// parent record (sales-team members, addresses, industries, item contacts), chosen by the list
// kind in m_ColumnsName (childRowKinds): the child controller's rows of a stored parent, or the
// parent controller's in-memory rows of a new or copied one. "New" adds a blank row or opens the
// add picker, "Delete" removes the current row (never the last sales-team member), and closing
// saves the grid and writes the primary row back into the parent row (WriteMainRowToParent),
// handing a stored record over to its new primary sales-team member first.
#pragma once

#include "childrowkinds.h"
#include "gridpopup.h"

namespace qv::popups {

class FrmPopNewDelete : public GridPopup {
    Q_OBJECT
public:
    explicit FrmPopNewDelete(QWidget* parent = nullptr);

    // 0 when the pop-up may close (written, or nothing to write), -1 when it must stay open.
    qint16 WriteMainRowToParent();
    // Opens the add picker over the grid's rows: 0 (asked to open, or no picker), -1 on failure.
    qint16 ShowAddPicker();

    [[nodiscard]] qint32 parentRow() const { return m_ParentRow; }
    [[nodiscard]] const ChildRowKind* kind() const { return m_kind; }

protected:
    void buildContent() override;
    bool refuseClose() override;
    void unloadForm() override;

    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void UserCommand(const QString& Name) override;
    void NewRecord(controls::User& User) override;

private:
    void runNewRecord(controls::User& User, bool fromCommand);
    [[nodiscard]] datasource::ClsRecordset* parentDataSource() const;
    [[nodiscard]] datasource::ClsRecordset* rows() const;
    // The set-up's steps by kind; false when the set-up failed.
    bool setUpKind();
    void commonEnd();

    const ChildRowKind* m_kind = nullptr;
    qint32 m_ParentRow = 0;
};

} // namespace qv::popups
