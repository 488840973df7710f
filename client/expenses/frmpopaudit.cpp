// The tree's selection and the grid's current row follow each other without a server read. The
// row-move walk goes through the siblings in the direction the sequence number moved; two auditors
// with one sequence number, or rows in another order, would leave it short of the row's node at the
// end of the siblings, so the node with the row's key is then taken among the siblings directly,
// and the end sibling stays selected when there is none.
#include "frmpopaudit.h"

#include "expensestexts.h"

#include "clsfields.h"
#include "clsgridtitle.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "screenstyle.h"
#include "sqlliteral.h"
#include "twipsscale.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTreeWidget>

#include <exception>

namespace qv::expenses {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_DateType;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;
using sqlliteral::quoteText;

namespace {

// The one session pointer shared by the windows of this class. It is handed out by reference so
// that setSession can write through it; it stays null until then, and read() tests for that before
// using it.
client::MdlDataCenter*& sessionRef()
{
    static client::MdlDataCenter* session = nullptr;
    return session;
}

// Values of F_NODETYPE in TBLAOPNODE: the first picks the level rows, the second the auditor rows.
// The two kinds live in one table and are tied by F_PNODEID, which in an auditor's row holds the
// F_ARNODEID of its level.
constexpr qint32 kLevelNode = 65537;
constexpr qint32 kAuditorNode = 131072;

// The six pictures: auditors as round marks, levels as square ones; green approve, red reject,
// grey for no opinion yet.
QIcon drawPicture(bool level, int opinion)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Any opinion other than 1 or 2 falls through to grey here and to the three dots below, so a
    // new opinion number still gets a complete picture.
    const QColor fill = opinion == 1 ? QColor(0x2e, 0x8b, 0x3c)
        : opinion == 2               ? QColor(0xc6, 0x28, 0x28)
                                     : QColor(0x9e, 0x9e, 0x9e);
    p.setPen(QPen(fill.darker(140), 1));
    p.setBrush(fill);
    if (level)
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    else
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The brush goes off before the mark is drawn; otherwise drawPath would fill the area enclosed
    // by the tick as well as stroking it.
    p.setBrush(Qt::NoBrush);
    if (opinion == 1) {
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5.5);
        p.drawPath(tick);
    } else if (opinion == 2) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else {
        p.drawPoint(QPointF(5, 8));
        p.drawPoint(QPointF(8, 8));
        p.drawPoint(QPointF(11, 8));
    }
    return QIcon(pixmap);
}

// A missing opinion, one that does not convert to a number and any number but 1 and 2 all give the
// unknown picture. The names returned here and in levelPicture must be among pictureKeys(),
// because InitTreeView hands the tree's image list only those keys.
QString auditorPicture(const Variant& opinion)
{
    const Result<qint32> o = opinion.toLong();
    if (!opinion.isMissing() && o.ok() && o.value() == 1)
        return QStringLiteral("picAuditApprove");
    if (!opinion.isMissing() && o.ok() && o.value() == 2)
        return QStringLiteral("picAuditReject");
    return QStringLiteral("picAuditUnknown");
}

QString levelPicture(const Variant& opinion)
{
    const Result<qint32> o = opinion.toLong();
    if (!opinion.isMissing() && o.ok() && o.value() == 1)
        return QStringLiteral("picAuditOpinionApprove");
    if (!opinion.isMissing() && o.ok() && o.value() == 2)
        return QStringLiteral("picAuditOpinionReject");
    return QStringLiteral("picAuditOpinionUnknown");
}

void showError(const QString& source, qint32 number, const QString& description)
{
    QString text = description;
    dialogs::ErrorReporter::instance().ShowErrMessage(source, number, text);
}

// The node's kind as InitTreeView tagged it: 1 for the root, 2 for a level, 3 for an auditor, and
// 0 for no node. nodeClick uses the same numbers as m_ShowMode, so tags and modes have to change
// together.
qint32 tagOf(const other::TreeNode& node)
{
    return node.isNull() ? 0 : node.Tag().toInt();
}

// The node step places along under the same parent, or a null node when there is none. With three
// children, index 2 and step 1 give 3, which is past the end; index 0 and step -1 give -1. A
// top-level item has no parent item and so no siblings here. The null result is what ends the
// walks in rowMoved.
other::TreeNode sibling(other::Tree& tree, const other::TreeNode& node, int step)
{
    QTreeWidgetItem* item = node.item();
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    if (!parent)
        return {};
    const int at = parent->indexOfChild(item) + step;
    if (at < 0 || at >= parent->childCount())
        return {};
    return tree.TreeNodes().nodeOf(parent->child(at));
}

} // namespace

