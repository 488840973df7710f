// An item keeps its row's direction while it is not ticked (the picture is then not shown), so
// clearing and ticking a box again, or opening the chooser on it, keeps the direction the user had;
// a row without one counts as "right". The other side is kept as its code ("Outlook" for the item
// store) and shown as the store's name.
#include "frmconfigure.h"

#include "captionfit.h"
#include "clssynoutlook.h"
#include "frmadvoptions.h"
#include "frmsynchoose.h"
#include "mdlconfigprocess.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace qv::sync {

namespace {

// Shows the logged-in user's item types as rows of a tree and keeps three states in step: the rows
// of the table, the items' data roles and the shared SynEditParam. FillItemList must run before
// the dialog is shown; it turns table rows into items and loads the selected one into
// SynEditParam. From then on a click or tick copies an item into SynEditParam, the chooser and
// advanced dialogs work on that record, and Form_Activate copies it back into the item.
// CmdOk_Click reads the rows again and writes each from its item. m_filling mutes the tree's
// signals while code, not the user, changes the list.
const QString kConfigureTable = QStringLiteral("T_POutlookSyncParam");
constexpr int kKeyRole = Qt::UserRole;         // column 0: the TransObject
constexpr int kTickRole = Qt::UserRole + 1;    // column 0: the tick last seen
// The numbers repeat those of column 0, which does no harm because item data is kept by column and
// role together.
constexpr int kShownRole = Qt::UserRole;       // column 1: the direction picture shown ("" none)
constexpr int kKeptRole = Qt::UserRole + 1;    // column 1: the direction kept while none is shown
constexpr int kSourceRole = Qt::UserRole;      // column 2: the other side's code ("" none)

// Covers both forms of "no other side": an empty column and the word that CmdOk_Click writes,
// "Null", in any letter case.
bool isNoSource(const QString& source)
{
    return source.isEmpty() || source.compare(u"NULL", Qt::CaseInsensitive) == 0;
}

// A code other than "Outlook" is shown as it stands, so an empty code gives an empty cell.
QString sourceText(const QString& code)
{
    return code == u"Outlook" ? syncText(1058) : code;
}

// Every row of the logged-in user.
qint16 readUserRows(Recordset& rs)
{
    // Without a session there is no user id to filter by, which callers see as the same -1 as a
    // failed query.
    const auto uid = SessionUid();
    if (!uid) {
        return -1;
    }
    return synState().SynDataCenter->OpenRecordsetByString(
               rs, QStringLiteral("Select * From T_POutlookSyncParam Where F_UID=") + QString::number(*uid))
                   < 0
               ? -1
               : 0;
}

// An unknown key gives an empty picture name, which ItemToParam then puts into the record.
QString objectPicture(const QString& key)
{
    if (key == u"Contact") return QStringLiteral("contact");
    if (key == u"Task") return QStringLiteral("task");
    if (key == u"Calendar") return QStringLiteral("calendar");
    return {};
}

} // namespace

// The list is still empty after construction; FillItemList fills it separately because it can fail
// and a constructor has no result to say so.
FrmConfigure::FrmConfigure(const QString& selectedKey, QWidget* parent) : QDialog(parent), m_selectedKey(selectedKey)
{
    build();
    placeBeside(this, parent);
}

