// The picture-file list of a product. Its SQL is the two fixed statements of the design with the keys
// quoted as literals; the server checks them again.
//
// An opened file is written into a private temporary folder made for that opening, under a name made
// from the stored type cleaned of folder parts, and goes with the folder once the picture is read; a
// fixed name in the user's documents would let another program put something there first. Pictures
// are read with a size limit, so a stored file that claims a huge picture is refused, not decoded.
#include "frmlistview.h"

#include "mdlprocess.h"
#include "othertexts.h"
#include "productimage.h"

#include "fontmap.h"
#include "olecolor.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "twipsscale.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <limits>

namespace qv::other {
namespace {

// These settings belong to the thread, not to a window, so they outlast the list window: they can
// be set before it is made, and the next window finds the view mode the last one left.
thread_local quint32 t_popFormBackColor = 0;
thread_local QString t_popFormFontName;
thread_local float t_popFormFontSize = 0;
thread_local qint32 t_viewMode = 0;
// The one list window of this thread. The pointer turns null by itself when the window is
// destroyed, and closeEvent clears it earlier.
thread_local QPointer<FrmListView> t_listWindow;

// The file key is kept under this role on the item of column 0, so it travels with its row when
// the model is sorted.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kColumnWidthTwips = 1500;
// Pictures above this many pixels are refused before they are decoded (4 bytes a pixel: 256 MiB).
constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;

const QString kFileColumns = QStringLiteral("F_FILEID, F_FNAME, F_FSIZE, F_FTYPE");

qv::ErrorInfo objectNotSet()
{
    return qv::ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
}

// "Fileicon" (24 x 24) and "Filesmall" (16 x 16): a sheet with a folded corner and a small landscape.
QPixmap fileIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is laid out on a 16 by 16 grid and scaled. For the 24 pixel icon s is 1.5, so the
    // right edge at 13.5 falls on 20.25.
    const double s = size / 16.0;
    QPolygonF sheet;
    sheet << QPointF(2.5 * s, 0.5 * s) << QPointF(10.5 * s, 0.5 * s) << QPointF(13.5 * s, 3.5 * s)
          << QPointF(13.5 * s, 15.5 * s) << QPointF(2.5 * s, 15.5 * s);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.drawLine(QPointF(10.5 * s, 0.5 * s), QPointF(10.5 * s, 3.5 * s));
    p.drawLine(QPointF(10.5 * s, 3.5 * s), QPointF(13.5 * s, 3.5 * s));
    p.fillRect(QRectF(4 * s, 6 * s, 8 * s, 7 * s), QColor(150, 200, 240));
    QPolygonF hill;
    hill << QPointF(4 * s, 13 * s) << QPointF(7 * s, 9 * s) << QPointF(9 * s, 11 * s) << QPointF(12 * s, 8 * s)
         << QPointF(12 * s, 13 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 150, 70));
    p.drawPolygon(hill);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(6 * s, 8 * s), 1.1 * s, 1.1 * s);
    return pixmap;
}

QIcon filePictures()
{
    // Holds both sizes that setView asks for, 24 for the icon view and 16 for the others, so
    // neither has to be scaled from the other.
    QIcon icon;
    icon.addPixmap(fileIcon(24));
    icon.addPixmap(fileIcon(16));
    return icon;
}

// A failed add or delete: the server's error is taken before the rollback, which clears it.
void rollbackAndReport(qv::proxy::DataCenter* session, const QString& operation, const qv::ErrorInfo& runtime)
{
    qv::ErrorInfo server;
    if (session) {
        server = session->ErrInfo().error();
        // Callers also come here after a failed BeginTrans, when there may be no transaction to
        // roll back.
        if (session->InTransaction())
            (void)session->RollbackTrans();
    }
    // The server's error wins over the caller's. The runtime error is shown when there is no
    // session or the session holds no error number.
    if (server.number != 0)
        MdlProcess::ShowErrMessage(operation, 0, otherText(1) + server.description);
    else
        MdlProcess::ShowDCenterError(operation, runtime);
}

} // namespace

void setG_PopFormBackColor(quint32 color)
{
    t_popFormBackColor = color;
}

