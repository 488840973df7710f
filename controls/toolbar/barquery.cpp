// The list is a combo box with one picture per entry; the stored key rides in the entry's data.
#include "barquery.h"

#include "clshistoryqueries.h"
#include "fontmap.h"
#include "toolbaricons.h"
#include "toolbartexts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace qv::toolbar {
namespace {

// Key "7" is stored as "ImageCombo7", and readers cut off the prefix by its length. An entry with
// an empty key therefore still has non-empty data.
const QString kPrefix = QStringLiteral("ImageCombo");

} // namespace

// Design measures are divided by 15 to get pixels: 3075 / 15 makes the control 205 wide, and the
// list starts at 600 / 15 = 40.
BarQuery::BarQuery(QWidget* parent) : QWidget(parent)
{
    m_label = new QLabel(toolbarText(200), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->installEventFilter(this);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("ImageCombo1"));
    // The box shows whatever text the host or the user leaves in it, as the value readers expect.
    m_list->setEditable(true);
    // Otherwise pressing Enter on typed text would add an entry that has no stored key.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    // QComboBox emits activated only for the user's picks, so setCurrentIndex calls from the
    // host's side raise no selectChange.
    connect(m_list, &QComboBox::activated, this, &BarQuery::userPicked);
    resize(3075 / 15, 345 / 15);
    m_label->adjustSize();
    m_label->move(0, 75 / 15);
    m_list->setGeometry(600 / 15, 0, 2415 / 15, 330 / 15 + 2);
}

void BarQuery::clear()
{
    m_list->clear();
    m_list->setEditText(QString());
    m_currentKey.clear();
}

// Only the key must be unique; texts may repeat. As key defaults to empty, a second entry added
// without one fails.
qv::Status BarQuery::addItem(const QString& item, const QString& key)
{
    const QString stored = kPrefix + key;
    if (m_list->findData(stored) >= 0)
        return qv::ErrorInfo::make(kDuplicateKey, QStringLiteral("Key is not unique in collection"));
    // Read before the insert, because QComboBox makes the first entry of an empty list current and
    // so replaces the shown text.
    const QString shown = m_list->currentText();
    const int current = m_list->currentIndex();
    m_list->addItem(toolbarIcon(ToolbarPicture::Magnifier), item, stored);
    // Appending never changes what the box shows.
    if (current < 0) {
        m_list->setCurrentIndex(-1);
        m_list->setEditText(shown);
    }
    return {};
}

// Takes a 0-based index and moves the shown entry and m_currentKey together, since value() reads
// the key from the member.
void BarQuery::choose(int index)
{
    m_list->setCurrentIndex(index);
    m_currentKey = m_list->itemData(index).toString();
}

// Goes by the variant's exact type, so a double or a 64-bit integer falls to the default. With 3
// entries, 3 chooses index 2, while 0 or 4 shows none. A text without a match leaves the choice
// alone.
void BarQuery::selectItem(const QVariant& item)
{
    switch (item.typeId()) {
    case QMetaType::QString:
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->itemText(i) == item.toString())
                choose(i);
        }
        return;
    case QMetaType::Short:
    case QMetaType::Int: {
        const int n = item.toInt();
        if (n > 0 && n <= m_list->count()) {
            choose(n - 1);
        } else if (m_list->currentIndex() >= 0) {
            // Reached only while an entry is current; with none, text typed into the box stays,
            // whereas clearSelect empties it regardless.
            m_list->setCurrentIndex(-1);
            m_list->setEditText(QString());
            m_currentKey.clear();
        }
        return;
    }
    default:
        return;
    }
}

void BarQuery::clearSelect()
{
    m_list->setCurrentIndex(-1);
    m_list->setEditText(QString());
    m_currentKey.clear();
}

// With nothing chosen the key is empty and mid() yields an empty string, the same answer as for an
// entry stored with an empty key.
QString BarQuery::value(ValueOption option) const
{
    if (option == ValueOption::Item)
        return m_list->currentText();
    return m_currentKey.mid(kPrefix.size());
}

int BarQuery::count() const
{
    return m_list->count();
}

void BarQuery::userPicked(int index)
{
    if (m_notActiveSelect || index < 0)
        return;
    // Set before the signal, so a slot that calls value() already gets the new key.
    m_currentKey = m_list->itemData(index).toString();
    emit selectChange(m_list->itemText(index), m_currentKey.mid(kPrefix.size()));
}

QString BarQuery::fontName() const
{
    return m_label->font().family();
}

void BarQuery::setFontName(const QString& name)
{
    m_label->setFont(qv::ui::mapFont(name, m_label->font().pointSizeF(), m_label->font().bold()));
    // resizeEvent reads the label's width to place the list, so the label must fit its new font.
    m_label->adjustSize();
}

double BarQuery::fontSize() const
{
    return m_label->font().pointSizeF();
}

void BarQuery::setFontSize(double points)
{
    // Changing a copy of the current font keeps its family and weight.
    QFont f = m_label->font();
    f.setPointSizeF(points);
    m_label->setFont(f);
    m_label->adjustSize();
}

QString BarQuery::listFontName() const
{
    return m_list->font().family();
}

void BarQuery::setListFontName(const QString& name)
{
    m_list->setFont(qv::ui::mapFont(name, m_list->font().pointSizeF()));
}

double BarQuery::listFontSize() const
{
    return m_list->font().pointSizeF();
}

void BarQuery::setListFontSize(double points)
{
    QFont f = m_list->font();
    f.setPointSizeF(points);
    m_list->setFont(f);
}

// With a 40-pixel caption in a 205-pixel control, the list starts at 40 and is 165 wide.
void BarQuery::resizeEvent(QResizeEvent*)
{
    const int labelWidth = m_label->width();
    // A control no wider than its caption leaves the list where it was.
    if (width() > labelWidth)
        m_list->setGeometry(labelWidth, m_list->y(), width() - labelWidth, m_list->height());
}

void BarQuery::mousePressEvent(QMouseEvent*)
{
    m_list->setFocus();
}

// Presses on the caption go to the label first, so they are caught here; the event is still passed
// on.
bool BarQuery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonPress)
        m_list->setFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace qv::toolbar
