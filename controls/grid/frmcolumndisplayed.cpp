// Places and texts follow the chooser's fixed layout in twips. The picture buttons' arrows are drawn
// here so that the dialog needs no image files.
#include "frmcolumndisplayed.h"

#include "griddialogsupport.h"
#include "gridtexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qv::grid {

namespace {

// Selects the shape arrowIcon draws for the four buttons that move a column within the chosen
// list.
enum class Arrow { Top, Up, Down, Bottom };

// A black 16 x 16 arrow; Top and Bottom add the bar that the arrow points at.
QIcon arrowIcon(Arrow arrow)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the painter draws on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const bool up = arrow == Arrow::Top || arrow == Arrow::Up;
    // Up arrows run from the tip at y 4 to the base at 9 with the shaft below; down arrows mirror
    // this from 12 to 7 with the shaft above. That leaves rows 1 and 2, or 13 and 14, for the bar.
    const int tip = up ? 4 : 12;
    const int base = up ? 9 : 7;
    p.drawPolygon(QPolygon({QPoint(8, tip), QPoint(3, base), QPoint(13, base)}));
    p.drawRect(up ? QRect(6, 9, 4, 5) : QRect(6, 2, 4, 5));
    if (arrow == Arrow::Top)
        p.drawRect(3, 1, 10, 2);
    if (arrow == Arrow::Bottom)
        p.drawRect(3, 13, 10, 2);
    return QIcon(pixmap);
}

// The item's identity is the Name kept under UserRole; the visible text may occur twice and must
// not be used for lookups.
QString nameOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

QStringList namesOf(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(nameOf(list->item(i)));
    return names;
}

void append(QListWidget* list, const ClsGridTitle& title)
{
    // Passing the list to the constructor appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(title.DisplayName, list);
    item->setData(Qt::UserRole, title.Name);
}

// Walks the rows from the top, so the result is ascending; enablingRule and moveWithin rely on its
// size and its ends.
QList<int> selectedRows(const QListWidget* list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows.append(i);
    return rows;
}

} // namespace

