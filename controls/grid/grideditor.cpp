// The in-cell editor: where it goes and how it looks (TxtValueShow), the text it starts with, the
// commit of its text into the data source with the host's Text event (the grid's single gate between
// typing and the data source), its own events, and the members through which hosts and the command
// words commit, leave or edit.
#include "grid.h"

#include "celldisplaytext.h"
#include "displaypicture.h"
#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include "messageboxport.h"
#include "olecolor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QTextCursor>
#include <QToolButton>

namespace qv::grid {

using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_SelectState;

namespace {

// The cell button's glyphs: a drop-down arrow and an ellipsis.
QPixmap dropDownGlyph()
{
    QPixmap pm(6, 3);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(6, 0), QPoint(3, 3)}));
    return pm;
}

QPixmap ellipsisGlyph()
{
    QPixmap pm(8, 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int x : {0, 3, 6})
        p.fillRect(x, 0, 2, 2, Qt::black);
    return pm;
}

} // namespace

QWidget* Grid::editor() const
{
    return m_state.EditorIndex == 1 ? static_cast<QWidget*>(m_txtValue1) : m_txtValue0;
}

bool Grid::editorVisible() const
{
    return !editor()->isHidden();
}

QString Grid::editorText() const
{
    return m_state.EditorIndex == 1 ? m_txtValue1->toPlainText() : m_txtValue0->text();
}

bool Grid::editorLocked() const
{
    return m_state.EditorIndex == 1 ? m_txtValue1->isReadOnly() : m_txtValue0->isReadOnly();
}

void Grid::setEditorText(const QString& text)
{
    const bool saved = m_settingEditorText;
    m_settingEditorText = true;
    if (m_state.EditorIndex == 1)
        m_txtValue1->setPlainText(text);
    else
        m_txtValue0->setText(text);
    m_settingEditorText = saved;
    // A value the program put into a number or date cell is selected whole, so that what is typed
    // next replaces it rather than running on from its end.
    if (m_editorReplaces && m_state.EditorIndex == 0) {
        m_txtValue0->selectAll();
        m_editorFreshClick = true;
    }
}

void Grid::SetTxtValueFocus()
{
    if (editorVisible())
        editor()->setFocus();
}

void Grid::SetGridFocus()
{
    m_surface->setFocus();
}

bool Grid::currentColumnShown() const
{
    return m_state.currentColumnShown();
}

qint32 Grid::currentCellIndex() const
{
    return (m_recordset->AbsolutePosition() - m_state.TopRow) * m_state.ShownColumnCount + m_state.ShownRowCount
         + (m_state.CurrentColumn - m_state.FirstColumn) + 1;
}

// The frame shows on the current cell whenever the editor does not.
void Grid::showFocusFrameIfCellShown()
{
    if (m_recordset != nullptr && m_recordset->Count() > 0 && m_recordset->Rows() > 0 && currentColumnShown()) {
        m_shpFocus.Visible = true;
        m_surface->update();
    }
}

QString Grid::Display_Txt_Value(const QString& FieldName, qint32 Row)
{
    if (m_recordset == nullptr)
        return QString();
    const auto text = editorDisplayText(m_recordset, GridTitles(), FieldName, Row);
    return text.ok() ? text.value() : QString();
}

void Grid::TxtValueHide()
{
    // A focused editor lets the focus go before it hides, and the surface takes it: hidden with the
    // focus, it would pass the focus on to the window's next widget, out of the grid, and the grid
    // would count as left (its host saves the row then).
    // An editor hidden while a picker's window holds the keyboard is still the one its own window
    // hands the focus back to when the picker goes: the surface takes that place, so the focus comes
    // back to this grid's cell, not to the window's next control.
    const bool focused = editor()->hasFocus();
    const QWidget* windowFocus = window()->focusWidget();
    const bool windowsFocus = !focused && windowFocus != nullptr
        && (windowFocus == editor() || editor()->isAncestorOf(windowFocus));
    if (focused)
        editor()->clearFocus();
    m_txtValue0->setReadOnly(false);
    m_txtValue1->setReadOnly(false);
    editor()->hide();
    m_cmdValue->hide();
    if (focused || windowsFocus)
        m_surface->setFocus();
}