quint32 g_PopFormBackColor()
{
    return t_popFormBackColor;
}

void setG_PopFormFontName(const QString& name)
{
    t_popFormFontName = name;
}

QString g_PopFormFontName()
{
    return t_popFormFontName;
}

void setG_PopFormFontSize(float size)
{
    t_popFormFontSize = size;
}

float g_PopFormFontSize()
{
    return t_popFormFontSize;
}

void setG_ViewMode(qint32 mode)
{
    t_viewMode = mode;
}

qint32 g_ViewMode()
{
    return t_viewMode;
}

// Makes the window on first use and hands out the same one until it closes. The window deletes
// itself on closing, so a caller should ask again instead of keeping the pointer.
FrmListView* FrmListView::instance()
{
    if (!t_listWindow)
        t_listWindow = new FrmListView();
    return t_listWindow.data();
}

// Unlike instance(), this makes no window and returns null when none is open.
FrmListView* FrmListView::current()
{
    return t_listWindow.data();
}

void FrmListView::unload()
{
    if (FrmListView* window = t_listWindow.data())
        window->close();
}

FrmListView::FrmListView()
    : QWidget(nullptr, Qt::Window),
      m_menuBar(new QMenuBar(this)),
      m_stack(new QStackedWidget(this)),
      m_model(new QStandardItemModel(0, 3, this)),
      m_iconView(new QListView(m_stack)),
      m_detailView(new QTreeView(m_stack))
{
    // Closing deletes the window, but only when control is back in the event loop. Code that runs
    // after close() in the same call can therefore still use its members.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmListView"));
    setWindowIcon(QIcon(fileIcon(16)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_stack);
    // The order is changed by buttons as well as by the File menu: their access keys work anywhere in
    // the window.
    m_buttonRow = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addStretch(1);
    m_moveUpButton = new QPushButton(m_buttonRow);
    m_moveDownButton = new QPushButton(m_buttonRow);
    m_moveUpButton->setObjectName(QStringLiteral("cmdMoveUp"));
    m_moveDownButton->setObjectName(QStringLiteral("cmdMoveDown"));
    for (QPushButton* button : {m_moveUpButton, m_moveDownButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(m_moveUpButton, &QPushButton::clicked, this, &FrmListView::mnuMoveUp_Click);
    connect(m_moveDownButton, &QPushButton::clicked, this, &FrmListView::mnuMoveDown_Click);
    layout->addWidget(m_buttonRow);

    m_detailView->setModel(m_model);
    m_iconView->setModel(m_model);
    // Both views show one list: the selection is shared.
    auto* selection = new QItemSelectionModel(m_model, this);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_iconView), static_cast<QAbstractItemView*>(m_detailView)}) {
        // A view does not delete the selection model that is replaced, so its own is fetched
        // before the switch and deleted after it.
        QItemSelectionModel* own = view->selectionModel();
        view->setSelectionModel(selection);
        delete own;
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Mouse events go to the viewport and not to the view itself, so eventFilter has to be
        // installed there.
        view->viewport()->installEventFilter(this);
    }
    m_iconView->setObjectName(QStringLiteral("ListView"));
    m_iconView->setMovement(QListView::Static);
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setWrapping(true);
    m_detailView->setRootIsDecorated(false);
    m_detailView->setUniformRowHeights(true);
    m_detailView->setAllColumnsShowFocus(true);
    m_detailView->header()->setSectionsClickable(true);
    m_detailView->header()->setSortIndicatorShown(false);
    m_detailView->header()->setStretchLastSection(false);
    connect(m_detailView->header(), &QHeaderView::sectionClicked, this, &FrmListView::sortByColumn);
    m_stack->addWidget(m_iconView);
    m_stack->addWidget(m_detailView);
    // The actions must exist before updateMoveStates is connected and called, since that method
    // sets their enabled state.
    buildMenus();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &FrmListView::updateMoveStates);
    updateMoveStates();

    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    // HeightTwips covers the list alone; the menu bar and the button row are added to it. The 8
    // pixels are the row's upper and lower margins of 4 each.
    resize(scale.toPixelsX(WidthTwips),
           scale.toPixelsY(HeightTwips) + m_menuBar->sizeHint().height() + m_moveUpButton->sizeHint().height() + 8);
}