void FrmConfigure::build()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmConfigure"));
    lblApp = new QLabel(this);
    PlaceTwips(lblApp, 120, 120, 4000, 255);
    lvTran = new QTreeWidget(this);
    lvTran->setObjectName(QStringLiteral("lvTran"));
    lvTran->setColumnCount(3);
    lvTran->setRootIsDecorated(false);
    lvTran->setAllColumnsShowFocus(true);
    PlaceTwips(lvTran, 120, 405, 6300, 1800);
    lblApp->setBuddy(lvTran);
    fraChoose = new QGroupBox(this);
    fraChoose->setObjectName(QStringLiteral("fraChoose"));
    PlaceTwips(fraChoose, 120, 2310, 6300, 1860);
    cmdChoose = new QPushButton(fraChoose);
    PlaceTwips(cmdChoose, 240, 300, 1185, 330);
    auto* line = new QFrame(fraChoose);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    PlaceTwips(line, 120, 735, 6060, 30);
    lblDes = new QLabel(fraChoose);
    lblDes->setObjectName(QStringLiteral("lblDes"));
    PlaceTwips(lblDes, 240, 870, 5700, 255);
    picArrow = new QLabel(fraChoose);
    // The "right" picture turned by 90 degrees points down, from lblDes above it to lblSource
    // below it.
    picArrow->setPixmap(syncPicture(QStringLiteral("right")).pixmap(16, 16).transformed(QTransform().rotate(90)));
    PlaceTwips(picArrow, 240, 1155, 240, 240);
    lblSource = new QLabel(fraChoose);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    PlaceTwips(lblSource, 240, 1440, 5700, 255);
    cmdAdvance = new QPushButton(this);
    PlaceTwips(cmdAdvance, 120, 4320, 1185, 330);
    CmdOk = new QPushButton(this);
    CmdOk->setDefault(true);
    PlaceTwips(CmdOk, 3915, 4320, 1185, 330);
    cmdCancel = new QPushButton(this);
    PlaceTwips(cmdCancel, 5235, 4320, 1185, 330);
    // Captions come first, then the font, then fitCaptions, since the fitting needs the final text
    // in the final font.
    SetCaptions();
    ApplyFont(this);
    lvTran->header()->resizeSection(0, ui::TwipsScale::forDevice(this).toPixelsX(2700));
    lvTran->header()->resizeSection(1, ui::TwipsScale::forDevice(this).toPixelsX(1200));
    ui::fitCaptions(this);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    // The size is fixed last: 6660 by 4800 twips at least, more when fitted captions reach further
    // right or down.
    setFixedSize(std::max(scale.toPixelsX(6660), childrenRect().right() + 8),
                 std::max(scale.toPixelsY(4800), childrenRect().bottom() + 8));

    // A click on a new row reaches the handler twice, through the current item and through the
    // click. The second pass changes nothing, because makeCurrent loads an item only when its key
    // differs from the one being edited.
    connect(lvTran, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i, int) { lvTran_ItemClick(i); });
    connect(lvTran, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i, QTreeWidgetItem*) {
        // The item is null when the list loses its current row, and m_filling is set when the code
        // itself moves the selection.
        if (i && !m_filling) lvTran_ItemClick(i);
    });
    connect(lvTran, &QTreeWidget::itemChanged, this, &FrmConfigure::itemChanged);
    connect(cmdChoose, &QPushButton::clicked, this, &FrmConfigure::cmdChoose_Click);
    connect(cmdAdvance, &QPushButton::clicked, this, &FrmConfigure::cmdAdvance_Click);
    connect(CmdOk, &QPushButton::clicked, this, &FrmConfigure::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmConfigure::cmdCancel_Click);
}

void FrmConfigure::SetCaptions()
{
    CmdOk->setText(syncText(1001));
    cmdCancel->setText(syncText(1002));
    setWindowTitle(syncText(1050));
    lblApp->setText(syncText(1051));
    cmdAdvance->setText(syncText(1052));
    cmdChoose->setText(syncText(1053));
    fraChoose->setTitle(syncText(1054));
    lblDes->setText(syncText(1055));
    lblSource->setText(syncText(1056));
    lvTran->setHeaderLabels({syncText(1088), syncText(1087), syncText(1055)});
}

// Accepts null and answers false for it, as directionPicture and source answer an empty string.
bool FrmConfigure::isTicked(const QTreeWidgetItem* Item)
{
    return Item && Item->checkState(0) == Qt::Checked;
}

QString FrmConfigure::directionPicture(const QTreeWidgetItem* Item)
{
    return Item ? Item->data(1, kShownRole).toString() : QString();
}

QString FrmConfigure::source(const QTreeWidgetItem* Item)
{
    return Item ? Item->data(2, kSourceRole).toString() : QString();
}

// The earlier m_filling is put back rather than cleared, so a call from inside FillItemList leaves
// the guard on for the rest of the fill. setDirection and setSource do the same.
void FrmConfigure::setTick(QTreeWidgetItem* Item, bool ticked)
{
    const bool filling = m_filling;
    m_filling = true;
    Item->setData(0, kTickRole, ticked);
    Item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = filling;
}