void Grid::TxtValueShow(bool Force)
{
    if (m_recordset == nullptr)
        return;
    const bool query = m_recordset->EditStatus() == Enum_EditStatus::E_Query;
    const bool single = m_recordset->SelectState() == Enum_SelectState::S_None;
    if (!(single && (query ? m_state.HasFocus : (Force || m_state.HasFocus))))
        return;
    const QString column = m_state.DisplayColumns.value(m_state.CurrentColumn - 1);
    datasource::ClsFields* field = displayedField(m_state.CurrentColumn);
    const auto title = GridTitles().Item(qv::Variant::fromString(column));
    if (field == nullptr || !title)
        return;
    switch (field->FieldType) {
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Text:
    case Enum_FieldType::F_Currency:
    case Enum_FieldType::F_Numeral: break;
    default:
        // Such cells show the focus frame; Boolean and multi-mode cells change with a key or a click.
        TxtValueHide();
        return;
    }
    if (!currentColumnShown())
        return;
    const GridElement* cell = m_lblValue.find(currentCellIndex());
    if (cell == nullptr)
        return;
    if (editorVisible() && title->MultiLine != (m_state.EditorIndex == 1))
        TxtValueHide(); // only one of the two editors shows
    m_state.EditorIndex = title->MultiLine ? 1 : 0;

    const Enum_EditStatus status = m_recordset->EditStatus();
    const bool editable
        = query
       || (!m_recordset->Locked()
           && (m_editModify || (m_editAddNew && status == Enum_EditStatus::E_AddNew)
               || (m_editCopy && status == Enum_EditStatus::E_Copy))
           && field->Edit && m_recordset->GetEdit(m_recordset->AbsolutePosition()));
    if (m_state.EditorIndex == 1)
        m_txtValue1->setReadOnly(!editable);
    else
        m_txtValue0->setReadOnly(!editable);
    m_editorReplaces = field->FieldType != Enum_FieldType::F_Text;
    QPalette palette = editor()->palette();
    const QColor back = qv::ui::oleToColor(editable ? qv::ui::syscolor::WindowBackground : qv::ui::syscolor::ActiveBorder);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Window, back);
    editor()->setPalette(palette);

    const qint32 PX = px();
    const qint32 L = cell->Rect.x(), T = cell->Rect.y(), W = cell->Rect.width(), H = cell->Rect.height();
    auto place = [PX](QWidget* w, qint32 left, qint32 top, qint32 width, qint32 height) {
        w->setGeometry(left / PX, top / PX, std::max(0, width / PX), std::max(0, height / PX));
    };
    if (title->DisplayCommand && W >= H) {
        place(editor(), L, T + PX, W - H + 2 * PX, H - 2 * PX);
        place(m_cmdValue, L + W - H + 2 * PX, T + PX, H - 2 * PX, H - 2 * PX);
        if (!title->CommandPicture.isNull())
            m_cmdValue->setIcon(QIcon(title->CommandPicture));
        else if (title->CommandDisplayMode == 0)
            m_cmdValue->setIcon(QIcon(dropDownGlyph()));
        else if (title->CommandDisplayMode == 1)
            m_cmdValue->setIcon(QIcon(ellipsisGlyph()));
        m_cmdValue->setProperty("Tag", column);
        m_cmdValue->show();
    } else {
        place(editor(), L, T + PX, W, H - 2 * PX);
    }
    QFont font = editor()->font();
    font.setFamily(cell->Font.family());
    font.setPointSizeF(cell->Font.pointSizeF());
    editor()->setFont(font);
    setEditorText(Display_Txt_Value(column, 0));
    m_editorTag = column;
    editor()->show();
    m_shpFocus.Visible = false;
    m_surface->update();
    SetTxtValueFocus();
    if (m_state.EditorIndex == 1)
        m_txtValue1->selectAll();
    else
        m_txtValue0->selectAll();
}

