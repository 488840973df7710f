// The Column page: three check lists (titles, a title's lists, a list's sub-lists), each with Top,
// Up, Down and Bottom. Items carry the internal name they stand for, so captions that repeat never
// stand for each other; the page edits the working records and the tree's recordsets in place and
// writes nothing itself. A move makes the moved item current without refilling another list, and
// widens its level's bounds to the new positions, so a renumbered column stays on the page.
#include "frmoption.h"

#include "columnstorage.h"
#include "mdlprocess.h"
#include "optionstate.h"
#include "optiontexts.h"
#include "storesql.h"

#include "updateslock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qv::options {
namespace {

using columnrows::byOrder;
using columnrows::flag;
using columnrows::number;
using columnrows::rowsWhere;
using columnrows::text;

// The role under which each item keeps its internal name. The captions depend on the language and
// may repeat, so look-ups go through this role.
constexpr int kNameRole = Qt::UserRole;

// Field names that identify a row: title and list in TitleList, and all three in ListSon.
const QString kTitleName = QStringLiteral("TitleName");
const QString kListName = QStringLiteral("ListName");
const QString kListSonName = QStringLiteral("ListSonName");

// The arrow pictures of the move buttons: a bar marks the end a move to the top or bottom reaches.
QIcon moveIcon(frmOption::ColumnMove move, const QColor& colour)
{
    // The arrow spans y 4 to 12 of the 16 pixel square, which leaves room for the bar: y 1 to 3
    // above an upward tip, y 13 to 15 below a downward one.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const bool up = move == frmOption::MoveTop || move == frmOption::MoveUp;
    QPainterPath arrow;
    if (up) {
        arrow.moveTo(8, 4);
        arrow.lineTo(14, 12);
        arrow.lineTo(2, 12);
    } else {
        arrow.moveTo(8, 12);
        arrow.lineTo(14, 4);
        arrow.lineTo(2, 4);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
    if (move == frmOption::MoveTop)
        p.drawRect(2, 1, 12, 2);
    else if (move == frmOption::MoveBottom)
        p.drawRect(2, 13, 12, 2);
    return QIcon(picture);
}

// Picks the language by the field's ending: TitleCaption is read from TitleCaption_C when the
// interface is Chinese, otherwise from TitleCaption_E.
QString caption(const Recordset& rs, int row, const char* base)
{
    const bool chinese = isChineseWord(optionText(0));
    return text(rs, row, QLatin1String(base) + (chinese ? QLatin1String("_C") : QLatin1String("_E")));
}

void setCell(Recordset& rs, int row, const QString& field, const Variant& value)
{
    (void)rs.setValue(row, rs.fieldIndex(field), value);
}

// The records that stand for a title, a list of it, or a sub-list of that (an empty name list
// narrows nothing further).
QList<std::shared_ptr<clsMainOptionColumn>> recordsOf(const clsMainOptionColumns& records, const QString& title,
                                                     const QString* list = nullptr, const QString* son = nullptr)
{
    // The result shares its records with the collection, so writing through it edits them in
    // place. A null pointer skips that comparison, while a pointer to an empty name matches just
    // the records whose name is empty.
    QList<std::shared_ptr<clsMainOptionColumn>> out;
    for (const auto& r : records.records()) {
        if (r->TitleName == title && (!list || r->ListName == *list) && (!son || r->ListSonName == *son))
            out << r;
    }
    return out;
}

} // namespace

// ---- building

void frmOption::buildColumnPage(QWidget* page)
{
    // Builds the three columns from one table, since they differ only in names, texts and the
    // member they fill. The table holds the address of each member pointer, so the loop can store
    // the new list there.
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("famColumnVisible"));
    auto* grid = new QGridLayout(frame);
    struct Column {
        QListWidget** list;
        const char* name;
        const char* label;
        int text;
        const char* buttons;
    };
    const Column columns[] = {{&m_lstGrandFather, "lstGrandFather", "lblGrandFatherColumn", 2128, "cmdGrandFather"},
                              {&m_lstFather, "lstFather", "lblFatherColumn", 2129, "cmdFather"},
                              {&m_lstSon, "lstSon", "lblSonColumn", 2130, "cmdSon"}};
    int column = 0;
    for (const Column& c : columns) {
        auto* label = new QLabel(frame);
        label->setObjectName(QLatin1String(c.label));
        // Pairs the widget with the number of its option text; no caption is set here.
        m_captioned << std::pair<QWidget*, int>{label, c.text};
        auto* list = new QListWidget(frame);
        list->setObjectName(QLatin1String(c.name));
        list->setMinimumWidth(150);
        label->setBuddy(list);
        *c.list = list;
        auto* buttons = new QVBoxLayout;
        QList<QPushButton*> made;
        const std::pair<ColumnMove, const char*> moves[] = {
            {MoveTop, "Top"}, {MoveUp, "Up"}, {MoveDown, "Down"}, {MoveBottom, "Bottom"}};
        // The order here must follow the values of ColumnMove, because columnButton uses the move
        // as an index into this list of buttons.
        for (const auto& [move, suffix] : moves) {
            auto* button = new QPushButton(frame);
            button->setObjectName(QLatin1String(c.buttons) + QLatin1String(suffix));
            button->setIcon(moveIcon(move, palette().color(QPalette::ButtonText)));
            button->setFixedSize(22, 26);
            buttons->addWidget(button);
            made << button;
            // list and move are captured by value, as both are gone or changed by the time the
            // button is clicked. The form move = move is needed because a structured binding
            // cannot be captured by its plain name in C++17.
            connect(button, &QPushButton::clicked, this, [this, list, move = move] { moveColumn(list, move); });
        }
        buttons->addStretch();
        m_columnButtons << std::pair{list, made};
        // Each list takes two grid columns, the list itself and its buttons, with the label across
        // both. For the second list, column is 1, so the list stands in grid column 2 and its
        // buttons in 3.
        grid->addWidget(label, 0, column * 2, 1, 2);
        grid->addWidget(list, 1, column * 2);
        grid->addLayout(buttons, 1, column * 2 + 1);
        // itemChanged reports any change of an item, not just a tick by the user, hence the guards
        // that columnItemCheck tests.
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) { columnItemCheck(list, item); });
        ++column;
    }
    // A row of -1 means that no item is current, as after clearing, and is no choice. The sub-list
    // column gets no such connection because nothing is filled from it.
    connect(m_lstGrandFather, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstGrandFather_Click();
    });
    connect(m_lstFather, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstFather_Click();
    });
    m_captioned << std::pair<QWidget*, int>{frame, 2127};
    grid->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
}