void FrmConfigure::setDirection(QTreeWidgetItem* Item, const QString& picture)
{
    const bool filling = m_filling;
    m_filling = true;
    Item->setData(1, kShownRole, picture);
    // An empty picture clears what is shown but not what is kept, and ItemDirection finds the
    // direction there when the box is ticked again.
    if (!picture.isEmpty()) Item->setData(1, kKeptRole, picture);
    Item->setIcon(1, syncPicture(picture));
    m_filling = filling;
}

void FrmConfigure::setSource(QTreeWidgetItem* Item, const QString& code)
{
    const bool filling = m_filling;
    m_filling = true;
    Item->setData(2, kSourceRole, code);
    Item->setText(2, sourceText(code));
    m_filling = filling;
}

// Compares the stored key, not the caption, which depends on the language. Answers nullptr when no
// row has the key; CmdOk_Click treats that as a failure, Form_Activate as nothing to do.
QTreeWidgetItem* FrmConfigure::item(const QString& key) const
{
    for (int i = 0; i < lvTran->topLevelItemCount(); ++i) {
        if (lvTran->topLevelItem(i)->data(0, kKeyRole).toString() == key) return lvTran->topLevelItem(i);
    }
    return nullptr;
}

qint16 FrmConfigure::FillItemList()
{
    Recordset rs;
    if (readUserRows(rs) < 0) {
        return -1;
    }
    // A user without rows gets the defaults, and the copy is handed back in the same recordset, so
    // the loop below needs no second query.
    if (rs.recordCount() == 0 && !CopyDefaultParams(&rs)) {
        return -1;
    }
    // syncText(0) supplies the suffix of the name column, so the caption follows the language of
    // the texts.
    const QString nameColumn = QStringLiteral("TransName") + syncText(0);
    m_filling = true;
    lvTran->clear();
    QTreeWidgetItem* selected = nullptr;
    // Recordset positions count from 1: row 0 of the loop is position 1.
    for (int row = 0; row < rs.recordCount(); ++row) {
        (void)rs.setAbsolutePosition(row + 1);
        // A missing column and a null value both read as empty text, so neither stops the fill.
        const auto text = [&rs](const QString& column) {
            const Variant v = rs.value(column);
            return v.isMissing() || v.isNull() ? QString() : v.displayText();
        };
        const QString key = text(QStringLiteral("TransObject"));
        auto* entry = new QTreeWidgetItem(lvTran, {text(nameColumn)});
        entry->setData(0, kKeyRole, key);
        entry->setIcon(0, syncPicture(text(QStringLiteral("TransObjectPic"))));
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Kept here directly because setDirection gets an empty picture for a row that is not
        // ticked and would not store the direction.
        entry->setData(1, kKeptRole, text(QStringLiteral("TransTypePic")));
        const QString src = text(QStringLiteral("TransSource"));
        const Result<bool> isTrans = rs.value(QStringLiteral("IsTrans")).toBoolean();
        // Without another side the row is shown unticked even if its IsTrans is set. An IsTrans
        // that cannot be read as a boolean also counts as unticked.
        if (!isNoSource(src)) {
            const bool ticked = isTrans.ok() && isTrans.value();
            setTick(entry, ticked);
            setDirection(entry, ticked ? text(QStringLiteral("TransTypePic")) : QString());
            setSource(entry, src);
        } else {
            setTick(entry, false);
            setDirection(entry, QString());
            setSource(entry, QString());
        }
        if (key == m_selectedKey) selected = entry;
    }
    m_filling = false;
    if (selected) {
        // Loaded without makeCurrent's comparison of keys: SynEditParam may still hold this key
        // from earlier, and the rows just read must replace it.
        ItemToParam(SynEditParam(), selected);
        {
            m_filling = true;
            lvTran->setCurrentItem(selected);
            m_filling = false;
        }
        showCurrent(selected);
    }
    lvTran->setFocus();
    return 0;
}