qint32 Grid::Save_FieldValue()
{
    KeyHookSuspension suspended;
    if (m_recordset == nullptr || editorLocked() || !editorVisible())
        return 0;
    const QString F = m_editorTag;
    const QString before = Display_Txt_Value(F, 0);
    if (before == editorText())
        return 0;
    const bool query = m_recordset->EditStatus() == Enum_EditStatus::E_Query;
    auto refused = [&] {
        setEditorText(Display_Txt_Value(F, 0));
        SetTxtValueFocus();
        return 1;
    };
    if (m_recordset->Rows() == 0 || query)
        return m_recordset->Modify(F, qv::Variant::fromString(editorText()), 0) ? refused() : 0;
    // A number is stored as the cell shows it: typed beyond the picture's decimals it is rounded
    // to them, so the grid never shows 1.00 for a stored 1.003.
    if (const datasource::ClsFields* field = m_recordset->Item(F);
        field != nullptr
        && (field->FieldType == Enum_FieldType::F_Numeral || field->FieldType == Enum_FieldType::F_Currency)) {
        if (const auto title = GridTitles().Item(qv::Variant::fromString(F))) {
            const QString rounded = qv::roundTypedToPicture(editorText(), title->DisplayFormat);
            if (rounded != editorText())
                setEditorText(rounded);
        }
    }

    const QWidget* box = editor();
    const QPoint topLeft = box->mapToGlobal(QPoint(0, 0));
    const qint32 PX = px();
    const qint32 PY = py();
    qv::controls::Rect rect{topLeft.x() * PX, topLeft.y() * PY, (topLeft.x() + box->width()) * PX,
                            (topLeft.y() + box->height()) * PY};
    if (m_recordset->Modify(F, qv::Variant::fromString(editorText()), 0))
        return refused();
    // The editor shows the stored form of the text (also when storing changed nothing, which
    // raises no value-change event); a text that stores as what was shown is no change.
    setEditorText(Display_Txt_Value(F, 0));
    if (editorText() == before)
        return 0;
    if (editorText().trimmed().isEmpty())
        setEditorText(QString());
    bool cancel = false;
    qv::controls::User user;
    QWidget* form = nullptr;
    qint32 mode = 0;
    QWidget* parentForm = nullptr;
    const QString text = editorText();
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->Text(F, text, rect, cancel, user, form, mode, parentForm);
    auto takeEarlierBack = [&] {
        qv::Variant earlier = qv::Variant::fromString(before);
        if (!m_recordset->FormatValue(F, earlier, 0))
            if (datasource::ClsFields* field = m_recordset->Item(F))
                (void)field->SetValue(earlier, 0);
    };
    if (cancel) {
        // The host refused the value: the record takes its earlier value back, as when the host
        // takes the edit over, rather than keeping what was refused for the next save.
        takeEarlierBack();
        setEditorText(Display_Txt_Value(F, 0));
        return 1;
    }
    if (!user.Handled)
        return 0;
    setEditorText(before);
    takeEarlierBack();
    SetTxtValueFocus();
    if (form != nullptr) {
        if (parentForm != nullptr)
            form->setParent(parentForm, form->windowFlags() | Qt::Window);
        form->setWindowModality(mode == 1 ? Qt::ApplicationModal : Qt::NonModal);
        form->show();
    }
    return 2;
}

bool Grid::SaveField()
{
    return Save_FieldValue() != 0;
}

bool Grid::SysTxtValueHide()
{
    if (!editorVisible())
        return false;
    if (Save_FieldValue() != 0)
        return true;
    TxtValueHide();
    return false;
}

bool Grid::TxtEdit(qint32 EditMode)
{
    // Undo with nothing typed takes back the new row itself.
    if (EditMode == 3 && dropUntouchedNewRow())
        return false;
    if (!editorVisible())
        return true;
    if (!editorLocked() || EditMode == 0) {
        if (m_state.EditorIndex == 1) {
            QPlainTextEdit* box = m_txtValue1;
            switch (EditMode) {
            case 0: box->copy(); break;
            case 1: box->cut(); break;
            case 2: box->paste(); break;
            case 3: box->undo(); break;
            case 4: box->redo(); break;
            case 5: box->textCursor().deleteChar(); break;
            default: break;
            }
        } else {
            QLineEdit* box = m_txtValue0;
            switch (EditMode) {
            case 0: box->copy(); break;
            case 1: box->cut(); break;
            case 2: box->paste(); break;
            case 3: box->undo(); break;
            case 4: box->redo(); break;
            case 5: box->del(); break;
            default: break;
            }
        }
    }
    SetTxtValueFocus();
    if (EditMode == 3)
        m_editorUndoState = 2;
    else if (EditMode == 4)
        m_editorUndoState = 1;
    KeyHookSuspension suspended;
    raiseGridStatusChange();
    return false;
}

// ---- the editor's own events

void Grid::editorChanged()
{
    if (m_settingEditorText || !editorVisible())
        return;
    m_editorUndoState = 1;
    raiseGridStatusChange();
}

void Grid::editorGotFocus()
{
    m_editorUndoState = 0;
    raiseGridStatusChange();
}

void Grid::editorLostFocus()
{
    if (m_lostFocusBusy)
        return;
    m_lostFocusBusy = true;
    const struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{m_lostFocusBusy};
    if (m_keyProcBusy && editorVisible() && Save_FieldValue() != 0)
        return;
    if (!editorVisible()) {
        m_cmdValue->hide();
        showFocusFrameIfCellShown();
    }
    m_editorUndoState = 0;
    raiseGridStatusChange();
}

void Grid::editorEscape()
{
    if (m_recordset == nullptr)
        return;
    if (const GridElement* cell = m_lblValue.find(currentCellIndex()))
        setEditorText(cell->Caption);
}

bool Grid::untouchedNewRow()
{
    if (m_recordset == nullptr || !m_recordset->IsUntouchedNewRecord())
        return false;
    return !editorVisible() || editorLocked() || editorText() == Display_Txt_Value(m_editorTag, 0);
}

bool Grid::dropUntouchedNewRow()
{
    if (!untouchedNewRow())
        return false;
    mnuUndoClick();
    return m_recordset == nullptr || m_recordset->EditStatus() != Enum_EditStatus::E_AddNew;
}

void Grid::editorDoubleClick()
{
    if (m_recordset != nullptr && m_recordset->EditStatus() == Enum_EditStatus::E_Query)
        return;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->DblClick();
}

} // namespace qv::grid