// Gives null when the list is not one of the three; value() also gives null for a move outside the
// stored buttons.
QPushButton* frmOption::columnButton(const QListWidget* list, ColumnMove move) const
{
    for (const auto& [owner, buttons] : m_columnButtons) {
        if (owner == list)
            return buttons.value(move);
    }
    return nullptr;
}

// guard is the events flag of the list being filled. While it is false, the click and check
// handlers of that list return at once, so filling is not taken for the user's action. It ends as
// true whatever it was before.
void frmOption::addColumnItem(QListWidget* list, bool& guard, const QString& caption, const QString& name, bool checked)
{
    guard = false;
    auto* item = new QListWidgetItem(caption);
    // Name, flags and tick are set before the item joins the list, so these settings raise no
    // itemChanged.
    item->setData(kNameRole, name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    list->addItem(item);
    // The list is as wide as its widest caption in the user's font, so no caption is cut.
    const int need = list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    // The width grows and does not shrink again: a need of 180 raises a minimum of 150 to 180, and
    // a need of 120 leaves 150.
    if (need > list->minimumWidth())
        list->setMinimumWidth(need);
    guard = true;
}

// Gives an empty name when no item is current, so the callers need no check of their own.
QString frmOption::currentName(const QListWidget* list) const
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(kNameRole).toString() : QString();
}

// Puts an empty tree in place of the old one. LoadColumnsValue calls it on its failure paths, so a
// half-read tree is not left behind.
void frmOption::releaseColumns()
{
    m_columnTree = ColumnTree();
}

// ---- loading

