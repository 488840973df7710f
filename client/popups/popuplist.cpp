// A line keeps its source row as item data, so rows without a line (Null values) never shift the
// rows that later lines write. The close after a failed read of the source is posted: the list is
// built on activation, before the focus has arrived in it, and the register closes only a form
// that holds the focus.
#include "popuplist.h"

#include "clsrecordset.h"
#include "mdlprocessformat.h"
#include "popformregistry.h"
#include "popframe.h"

#include "fontmap.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QListWidget>
#include <QScreen>
#include <QTimer>

namespace qv::popups {

using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

namespace {

constexpr int kRowRole = Qt::UserRole + 1;

// Designed list sizes, twips.
struct ListDesign {
    int width;
    int height;
};

ListDesign designOf(PopupList::Kind kind, PopupBuild build)
{
    if (build == PopupBuild::SystemManager)
        return kind == PopupList::Kind::Text ? ListDesign{2565, 3300} : ListDesign{2565, 3480};
    return kind == PopupList::Kind::Text ? ListDesign{2565, 3375} : ListDesign{2565, 3570};
}

// Sends the key to the widget that holds the focus in window once that window has it back: the
// window system may give it back some time after the list closed. Given up after about half a
// second, or when the focus went elsewhere.
void forwardKeyOnceFocused(const QPointer<QWidget>& window, int key, int tries = 0)
{
    QTimer::singleShot(tries == 0 ? 0 : 10, [window, key, tries] {
        QWidget* target = window ? window->focusWidget() : nullptr;
        if (!target)
            return;
        if (QApplication::focusWidget() != target) {
            if (tries < 50 && !QApplication::focusWidget())
                forwardKeyOnceFocused(window, key, tries + 1);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    });
}

} // namespace

PopupList::PopupList(Kind kind, PopupBuild build, QWidget* parent)
    : PopupForm(Frame::Borderless, build, parent), m_kind(kind)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Lst_Value"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    resetPointerOver(m_list->viewport());
    if (build == PopupBuild::SystemManager)
        m_list->setFont(ui::mapFont(QString::fromUtf8("宋体"), 9));
    setDragResize(true);
}

QList<int> PopupList::lineRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->count(); ++i)
        rows.append(m_list->item(i)->data(kRowRole).toInt());
    return rows;
}

void PopupList::Form_Load()
{
    registerPopup();
    if (m_kind == Kind::OtherText && build() == PopupBuild::Client)
        setSizePixels(150, 180);
    else
        setSizePixels(100, 120);
    // The place is found for the provisional size; the list then takes its designed size there.
    const QPoint at = screens::GetPopFrmPosition(this);
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    const ListDesign design = designOf(m_kind, build());
    resize(s.toPixelsX(design.width) + 6, s.toPixelsY(design.height) + 10);
    screens::movePopFrm(this, at);
    // Grown at that place, the list stays on its screen: it moves left or up by what runs over.
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        QRect placed = geometry();
        if (placed.right() > room.right())
            placed.moveRight(room.right());
        if (placed.bottom() > room.bottom())
            placed.moveBottom(room.bottom());
        if (placed.left() < room.left())
            placed.moveLeft(room.left());
        if (placed.top() < room.top())
            placed.moveTop(room.top());
        if (placed.topLeft() != pos())
            move(placed.topLeft());
    }
    applyLook(dialogs::MdlProcessScreenStyle::DialogForm, m_list, dialogs::MdlProcessScreenStyle::DialogControl);
    ItemFromDB = true;
    clearFilled();
}

QWidget* PopupList::fittedControl() const
{
    return m_list;
}

datasource::ClsFields* PopupList::field() const
{
    return m_DataSource ? m_DataSource->Item(m_FieldName) : nullptr;
}

bool PopupList::queryState() const
{
    return m_DataSource && m_DataSource->EditStatus() == Enum_EditStatus::E_Query;
}

QString PopupList::listedColumn() const
{
    return m_kind == Kind::OtherText ? m_ViewByDisplayFieldName : m_ViewByFieldName;
}

void PopupList::buildContent()
{
    const bool readSource = !(build() == PopupBuild::SystemManager && m_kind == Kind::Text && !ItemFromDB);
    if (!readSource)
        return;
    m_rows.close();
    if (openListSource(m_rows, m_ViewByString) != 0 || !m_rows.isOpen()) {
        if (m_kind == Kind::ID && build() == PopupBuild::Client) {
            if (PopupDataPort* port = popupDataPort())
                port->showError(QStringLiteral("PopFrmListID"));
        }
        closeWhenActive();
        return;
    }
    fillLines();
    preselect();
}

void PopupList::fillLines()
{
    m_preselectedLine = -1;
    m_list->clear();
    m_otherValues.clear();
    const int count = m_rows.recordCount();
    const int listed = m_rows.fieldIndex(listedColumn());
    const int written = m_rows.fieldIndex(m_ViewByFieldName);
    for (int row = 1; row <= count; ++row) {
        (void)m_rows.setAbsolutePosition(row);
        if (m_kind == Kind::OtherText) {
            const Variant stored = written >= 0 ? m_rows.value(written) : Variant();
            m_otherValues.append(stored.isMissing() ? QString() : lineTextOf(stored));
        }
        const Variant value = listed >= 0 ? m_rows.value(listed) : Variant();
        if (!listsValue(value))
            continue;
        auto* item = new QListWidgetItem(lineTextOf(value), m_list);
        item->setData(kRowRole, row);
    }
    if (count > 0)
        (void)m_rows.moveFirst();
}