// Both choosers share this constructor. The flag decides whether the reset button exists and what
// OK writes.
FrmColumnDisplayed::FrmColumnDisplayed(bool exportChooser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_export(exportChooser)
{
    setObjectName(exportChooser ? QStringLiteral("FrmExportColumnDisplayed") : QStringLiteral("FrmColumnDisplayed"));
    setModal(true);
    sizeDialogTwips(this, 6660, 3915);
    const auto button = [this](const QString& text, int l, int t, int w, int h) {
        auto* b = new QPushButton(text, this);
        // No button may take over as default when it gets the focus; Enter stays with Cmd_OK, made
        // the default below.
        b->setAutoDefault(false);
        placeTwips(b, l, t, w, h);
        return b;
    };
    Label1 = new QLabel(this);
    placeTwips(Label1, 240, 120, 690, 195);
    Listused = new QListWidget(this);
    Listused->setSelectionMode(QAbstractItemView::ExtendedSelection);
    placeTwips(Listused, 225, 375, 2100, 2985);
    Command3 = button(QStringLiteral("<"), 2460, 885, 390, 315);
    Command4 = button(QStringLiteral("<<"), 2460, 1260, 390, 315);
    Command5 = button(QStringLiteral(">"), 2460, 2010, 390, 315);
    Command6 = button(QStringLiteral(">>"), 2460, 2385, 390, 315);
    Label2 = new QLabel(this);
    placeTwips(Label2, 3000, 120, 1380, 195);
    ListDisplay = new QListWidget(this);
    ListDisplay->setSelectionMode(QAbstractItemView::ExtendedSelection);
    placeTwips(ListDisplay, 3000, 360, 2115, 2985);
    Cmd_OK = button(QString(), 5265, 375, 1215, 315);
    Cmd_OK->setDefault(true);
    Cmd_Cancel = button(QString(), 5265, 750, 1215, 315);
    // In the export chooser Cmd_Reset stays null, so every later use has to test it first.
    if (!m_export)
        Cmd_Reset = button(QString(), 5265, 1125, 1230, 315);
    Command8 = button(QString(), 5280, 1560, 315, 390);
    Command1 = button(QString(), 5280, 2040, 315, 390);
    Command2 = button(QString(), 5280, 2520, 315, 390);
    Command7 = button(QString(), 5280, 3000, 315, 390);
    Command8->setIcon(arrowIcon(Arrow::Top));
    Command1->setIcon(arrowIcon(Arrow::Up));
    Command2->setIcon(arrowIcon(Arrow::Down));
    Command7->setIcon(arrowIcon(Arrow::Bottom));
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    setBoxBackground(Text1, 0x8000000Fu);
    placeTwips(Text1, 240, 3480, 6255, 285);

    // Fires for selection changes made in code too, which is why the move methods block signals
    // and refresh the buttons themselves.
    connect(ListDisplay, &QListWidget::itemSelectionChanged, this, [this] {
        enablingRule();
        describe(ListDisplay);
    });
    connect(Listused, &QListWidget::itemClicked, this, [this] { describe(Listused); });
    connect(Command3, &QPushButton::clicked, this, [this] { moveBetween(ListDisplay, Listused, false); });
    connect(Command4, &QPushButton::clicked, this, [this] { moveBetween(ListDisplay, Listused, true); });
    connect(Command5, &QPushButton::clicked, this, [this] { moveBetween(Listused, ListDisplay, false); });
    connect(Command6, &QPushButton::clicked, this, [this] { moveBetween(Listused, ListDisplay, true); });
    connect(ListDisplay, &QListWidget::itemDoubleClicked, this, [this] { moveBetween(ListDisplay, Listused, false); });
    connect(Listused, &QListWidget::itemDoubleClicked, this, [this] { moveBetween(Listused, ListDisplay, false); });
    connect(Command8, &QPushButton::clicked, this, [this] { moveWithin(0); });
    connect(Command1, &QPushButton::clicked, this, [this] { moveWithin(-1); });
    connect(Command2, &QPushButton::clicked, this, [this] { moveWithin(1); });
    connect(Command7, &QPushButton::clicked, this, [this] { moveWithin(2); });
    // The result is written before accept, so it is in place when the caller regains control.
    connect(Cmd_OK, &QPushButton::clicked, this, [this] {
        if (m_export)
            writeExportField();
        else
            writeBack();
        accept();
    });
    connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (Cmd_Reset != nullptr)
        connect(Cmd_Reset, &QPushButton::clicked, this, [this] {
            resetColumns();
            accept();
        });
}

void FrmColumnDisplayed::Form_Load()
{
    applyDialogFont(this, F_FontName, F_FontSize);
    Label1->setText(gridText(201));
    Label2->setText(gridText(202));
    Label1->adjustSize();
    Label2->adjustSize();
    Cmd_OK->setText(gridText(203));
    Cmd_Cancel->setText(gridText(204));
    if (Cmd_Reset != nullptr)
        Cmd_Reset->setText(gridText(205));
    setWindowTitle(gridText(206));

    ListDisplay->clear();
    Listused->clear();
    if (FrmTitles != nullptr) {
        const QList<std::shared_ptr<ClsGridTitle>> titles = FrmTitles->NewEnum();
        // Places are compared exactly as floats. With titles at 1, 2 and 3, of which 2 is not
        // Visible, ListDisplay gets the first and third and Listused the second.
        for (qint32 i = 1; i <= titles.size(); ++i) {
            // Only the first title of each place is listed; a place outside 1..N lists none.
            const auto first =
                std::find_if(titles.begin(), titles.end(), [i](const auto& t) { return t->Order == float(i); });
            if (first != titles.end())
                append((*first)->Visible ? ListDisplay : Listused, **first);
        }
    }
    // Nothing is selected in the freshly filled lists, so there is no row to move yet.
    for (QPushButton* b : {Command8, Command1, Command2, Command7})
        b->setEnabled(false);
    Cmd_OK->setEnabled(true);
    Text1->clear();
}

QStringList FrmColumnDisplayed::DisplayedNames() const
{
    return namesOf(ListDisplay);
}

QStringList FrmColumnDisplayed::AvailableNames() const
{
    return namesOf(Listused);
}

// The arrows need exactly one selected row with room to move. In a list of four, row 0 enables
// down and bottom, row 3 enables up and top, rows 1 and 2 enable all four; two selected rows
// enable none.
void FrmColumnDisplayed::enablingRule()
{
    const QList<int> rows = selectedRows(ListDisplay);
    const bool one = rows.size() == 1;
    // The value -1 for an empty selection is never acted on, because one is false then.
    const int p = rows.isEmpty() ? -1 : rows.last();
    Command1->setEnabled(one && p > 0);
    Command8->setEnabled(one && p > 0);
    Command2->setEnabled(one && p < ListDisplay->count() - 1);
    Command7->setEnabled(one && p < ListDisplay->count() - 1);
}

void FrmColumnDisplayed::describe(const QListWidget* list)
{
    // Follows the current item, not the selection. Without a current item the previous description
    // stays in place.
    const QListWidgetItem* current = list->currentItem();
    if (current == nullptr || FrmTitles == nullptr)
        return;
    if (const auto title = FrmTitles->Item(qv::Variant::fromString(nameOf(current))))
        Text1->setText(title->Description);
}

void FrmColumnDisplayed::moveBetween(QListWidget* from, QListWidget* to, bool all)
{
    {
        // Otherwise each item taken or added could run enablingRule and describe in the middle of
        // the move.
        const QSignalBlocker blockFrom(from);
        const QSignalBlocker blockTo(to);
        // The index advances only past items that stay, because taking one shifts the next into
        // its row. From A, B, C with A and C selected, A goes at 0, B is passed at 0, and C goes
        // at 1; they arrive as A, C.
        for (int i = 0; i < from->count();) {
            if (!all && !from->item(i)->isSelected()) {
                ++i;
                continue;
            }
            // takeItem hands ownership to the caller and addItem passes it to the other list, so
            // the item must not be dropped in between.
            QListWidgetItem* item = from->takeItem(i);
            item->setSelected(false);
            to->addItem(item);
            item->setSelected(false);
        }
    }
    // At least one column has to remain chosen before OK can be pressed.
    Cmd_OK->setEnabled(ListDisplay->count() > 0);
    // With signals blocked enablingRule has not run, so the arrows are switched off here until the
    // next selection change in ListDisplay.
    for (QPushButton* b : {Command8, Command1, Command2, Command7})
        b->setEnabled(false);
}

// to: 0 top, -1 up, 1 down, 2 bottom.
void FrmColumnDisplayed::moveWithin(int to)
{
    const QList<int> rows = selectedRows(ListDisplay);
    if (rows.size() != 1)
        return;
    const int p = rows.first();
    const int last = ListDisplay->count() - 1;
    // With p at 2 and last at 4, the codes 0, -1, 1 and 2 give the targets 0, 1, 3 and 4.
    const int target = to == 0 ? 0 : to == 2 ? last : p + to;
    if (target < 0 || target > last || target == p)
        return;
    {
        const QSignalBlocker block(ListDisplay);
        QListWidgetItem* item = ListDisplay->takeItem(p);
        // The target counts rows after the item has been taken out, so no correction is needed
        // when moving down: B from A, B, C to target 2 leaves A, C and is inserted at the end as
        // A, C, B.
        ListDisplay->insertItem(target, item);
        // Taking the item out can move the current row to a neighbour; the moved item is made the
        // sole selection again so that repeated clicks keep moving it.
        ListDisplay->clearSelection();
        ListDisplay->setCurrentItem(item);
        item->setSelected(true);
    }
    // Stands in for the blocked selection signal, since the new row may have reached an end of the
    // list.
    enablingRule();
    describe(ListDisplay);
}

// Gives the displayed columns the lowest places and the available ones the places after them. With
// A, B, C at 1, 2, 3, a chosen list of C, A and B left available, C gets 1, A gets 2 and B gets 3,
// hidden.
void FrmColumnDisplayed::writeBack()
{
    if (FrmTitles == nullptr)
        return;
    const QList<std::shared_ptr<ClsGridTitle>> titles = FrmTitles->NewEnum();
    // The places the titles hold now, whole and in order, are handed out again.
    QList<float> places;
    for (const auto& t : titles)
        places.append(float(std::nearbyint(double(t->Order))));
    std::sort(places.begin(), places.end());
    // Shared by both calls of place, so the hidden columns continue where the displayed ones
    // stopped; the order of those two calls matters.
    qsizetype k = 0;
    const auto place = [&](const QStringList& names, bool visible) {
        for (const QString& name : names) {
            for (const auto& t : titles) {
                if (t->Name.compare(name, Qt::CaseInsensitive) != 0 || k >= places.size())
                    continue;
                const float v = places.at(k++);
                // DefaultChange is set only when a value really differs, so OK without any change
                // marks no title whose Order is already whole.
                if (t->Order != v) {
                    t->Order = v;
                    t->DefaultChange = true;
                }
                if (t->Visible != visible) {
                    t->Visible = visible;
                    t->DefaultChange = true;
                }
            }
        }
    };
    place(DisplayedNames(), true);
    place(AvailableNames(), false);
}

// Replaces the caller's list with the chosen names in list order; without a target or titles it
// leaves everything as it was.
void FrmColumnDisplayed::writeExportField()
{
    if (ExportField == nullptr || FrmTitles == nullptr)
        return;
    ExportField->clear();
    for (const QString& name : DisplayedNames())
        for (const auto& t : FrmTitles->NewEnum())
            if (t->Name.compare(name, Qt::CaseInsensitive) == 0)
                ExportField->append(t->Name);
}

// Works on the titles directly and ignores both lists, so moves made before the click are dropped.
// Every title is marked as changed, even one already at its defaults.
void FrmColumnDisplayed::resetColumns()
{
    if (FrmTitles == nullptr)
        return;
    for (const auto& t : FrmTitles->NewEnum()) {
        t->Order = t->DefaultOrder;
        t->Visible = true;
        t->Width = t->DefaultWidth;
        t->DefaultChange = true;
    }
}

} // namespace qv::grid