// Tries the shown picture, then the kept one, then "right". A kept text counts only if
// directionOfPicture knows it, so an empty or unknown TransTypePic ends as "right".
QString FrmConfigure::ItemDirection(const QTreeWidgetItem* Item)
{
    const QString shown = directionPicture(Item);
    if (!shown.isEmpty()) return shown;
    const QString kept = Item ? Item->data(1, kKeptRole).toString() : QString();
    return directionOfPicture(kept) != 0 ? kept : QStringLiteral("right");
}

// Item must not be null. Only the fields below are replaced; whatever else Param holds stays as it
// was.
void FrmConfigure::ItemToParam(SynParameter& Param, const QTreeWidgetItem* Item)
{
    const QString key = Item->data(0, kKeyRole).toString();
    Param.TransObject = key;
    Param.TransObjectPic = objectPicture(key);
    Param.TransTypePic = ItemDirection(Item);
    // Derived from the picture chosen just above, so the code and the picture in the record agree.
    Param.TransType = directionOfPicture(Param.TransTypePic);
    Param.IsTrans = isTicked(Item);
    Param.TransSource = source(Item);
}

void FrmConfigure::showCurrent(const QTreeWidgetItem* Item)
{
    fraChoose->setTitle(Item->text(0));
    lblDes->setText(Item->text(2));
    lblSource->setText(Item->text(0));
}

void FrmConfigure::makeCurrent(QTreeWidgetItem* Item)
{
    // Loading the same key again would overwrite what the chooser or the advanced dialog has put
    // into the record, so only a change of item loads.
    if (Item->data(0, kKeyRole).toString() != SynEditParam().TransObject) {
        ItemToParam(SynEditParam(), Item);
    }
    showCurrent(Item);
}

void FrmConfigure::lvTran_ItemClick(QTreeWidgetItem* Item)
{
    if (!Item) {
        return;
    }
    makeCurrent(Item);
}

void FrmConfigure::itemChanged(QTreeWidgetItem* Item, int column)
{
    // The tree reports changes of data in all columns; a tick by the user can only be one in
    // column 0 outside a fill.
    if (m_filling || column != 0 || !Item) {
        return;
    }
    const bool ticked = isTicked(Item);
    // Text, icon and role changes in column 0 arrive here too. Comparing with the tick last seen
    // lets only a real change through.
    if (Item->data(0, kTickRole).toBool() == ticked) {
        return;
    }
    // Storing the tick raises this signal again; the nested call finds both values equal and
    // returns. It must therefore happen before lvTran_ItemCheck runs.
    Item->setData(0, kTickRole, ticked);
    lvTran_ItemCheck(Item);
}

void FrmConfigure::lvTran_ItemCheck(QTreeWidgetItem* Item)
{
    // Must precede the use of SynEditParam below, which could still describe another item. For the
    // same item nothing is reloaded, which is why each branch sets IsTrans itself.
    makeCurrent(Item);
    {
        // The guard keeps the selection change from calling lvTran_ItemClick in the middle of the
        // tick.
        m_filling = true;
        lvTran->setCurrentItem(Item);
        m_filling = false;
    }
    SynParameter& edit = SynEditParam();
    const bool ticked = isTicked(Item);
    if (!ticked) {
        edit.IsTrans = false;
        setDirection(Item, QString());
    } else if (!source(Item).isEmpty()) {
        // The tick is the current type's setting from now on, so coming back from another dialog keeps it.
        edit.IsTrans = true;
        setDirection(Item, edit.TransTypePic);
    } else {
        // Ticked without another side: the chooser decides; cancelled, the type stays off.
        edit.IsTrans = false;
        ShowChooser(Item->text(0), this);
        // If a row without another side is ticked and the chooser leaves the record alone, IsTrans
        // is still false here, and this call takes the tick off again.
        Form_Activate();
    }
}

// Activation comes on first showing, after a dialog above this one closes and on return from
// another program, so Form_Activate has to bear being repeated.
bool FrmConfigure::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        Form_Activate();
    }
    return QDialog::event(event);
}

