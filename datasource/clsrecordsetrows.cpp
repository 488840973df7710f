// Rows, the current row and the selection. The flag arrays are bit vectors with an element 0 that
// is no row, like the fields' value stores, so row numbers index all of them alike. Every move and
// every selection that extends a range settles the pending change first (UpdateRecord); the
// selection operations check their row before they change anything, so a bad row leaves the
// selection as it was.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "datasourcetexts.h"

#include "messageboxport.h"

namespace qv::datasource {

namespace {
constexpr quint32 NoCurrentRecord = 2103;
}

// The size of m_rowSelected is the only source of the row count, so code that adds or removes a
// row must resize it together with m_rowEditable and the field stores.
qint32 ClsRecordset::Rows() const
{
    return m_flagArraysExist ? qint32(m_rowSelected.size()) - 1 : 0;
}

// Row 0 passes once the arrays exist, because element 0 does; callers that need a real row must
// test for it themselves.
bool ClsRecordset::rowInRange(qint32 row) const
{
    return m_flagArraysExist && row >= 0 && row <= Rows();
}

// Grows or cuts at the end and keeps the flags of the remaining rows; added rows start unselected
// and editable. The current row follows: 5 becomes 3 when the count drops to 3, 0 when it drops to
// 0, and 0 becomes 1 when rows appear.
void ClsRecordset::setRows(qint32 NewRows)
{
    if (NewRows < 0) {
        report(QStringLiteral("Rows"), qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
        return;
    }
    const size_t size = size_t(NewRows) + 1;
    m_rowSelected.resize(size, false);
    m_rowEditable.resize(size, true);
    m_flagArraysExist = true;
    for (const auto& field : m_fields)
        (void)field->SysResize_Value(NewRows);
    if (NewRows == 0)
        m_currentRow = 0;
    else if (m_currentRow == 0)
        m_currentRow = 1;
    else if (NewRows < m_currentRow)
        m_currentRow = NewRows;
}

// Not a plain getter: with rows present it writes the corrected number back to m_currentRow. On an
// empty store the number is returned untouched.
qint32 ClsRecordset::AbsolutePosition()
{
    const qint32 rows = Rows();
    if (rows > 0) {
        if (m_currentRow > rows)
            m_currentRow = rows;
        else if (m_currentRow < 1)
            m_currentRow = 1;
    }
    return m_currentRow;
}

void ClsRecordset::setAbsolutePosition(qint32 R)
{
    // Moving to the row that is already current settles nothing and raises no event.
    if (R == m_currentRow || m_editStatus == Enum_EditStatus::E_Query)
        return;
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.MoveRecordBefore(cancel); });
    if (cancel)
        return;
    // Cleared first, so that shiftedRow sees only a shift caused by the settling below. If an
    // untouched new row 3 is dropped on the way to row 5, the target becomes 4.
    m_lastShift = RowShift();
    switch (LeaveRecord()) {
    case Enum_EditRecord::E_Succeed:
    case Enum_EditRecord::E_OtherErr:
        // A dropped or undone new row, or an undone deletion, moved the rows; R was counted before.
        m_currentRow = shiftedRow(R);
        break;
    // The change is still pending, so its row stays current; the events below are raised
    // nevertheless.
    case Enum_EditRecord::E_Defeat:
        break;
    }
    raise([](ClsRecordsetListener& l) { l.SysMoveRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.MoveRecordAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
}

// Returns true in every case, so that a move can report and return its refusal in one statement.
bool ClsRecordset::refuseMove(const char* source)
{
    report(QString::fromLatin1(source), qv::ErrorInfo::make(NoCurrentRecord, dsText(102)));
    return true;
}

// True means there was no row to go to. False does not prove a move: it is also returned in the
// E_Nothing and E_Query states and when the move was cancelled.
bool ClsRecordset::MoveFirst()
{
    if (m_editStatus == Enum_EditStatus::E_Nothing || m_editStatus == Enum_EditStatus::E_Query)
        return false;
    if (Rows() == 0)
        return refuseMove("MoveFirst");
    setAbsolutePosition(1);
    return false;
}

bool ClsRecordset::MovePrevious()
{
    if (m_editStatus == Enum_EditStatus::E_Nothing || m_editStatus == Enum_EditStatus::E_Query)
        return false;
    const qint32 position = AbsolutePosition();
    if (Rows() == 0 || position == 1)
        return refuseMove("MovePrevious");
    setAbsolutePosition(position - 1);
    return false;
}

bool ClsRecordset::MoveNext()
{
    if (m_editStatus == Enum_EditStatus::E_Nothing || m_editStatus == Enum_EditStatus::E_Query)
        return false;
    const qint32 position = AbsolutePosition();
    if (Rows() == 0 || position == Rows())
        return refuseMove("MoveNext");
    // Counted before settling. If the current row 3 is an untouched new row that gets dropped,
    // target 4 is corrected to 3, which is the row that followed it.
    setAbsolutePosition(position + 1);
    return false;
}

bool ClsRecordset::MoveLast()
{
    if (m_editStatus == Enum_EditStatus::E_Nothing || m_editStatus == Enum_EditStatus::E_Query)
        return false;
    if (Rows() == 0)
        return refuseMove("MoveLast");
    // Rows() may shrink while the change is settled: with 6 rows and a dropped new row 2, target 6
    // becomes 5, still the last row.
    setAbsolutePosition(Rows());
    return false;
}

bool ClsRecordset::SetEdit(bool Value, qint32 Row)
{
    if (selectionFrozen())
        return false;
    // With a lock field, that field's value decides whether a row is editable, so a direct change
    // is refused with a message, yet the method returns false.
    if (const ClsFields* lock = lockField()) {
        qv::ui::MessageBoxRequest request;
        request.text = lock->Name + QStringLiteral("是Edit(),不能用SetEdit直接更改Edit()");
        (void)qv::ui::messageBoxPort()->show(request);
        return false;
    }
    // Row 0 stands for the current row.
    const qint32 row = Row != 0 ? Row : AbsolutePosition();
    if (!rowInRange(row)) {
        report(QStringLiteral("SetEdit"), qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
        return true;
    }
    m_rowEditable[size_t(row)] = Value;
    return false;
}

// m_locked counts only when the current row is asked for with 0, as UpdateRecord does; a row given
// by number answers with its own flag alone.
bool ClsRecordset::GetEdit(qint32 Row)
{
    if (m_editStatus == Enum_EditStatus::E_Query)
        return true;
    if (Row != 0) {
        if (!rowInRange(Row)) {
            report(QStringLiteral("GetEdit"), qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
            return false;
        }
        return m_rowEditable[size_t(Row)];
    }
    const qint32 current = AbsolutePosition();
    if (current < 1 || current > Rows())
        return false;
    return m_rowEditable[size_t(current)] && !m_locked;
}

// None leaves one row marked, Shift marks the range from the anchor, and Ctrl changes one row and
// keeps the others. Value has no effect with Shift. True means a row was out of range.
bool ClsRecordset::SysSetMutliSelectRows(bool Value, qint32 Row, Enum_SelectRow SelectOption)
{
    if (selectionFrozen())
        return false;
    auto refuse = [this]() {
        report(QStringLiteral("SysSetSelectRows"), qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
        return true;
    };
    switch (SelectOption) {
    case Enum_SelectRow::None: {
        const qint32 row = Row != 0 ? Row : AbsolutePosition();
        if (!rowInRange(row))
            return refuse();
        m_selectAnchor = 0;
        std::fill(m_rowSelected.begin() + 1, m_rowSelected.end(), false);
        m_rowSelected[size_t(row)] = Value;
        // Remembered before the state is overwritten, because listeners are told only when a
        // multiple selection ends, not at each change of a single row.
        const bool wasMulti = m_selectState == Enum_SelectState::S_Multi;
        m_selectState = Enum_SelectState::S_None;
        if (wasMulti)
            raise([](ClsRecordsetListener& l) { l.ChangeSelectRows(); });
        return false;
    }
    case Enum_SelectRow::Shift: {
        if (!rowInRange(Row))
            return refuse();
        m_lastShift = RowShift();
        if (LeaveRecord() != Enum_EditRecord::E_Succeed)
            return false;
        Row = shiftedRow(Row);
        // The first Shift selection anchors at the current row and later ones keep that anchor:
        // from current row 3, Shift on 6 marks 3 to 6, and Shift on 2 then marks 2 to 3.
        if (m_selectAnchor == 0)
            m_selectAnchor = AbsolutePosition();
        // Settling may have removed rows, so both ends are checked again before the old selection
        // is cleared.
        if (!rowInRange(m_selectAnchor) || !rowInRange(Row))
            return refuse();
        std::fill(m_rowSelected.begin() + 1, m_rowSelected.end(), false);
        const qint32 from = std::min(m_selectAnchor, Row);
        const qint32 to = std::max(m_selectAnchor, Row);
        for (qint32 row = from; row <= to; ++row)
            m_rowSelected[size_t(row)] = true;
        m_selectState = Enum_SelectState::S_Multi;
        raise([](ClsRecordsetListener& l) { l.ChangeSelectRows(); });
        return false;
    }
    case Enum_SelectRow::Ctrl: {
        if (!rowInRange(Row))
            return refuse();
        m_lastShift = RowShift();
        if (LeaveRecord() != Enum_EditRecord::E_Succeed)
            return false;
        Row = shiftedRow(Row);
        if (!rowInRange(Row))
            return refuse();
        // Without an anchor, the next Shift selection starts from the current row.
        m_selectAnchor = 0;
        m_rowSelected[size_t(Row)] = Value;
        m_selectState = Enum_SelectState::S_Multi;
        raise([](ClsRecordsetListener& l) { l.ChangeSelectRows(); });
        return false;
    }
    }
    // Key-state masks and other numbers select nothing.
    return false;
}

// Outside a multiple selection the current row, asked for with 0, counts as selected whatever its
// flag says. A row given by number is always answered from its flag.
bool ClsRecordset::GetSelectRow(qint32 Row)
{
    if (Row == 0 && m_selectState == Enum_SelectState::S_None)
        return true;
    const qint32 row = (Row == 0) ? AbsolutePosition() : Row;
    if (!rowInRange(row)) {
        qv::ErrorInfo error = qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
        error.description += QStringLiteral("\r\n") + QString::number(Row);
        report(QStringLiteral("GetSelectRow"), error);
        return false;
    }
    return m_rowSelected[size_t(row)];
}

bool ClsRecordset::SelectAllRows()
{
    if (selectionFrozen())
        return false;
    if (LeaveRecord() != Enum_EditRecord::E_Succeed)
        return false;
    if (m_flagArraysExist)
        std::fill(m_rowSelected.begin() + 1, m_rowSelected.end(), true);
    // The current row becomes the anchor, so a following Shift selection extends from it.
    m_selectAnchor = AbsolutePosition();
    m_selectState = Enum_SelectState::S_Multi;
    raise([](ClsRecordsetListener& l) { l.ChangeSelectRows(); });
    return false;
}

bool ClsRecordset::InvertSelectRows()
{
    if (selectionFrozen())
        return false;
    if (LeaveRecord() != Enum_EditRecord::E_Succeed)
        return false;
    if (m_flagArraysExist) {
        // Starts at 1 because element 0 is no row: rows on, off, on become off, on, off.
        for (size_t row = 1; row < m_rowSelected.size(); ++row)
            m_rowSelected[row].flip();
    }
    m_selectAnchor = AbsolutePosition();
    m_selectState = Enum_SelectState::S_Multi;
    raise([](ClsRecordsetListener& l) { l.ChangeSelectRows(); });
    return false;
}

// Does not settle the pending change, unlike the other whole-set operations. Afterwards every flag
// is off, but GetSelectRow(0) still answers true because the state is S_None.
bool ClsRecordset::ClearSelectRows()
{
    if (selectionFrozen())
        return false;
    if (m_flagArraysExist)
        std::fill(m_rowSelected.begin() + 1, m_rowSelected.end(), false);
    m_selectAnchor = 0;
    m_selectState = Enum_SelectState::S_None;
    raise([](ClsRecordsetListener& l) { l.ChangeSelectRows(); });
    return false;
}

} // namespace qv::datasource
