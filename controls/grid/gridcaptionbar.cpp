// What the caption bar's controls do: the host's command list with its deferred report, the switch
// button, the record buttons that do nothing while the editor's text is refused, the find bar that
// hands the typed text to the data source as a query value only, and the cell button that asks the
// host for its own editor beside the cell.
#include "grid.h"

#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace qv::grid {

using datasource::Enum_FieldType;

namespace {

const char* const kTag = "Tag";
const QString kSaveFailing = QStringLiteral("Savefailing");

} // namespace

// Two arrows facing each other: the switch button shows a picture, no text.
QPixmap Grid::switchGlyph()
{
    QPixmap pm(11, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(32, 32, 32));
    p.drawRect(2, 1, 8, 1);
    p.drawPolygon(QPolygon({QPoint(0, 1), QPoint(3, -2), QPoint(3, 4)}));
    p.drawRect(0, 6, 8, 1);
    p.drawPolygon(QPolygon({QPoint(10, 6), QPoint(7, 3), QPoint(7, 9)}));
    return pm;
}

// ---- the command list

void Grid::ListCommandClear()
{
    m_cmbList->clear();
}

void Grid::ListCommandAdd(const QString& Value)
{
    m_cmbList->addItem(Value);
}

void Grid::ListSelect(const qv::Variant& ItemValue)
{
    qint32 index = -1;
    if (ItemValue.isString()) {
        index = qint32(m_cmbList->findText(ItemValue.displayText(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (index < 0)
            return; // no entry has that text: the selection stays
    } else {
        const auto number = ItemValue.toLong();
        if (!number.ok()) {
            showGridError(QStringLiteral("ListSelect"), number.error());
            return;
        }
        index = number.value();
        if (index < -1 || index >= m_cmbList->count()) {
            showGridError(QStringLiteral("ListSelect"), gridError(griderr::InvalidPropertyValue));
            return;
        }
    }
    m_cmbList->setCurrentIndex(index);
    // A selection made here reaches the host as the user's would: after the current event.
    m_tmrListCommand->start();
}

// ---- the switch button

void Grid::Cmd_Switch_Click()
{
    if (Save_FieldValue() != 0)
        return;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->SwitchCommand();
}

// ---- the record buttons

void Grid::recordButtonPressed(QPushButton* button)
{
    button->setProperty(kTag, Save_FieldValue() != 0 ? kSaveFailing : QString());
}

void Grid::recordButtonClicked(QPushButton* button, RecordButton which)
{
    const bool failing = button->property(kTag).toString() == kSaveFailing;
    button->setProperty(kTag, QString());
    if (failing)
        return; // the editor's refused text keeps the user where the edit is
    switch (which) {
    case RecordButton::New: mnuNewRecordClick(); break;
    case RecordButton::Copy: mnuCopyRecordClick(); break;
    case RecordButton::Delete: mnuDeleteRecordClick(); break;
    case RecordButton::Undo: mnuUndoClick(); break;
    }
}

// ---- the find bar

void Grid::findControlFocused()
{
    KeyHookSuspension suspended;
    if (!editorVisible())
        return;
    if (Save_FieldValue() != 0)
        SetTxtValueFocus();
    else
        TxtValueHide();
}

void Grid::Cmd_Find_Click()
{
    if (Save())
        return;
    KeyHookSuspension suspended;
    const QString title = m_cmdFind->text();
    if (m_recordset == nullptr) {
        showGridError(title, gridError(griderr::ObjectNotSet));
        return;
    }
    datasource::ClsRecordset& rs = *m_recordset;
    for (qint32 i = 1; i <= rs.Count(); ++i)
        if (datasource::ClsFields* f = rs.fieldAt(i))
            f->QueryValue.clear();
    const QString typed = m_txtFind->text();
    if (!typed.isEmpty()) {
        const QString name = GridTitles().GetFieldName(m_cmbFind->currentText());
        // A column the titles or the data source do not know was reported by their look-up.
        datasource::ClsFields* field = name.isEmpty() ? nullptr : rs.Item(name);
        if (field == nullptr)
            return;
        if (field->FieldType == Enum_FieldType::F_Boolean) {
            const QString word = typed.trimmed().toUpper();
            if (word == QLatin1String("TRUE")) {
                field->QueryValue = QStringLiteral("1");
            } else if (word == QLatin1String("FALSE")) {
                field->QueryValue = QStringLiteral("0");
            } else {
                ShowErrMessage(title, qint32(griderr::FindTypeMismatch), gridText(213));
                return;
            }
        } else {
            // The typed text reaches the data source only as the field's query value.
            field->QueryValue = typed;
        }
    }
    (void)rs.ExecuteQuery();
}

// ---- the cell button

qv::controls::Rect Grid::screenRectTwips(const QWidget* widget) const
{
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    const qint32 PX = px();
    const qint32 PY = py();
    return qv::controls::Rect{topLeft.x() * PX, topLeft.y() * PY, (topLeft.x() + widget->width()) * PX,
                              (topLeft.y() + widget->height()) * PY};
}

void Grid::Cmd_Value_Click()
{
    qv::controls::Rect rect = screenRectTwips(m_cmdValue);
    KeyHookSuspension suspended;
    // A refused text still lets the host offer its editor; a pop-up already handed over does not.
    if (Save_FieldValue() == 2)
        return;
    const QString field = m_cmdValue->property(kTag).toString();
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->Button(field, rect);
}

bool Grid::openCellButton()
{
    if (!editorVisible() || !m_cmdValue->isVisible())
        return false;
    Cmd_Value_Click();
    return true;
}

// ---- wiring

void Grid::wireCaptionBar()
{
    m_cmdSwitch->setIcon(QIcon(switchGlyph()));
    m_cmdSwitch->setFocusPolicy(Qt::NoFocus);
    connect(m_cmdSwitch, &QPushButton::clicked, this, [this] { Cmd_Switch_Click(); });
    const std::pair<QPushButton*, RecordButton> buttons[] = {{m_cmdNew, RecordButton::New},
                                                             {m_cmdCopy, RecordButton::Copy},
                                                             {m_cmdDelete, RecordButton::Delete},
                                                             {m_cmdUndo, RecordButton::Undo}};
    for (const auto& [button, which] : buttons) {
        button->setProperty(kTag, QString());
        button->installEventFilter(this);
        QPushButton* b = button;
        const RecordButton w = which;
        connect(b, &QPushButton::clicked, this, [this, b, w] { recordButtonClicked(b, w); });
    }
    connect(m_cmdFind, &QPushButton::clicked, this, [this] { Cmd_Find_Click(); });
    connect(m_txtFind, &QLineEdit::returnPressed, this, [this] { Cmd_Find_Click(); });
    m_cmbFind->installEventFilter(this);
    m_txtFind->installEventFilter(this);
    m_cmbList->installEventFilter(this);
    m_cmdValue->setFocusPolicy(Qt::NoFocus); // the editor keeps the focus while the host's editor opens
    m_cmdValue->installEventFilter(this);
    connect(m_cmdValue, &QToolButton::clicked, this, [this] { Cmd_Value_Click(); });
}

bool Grid::captionBarEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    for (QPushButton* b : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo}) {
        if (watched != b)
            continue;
        // Pressing the button stands for its taking the focus: the editor is committed first.
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            recordButtonPressed(b);
        return false;
    }
    if ((watched == m_cmbFind || watched == m_txtFind) && type == QEvent::FocusIn) {
        findControlFocused();
        return false;
    }
    if (watched == m_cmbList && type == QEvent::FocusIn) {
        if (Save_FieldValue() != 0)
            SetGridFocus();
        return false;
    }
    if (watched == m_cmdValue && type == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        SetGridFocus();
        ShowGridMenu();
        return true;
    }
    return false;
}

} // namespace qv::grid