void PopupList::preselect()
{
    datasource::ClsFields* f = field();
    if (!f)
        return;
    const PercentRule rule =
        m_kind == Kind::Text && build() == PopupBuild::Client ? PercentRule::QueryText : PercentRule::AlwaysRatio;
    const QString text = displayTextOfValue(m_Value, f->FieldType, f->NumType, queryState(), rule);
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines.append(m_list->item(i)->text());
    const int line = firstLineStartingWith(lines, text);
    if (line >= 0)
        m_list->setCurrentRow(line);
    else
        m_list->setCurrentRow(-1);
    m_preselectedLine = m_list->currentRow();
}

bool PopupList::writeSelected()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected() || !m_DataSource)
        return false;
    const int row = item->data(kRowRole).toInt();
    bool written = false;
    switch (m_kind) {
    case Kind::Text:
        written = writeText(item->text());
        break;
    case Kind::ID:
        written = writeID(item->text(), row);
        break;
    case Kind::OtherText:
        written = writeOtherText(row);
        break;
    }
    if (!written)
        takeFocus();
    return written;
}

bool PopupList::commitPending()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!isVisible() || !item || !item->isSelected() || m_list->currentRow() == m_preselectedLine)
        return true;
    if (!writeSelected())
        return false;
    closeSelf();
    return true;
}

bool PopupList::listsValue(const Variant& value) const
{
    return !value.isMissing();
}

bool PopupList::writeText(const QString& s)
{
    datasource::ClsFields* f = field();
    if (!f)
        return false;
    const PercentRule rule = build() == PopupBuild::Client ? PercentRule::QueryText : PercentRule::AlwaysRatio;
    const Variant value = fieldValueOfText(s, f->FieldType, f->NumType, queryState(), rule);
    if (value.isEmpty())
        return false;
    return !m_DataSource->Modify(m_FieldName, value);
}

bool PopupList::writeID(const QString& s, int sourceRow)
{
    datasource::ClsFields* f = field();
    if (!f)
        return false;
    const Variant name = fieldValueOfText(s, f->FieldType, f->NumType, queryState(), PercentRule::AlwaysRatio);
    if (name.isEmpty())
        return false;
    if (queryState())
        return !m_DataSource->Modify(m_FieldName, name);
    if (sourceRow < 1 || !m_rows.setAbsolutePosition(sourceRow).ok())
        return false;
    const Variant id = m_rows.value(m_ViewByFieldIDName);
    if (m_DataSource->Modify(m_FieldIDName, id))
        return false;
    // The name is only shown: the ID is what the record keeps.
    datasource::ClsFields* display = field();
    return display && !display->SetValue(name);
}

bool PopupList::writeOtherText(int sourceRow)
{
    datasource::ClsFields* f = field();
    if (!f || sourceRow < 1 || sourceRow > m_otherValues.size())
        return false;
    const auto number = datasource::MdlProcess::readNumber(m_otherValues.at(sourceRow - 1));
    if (!number)
        return false;
    const bool percent = f->FieldType == Enum_FieldType::F_Numeral && f->NumType == Enum_NumType::N_Percent;
    return !m_DataSource->Modify(m_FieldName, Variant::fromDouble(percent ? *number / 100.0 : *number));
}

void PopupList::writeAndClose()
{
    if (writeSelected())
        closeSelf();
}

bool PopupList::queryUnload(bool fromCode)
{
    if (m_kind == Kind::ID)
        return !childPopupsClosed();
    return PopupForm::queryUnload(fromCode);
}

void PopupList::unloadForm()
{
    if (m_kind != Kind::ID)
        m_rows.close();
    if (build() == PopupBuild::SystemManager) {
        // The system manager's lists leave the focus where it went and are made again next time.
        m_DataSource = nullptr;
        if (m_kind == Kind::Text) {
            screens::PopFormRegistry::releaseShared(this);
            deleteLater();
        } else
            m_ParentForm = nullptr;
        return;
    }
    PopupForm::unloadForm();
}

bool PopupList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            closeSelf();
            return true;
        }
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The line the list shows as current is the one picked, also when the list only made
            // it current on taking the focus and never selected it.
            if (QListWidgetItem* current = m_list->currentItem(); current && !current->isSelected())
                current->setSelected(true);
            writeAndClose();
            return true;
        }
        // Tab leaves the list, with the selected line written (or with nothing selected as it was),
        // and then goes on from the field the list was opened for, as Tab there would.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const QListWidgetItem* item = m_list->currentItem();
            if (item && item->isSelected() && !writeSelected())
                return true;
            const QPointer<QWidget> back = m_ParentForm ? m_ParentForm->window() : nullptr;
            closeSelf();
            if (!isVisible() && back)
                forwardKeyOnceFocused(back, key);
            return true;
        }
        // The other keys move the selection as a list does.
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press has already chosen the line, with any button.
        writeAndClose();
        return false;
    }
    if (watched == m_list && event->type() == QEvent::FocusOut && build() == PopupBuild::SystemManager
        && m_kind != Kind::OtherText && isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                close();
        });
    }
    return PopupForm::eventFilter(watched, event);
}

void PopupList::changeEvent(QEvent* event)
{
    PopupForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()
        && build() == PopupBuild::SystemManager && m_kind == Kind::ID) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                close();
        });
    }
}

} // namespace qv::popups