// Menus and actions are made without texts, which load fills in later. What is fixed here is the
// order: the position of a view action in m_viewActions is its mode number.
void FrmListView::buildMenus()
{
    m_fileMenu = m_menuBar->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("mnuFile1"));
    m_open = m_fileMenu->addAction(QString(), this, &FrmListView::mnuOpen_Click);
    m_add = m_fileMenu->addAction(QString(), this, &FrmListView::mnuAdd_Click);
    m_delete = m_fileMenu->addAction(QString(), this, &FrmListView::mnuDelete_Click);
    m_open->setObjectName(QStringLiteral("mnuOpen"));
    m_add->setObjectName(QStringLiteral("mnuAdd"));
    m_delete->setObjectName(QStringLiteral("mnuDelete"));
    m_fileMenu->addSeparator();
    m_moveUp = m_fileMenu->addAction(QString(), this, &FrmListView::mnuMoveUp_Click);
    m_moveDown = m_fileMenu->addAction(QString(), this, &FrmListView::mnuMoveDown_Click);
    m_moveUp->setObjectName(QStringLiteral("mnuMoveUp"));
    m_moveDown->setObjectName(QStringLiteral("mnuMoveDown"));
    m_viewMenu = m_menuBar->addMenu(QString());
    m_viewMenu->setObjectName(QStringLiteral("mnuView"));
    // The index is the mode: 0 icons, 1 small icons, 2 list, 3 details. setView and the text
    // numbers 2206 to 2209 in load depend on this order.
    const char* names[] = {"mnuIcon", "mnuSmallicon", "mnuList", "mnuReport"};
    for (qint32 mode = 0; mode < 4; ++mode) {
        QAction* action = m_viewMenu->addAction(QString(), this, [this, mode] { setView(mode); });
        action->setObjectName(QString::fromLatin1(names[mode]));
        action->setCheckable(true);
        m_viewActions.append(action);
    }
}

QAction* FrmListView::viewAction(qint32 mode) const
{
    return mode >= 0 && mode < m_viewActions.size() ? m_viewActions.at(mode) : nullptr;
}

// The title is set on every call, but the list is loaded once per window. After a failed load
// m_loaded is still false, so the next call tries again.
Status FrmListView::setCaptionAndLoad(const QString& caption)
{
    setWindowTitle(caption);
    if (m_loaded)
        return {};
    return load();
}

Status FrmListView::load()
{
    // This comes first because ListView_Refresh below takes its session from MdlProcess and not
    // from m_DataCenter.
    MdlProcess::setG_DataCenter(m_DataCenter);
    m_fileMenu->setTitle(otherText(2204));
    m_open->setText(otherText(2201));
    m_add->setText(otherText(2202));
    m_delete->setText(otherText(2203));
    m_moveUp->setText(otherText(2217));
    m_moveDown->setText(otherText(2218));
    m_moveUpButton->setText(otherText(2217));
    m_moveDownButton->setText(otherText(2218));
    m_viewMenu->setTitle(otherText(2205));
    for (qint32 mode = 0; mode < 4; ++mode)
        m_viewActions.at(mode)->setText(otherText(2206 + mode));

    // The host's form takes no input while the list is open: the list is modal over its window.
    QWidget* form = ParentUserControl ? ParentUserControl->ParentForm() : nullptr;
    if (!form)
        return objectNotSet();
    // The window flag is passed again because setParent would otherwise turn the list into a child
    // drawn inside the host's window. Modality is set while the list is still hidden, as it takes
    // effect when a window is shown.
    setParent(form->window(), Qt::Window);
    setWindowModality(Qt::WindowModal);
    m_loaded = true;

    ListView_Refresh(m_ProductID);
    applyLook();
    // Read before setView, which overwrites the stored mode. With 7 stored, the details view (3)
    // is shown and 7 is put back afterwards.
    const qint32 mode = g_ViewMode();
    setView(mode >= 0 && mode <= 2 ? mode : 3);
    // The view is the window's own choice here; g_ViewMode keeps what the user chose.
    setG_ViewMode(mode);
    return {};
}