qint16 frmOption::LoadColumnsValue()
{
    // Loads in three passes: the tree, then one record for each title, list and sub-list, then
    // their positions and ticks. The saved records are completed first and the working ones made
    // from them. Returns 0, or -1 after a failure.
    m_clsmainoptionColumnSaved = clsMainOptionColumns();
    m_clsmainoptionColumn = clsMainOptionColumns();
    const CurrentOptionValues& v = currentOptionValues();
    if (!v.BaseConn || !v.DataCenter) {
        MdlProcess::ShowErrorMessage(
            ErrorInfo::make(91, QStringLiteral("Object variable not set"), QStringLiteral("LoadColumnsValue")));
        return -1;
    }
    // The user's own tree when the server holds titles of the user, else the local defaults; a tree
    // without sub-lists is still the user's own.
    m_columnTree = ColumnTree();
    // Zero titles count like a failed read and lead to the defaults. The tree is emptied in
    // between, so no rows of the first attempt mix with the default ones.
    if (MdlPublicFunction::GetSvrValColumnsVisible(*v.DataCenter, *v.BaseConn, m_columnTree) == -1
        || m_columnTree.TitleList.recordCount() == 0) {
        m_columnTree = ColumnTree();
        if (MdlPublicFunction::GetDefValColumnsVisible(*v.DataCenter, *v.BaseConn, m_columnTree) == -1) {
            releaseColumns();
            return -1;
        }
    }
    Recordset& lists = m_columnTree.TitleList;
    Recordset& sons = m_columnTree.ListSon;
    QList<int> all;
    for (int row = 0; row < lists.recordCount(); ++row)
        all << row;
    QStringList titles;
    {
        // Clearing and filling can change the current row. With signals blocked,
        // lstGrandFather_Click does not run before the records exist; the first title is chosen at
        // the end instead.
        const QSignalBlocker blocked(m_lstGrandFather);
        m_lstGrandFather->clear();
        for (int row : byOrder(lists, all, QStringLiteral("TitleOrder"), m_columnTree.Titles)) {
            const QString title = text(lists, row, kTitleName);
            // TitleList has one row for each list, so a title repeats. Only the last title is
            // compared, which relies on the sort keeping the rows of one title together: rows A,
            // A, B give the items A and B.
            if (titles.isEmpty() || titles.last() != title) {
                titles << title;
                addColumnItem(m_lstGrandFather, m_GrandFatherEvents, caption(lists, row, "TitleCaption"), title,
                              flag(lists, row, QStringLiteral("TitleVisible")));
            }
            const QString list = text(lists, row, kListName);
            // Adds one saved record with the title's values. The false and 0 arguments hold the
            // place of the list's and sub-list's ticks and positions, which LoadFatherValue and
            // LoadSonValue fill in later.
            const auto add = [&](const QString& son, qint32 sonId, const QString& sonCaption) {
                return m_clsmainoptionColumnSaved.Add(title, number(lists, row, QStringLiteral("TitleID")), list,
                                                      number(lists, row, QStringLiteral("ListID")), son, sonId,
                                                      caption(lists, row, "TitleCaption"), caption(lists, row, "ListCaption"),
                                                      sonCaption, flag(lists, row, QStringLiteral("TitleVisible")),
                                                      number(lists, row, QStringLiteral("TitleOrder")), false, false, 0, false, 0);
            };
            // Each list first gets a record with an empty sub-list name, so a list without
            // sub-lists is represented too. A list with two sub-lists ends up with three records.
            if (const auto added = add(QString(), 0, QString()); !added.ok()) {
                MdlProcess::ShowErrorMessage(storesql::withSource(added.error(), QStringLiteral("LoadColumnsValue")));
                releaseColumns();
                return -1;
            }
            for (int son : rowsWhere(sons, {{kTitleName, title}, {kListName, list}})) {
                if (const auto added = add(text(sons, son, kListSonName), number(sons, son, QStringLiteral("ListSonID")),
                                           caption(sons, son, "ListSonCaption"));
                    !added.ok()) {
                    MdlProcess::ShowErrorMessage(storesql::withSource(added.error(), QStringLiteral("LoadColumnsValue")));
                    releaseColumns();
                    return -1;
                }
            }
        }
    }
    // Runs after the loop above because LoadFatherValue fills in existing records and adds none.
    for (const QString& title : titles) {
        if (LoadFatherValue(title) == -1) {
            releaseColumns();
            return -1;
        }
    }
    // The working records are built value by value instead of sharing the saved ones, so edits on
    // the page do not show up in the saved set.
    for (const auto& r : m_clsmainoptionColumnSaved.records())
        (void)m_clsmainoptionColumn.Add(r->TitleName, r->TitleID, r->ListName, r->ListID, r->ListSonName, r->ListSonID,
                                        r->TitleCaption, r->ListCaption, r->ListSonCaption, r->TitleVisible, r->TitlePos,
                                        r->ListVisible, r->DefaultVisible, r->ListPos, r->ListSonVisible, r->ListSonPos);
    if (m_lstGrandFather->count() > 0) {
        // Setting the current row to the one it already has emits no signal, so in that case the
        // handler is called directly. Otherwise setCurrentRow triggers it through the connection.
        if (m_lstGrandFather->currentRow() == 0)
            lstGrandFather_Click();
        else
            m_lstGrandFather->setCurrentRow(0);
    }
    return 0;
}

