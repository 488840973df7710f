// FrmPopAudit: the fixed pop-up that shows where one audited record (a price list, quote, proposal,
// contract or expense report) stands in its audit. On the left a tree of the record's audit rule:
// the rule's name, its levels and each level's auditors, each with the picture of its opinion; on
// the right a grid of all levels or of one level's auditors with opinion, revision, time and
// comment. The window only shows: it writes nothing, and its data source takes no edit.
//
// The server is read only while the window is built (at its first activation): the level and
// auditor rows for the grid, kept for the window's life, and for the tree the rule's name, the
// levels and each level's auditors. Clicks and row moves never read the server: a level's auditors
// come from the kept auditor rows, and a rebuilt data source lets go of those rows before it
// closes. Every key is written into SQL by the quoting helper; a table outside the five is refused
// before any SQL is made.
#pragma once

#include "popupform.h"

#include "gridlistener.h"
#include "recordset.h"
#include "tree.h"

#include <QIcon>
#include <QList>
#include <QPair>
#include <QRect>

#include <memory>

namespace qv::client {
class MdlDataCenter;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}

namespace qv::expenses {

class FrmPopAudit : public popups::PopupForm, public grid::GridListener {
    Q_OBJECT
public:
    explicit FrmPopAudit(QWidget* parent = nullptr);
    ~FrmPopAudit() override;

    // The session whose server the windows read and whose user is "the signed-in auditor" (not
    // owned); none: a window reads nothing and closes.
    static void setSession(client::MdlDataCenter* session);

    // The key column of an audited table (letter case not counted); empty for any other table.
    [[nodiscard]] static QString keyColumnOf(const QString& tableName);
    // The tree's and the grid's places in twips for a client area of clientTwips, with x and y
    // twips to the pixel: a margin of three pixels around and between, the tree a quarter of what
    // is left across.
    [[nodiscard]] static QPair<QRect, QRect> layoutOf(QSize clientTwips, int x, int y);
    // The picture keys, in the picture list's order.
    [[nodiscard]] static QStringList pictureKeys();

    // ---- state, for the screens' tests
    [[nodiscard]] other::Tree* tvAuditRule() const { return m_tree; }
    [[nodiscard]] grid::Grid* gridAuditor() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleAuditorRS() const { return m_rows.get(); }
    [[nodiscard]] const Recordset& levels() const { return m_rsLevels; }
    [[nodiscard]] const Recordset& auditors() const { return m_rsAuditors; }
    [[nodiscard]] qint32 showMode() const { return m_ShowMode; }
    [[nodiscard]] QString nodeKey() const { return m_NodeKey; }
    [[nodiscard]] qint32 lastSequenceNo() const { return m_LastSequenceNo; }

    // A click on node (what the tree's TreeClick runs).
    void nodeClick(const other::TreeNode& node);

    // The grid's events: the comment's button shows the comment; the focus in the grid closes the
    // pop-ups opened from this one.
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void EnterFocus() override;

protected:
    void Form_Load() override;
    void buildContent() override;
    void unloadForm() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class RowEvents;
    friend class RowEvents;

    [[nodiscard]] qint32 OpenAuditRecordsets();
    void InitTreeView(other::Tree& tree, qint32 status);
    void RefreshAuditorGrid();
    void InitDataSourceFields();
    void InitGridTitles();
    void SetDataSourceRows();
    void rowMoved();
    void layoutControls();
    // Selects node and reveals it (its parents expand).
    void select(const other::TreeNode& node);
    // The rows of a select: true when read; a refused read reports the server's error.
    [[nodiscard]] bool read(Recordset& rs, const QString& select);

    Recordset m_rsLevels;
    Recordset m_rsAuditors;
    qint32 m_ShowMode = 0;
    QString m_NodeKey;
    other::TreeNode m_LastNode;
    qint32 m_LastSequenceNo = 0;
    bool m_FirstActivate = true;
    std::unique_ptr<datasource::ClsRecordset> m_rows;
    std::unique_ptr<RowEvents> m_rowEvents;
    other::Tree* m_tree = nullptr;
    grid::Grid* m_grid = nullptr;
    QList<QPair<QString, QIcon>> m_ImageList1;
};

} // namespace qv::expenses