void FrmListView::applyLook()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qv::ui::oleToColor(g_PopFormBackColor()));
    setPalette(pal);
    setAutoFillBackground(true);
    // Zero, the value until a size has been set, and negative sizes fall back to 9 points.
    const double size = g_PopFormFontSize() > 0 ? double(g_PopFormFontSize()) : 9.0;
    const QFont font = qv::ui::mapFont(g_PopFormFontName(), size);
    setFont(font);
    m_iconView->setFont(font);
    m_detailView->setFont(font);
}

void FrmListView::showOverOwner()
{
    if (QWidget* owner = parentWidget()) {
        // Centres the list on the owner's frame in screen coordinates. An owner at 100,100 of 800
        // x 600 has its centre at 499,399, so a list of 400 x 300 goes to 299,249.
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

QWidget* FrmListView::currentListWidget() const
{
    return m_stack->currentWidget();
}

// ---- views and sorting ----------------------------------------------------------------------------

void FrmListView::setView(qint32 mode)
{
    // The actions are in no exclusive group, so the check marks are set by hand. This also
    // restores the mark when the user picks the current view again, which has just toggled it off.
    for (qint32 i = 0; i < m_viewActions.size(); ++i)
        m_viewActions.at(i)->setChecked(i == mode);
    if (mode == 3) {
        m_stack->setCurrentWidget(m_detailView);
    } else {
        // A change of view mode leaves alone the list properties that were set explicitly, so the
        // constructor's static movement stays. For the same reason, flow, grid, wrapping and
        // spacing must be set anew below for each mode.
        m_iconView->setViewMode(mode == 0 ? QListView::IconMode : QListView::ListMode);
        m_iconView->setIconSize(mode == 0 ? QSize(24, 24) : QSize(16, 16));
        // Small icons run in rows, the list runs in columns; both wrap.
        m_iconView->setFlow(mode == 2 ? QListView::TopToBottom : QListView::LeftToRight);
        m_iconView->setWrapping(true);
        // The empty size for mode 2 switches the grid off, so the columns take their width from
        // the items and the spacing of 2 separates them.
        m_iconView->setGridSize(mode == 0 ? QSize(96, 60) : (mode == 1 ? QSize(120, 22) : QSize()));
        m_iconView->setWordWrap(mode == 0);
        m_iconView->setSpacing(mode == 2 ? 2 : 0);
        m_stack->setCurrentWidget(m_iconView);
    }
    // Kept outside the window, so the next list opens in the view chosen last.
    setG_ViewMode(mode);
}

// Sorting moves the rows of the model itself, so both views change and row numbers no longer
// follow the stored picture order. m_sortColumn records this for ListView_Refresh, which sorts
// again, and for movePicture, which drops the sorting. As text, a size of 100 comes before 20.
void FrmListView::sortByColumn(int column)
{
    // Always ascending, by the shown text: sizes sort as text.
    m_sortColumn = column;
    m_model->setSortRole(Qt::DisplayRole);
    m_model->sort(column, Qt::AscendingOrder);
    m_detailView->header()->setSortIndicatorShown(true);
    m_detailView->header()->setSortIndicator(column, Qt::AscendingOrder);
}

void FrmListView::popupFileMenu(const QPoint& globalPos)
{
    m_fileMenu->popup(globalPos);
}

bool FrmListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_iconView->viewport() || watched == m_detailView->viewport()) {
        // The menu opens on release, after the press has already changed the selection, so its
        // commands act on the item under the mouse. The event is still passed on to the view.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton)
                popupFileMenu(mouse->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                mnuOpen_Click();
                // The double click ends here, since opening a picture may have closed the window
                // and the view has nothing more to do with it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The pointer is cleared at once because the deletion comes later. Until then instance() would
// otherwise hand out a window that is about to go.
void FrmListView::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the next opening makes a fresh window.
    if (t_listWindow == this)
        t_listWindow.clear();
    event->accept();
}

// ---- rows -----------------------------------------------------------------------------------------

QString FrmListView::keyOf(int row) const
{
    // A row that does not exist gives an empty key.
    return m_model->item(row, 0) ? m_model->item(row, 0)->data(kKeyRole).toString() : QString();
}

// Rows come back from top to bottom as now shown, not in the order they were clicked, so the first
// entry is the topmost selected picture.
QList<int> FrmListView::selectedRows() const
{
    QList<int> rows;
    const QItemSelectionModel* selection = m_detailView->selectionModel();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // isRowSelected is true only when all columns of the row are selected. The icon view shows
        // column 0 alone and may select just that cell, which the second test catches.
        if (selection->isRowSelected(row, QModelIndex()) || selection->isSelected(m_model->index(row, 0)))
            rows.append(row);
    }
    return rows;
}

QStringList FrmListView::keys() const
{
    QStringList out;
    for (int row = 0; row < m_model->rowCount(); ++row)
        out.append(keyOf(row));
    return out;
}

QStringList FrmListView::selectedKeys() const
{
    QStringList out;
    for (int row : selectedRows())
        out.append(keyOf(row));
    return out;
}

// Selects by key because a refresh builds new rows and the old row numbers may mean other
// pictures. Keys no longer in the list are passed over, and whole rows are selected so that both
// views agree.
void FrmListView::selectKeys(const QStringList& wanted)
{
    QItemSelectionModel* selection = m_detailView->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (wanted.contains(keyOf(row)))
            selection->select(m_model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void FrmListView::ListView_Refresh(const QString& productId)
{
    // Only the rows are removed; clear() would take the column headings with it, and those are
    // made once per window.
    m_model->removeRows(0, m_model->rowCount());
    // Made on the first refresh only, so column widths the user has changed survive later ones.
    if (!m_columnsMade) {
        m_columnsMade = true;
        m_model->setHorizontalHeaderLabels({otherText(2210), otherText(2211), otherText(2212)});
        const int width = qv::ui::TwipsScale::forDevice(this).toPixelsX(kColumnWidthTwips);
        for (int column = 0; column < 3; ++column)
            m_detailView->setColumnWidth(column, width);
    }
    // Emptied before the returns below, so m_numbers never describes rows that are no longer
    // shown.
    m_numbers.clear();
    qv::proxy::DataCenter* session = MdlProcess::g_DataCenter();
    if (!session)
        return;
    // The picture frame, in the product's order; the key breaks a tie of numbers written by hand.
    qv::Recordset rows;
    if (session->OpenRecordset(rows, QStringLiteral("ProductPicture"), productId, {}, {},
                               QStringLiteral("F_SEQUENCENO, F_FILEID"))
        < 0)
        return;
    const auto read = rows.getRows({QStringLiteral("F_FILEID"), QStringLiteral("FILE__NAME"), QStringLiteral("FILE__SIZE"),
                                    QStringLiteral("FILE__TYPE"), QStringLiteral("F_SEQUENCENO")});
    // The values are already held in read, so the recordset is closed before the result is checked
    // and the error path cannot leave it open.
    MdlProcess::CloseRecordset(rows);
    if (!read.ok()) {
        MdlProcess::ShowErrMessage(otherText(100), qint32(read.error().number), read.error().description);
        return;
    }
    const QList<QList<qv::Variant>>& columns = read.value();
    const QIcon icon = filePictures();
    // The outer list is by field in the order requested above, the inner one by row:
    // columns.at(0).size() is the number of rows. Size is field 2 and type is field 3, but the
    // list shows the type before the size.
    for (qsizetype r = 0; r < columns.at(0).size(); ++r) {
        const QString key = columns.at(0).at(r).displayText();
        auto* name = new QStandardItem(icon, columns.at(1).at(r).displayText());
        name->setData(key, kKeyRole);
        auto* type = new QStandardItem(columns.at(3).at(r).displayText());
        auto* size = new QStandardItem(columns.at(2).at(r).displayText());
        m_model->appendRow({name, type, size});
        const qv::Variant number = columns.at(4).at(r);
        // A missing number becomes -1 and a text that is no number becomes 0. Places start at 1,
        // so neither can match one, and movePicture will write a number for that row.
        m_numbers.insert(key, number.isNull() ? -1 : qint32(number.displayText().toInt()));
    }
    // The rows were added in the stored order; a column the user has sorted by is applied again on
    // top. A negative m_sortColumn keeps the stored order.
    if (m_sortColumn >= 0)
        m_model->sort(m_sortColumn, Qt::AscendingOrder);

    const bool any = m_model->rowCount() > 0;
    if (m_Locked) {
        m_add->setEnabled(false);
        m_delete->setEnabled(false);
        m_open->setEnabled(any);
    } else {
        m_open->setEnabled(any);
        m_delete->setEnabled(any);
    }
    updateMoveStates();
}

void FrmListView::updateMoveStates()
{
    // Does nothing until buildMenus has made the actions.
    if (!m_moveUp)
        return;
    const QList<int> selected = selectedRows();
    // A move needs exactly one selected row with a neighbour on that side. In a list of three with
    // row 2 selected, up is enabled, and down is not, because 2 + 1 is not below 3.
    const bool one = !m_Locked && selected.size() == 1;
    const bool up = one && selected.first() > 0;
    const bool down = one && selected.first() + 1 < m_model->rowCount();
    m_moveUp->setEnabled(up);
    m_moveDown->setEnabled(down);
    m_moveUpButton->setEnabled(up);
    m_moveDownButton->setEnabled(down);
    // A locked list shows no order commands at all.
    m_buttonRow->setVisible(!m_Locked);
}

// ---- commands -------------------------------------------------------------------------------------

void FrmListView::mnuAdd_Click()
{
    qv::proxy::DataCenter* session = m_DataCenter;
    const QString operation = QStringLiteral("Add Product Image");
    QString path;
    if (MdlProcess::PickPictureFile(path, this) != 0) {
        // Cancelled: nothing was begun and nothing is pending, so nothing is shown.
        MdlProcess::ShowDCenterError(operation);
        return;
    }
    if (!session) {
        MdlProcess::ShowDCenterError(operation, objectNotSet());
        return;
    }
    const QFileInfo info(path);
    // The size is stored as a 32-bit number, so 2147483647 bytes is the most that passes. A larger
    // file is turned away here, before a key is made or a transaction begun.
    if (info.size() > std::numeric_limits<qint32>::max()) {
        MdlProcess::ShowDCenterError(operation, qv::ErrorInfo::make(qv::err::Overflow));
        return;
    }
    // The name runs up to the last dot and the type is what follows it: room.old.jpg gives
    // room.old and jpg. A file without a dot gives an empty type.
    const QString name = info.completeBaseName();
    const QString type = info.suffix();
    const qint32 size = qint32(info.size());
    // The key is needed by the file row, the upload and the link alike, so it is made first, and a
    // failure here needs no rollback.
    const Result<QString> fileId = session->NewGUID();
    if (!fileId.ok()) {
        MdlProcess::ShowDCenterError(operation, fileId.error());
        return;
    }
    const QString key = fileId.value();
    // Both rows and the bytes go in one transaction: without it the upload would commit a file row
    // of its own that a later failure could no longer take back.
    if (session->BeginTrans() != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    // The values follow the column list in the Insert below. The texts go through quoteText
    // because a file name may hold an apostrophe, as in children's room, which would end a plain
    // literal early.
    const QString values = qv::sqlliteral::quoteText(key) + u',' + qv::sqlliteral::quoteText(name) + u','
                           + QString::number(size) + u',' + qv::sqlliteral::quoteText(type);
    if (session->Insert(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID,F_FNAME,F_FSIZE,F_FTYPE"), values, key) != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    MdlProcess::setG_ParentForm(this);
    // The upload reports its own failure.
    if (MdlProcess::SaveFile(key, path, this) != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    // The link comes last, when the file row it points to exists. It carries no sequence number;
    // if the row comes back without one, the next move writes it.
    const QString link = qv::sqlliteral::quoteText(m_ProductID) + u',' + qv::sqlliteral::quoteText(key);
    if (session->Insert(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_PRDID,F_FILEID"), link, m_ProductID) != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    // A refused commit stored nothing: the list keeps what it showed.
    if (session->CommitTrans() != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    ListView_Refresh(m_ProductID);
    // The control shows the picture just added.
    PictureFailure unreadable;
    // Reads the local file that was just uploaded, not the stored copy. A file that cannot be read
    // as a picture stays in the list, and the control keeps what it shows.
    if (const QImage added = readPictureFile(path, unreadable); ParentUserControl && !unreadable.failed)
        ParentUserControl->LoadImage(added);
}

void FrmListView::mnuDelete_Click()
{
    qv::proxy::DataCenter* session = m_DataCenter;
    const QString operation = QStringLiteral("Delete Porduct Image");
    if (!session) {
        MdlProcess::ShowDCenterError(operation, objectNotSet());
        return;
    }
    if (session->BeginTrans() != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    const QString product = qv::sqlliteral::quoteText(m_ProductID);
    // All selected pictures share one transaction: if the third of three fails, the first two come
    // back as well. With nothing selected, the loop is skipped and the list is simply read again.
    for (const QString& key : selectedKeys()) {
        const QString file = qv::sqlliteral::quoteText(key);
        // The link goes before its file, so the foreign key holds at every step.
        if (session->Delete(QStringLiteral("TBLPRDPICTURE"),
                            QStringLiteral("F_PRDID = ") + product + QStringLiteral(" AND F_FILEID = ") + file)
                != 0
            || session->Delete(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = ") + file) != 0) {
            rollbackAndReport(session, operation, {});
            return;
        }
    }
    // The list is read again only once the deletes are committed: a refused commit deleted nothing,
    // and the list keeps the items it showed.
    if (session->CommitTrans() != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    ListView_Refresh(m_ProductID);
    // The control shows the product's first picture left.
    if (ParentUserControl)
        ParentUserControl->ShowFirstPicture();
}

// The step counts rows: -1 moves the picture up by one, 1 moves it down. The picture changes
// places with the one at the target row, and nothing is written when that row lies outside the
// list.
void FrmListView::movePicture(int step)
{
    qv::proxy::DataCenter* session = m_DataCenter;
    const QString operation = QStringLiteral("Move Product Image");
    if (m_Locked || !session)
        return;
    QStringList picked = selectedKeys();
    if (picked.size() != 1)
        return;
    // The key is taken before the refresh below, which can put the picture on another row and
    // clears the selection.
    const QString key = picked.first();
    if (m_sortColumn >= 0) {
        // The order changed is the stored one: the list shows it again before the move.
        m_sortColumn = -1;
        m_detailView->header()->setSortIndicatorShown(false);
        ListView_Refresh(m_ProductID);
        selectKeys({key});
    }
    QStringList order = keys();
    // This is -1 if the refresh no longer found the picture, and the move then ends without a
    // message.
    const qsizetype from = order.indexOf(key);
    const qsizetype to = from + step;
    if (from < 0 || to < 0 || to >= order.size())
        return;
    order.swapItemsAt(from, to);
    if (session->BeginTrans() != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    // The whole order is written 1, 2, ...: numbers written twice or left empty by hand are mended
    // with the move; rows already at their place are not written.
    const QString product = qv::sqlliteral::quoteText(m_ProductID);
    // With A, B and C numbered 1, 2, 3 and C moved up, the order is A, C, B: A is skipped, C gets
    // 2 and B gets 3. If A had no number, its -1 would differ from 1 and it would be written too.
    for (qsizetype i = 0; i < order.size(); ++i) {
        const qint32 number = qint32(i + 1);
        if (m_numbers.value(order.at(i), -1) == number)
            continue;
        if (session->Update(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_SEQUENCENO = ") + QString::number(number), {},
                            QStringLiteral("F_PRDID = ") + product + QStringLiteral(" AND F_FILEID = ")
                                + qv::sqlliteral::quoteText(order.at(i)))
            != 0) {
            rollbackAndReport(session, operation, {});
            return;
        }
    }
    if (session->CommitTrans() != 0) {
        rollbackAndReport(session, operation, {});
        return;
    }
    // Besides the rows this reads m_numbers again, so the next move compares with what is now
    // stored.
    ListView_Refresh(m_ProductID);
    selectKeys({key});
    if (QAbstractItemView* view = qobject_cast<QAbstractItemView*>(currentListWidget()))
        view->setCurrentIndex(m_model->index(int(to), 0));
    // Making an index current also changes the selection, in the icon view to a single cell, so
    // the whole row is selected once more.
    selectKeys({key});
}

// On failure the image is null and failure.failed is set. The runtime error stays empty when the
// query or the download failed, and missing is set in addition when there is no such file row.
QImage readStoredPicture(const QString& fileKey, QWidget* owner, PictureFailure& failure)
{
    failure = PictureFailure{};
    qv::Recordset row;
    // Closes the recordset on every way out of the function. It is declared after row, so it runs
    // while row still exists.
    struct Closer {
        qv::Recordset& rs;
        ~Closer() { MdlProcess::CloseRecordset(rs); }
    } closer{row};
    const auto fail = [&](const qv::ErrorInfo& runtime) {
        failure.failed = true;
        failure.runtime = runtime;
        return QImage();
    };
    if (MdlProcess::DCenterOpenRecordsetByString(row, QStringLiteral("SELECT ") + kFileColumns
                                                          + QStringLiteral(" FROM TBLFILE WHERE F_FILEID = ")
                                                          + qv::sqlliteral::quoteText(fileKey)))
        return fail({});
    // Both ends at once mean that the query returned no row.
    if (row.bof() && row.eof()) {
        failure.missing = true;
        return fail({});
    }
    const qv::Variant type = row.value(u"F_FTYPE");
    // The local file name is made from the type, so a null type ends the reading before anything
    // is downloaded.
    if (type.isNull())
        return fail(qv::ErrorInfo::make(94, QStringLiteral("Invalid use of Null")));
    // A folder of this reading only; the file and the folder go when it ends.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return fail(qv::ErrorInfo::make(75, QStringLiteral("Path/File access error: ") + folder.errorString()));
    const QString path = MdlProcess::pictureFilePath(folder.path(), type.displayText());
    // The progress window takes its font from the form it stands over.
    if (owner)
        MdlProcess::setG_ParentForm(owner);
    if (MdlProcess::LoadFile(fileKey, path, owner) != 0)
        return fail({});
    // The picture is decoded completely into memory and the reader is gone when the call returns,
    // so the file can be deleted next. A failure to decode reaches the caller through failure.
    const QImage picture = readPictureFile(path, failure);
    (void)MdlProcess::DeleteLocalFile(path);
    return picture;
}

QImage readPictureFile(const QString& path, PictureFailure& failure)
{
    failure = PictureFailure{};
    QImageReader reader(path);
    // The size comes from the picture's header, before its pixels are decoded.
    const QSize size = reader.size();
    // The limit is 67108864 pixels: 8192 x 8192 just passes and 8193 x 8192 does not. The width is
    // widened first because a product such as 65536 x 65536 does not fit an int.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
        failure.failed = true;
        failure.runtime = qv::ErrorInfo::make(7, QStringLiteral("Out of memory: the picture is too large"));
        return {};
    }
    const QImage picture = reader.read();
    // The null image is returned all the same, so callers go by failure.
    if (picture.isNull()) {
        failure.failed = true;
        failure.runtime = qv::ErrorInfo::make(481, QStringLiteral("Invalid picture"));
    }
    return picture;
}

void FrmListView::mnuOpen_Click()
{
    const QString operation = otherText(100);
    MdlProcess::setG_ParentForm(this);
    const QList<int> selected = selectedRows();
    // Without a selection, as after a double click in an empty list, nothing happens and no
    // message is shown.
    if (selected.isEmpty())
        return;
    // With several pictures selected, the topmost one is opened.
    PictureFailure failure;
    const QImage picture = readStoredPicture(keyOf(selected.first()), this, failure);
    // Tested before failed, because a missing file sets both and would otherwise get the general
    // message.
    if (failure.missing) {
        MdlProcess::ShowErrMessage(operation, 0, otherText(2026));
        return;
    }
    if (failure.failed) {
        MdlProcess::ShowDCenterError(operation, failure.runtime);
        return;
    }
    if (ParentUserControl)
        ParentUserControl->LoadImage(picture);
    // The list closes only after a picture was read; after a failure it stays open and another
    // picture can be chosen.
    close();
}

} // namespace qv::other