// Writes a list's tick, default visibility and position to all its saved records, those of its
// sub-lists included, then goes on to the sub-lists. The records must have been added before.
qint16 frmOption::LoadFatherValue(const QString& TitleName)
{
    const Recordset& lists = m_columnTree.TitleList;
    for (int row : byOrder(lists, rowsWhere(lists, {{kTitleName, TitleName}}), QStringLiteral("ListOrder"), m_columnTree.Lists)) {
        const QString list = text(lists, row, kListName);
        for (const auto& r : recordsOf(m_clsmainoptionColumnSaved, TitleName, &list)) {
            r->ListVisible = flag(lists, row, QStringLiteral("ListVisible"));
            r->DefaultVisible = flag(lists, row, QStringLiteral("DefaultVisible"));
            r->ListPos = number(lists, row, QStringLiteral("ListOrder"));
        }
        if (LoadSonValue(TitleName, list) == -1)
            return -1;
    }
    return 0;
}

// Completes the saved records of one list's sub-lists. A row with no matching record is skipped
// and is no error, so this returns 0 on each path.
qint16 frmOption::LoadSonValue(const QString& TitleName, const QString& ListName)
{
    const Recordset& sons = m_columnTree.ListSon;
    for (int row : byOrder(sons, rowsWhere(sons, {{kTitleName, TitleName}, {kListName, ListName}}),
                           QStringLiteral("ListSonOrder"), m_columnTree.ListSons)) {
        const QString son = text(sons, row, kListSonName);
        const auto found = recordsOf(m_clsmainoptionColumnSaved, TitleName, &ListName, &son);
        if (found.isEmpty())
            continue;
        found.first()->ListSonVisible = flag(sons, row, QStringLiteral("ListSonVisible"));
        found.first()->ListSonPos = number(sons, row, QStringLiteral("ListSonOrder"));
    }
    return 0;
}

// ---- choosing

void frmOption::lstGrandFather_Click()
{
    // False while addColumnItem is filling the title list; a current row changed by that is not a
    // choice.
    if (!m_GrandFatherEvents)
        return;
    const QString title = currentName(m_lstGrandFather);
    Recordset& lists = m_columnTree.TitleList;
    // A list whose DefaultVisible is false is not offered on the page, but its row stays in the
    // tree.
    QList<int> offered;
    for (int row : rowsWhere(lists, {{kTitleName, title}})) {
        if (flag(lists, row, QStringLiteral("DefaultVisible")))
            offered << row;
    }
    // Both locks last to the end of the method, because choosing a title refills the lists and,
    // through lstFather_Click, the sub-lists as well.
    const ui::UpdatesLock fatherLock(m_lstFather);
    const ui::UpdatesLock sonLock(m_lstSon);
    {
        // Blocks just the refill. The block must end before setCurrentRow(0) below, or the first
        // list would become current without its sub-lists being loaded.
        const QSignalBlocker blocked(m_lstFather);
        m_lstFather->clear();
        for (int row : byOrder(lists, offered, QStringLiteral("ListOrder"), m_columnTree.Lists)) {
            const QString list = text(lists, row, kListName);
            const bool visible = flag(lists, row, QStringLiteral("ListVisible"));
            // Hotel expenses are reached through the expense report, never on their own.
            if (!(title == QLatin1String("Expenses") && list == QLatin1String("HotelExpenses")))
                addColumnItem(m_lstFather, m_FatherEvents, caption(lists, row, "ListCaption"), list, visible);
            // Brings the working records in line with the tree for each offered list, also for the
            // one left out of the widget above.
            for (const auto& r : recordsOf(m_clsmainoptionColumn, title, &list)) {
                r->ListVisible = visible;
                r->ListPos = number(lists, row, QStringLiteral("ListOrder"));
            }
        }
    }
    if (m_lstFather->count() > 0) {
        // As with the titles, a row that is already current emits nothing, so the handler is
        // called by hand.
        if (m_lstFather->currentRow() == 0)
            lstFather_Click();
        else
            m_lstFather->setCurrentRow(0);
    } else {
        // No list to offer: no sub-lists either, rather than those of another title.
        const QSignalBlocker blocked(m_lstSon);
        m_lstSon->clear();
    }
}