void FrmConfigure::Form_Activate()
{
    const SynParameter& edit = SynEditParam();
    // Nothing is being edited, or its type has no row in the list: the list stays as it is.
    QTreeWidgetItem* current = edit.TransObject.isEmpty() ? nullptr : item(edit.TransObject);
    if (!current) {
        return;
    }
    {
        m_filling = true;
        lvTran->setCurrentItem(current);
        m_filling = false;
    }
    // setTick mutes itemChanged. Otherwise a tick set from the record would count as the user's
    // and could open the chooser again.
    setTick(current, edit.IsTrans);
    if (isNoSource(edit.TransSource)) {
        setSource(current, QString());
        setDirection(current, QString());
    } else {
        setSource(current, edit.TransSource);
        if (edit.IsTrans) setDirection(current, edit.TransTypePic);
    }
    // Set after the branches because setDirection with an empty picture leaves the kept one alone.
    // The signal this raises is for column 1, which itemChanged ignores.
    current->setData(1, kKeptRole, edit.TransTypePic);
    lvTran->setFocus();
    showCurrent(current);
}

// The chooser gets the caption of the current row, or an empty one when no row is current, and its
// outcome comes back through SynEditParam.
void FrmConfigure::cmdChoose_Click()
{
    QTreeWidgetItem* current = lvTran->currentItem();
    ShowChooser(current ? current->text(0) : QString(), this);
    Form_Activate();
}

void FrmConfigure::cmdAdvance_Click()
{
    ShowAdvanced(this);
    Form_Activate();
}

void FrmConfigure::CmdOk_Click()
{
    Recordset rs;
    // The rows are read afresh, so the loop follows what the table holds now and looks up the item
    // for each.
    if (readUserRows(rs) < 0) {
        reject();
        return;
    }
    proxy::DataCenter* server = synState().SynDataCenter;
    // Every row or none: a failure rolls the others back and is shown once.
    const bool ownTransaction = !server->InTransaction();
    bool ok = !ownTransaction || server->BeginTrans() >= 0;
    QString failure;
    for (int row = 0; ok && row < rs.recordCount(); ++row) {
        (void)rs.setAbsolutePosition(row + 1);
        const QString key = rs.value(QStringLiteral("TransObject")).displayText();
        const QTreeWidgetItem* entry = item(key);
        if (!entry) {
            // A row that has no item in the list stops the loop; the text naming its key replaces
            // the general write failure message.
            failure = syncText(1089, {key});
            ok = false;
            break;
        }
        sqlliteral::RowText assignments;
        assignments.flag(QStringLiteral("IsTrans"), isTicked(entry));
        if (!source(entry).isEmpty()) {
            assignments.text(QStringLiteral("TransSource"), QStringLiteral("Outlook"));
            // The shown picture is used, not the kept one. For an unticked row it is empty, so
            // TransTypePic and TransType are not assigned and the table keeps the user's
            // direction.
            const QString picture = directionPicture(entry);
            if (!picture.isEmpty()) {
                assignments.text(QStringLiteral("TransTypePic"), picture);
                // A picture without a code gives 0, and TransType is then left out of the
                // assignments.
                if (const qint32 direction = directionOfPicture(picture)) {
                    assignments.number(QStringLiteral("TransType"), direction);
                }
            }
        } else {
            // Stands for no other side; isNoSource recognises it at the next fill.
            assignments.text(QStringLiteral("TransSource"), QStringLiteral("Null"));
        }
        ok = UpdateUserRows(assignments, kConfigureTable, sqlliteral::RowText().text(QStringLiteral("TransObject"), key)) >= 0;
    }
    if (ok && ownTransaction) ok = server->CommitTrans() >= 0;
    if (!ok) {
        if (failure.isEmpty()) {
            ShowWriteFailure();
        } else {
            ShowErrMessage(syncText(100), -1, failure);
        }
        // InTransaction is asked again because the failure may have been BeginTrans itself, which
        // leaves nothing to roll back.
        if (ownTransaction && server->InTransaction()) (void)server->RollbackTrans();
    }
    accept();
}

void FrmConfigure::cmdCancel_Click()
{
    reject();
}

// The list is filled before the dialog runs, so the user does not see it empty.
void ShowConfigure(QWidget* owner, const QString& selectedKey)
{
    FrmConfigure dialog(selectedKey, owner);
    if (dialog.FillItemList() < 0) {
        return;
    }
    runSyncDialog(dialog);
}

} // namespace qv::sync