// Passes the data source's events on to the form: its request for rows ends in SetDataSourceRows,
// a change of the current row in rowMoved. The form owns this object and outlives it, so a plain
// reference is enough. One instance serves each data source in turn as RefreshAuditorGrid replaces
// them.
class FrmPopAudit::RowEvents : public datasource::ClsRecordsetListener {
public:
    explicit RowEvents(FrmPopAudit& owner) : m_owner(owner) {}
    void DataSourceInitUser(const QString&, const QString&) override { m_owner.SetDataSourceRows(); }
    void MoveRecordAfter() override { m_owner.rowMoved(); }

private:
    FrmPopAudit& m_owner;
};

FrmPopAudit::FrmPopAudit(QWidget* parent)
    : PopupForm(Frame::FixedDialog, popups::PopupBuild::Client, parent), m_rowEvents(std::make_unique<RowEvents>(*this))
{
    setObjectName(QStringLiteral("FrmPopAudit"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_tree = new other::Tree(this);
    m_tree->setObjectName(QStringLiteral("tvAuditRule"));
    QFont treeCaption(QStringLiteral("MS Sans Serif"));
    treeCaption.setPointSizeF(9.75);
    m_tree->setCaptionFont(treeCaption);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridAuditor"));
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    m_grid->setCaptionFont(gridFont);
    m_grid->setFontName(gridFont.family());
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontName(gridFont.family());
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->setEnableSum(false);
    m_grid->addListener(this);
    connect(m_tree, &other::Tree::TreeClick, this, [this](other::TreeNode node) { nodeClick(node); });
    // These two arrays run parallel to pictureKeys(): entry 1, for example, is {false, 2}, a round
    // red mark, and belongs to picAuditReject. A key added or moved there needs the same change in
    // both arrays, as the loop below takes its length from the keys.
    const bool levels[] = {false, false, false, true, true, true};
    const int opinions[] = {1, 2, 0, 1, 2, 0};
    const QStringList keys = pictureKeys();
    for (int i = 0; i < keys.size(); ++i)
        m_ImageList1.append({keys.at(i), drawPicture(levels[i], opinions[i])});
}

FrmPopAudit::~FrmPopAudit()
{
    // The detaching has to be done by hand. Members are destroyed in reverse order of declaration,
    // so m_rowEvents goes before m_rows, and the grid, a child widget, is deleted only after both.
    // Without these calls the data source would still list a dead listener, and the grid would
    // still point to a dead data source and a dead form.
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_rows)
        m_rows->removeListener(m_rowEvents.get());
}

void FrmPopAudit::setSession(client::MdlDataCenter* session)
{
    sessionRef() = session;
}

QStringList FrmPopAudit::pictureKeys()
{
    return {QStringLiteral("picAuditApprove"),       QStringLiteral("picAuditReject"),
            QStringLiteral("picAuditUnknown"),       QStringLiteral("picAuditOpinionApprove"),
            QStringLiteral("picAuditOpinionReject"), QStringLiteral("picAuditOpinionUnknown")};
}

QString FrmPopAudit::keyColumnOf(const QString& tableName)
{
    // The table names are kept in upper case because the argument is upper-cased before the
    // comparison: "tblQtList" becomes TBLQTLIST and gives F_QTLID. InitTreeView relies on this
    // list as its gate: a name not found here never gets into a select, so a new entry also widens
    // what can be put into the SQL there.
    static const QList<QPair<QString, QString>> tables{{QStringLiteral("TBLPRICELIST"), QStringLiteral("F_PLID")},
                                                       {QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID")},
                                                       {QStringLiteral("TBLPROPOSAL"), QStringLiteral("F_PPSID")},
                                                       {QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID")},
                                                       {QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID")}};
    const QString upper = tableName.toUpper();
    for (const auto& [table, key] : tables) {
        if (table == upper)
            return key;
    }
    return {};
}

QPair<QRect, QRect> FrmPopAudit::layoutOf(QSize clientTwips, int x, int y)
{
    const int W = clientTwips.width();
    const int H = clientTwips.height();
    // The nine pixels taken off are the three margins of three: left, middle and right. For 9405
    // by 3270 twips at 15 twips to the pixel the tree gets (9405 - 135) / 4 = 2317 across and 3270
    // - 90 = 3180 down, and starts at 45, 45. The grid then starts at 45 + 2317 + 45 = 2407 and is
    // 6951 wide. The division drops up to three twips, which are added to the right margin.
    const QRect tree(3 * x, 3 * y, (W - 9 * x) / 4, H - 6 * y);
    // The edge is built from left() + width() because QRect::right() is one less than that.
    const QRect grid(tree.left() + tree.width() + 3 * x, tree.top(), 3 * tree.width(), tree.height());
    return {tree, grid};
}

void FrmPopAudit::Form_Load()
{
    registerPopup();
    setSizePixels(ui::twipsToPixels(9405), ui::twipsToPixels(3270));
    dialogs::MdlProcessScreenStyle::SetScreenStyle(this, dialogs::MdlProcessScreenStyle::ChildWindow);
    dialogs::MdlProcessScreenStyle::SetScreenStyle(m_grid, dialogs::MdlProcessScreenStyle::PopGrid);
    dialogs::MdlProcessScreenStyle::SetScreenStyle(m_tree, dialogs::MdlProcessScreenStyle::Tree);
    placeAtAnchor();
    setWindowTitle(ExpensesTexts::text(ExpensesTexts::AuditedState));
    layoutControls();
    m_LastNode = {};
    // Arms buildContent, which does the reading; nothing is read from the server while the form
    // loads.
    m_FirstActivate = true;
    clearFilled();
}

void FrmPopAudit::resizeEvent(QResizeEvent* event)
{
    PopupForm::resizeEvent(event);
    layoutControls();
}

void FrmPopAudit::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int x = scale.twipsPerPixelX();
    const int y = scale.twipsPerPixelY();
    // The places are worked out in twips and turned into pixels only at the end, so layoutOf
    // depends on nothing but its arguments and can be checked without a window.
    const auto [tree, grid] = layoutOf(scale.toTwips(size()), x, y);
    m_tree->setGeometry(scale.toPixels(tree));
    m_grid->setGeometry(scale.toPixels(grid));
}

void FrmPopAudit::buildContent()
{
    // Later activations change nothing.
    if (!m_FirstActivate)
        return;
    // Cleared before the work starts, so an activation that arrives during the reads, or after a
    // failed build, does not start a second one.
    m_FirstActivate = false;
    try {
        // The grid's rows must be there before the tree is built, because InitTreeView ends with a
        // node click that fills the grid from them. A failure has already been reported by read(),
        // so the window only closes here.
        if (OpenAuditRecordsets() != 0) {
            closeWhenActive();
            return;
        }
        InitTreeView(*m_tree, m_RetVal);
    } catch (const std::exception& e) {
        showError(QStringLiteral("Form_Activate"), 0, QString::fromUtf8(e.what()));
        closeWhenActive();
    }
}

// Every select of this window goes through here, and errors are shown here, so callers only clean
// up and return. Only a negative result counts as a failure; whether there are any rows is for the
// caller to check.
bool FrmPopAudit::read(Recordset& rs, const QString& select)
{
    client::MdlDataCenter* dc = sessionRef();
    if (!dc) {
        showError(objectName(), -1, ExpensesTexts::text(ExpensesTexts::AuditRecordLost));
        return false;
    }
    if (dc->DataCenter().OpenRecordsetByString(rs, select) < 0) {
        const ErrorInfo error = dc->DataCenter().ErrInfo().error();
        showError(error.source, qint32(error.number), error.description);
        return false;
    }
    return true;
}

// Reads the two row sets the grid works from for as long as the window lives: the record's levels,
// and the auditors of all its levels together, which SetDataSourceRows later cuts down to one
// level. The column names must match the fields in InitDataSourceFields. Returns 0 when both were
// read, otherwise -1.
qint32 FrmPopAudit::OpenAuditRecordsets()
{
    const QString record = quoteText(m_RecID);
    const QString levels =
        QStringLiteral("Select a.F_ARNODEID, a.F_PNODEID, a.F_NODENAME, a.F_SEQUENCENO, a.F_REVISION, "
                       "a.F_AUDITOPIDX, a.F_AUDITTIME, b.F_AUDITOPINION ")
        + QStringLiteral("From TBLAOPNODE a ")
        + QStringLiteral("     Inner Join TURAUDITOPINION b On a.F_AUDITOPIDX = b.F_AUDITOPIDX ")
        + QStringLiteral("Where a.F_RECID = ") + record + QStringLiteral(" And a.F_NODETYPE = ")
        + QString::number(kLevelNode) + u' ' + QStringLiteral("Order By a.F_SEQUENCENO ASC");
    // F_FULLNAME is put together as login name, then surname and given name in brackets, the same
    // form InitTreeView builds for the tree's text. The inner join to TBLUSER keeps only rows
    // whose auditor id is above 0 and belongs to a user.
    const QString auditors =
        QStringLiteral(
            "Select a.F_ARNODEID, a.F_PNODEID, a.F_SEQUENCENO, c.F_UID, c.F_ULOGINNAME + '(' + c.F_USURNAME + ' ' "
            "+ c.F_UGIVENNAME + ')' As F_FULLNAME, a.F_REVISION, a.F_AUDITOPIDX, a.F_AUDITTIME, a.F_DESCRIPT, "
            "b.F_AUDITOPINION ")
        + QStringLiteral("From TBLAOPNODE a ")
        + QStringLiteral("     Inner Join TURAUDITOPINION b On a.F_AUDITOPIDX = b.F_AUDITOPIDX ")
        + QStringLiteral("     Inner Join TBLUSER c On a.F_ADTPSNID = c.F_UID And a.F_ADTPSNID > 0 ")
        + QStringLiteral("Where a.F_RECID = ") + record + QStringLiteral(" And a.F_NODETYPE = ")
        + QString::number(kAuditorNode) + u' ' + QStringLiteral("Order By a.F_SEQUENCENO ASC");
    // The second select is not tried when the first fails, so the user sees one message and not
    // two.
    if (!read(m_rsLevels, levels) || !read(m_rsAuditors, auditors))
        return -1;
    return 0;
}

void FrmPopAudit::select(const other::TreeNode& node)
{
    if (node.isNull())
        return;
    // Climbs from the nearest parent until Parent() gives a null node, which is the case above the
    // root.
    for (other::TreeNode up = node.Parent(); !up.isNull(); up = up.Parent())
        up.setExpanded(true);
    m_tree->TreeView()->setCurrentItem(node.item());
    m_tree->TreeView()->scrollToItem(node.item());
}

// Builds the tree from the top down: the rule's name as the root, the levels below it, and one
// more select per level for that level's auditors. A record with four levels therefore takes six
// reads here. It ends by running a click on the starting node, which gives the grid its first
// content.
void FrmPopAudit::InitTreeView(other::Tree& tree, qint32 status)
{
    Recordset rule;
    Recordset levelRows;
    Recordset auditorRows;
    // The common way out for failures that read() has not reported itself. It closes all three
    // recordsets whichever of them are open, so it can be called from any point below. After a
    // failed read() the code closes them directly instead, or the user would get a second message.
    auto fail = [&](qint32 number, const QString& description) {
        rule.close();
        levelRows.close();
        auditorRows.close();
        showError(QStringLiteral("InitTreeView"), number, description);
    };
    const QString keyColumn = keyColumnOf(m_TableName);
    if (keyColumn.isEmpty()) {
        fail(-1, ExpensesTexts::text(ExpensesTexts::NotAuditable));
        return;
    }
    // The pictures go in before the first node, since the nodes name them by key.
    for (const auto& [key, picture] : std::as_const(m_ImageList1))
        (void)tree.TreeListImages().Add(key, picture);
    tree.setCaption(ExpensesTexts::text(ExpensesTexts::AuditedState));
    const QString record = quoteText(m_RecID);
    // The table is one of the five (checked above), so its name goes into the text as it came.
    const QString ruleSql = QStringLiteral("Select a.F_ARNAME ") + QStringLiteral("From ") + m_TableName
        + QStringLiteral(" a ") + QStringLiteral("Where a.") + keyColumn + QStringLiteral(" = ") + record;
    if (!read(rule, ruleSql)) {
        rule.close();
        return;
    }
    if (!rule.isOpen() || rule.recordCount() == 0) {
        fail(-1, ExpensesTexts::text(ExpensesTexts::AuditRecordLost) + QStringLiteral("\r\n") + ruleSql);
        return;
    }
    (void)rule.moveFirst();
    const QString ruleName = rule.value(QStringLiteral("F_ARNAME")).displayText();
    rule.close();
    // The record's status counts differently from an opinion: here 2 is approved and 3 rejected,
    // while auditorPicture and levelPicture take 1 and 2. A status passed to those functions would
    // show an approved record as rejected.
    const QString rootPicture = status == 2 ? QStringLiteral("picAuditApprove")
        : status == 3                       ? QStringLiteral("picAuditReject")
                                            : QStringLiteral("picAuditUnknown");
    const Result<other::TreeNode> root =
        tree.TreeNodes().Add({}, other::tvwFirst, QStringLiteral("Root"), ruleName, rootPicture);
    if (!root.ok()) {
        fail(-1, root.error().description);
        return;
    }
    // This tag and the tags 2 and 3 set below are how nodeClick and rowMoved tell the kinds of
    // node apart.
    root.value().setTag(QVariant(qint16(1)));
    const QString levelsSql = QStringLiteral("Select a.F_AUDITOPIDX, a.F_ARNODEID, a.F_NODENAME ")
        + QStringLiteral("From TBLAOPNODE a ") + QStringLiteral("Where a.F_RECID = ") + record
        + QStringLiteral(" And a.F_NODETYPE = ") + QString::number(kLevelNode) + QStringLiteral(" ")
        + QStringLiteral("Order By a.F_SEQUENCENO ASC ");
    if (!read(levelRows, levelsSql)) {
        levelRows.close();
        return;
    }
    client::MdlDataCenter* dc = sessionRef();
    other::TreeNode mine;
    // The loop is entered only with an open recordset that has rows and a successful moveFirst. It
    // stops at the end or at the first moveNext that fails, so a failing move cannot keep it going
    // on the same row.
    for (bool more = levelRows.isOpen() && levelRows.recordCount() > 0 && levelRows.moveFirst().ok();
         more && !levelRows.eof(); more = levelRows.moveNext().ok()) {
        // The level's F_ARNODEID does three jobs: it is the node's key, the parent key under which
        // the auditors are added, and, once clicked, the m_NodeKey that SetDataSourceRows compares
        // with F_PNODEID.
        const QString levelKey = levelRows.value(QStringLiteral("F_ARNODEID")).displayText();
        const Result<other::TreeNode> level =
            tree.TreeNodes().Add(QStringLiteral("Root"), other::tvwChild, levelKey,
                                 levelRows.value(QStringLiteral("F_NODENAME")).displayText(),
                                 levelPicture(levelRows.value(QStringLiteral("F_AUDITOPIDX"))));
        if (!level.ok()) {
            fail(-1, level.error().description);
            return;
        }
        level.value().setTag(QVariant(qint16(2)));
        const QString auditorsSql =
            QStringLiteral(
                "Select a.F_AUDITOPIDX, a.F_ARNODEID, c.F_UID, c.F_ULOGINNAME, c.F_USURNAME, c.F_UGIVENNAME ")
            + QStringLiteral("From TBLAOPNODE a ")
            + QStringLiteral("     Inner Join TBLUSER c On a.F_ADTPSNID = c.F_UID And a.F_ADTPSNID > 0 ")
            + QStringLiteral("Where a.F_RECID = ") + record + QStringLiteral(" And a.F_PNODEID = ")
            + quoteText(levelKey) + QStringLiteral(" ") + QStringLiteral("Order By a.F_SEQUENCENO ASC ");
        if (!read(auditorRows, auditorsSql)) {
            levelRows.close();
            auditorRows.close();
            return;
        }
        for (bool next = auditorRows.isOpen() && auditorRows.recordCount() > 0 && auditorRows.moveFirst().ok();
             next && !auditorRows.eof(); next = auditorRows.moveNext().ok()) {
            const QString text = auditorRows.value(QStringLiteral("F_ULOGINNAME")).displayText() + u'('
                + auditorRows.value(QStringLiteral("F_USURNAME")).displayText() + u' '
                + auditorRows.value(QStringLiteral("F_UGIVENNAME")).displayText() + u')';
            const Result<other::TreeNode> auditor = tree.TreeNodes().Add(
                levelKey, other::tvwChild, auditorRows.value(QStringLiteral("F_ARNODEID")).displayText(), text,
                auditorPicture(auditorRows.value(QStringLiteral("F_AUDITOPIDX"))));
            if (!auditor.ok()) {
                fail(-1, auditor.error().description);
                return;
            }
            auditor.value().setTag(QVariant(qint16(3)));
            // Selecting each auditor as it is added opens its level, so the tree ends up showing
            // the levels that have auditors. It also leaves the last auditor selected, which is
            // the starting node when the signed-in user is not among them.
            select(auditor.value());
            const Result<qint32> uid = auditorRows.value(QStringLiteral("F_UID")).toLong();
            // The first match is kept: a user who audits at levels 1 and 3 starts on the node in
            // level 1. Without a session nobody matches.
            if (mine.isNull() && dc && uid.ok() && uid.value() == dc->UserID)
                mine = auditor.value();
        }
        // The same recordset is opened again for the next level, so it is closed at the end of
        // each pass.
        auditorRows.close();
    }
    levelRows.close();
    // The click is run directly after the selection, so the grid is filled without waiting for the
    // user. If no auditor was added and the tree has no selected node, nothing is clicked.
    if (!mine.isNull()) {
        select(mine);
        nodeClick(mine);
    } else if (const other::TreeNode selected = tree.SelectedItem(); !selected.isNull()) {
        nodeClick(selected);
    }
}

// The node's tag decides what the grid lists: the root shows the levels, a level shows its
// auditors, and an auditor shows the auditors of its level with the current row on that auditor. A
// node without a tag gives mode 0 and leaves the grid as it is.
void FrmPopAudit::nodeClick(const other::TreeNode& node)
{
    if (node.isNull())
        return;
    try {
        m_ShowMode = tagOf(node);
        if (m_ShowMode == 1 || m_ShowMode == 2) {
            // The key and the mode must be set before RefreshAuditorGrid, since the rows, fields
            // and titles are all chosen from them during that call.
            m_NodeKey = node.Key();
            RefreshAuditorGrid();
        } else if (m_ShowMode == 3) {
            const other::TreeNode level = node.Parent();
            // The grid already lists this level when the last click was on the level itself or on
            // one of its auditors. Going from one auditor to another in the same level keeps the
            // grid and only moves its row; coming from the root or from another level rebuilds it.
            const bool listed = m_rows && !m_LastNode.isNull() && (level == m_LastNode || level == m_LastNode.Parent());
            if (!listed) {
                // The rebuild runs as if the level had been clicked, so the mode becomes 2. With
                // 3, the functions that add fields, titles and rows would add nothing.
                m_ShowMode = tagOf(level);
                m_NodeKey = level.Key();
                RefreshAuditorGrid();
            }
            m_grid->setCaption(m_tree->SelectedItem().Text());
            if (ClsFields* id = m_rows ? m_rows->Item(QStringLiteral("F_ARNODEID")) : nullptr) {
                // Rows are numbered from 1 when looked up by number; GetValue(0), as used in
                // rowMoved, reads the current row. If no row has the node's key, the current row
                // stays where it is.
                for (qint32 row = 1; row <= m_rows->Rows(); ++row) {
                    if (id->GetValue(row).displayText() == node.Key()) {
                        m_rows->setAbsolutePosition(row);
                        break;
                    }
                }
            }
        }
        // Set last, because the test above needs the node of the previous click. If an exception
        // is thrown on the way, the earlier node stays on record.
        m_LastNode = node;
    } catch (const std::exception& e) {
        showError(QStringLiteral("tvAuditRule_TreeClick"), 0, QString::fromUtf8(e.what()));
    }
}

// Replaces the data source with a new one for the current mode and key. The order matters: the
// grid lets go first, then the old source gives up its rows, closes and loses its listener, and
// only then is it destroyed by the assignment below.
void FrmPopAudit::RefreshAuditorGrid()
{
    m_grid->setEditAddNew(false);
    m_grid->setEditModify(false);
    m_grid->setEditDelete(false);
    m_grid->setEditCopy(false);
    m_grid->setCaption(m_tree->SelectedItem().Text());
    m_grid->setGridRecordset(nullptr);
    (void)m_grid->CloseGrid();
    if (m_rows) {
        // The kept rows stay open: the data source lets go of them before it closes.
        m_rows->SFRecordset = Recordset();
        (void)m_rows->CloseDataSource();
        (void)m_rows->Clear();
        m_rows->removeListener(m_rowEvents.get());
    }
    m_rows = std::make_unique<ClsRecordset>();
    // The listener has to be in place before InitDataSource, because the rows come from
    // SetDataSourceRows, which is reached only through the listener's DataSourceInitUser.
    m_rows->addListener(m_rowEvents.get());
    InitDataSourceFields();
    InitGridTitles();
    (void)m_rows->InitDataSource();
    // Notes where the auditor list starts, so that the first row move has a number to compare
    // with. In mode 1 the value is left alone, as rowMoved follows rows only while an auditor is
    // selected.
    if (m_ShowMode == 2 && m_rows->Rows() > 0) {
        const Result<qint32> sequence = m_rows->Item(QStringLiteral("F_SEQUENCENO"))->GetValue(0).toLong();
        m_LastSequenceNo = sequence.ok() ? sequence.value() : 0;
    }
}

// Declares the fields of the new data source for the mode. The names are the column names of the
// selects in OpenAuditRecordsets, and InitGridTitles refers to them again, so a renamed column has
// to be changed in all three. The types without a meaning for a field, such as a number type on a
// text, are just filled in to complete the entry.
void FrmPopAudit::InitDataSourceFields()
{
    struct Def {
        const char* name;
        Enum_FieldType type;
        Enum_NumType num;
        Enum_DateType date;
    };
    using T = Enum_FieldType;
    const Def levels[] = {
        {"F_ARNODEID", T::F_Other, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_PNODEID", T::F_Other, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_NODENAME", T::F_Text, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_SEQUENCENO", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_REVISION", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_AUDITOPIDX", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_AUDITOPINION", T::F_Text, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_AUDITTIME", T::F_Date, Enum_NumType::N_Integer, Enum_DateType::D_YMDHN},
    };
    const Def auditors[] = {
        {"F_UID", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_ARNODEID", T::F_Other, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_PNODEID", T::F_Other, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_SEQUENCENO", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_FULLNAME", T::F_Text, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_REVISION", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_AUDITOPIDX", T::F_Numeral, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_AUDITOPINION", T::F_Text, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
        {"F_AUDITTIME", T::F_Date, Enum_NumType::N_Integer, Enum_DateType::D_YMDHN},
        {"F_DESCRIPT", T::F_Text, Enum_NumType::N_Integer, Enum_DateType::D_YMDHNS},
    };
    auto add = [this](const Def& d) {
        if (ClsFields* f = m_rows->Add(QLatin1String(d.name))) {
            f->FieldType = d.type;
            f->NumType = d.num;
            f->DateType = d.date;
            // The window only shows: no field takes an edit (the comment's pop-up is read-only).
            f->Edit = false;
        }
    };
    // Only modes 1 and 2 arrive here with a list to show; nodeClick turns an auditor's mode 3 into
    // its level's before a rebuild.
    if (m_ShowMode == 1) {
        for (const Def& d : levels)
            add(d);
    } else if (m_ShowMode == 2) {
        for (const Def& d : auditors)
            add(d);
    }
}

// Adds the visible columns in the order listed and then binds the grid to the data source. Key
// fields such as F_ARNODEID and F_UID get no title: they are in the data source for the code to
// look up, not for the user to see.
void FrmPopAudit::InitGridTitles()
{
    struct Column {
        const char* field;
        int text;
        qint16 width;
    };
    const Column levels[] = {{"F_SEQUENCENO", ExpensesTexts::LevelNo, 40},
                             {"F_NODENAME", ExpensesTexts::LevelName, 100},
                             {"F_AUDITOPINION", ExpensesTexts::LevelOpinion, 80},
                             {"F_REVISION", ExpensesTexts::LevelRevision, 80},
                             {"F_AUDITTIME", ExpensesTexts::LevelTime, 100}};
    const Column auditors[] = {
        {"F_SEQUENCENO", ExpensesTexts::AuditorNo, 40},        {"F_FULLNAME", ExpensesTexts::AuditorName, 100},
        {"F_AUDITOPINION", ExpensesTexts::AuditorOpinion, 80}, {"F_REVISION", ExpensesTexts::AuditorRevision, 80},
        {"F_AUDITTIME", ExpensesTexts::AuditorTime, 100},      {"F_DESCRIPT", ExpensesTexts::AuditorComment, 150}};
    auto add = [this](const Column& c) {
        const std::shared_ptr<grid::ClsGridTitle> title = m_grid->GridTitles().Add(QLatin1String(c.field));
        if (!title)
            return;
        title->DisplayName = ExpensesTexts::text(c.text);
        title->Width = c.width;
        // The comment's column alone gets a command button; pressing it arrives in Button() with
        // this field name.
        if (QLatin1String(c.field) == QLatin1String("F_DESCRIPT")) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = 1;
        }
    };
    if (m_ShowMode == 1) {
        for (const Column& c : levels)
            add(c);
    } else if (m_ShowMode == 2) {
        for (const Column& c : auditors)
            add(c);
    }
    m_grid->setGridRecordset(m_rows.get());
    m_grid->InitDisplay();
}

void FrmPopAudit::SetDataSourceRows()
{
    try {
        // With no node chosen yet there is nothing to list, so the source gets an empty recordset.
        if (m_NodeKey.isEmpty() || m_ShowMode == 0) {
            m_rows->SFRecordset = Recordset();
        } else if (m_ShowMode == 1) {
            m_rows->SFRecordset = m_rsLevels;
        } else if (m_ShowMode == 2) {
            // The level's auditors, compared as keys (a quote in a key is just a character here).
            const QString level = m_NodeKey;
            // Picks the level's auditors out of the kept rows in memory. If the column were
            // missing, fieldIndex would be negative and no row would match, which gives an empty
            // grid rather than the auditors of every level.
            m_rows->SFRecordset = m_rsAuditors.filtered([&level](const Recordset& rs, int row) {
                const int col = rs.fieldIndex(QStringLiteral("F_PNODEID"));
                return col >= 0 && rs.value(row, col).displayText() == level;
            });
        }
    } catch (const std::exception& e) {
        // The exception is stopped here, since this runs as a callback from inside the data
        // source's own initialising; the source goes on with no rows.
        m_rows->SFRecordset = Recordset();
        showError(QStringLiteral("SetDataSourceRows"), 0, QString::fromUtf8(e.what()));
    }
}

void FrmPopAudit::rowMoved()
{
    other::TreeNode node = m_tree->SelectedItem();
    // The tree follows the grid only while an auditor is selected. With the root or a level
    // selected, moving through the rows leaves the selection alone.
    if (tagOf(node) != 3 || !m_rows || m_rows->Rows() == 0)
        return;
    ClsFields* id = m_rows->Item(QStringLiteral("F_ARNODEID"));
    ClsFields* sequence = m_rows->Item(QStringLiteral("F_SEQUENCENO"));
    if (!id || !sequence)
        return;
    const Result<qint32> read = sequence->GetValue(0).toLong();
    const qint32 s = read.ok() ? read.value() : 0;
    const QString key = id->GetValue(0).displayText();
    // From auditor 1 to auditor 3 the number rises, so step is 1 and the walk goes by way of 2 to
    // 3. An equal number counts as moving back: with numbers 1, 2, 2 and a move from the second to
    // the third, step is -1.
    const int step = s > m_LastSequenceNo ? 1 : -1;
    while (node.Key() != key) {
        const other::TreeNode next = sibling(*m_tree, node, step);
        if (next.isNull())
            break;
        node = next;
        // Each step selects its node, so wherever the walk stops the tree's selection and node
        // agree.
        select(node);
    }
    if (node.Key() != key) {
        // Short of the row's node at the end of the siblings: the row's own node, when it is one.
        for (other::TreeNode other = sibling(*m_tree, node, -step); !other.isNull();
             other = sibling(*m_tree, other, -step)) {
            if (other.Key() == key) {
                select(other);
                break;
            }
        }
    }
    m_grid->setCaption(m_tree->SelectedItem().Text());
    // Kept even when no node had the row's key, so the next move is measured from the row the grid
    // is really on.
    m_LastSequenceNo = s;
}

void FrmPopAudit::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (FieldName != QLatin1String("F_DESCRIPT") || !m_rows)
        return;
    // The current row is read only when there are rows. A missing comment opens the pop-up with an
    // empty text.
    const Variant comment = m_rows->Rows() > 0 ? m_rows->Item(FieldName)->GetValue(0) : Variant();
    (void)screens::ShowPopText(this, screens::popRectOf(Rect), m_rows.get(), FieldName,
                               Variant::fromString(comment.isMissing() ? QString() : comment.displayText()));
}

void FrmPopAudit::EnterFocus()
{
    (void)screens::MdlProcessForm::UnloadChildPopFrm(this);
}

void FrmPopAudit::unloadForm()
{
    // The same order as in RefreshAuditorGrid: the grid lets go before its data source closes, and
    // the source gives up the kept rows before that. m_rows is null afterwards, so the destructor
    // skips its own detaching of the listener.
    m_grid->setGridRecordset(nullptr);
    if (m_rows) {
        m_rows->SFRecordset = Recordset();
        (void)m_rows->CloseDataSource();
        m_rows->removeListener(m_rowEvents.get());
        m_rows.reset();
    }
    PopupForm::unloadForm();
    // The form deletes itself once control is back in the event loop, so a pointer to it must not
    // be used after it has been unloaded.
    deleteLater();
}

} // namespace qv::expenses