void frmOption::lstFather_Click()
{
    // Fills the sub-lists of the current title and list. Both names are needed, since a list name
    // is looked up within its title.
    if (!m_FatherEvents)
        return;
    const QString title = currentName(m_lstGrandFather);
    const QString list = currentName(m_lstFather);
    const Recordset& sons = m_columnTree.ListSon;
    const ui::UpdatesLock sonLock(m_lstSon);
    // Holds to the end of the method: nothing has to react to the new current row, and no tick set
    // here may count as an edit.
    const QSignalBlocker blocked(m_lstSon);
    m_lstSon->clear();
    for (int row : byOrder(sons, rowsWhere(sons, {{kTitleName, title}, {kListName, list}}), QStringLiteral("ListSonOrder"),
                           m_columnTree.ListSons)) {
        const QString son = text(sons, row, kListSonName);
        const bool visible = flag(sons, row, QStringLiteral("ListSonVisible"));
        addColumnItem(m_lstSon, m_SonEvents, caption(sons, row, "ListSonCaption"), son, visible);
        // The tree is the source when a list is refilled, and the working records follow it. That
        // is why checks and moves must write to the tree as well.
        for (const auto& r : recordsOf(m_clsmainoptionColumn, title, &list, &son)) {
            r->ListSonVisible = visible;
            r->ListSonPos = number(sons, row, QStringLiteral("ListSonOrder"));
        }
    }
    // moveColumn does nothing without a current row, so the first sub-list is made current to give
    // the buttons something to move.
    if (m_lstSon->count() > 0)
        m_lstSon->setCurrentRow(0);
}

// ---- checking

void frmOption::columnItemCheck(QListWidget* list, QListWidgetItem* item)
{
    // Writes a tick both to the working records and to the tree. With the records alone, the next
    // choice of a title or list would refill from the tree and bring the old tick back.
    if (!item)
        return;
    const bool v = item->checkState() == Qt::Checked;
    // The name comes from the changed item and not from the current one, because a box can be
    // ticked without its row being current.
    const QString name = item->data(kNameRole).toString();
    if (list == m_lstGrandFather) {
        if (!m_GrandFatherEvents)
            return;
        for (const auto& r : recordsOf(m_clsmainoptionColumn, name))
            r->TitleVisible = v;
        // The title's tick is repeated on each of its rows, one for each list, so all of them are
        // set. A title with three lists has three rows to change.
        for (int row : rowsWhere(m_columnTree.TitleList, {{kTitleName, name}}))
            setCell(m_columnTree.TitleList, row, QStringLiteral("TitleVisible"), Variant::fromBoolean(v));
    } else if (list == m_lstFather) {
        if (!m_FatherEvents)
            return;
        // The lists on show belong to the current title, so it supplies the other half of the key.
        const QString title = currentName(m_lstGrandFather);
        for (const auto& r : recordsOf(m_clsmainoptionColumn, title, &name))
            r->ListVisible = v;
        for (int row : rowsWhere(m_columnTree.TitleList, {{kTitleName, title}, {kListName, name}}))
            setCell(m_columnTree.TitleList, row, QStringLiteral("ListVisible"), Variant::fromBoolean(v));
    } else if (list == m_lstSon) {
        if (!m_SonEvents)
            return;
        const QString title = currentName(m_lstGrandFather);
        const QString father = currentName(m_lstFather);
        const auto found = recordsOf(m_clsmainoptionColumn, title, &father, &name);
        if (!found.isEmpty())
            found.first()->ListSonVisible = v;
        // Title, list and sub-list together name one sub-list, so the first match is the one
        // changed, here as in the records above.
        const QList<int> rows = rowsWhere(m_columnTree.ListSon, {{kTitleName, title}, {kListName, father}, {kListSonName, name}});
        if (!rows.isEmpty())
            setCell(m_columnTree.ListSon, rows.first(), QStringLiteral("ListSonVisible"), Variant::fromBoolean(v));
    }
}

// ---- moving and renumbering

