// FrmListView: the window in which a user sees, opens, adds and deletes the picture files of one
// product. A picture file is a TBLFILE row linked to the product by a TBLPRDPICTURE row; the window
// lists them in four views (large icons, small icons, list, details with the columns Name, Type and
// Size) in the product's order (TBLPRDPICTURE.F_SEQUENCENO), adds one from a picked file (last; both
// rows and the file's bytes in one transaction), deletes the selected ones in one transaction, moves
// the selected one up or down (the new order saved at once), and opens one into the product image
// control that opened it.
//
// All database work goes through the opener's session; the transfer, the progress window, the picker
// and the reports are MdlProcess's. The window is modal over the window of the host's form while it
// is open, so the form cannot be used meanwhile. One window per user-interface thread; each opening
// after a close makes a fresh one, and the view last chosen is kept for the next (g_ViewMode).
#pragma once

#include "result.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QListView;
class QPushButton;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace qv::proxy {
class DataCenter;
}

namespace qv::other {

class ProductImage;

// ---- module state of the list, one set per user-interface thread
// The look the opening control hands over: back colour, font name and size of the window and list.
void setG_PopFormBackColor(quint32 color);
[[nodiscard]] quint32 g_PopFormBackColor();
void setG_PopFormFontName(const QString& name);
[[nodiscard]] QString g_PopFormFontName();
void setG_PopFormFontSize(float size);
[[nodiscard]] float g_PopFormFontSize();
// The last chosen view: 0 large icons, 1 small icons, 2 list, 3 details; 0 at start.
void setG_ViewMode(qint32 mode);
[[nodiscard]] qint32 g_ViewMode();

// Why a stored picture could not be shown: no such file row (missing), or another failure with its
// run-time error (none: the session's last server error says why).
struct PictureFailure {
    bool failed = false;
    bool missing = false;
    qv::ErrorInfo runtime;
};
// The picture of the stored file fileKey, fetched through the session of this thread's list
// (g_DataCenter) under a progress window over owner; a null image and failure set when it cannot be
// read. Nothing is reported.
[[nodiscard]] QImage readStoredPicture(const QString& fileKey, QWidget* owner, PictureFailure& failure);
// The picture of a local file, refused past the pixel bound the list keeps.
[[nodiscard]] QImage readPictureFile(const QString& path, PictureFailure& failure);

class FrmListView : public QWidget {
    Q_OBJECT

public:
    // Client area in twips.
    static constexpr int WidthTwips = 4620;
    static constexpr int HeightTwips = 3060;

    // The window of this thread, made when there is none yet (not loaded).
    [[nodiscard]] static FrmListView* instance();
    // The window of this thread, or null.
    [[nodiscard]] static FrmListView* current();
    // Closes and releases the window of this thread; nothing when there is none.
    static void unload();

    // Set by the opener before the window loads.
    qv::proxy::DataCenter* m_DataCenter = nullptr;
    QPointer<ProductImage> ParentUserControl;
    QString m_ProductID;
    bool m_Locked = false;

    // Sets the caption; the first time it loads the window: the session for the transfers, the menu
    // texts, modal over the window of the control's host form (error 91 when the control has no
    // form), the list read, the look and the view.
    [[nodiscard]] Status setCaptionAndLoad(const QString& caption);
    // Shows the window without blocking, centred on its owner.
    void showOverOwner();

    // Re-reads the product's files and sets the menu states; a failed read leaves the list empty and
    // the menu states as they were, without a message.
    void ListView_Refresh(const QString& productId);
    // Opens the first selected file into the control and closes the window.
    void mnuOpen_Click();
    // Adds a picked picture file to the product.
    void mnuAdd_Click();
    // Deletes every selected file of the product, without asking.
    void mnuDelete_Click();
    // Moves the one selected picture a place up (-1) or down (+1) in the product's order and saves
    // the whole order in one transaction; a column sort is dropped first, so the list shows the order
    // it changes. A refused save keeps the order as it was.
    void movePicture(int step);
    void mnuMoveUp_Click() { movePicture(-1); }
    void mnuMoveDown_Click() { movePicture(1); }
    // 0 large icons, 1 small icons, 2 list, 3 details.
    void setView(qint32 mode);
    // Sorts ascending by the column's text; stays on until the window closes.
    void sortByColumn(int column);
    // Pops the File menu up at globalPos (a right button release over the list does this).
    void popupFileMenu(const QPoint& globalPos);

    // ---- for tests and the preview
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] QStandardItemModel* model() const { return m_model; }
    [[nodiscard]] QListView* iconView() const { return m_iconView; }
    [[nodiscard]] QTreeView* detailView() const { return m_detailView; }
    // The view widget shown now.
    [[nodiscard]] QWidget* currentListWidget() const;
    // The file keys of the rows in the list's order, and of the selected rows.
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] QStringList selectedKeys() const;
    // Selects the rows of these keys only.
    void selectKeys(const QStringList& keys);
    [[nodiscard]] QMenu* mnuFile1() const { return m_fileMenu; }
    [[nodiscard]] QMenu* mnuView() const { return m_viewMenu; }
    [[nodiscard]] QAction* mnuOpen() const { return m_open; }
    [[nodiscard]] QAction* mnuAdd() const { return m_add; }
    [[nodiscard]] QAction* mnuDelete() const { return m_delete; }
    [[nodiscard]] QAction* mnuMoveUp() const { return m_moveUp; }
    [[nodiscard]] QAction* mnuMoveDown() const { return m_moveDown; }
    [[nodiscard]] QPushButton* cmdMoveUp() const { return m_moveUpButton; }
    [[nodiscard]] QPushButton* cmdMoveDown() const { return m_moveDownButton; }
    // Large icons, small icons, list, details.
    [[nodiscard]] QAction* viewAction(qint32 mode) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmListView();
    void buildMenus();
    [[nodiscard]] Status load();
    void applyLook();
    // The file key of a row.
    [[nodiscard]] QString keyOf(int row) const;
    [[nodiscard]] QList<int> selectedRows() const;
    // Move Up and Move Down: one picture selected, a neighbour on that side, the list not locked.
    void updateMoveStates();

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_open = nullptr;
    QAction* m_add = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_moveUp = nullptr;
    QAction* m_moveDown = nullptr;
    QPushButton* m_moveUpButton = nullptr;
    QPushButton* m_moveDownButton = nullptr;
    QWidget* m_buttonRow = nullptr;
    QList<QAction*> m_viewActions;
    // The stored number of each row's picture (by file key), as last read.
    QHash<QString, qint32> m_numbers;
    QStackedWidget* m_stack = nullptr;
    QStandardItemModel* m_model = nullptr;
    QListView* m_iconView = nullptr;
    QTreeView* m_detailView = nullptr;
    int m_sortColumn = -1;
    bool m_columnsMade = false;
    bool m_loaded = false;
};

} // namespace qv::other