void frmOption::moveColumn(QListWidget* list, ColumnMove move)
{
    // Moves the current item, then renumbers its whole level. Without a current item, or for Up on
    // the first and Down on the last, nothing changes and nothing is renumbered.
    const int count = list->count();
    const int at = list->currentRow();
    if (count == 0 || at < 0)
        return;
    if ((move == MoveUp && at == 0) || (move == MoveDown && at == count - 1))
        return;
    // With five items and row 2 current, Top gives 0, Up 1, Down 3 and Bottom 4.
    const int target = move == MoveTop ? 0 : move == MoveUp ? at - 1 : move == MoveDown ? at + 1 : count - 1;
    {
        // The moved item becomes current again; that is no new choice, so no other list refills.
        const QSignalBlocker blocked(list);
        // takeItem hands the item over to the caller and insertItem gives it back to the list, so
        // name and tick travel with it. target counts in the shortened list: for Bottom with five
        // items, four remain and inserting at 4 appends.
        QListWidgetItem* item = list->takeItem(at);
        list->insertItem(target, item);
        list->setCurrentRow(target);
    }
    // Runs after the item is in its new place, since the three methods read the positions from the
    // widget.
    if (list == m_lstGrandFather)
        SetGrandFatherPos();
    else if (list == m_lstFather)
        SetFatherPos();
    else
        SetSonPos();
}

namespace {

// Stretches the bounds to hold positions 1 to count and does not narrow them. Bounds 3 to 6 with
// eight items become 1 to 8; bounds 2 to 10 with four items become 1 to 10. Empty bounds become 1
// to count, and a count of 0 changes nothing.
void widen(OrderBounds& bounds, int count)
{
    if (count == 0)
        return;
    if (bounds.isEmpty()) {
        bounds = OrderBounds{1, count};
        return;
    }
    bounds.least = std::min(bounds.least, 1);
    bounds.greatest = std::max(bounds.greatest, count);
}

} // namespace

// Numbers all titles from 1 in the order shown, not just the moved one, so old gaps or repeated
// positions disappear. The third item gets 3, in its working records and on each of its rows in
// the tree.
void frmOption::SetGrandFatherPos()
{
    for (int i = 0; i < m_lstGrandFather->count(); ++i) {
        const QString title = m_lstGrandFather->item(i)->data(kNameRole).toString();
        for (const auto& r : recordsOf(m_clsmainoptionColumn, title))
            r->TitlePos = i + 1;
        for (int row : rowsWhere(m_columnTree.TitleList, {{kTitleName, title}}))
            setCell(m_columnTree.TitleList, row, QStringLiteral("TitleOrder"), Variant::fromLong(i + 1));
    }
    widen(m_columnTree.Titles, m_lstGrandFather->count());
}

// Numbers the lists on show within the current title. A list that is not on show, such as one with
// DefaultVisible false, keeps the position it had.
void frmOption::SetFatherPos()
{
    const QString title = currentName(m_lstGrandFather);
    for (int i = 0; i < m_lstFather->count(); ++i) {
        const QString list = m_lstFather->item(i)->data(kNameRole).toString();
        for (const auto& r : recordsOf(m_clsmainoptionColumn, title, &list))
            r->ListPos = i + 1;
        for (int row : rowsWhere(m_columnTree.TitleList, {{kTitleName, title}, {kListName, list}}))
            setCell(m_columnTree.TitleList, row, QStringLiteral("ListOrder"), Variant::fromLong(i + 1));
    }
    // One pair of bounds serves the lists of all titles. Another title may hold higher positions,
    // which is why widening must not cut the range down to this title's count.
    widen(m_columnTree.Lists, m_lstFather->count());
}

// Numbers the sub-lists of the current title and list from 1. Both names come from the other two
// widgets, whose current items must still be the ones these sub-lists were filled for; moveColumn
// sees to that by blocking signals.
void frmOption::SetSonPos()
{
    const QString title = currentName(m_lstGrandFather);
    const QString list = currentName(m_lstFather);
    for (int i = 0; i < m_lstSon->count(); ++i) {
        const QString son = m_lstSon->item(i)->data(kNameRole).toString();
        for (const auto& r : recordsOf(m_clsmainoptionColumn, title, &list, &son))
            r->ListSonPos = i + 1;
        for (int row : rowsWhere(m_columnTree.ListSon, {{kTitleName, title}, {kListName, list}, {kListSonName, son}}))
            setCell(m_columnTree.ListSon, row, QStringLiteral("ListSonOrder"), Variant::fromLong(i + 1));
    }
    // These bounds too are shared, by the sub-lists of all lists, so they are widened and not
    // replaced.
    widen(m_columnTree.ListSons, m_lstSon->count());
}

} // namespace qv::options
