// The blocks are laid out from the top of the picture box as the run's direction shows them; each
// count line is its text followed directly by the number.
#include "frmmessage.h"

#include "captionfit.h"
#include "clsrecords.h"
#include "clssynoutlook.h"
#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace qv::sync {

namespace {

// Moves a label to (left, top) in twips and answers its bottom in twips.
int moveTo(QLabel* label, int left, int top)
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(label);
    // Sized before it is measured, since the answer depends on the height of the current text. At
    // 15 twips to the pixel, a label 17 pixels high placed at 540 ends at 795.
    label->adjustSize();
    label->move(scale.toPixelsX(left), scale.toPixelsY(top));
    return top + scale.toTwipsY(label->height());
}

} // namespace

// build must come first: fill writes into the widgets that build creates.
FrmMessage::FrmMessage(const SynRecords& records, qint32 direction, const QString& itemName, QWidget* parent)
    : QDialog(parent)
{
    build();
    fill(records, direction, itemName);
}

// The positions given here to the blocks are starting values; fill moves the parts it shows, one
// below the other. Parts that depend on the run start hidden and are shown by fill when there is
// something to tell.
void FrmMessage::build()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("FrmMessage"));
    LblTitle = new QLabel(this);
    LblTitle->setWordWrap(true);
    PlaceTwips(LblTitle, 225, 135, 5280, 420);
    Picture1 = new QWidget(this);
    PlaceTwips(Picture1, 225, 675, 5325, 2355);
    lblToStoreTitle = new QLabel(syncText(228), Picture1);
    PlaceTwips(lblToStoreTitle, 135, 180, 5010, 285);
    lblToStoreNew = new QLabel(QStringLiteral("Add New"), Picture1);
    PlaceTwips(lblToStoreNew, 315, 540, 1500, 255);
    lblToStoreModify = new QLabel(QStringLiteral("Modify"), Picture1);
    PlaceTwips(lblToStoreModify, 315, 810, 1500, 255);
    lblToSystemTitle = new QLabel(syncText(229), Picture1);
    PlaceTwips(lblToSystemTitle, 180, 1260, 4965, 285);
    lblToSystemNew = new QLabel(QStringLiteral("Add New"), Picture1);
    PlaceTwips(lblToSystemNew, 405, 1620, 1500, 255);
    lblToSystemModify = new QLabel(QStringLiteral("Modify"), Picture1);
    PlaceTwips(lblToSystemModify, 405, 1935, 1500, 255);
    lblConflicts = new QLabel(Picture1);
    PlaceTwips(lblConflicts, 100, 2200, 3000, 255);
    lblConflicts->hide();
    lblNotTaken = new QLabel(Picture1);
    lblNotTaken->setObjectName(QStringLiteral("lblNotTaken"));
    lblNotTaken->setWordWrap(true);
    PlaceTwips(lblNotTaken, 100, 2450, 5000, 255);
    lblNotTaken->hide();
    lblGroups = new QLabel(Picture1);
    lblGroups->setObjectName(QStringLiteral("lblGroups"));
    lblGroups->setWordWrap(true);
    lblGroups->hide();
    lblDeletions = new QLabel(Picture1);
    lblDeletions->setObjectName(QStringLiteral("lblDeletions"));
    lblDeletions->setWordWrap(true);
    lblDeletions->hide();
    chkDelete = new QCheckBox(Picture1);
    chkDelete->setObjectName(QStringLiteral("chkDelete"));
    chkDelete->hide();
    cboConflicts = new QComboBox(Picture1);
    cboConflicts->setObjectName(QStringLiteral("cboConflicts"));
    cboConflicts->hide();
    cmdAccept = new QPushButton(syncText(221), this);
    PlaceTwips(cmdAccept, 3060, 3150, 1185, 330);
    cmdCancel = new QPushButton(syncText(222), this);
    PlaceTwips(cmdCancel, 4365, 3150, 1185, 330);
    // Wrapping lets a title with a long item name grow in height; block in fill asks for that
    // height.
    for (QLabel* title : {lblToStoreTitle, lblToSystemTitle}) title->setWordWrap(true);
    connect(cmdAccept, &QPushButton::clicked, this, &FrmMessage::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmMessage::cmdCancel_Click);
}

// Stacks the parts downwards in a fixed order: counts, conflicts, items not taken, groups,
// deletions. Each starts from the bottom of the one before, so a part left out leaves no gap. The
// box, the buttons and the window are sized last.
void FrmMessage::fill(const SynRecords& records, qint32 direction, const QString& itemName)
{
    ApplyFont(this);
    // Reset before the user sees anything: closing the window without either button then counts as
    // not accepted, with no deletions and conflict rule 2, ignore.
    synState().ReviewAccepted = false;
    synState().ReviewDeletes = false;
    synState().ReviewConflictRule = 2;
    LblTitle->setText(QStringLiteral("  ") + syncText(1049));
    const QString added = syncText(1090);
    const QString modified = syncText(1091);
    // Direction 1 writes to the system, 2 to the store, 3 to both. With another value neither
    // block is shown.
    const bool toStore = direction == 2 || direction == 3;
    const bool toSystem = direction == 1 || direction == 3;
    for (QLabel* l : {lblToStoreTitle, lblToStoreNew, lblToStoreModify}) l->setVisible(toStore);
    for (QLabel* l : {lblToSystemTitle, lblToSystemNew, lblToSystemModify}) l->setVisible(toSystem);
    // The count lines hold four digits while fitCaptions runs below; block puts in the real
    // numbers afterwards.
    for (QLabel* l : {lblToStoreNew, lblToStoreModify, lblToSystemNew, lblToSystemModify})
        l->setText(added + QStringLiteral("0000"));
    setWindowTitle(syncText(220, {itemName}));
    ui::fitCaptions(this);
    // The lower edge of what is laid out so far, in twips from the top of Picture1. Each part
    // reads it, adds its gap and sets it anew.
    int bottom = 100;
    // One block: its title at top, the two count lines 100 twips apart below it.
    auto block = [&](QLabel* title, QLabel* fresh, QLabel* modify, const QString& caption, qint32 news, qint32 changes,
                     int top) {
        title->setText(caption);
        const ui::TwipsScale scale = ui::TwipsScale::forDevice(title);
        // A long item name wraps: the title is as tall as its lines.
        title->setGeometry(scale.toPixelsX(100), scale.toPixelsY(top), title->width(),
                           std::max(title->height(), title->heightForWidth(title->width())));
        // Read back from the label because the title may just have grown.
        const int titleBottom = top + scale.toTwipsY(title->height());
        fresh->setText(added + QString::number(news));
        modify->setText(modified + QString::number(changes));
        // The inner call places the line for new items and its bottom places the line for changes.
        // With top 100, a title of 285 and lines of 255 twips: new items at 485, changes at 840,
        // bottom 1095.
        bottom = moveTo(modify, 400, moveTo(fresh, 400, titleBottom + 100) + 100);
    };
    if (direction == 1) {
        block(lblToSystemTitle, lblToSystemNew, lblToSystemModify, syncText(223, {itemName}),
              records.OlNewRecords.Count(), records.OlRecords.Count(), 100);
    } else if (direction == 2) {
        block(lblToStoreTitle, lblToStoreNew, lblToStoreModify, syncText(224, {itemName}),
              records.SalesNewRecords.Count(), records.SalesRecords.Count(), 100);
    } else if (direction == 3) {
        // When both sides are written, the changes are counted from the pairs, PairsOf(1) for the
        // store and PairsOf(0) for the system, instead of from the record lists used for one
        // direction.
        block(lblToStoreTitle, lblToStoreNew, lblToStoreModify, syncText(225, {itemName}),
              records.SalesNewRecords.Count(), records.PairsOf(1), 100);
        // Starts 200 twips below the first block, whose call has just set bottom.
        block(lblToSystemTitle, lblToSystemNew, lblToSystemModify, syncText(226, {itemName}),
              records.OlNewRecords.Count(), records.PairsOf(0), bottom + 200);
    }
    // With the conflicting items at hand the user can choose a rule for them. If there is just a
    // number, the other branch shows the number and the combo box stays hidden.
    if (records.ConflictItems.Count() > 0) {
        // Both sides changed: each with the values that differ, and the rule for them all.
        QStringList shown = records.ConflictLines.mid(0, 3);
        // With five lines the label shows three and an ellipsis, and the tool tip holds all five.
        if (records.ConflictLines.size() > 3) shown << QStringLiteral("…");
        lblConflicts->setWordWrap(true);
        lblConflicts->setText(syncText(1104) + QString::number(records.ConflictItems.Count()) + u'\n' + shown.join(u'\n'));
        lblConflicts->setToolTip(records.ConflictLines.join(u'\n'));
        // Fixed before moveTo, whose adjustSize could otherwise widen the label. From 100 to 5100
        // twips it stays within the box, which is 5325 wide.
        lblConflicts->setFixedWidth(ui::TwipsScale::forDevice(lblConflicts).toPixelsX(5000));
        lblConflicts->show();
        bottom = moveTo(lblConflicts, 100, bottom + 200);
        cboConflicts->clear();
        // The rule's code travels as the entry's data, so the order shown is independent of the
        // codes: the system wins, the store wins, add both, ignore.
        for (const auto& [text, code] : {std::pair{1105, 4}, std::pair{1106, 5}, std::pair{1107, 1}, std::pair{1108, 2}})
            cboConflicts->addItem(syncText(text), code);
        const qint32 option = SynRunParam().TransConflictOption;
        // Code 3, notify, has no entry and is shown as 2. Any other code that is not found falls
        // to index 3, which is also the entry of code 2; option 5 finds index 1.
        const int at = cboConflicts->findData(option == 3 ? 2 : option);
        cboConflicts->setCurrentIndex(at < 0 ? 3 : at);
        cboConflicts->adjustSize();
        cboConflicts->show();
        const ui::TwipsScale s = ui::TwipsScale::forDevice(cboConflicts);
        // Placed by hand because moveTo takes labels; bottom is advanced the same way so that the
        // next part clears the box.
        cboConflicts->move(s.toPixelsX(100), s.toPixelsY(bottom + 100));
        bottom += 100 + s.toTwipsY(cboConflicts->height());
    } else if (records.Conflicts > 0) {
        lblConflicts->setText(syncText(227) + QString::number(records.Conflicts));
        lblConflicts->show();
        bottom = moveTo(lblConflicts, 100, bottom + 200);
    }
    if (!records.NotTaken.isEmpty()) {
        // The first reasons shown, all of them at hand.
        QStringList shown = records.NotTaken.mid(0, 3);
        if (records.NotTaken.size() > 3)
            shown << QStringLiteral("…");
        lblNotTaken->setText(syncText(1094) + QString::number(records.NotTaken.size()) + u'\n' + shown.join(u'\n'));
        lblNotTaken->setToolTip(records.NotTaken.join(u'\n'));
        lblNotTaken->setFixedWidth(ui::TwipsScale::forDevice(lblNotTaken).toPixelsX(5000));
        lblNotTaken->show();
        bottom = moveTo(lblNotTaken, 100, bottom + 200);
    }
    // Laid out like the items not taken: the count, up to three entries and an ellipsis, the whole
    // list in the tool tip.
    if (!records.TakenAsGroups.isEmpty()) {
        QStringList shown = records.TakenAsGroups.mid(0, 3);
        if (records.TakenAsGroups.size() > 3)
            shown << QStringLiteral("…");
        lblGroups->setText(syncText(1109) + QString::number(records.TakenAsGroups.size()) + u'\n' + shown.join(u'\n'));
        lblGroups->setToolTip(records.TakenAsGroups.join(u'\n'));
        lblGroups->setFixedWidth(ui::TwipsScale::forDevice(lblGroups).toPixelsX(5000));
        lblGroups->show();
        bottom = moveTo(lblGroups, 100, bottom + 200);
    }
    if (records.OlDeleted.Count() + records.SalesDeleted.Count() > 0) {
        // Each side's deletions with the first names; the user says whether they go (unticked unless
        // the settings say to delete).
        QStringList lines;
        // A side without deletions adds no line. DeletedNames is one list for both sides, so from
        // says where a side's names begin.
        const auto part = [&](int caption, qint32 count, qsizetype from) {
            if (count == 0) return;
            QStringList names = records.DeletedNames.mid(from, std::min<qint32>(count, 3));
            if (count > 3) names << QStringLiteral("…");
            lines << syncText(caption) + QString::number(count) << names;
        };
        part(1096, records.OlDeleted.Count(), 0);
        // The system's names must come first in DeletedNames. With 5 and 2 deletions, the first
        // part shows names 0 to 2 and an ellipsis, the second starts at index 5 and shows both.
        part(1097, records.SalesDeleted.Count(), records.OlDeleted.Count());
        lblDeletions->setText(lines.join(u'\n'));
        lblDeletions->setToolTip(records.DeletedNames.join(u'\n'));
        lblDeletions->setFixedWidth(ui::TwipsScale::forDevice(lblDeletions).toPixelsX(5000));
        lblDeletions->show();
        bottom = moveTo(lblDeletions, 100, bottom + 200);
        chkDelete->setText(syncText(1098));
        // Code 2 is to delete; ask (1) and write again (3) leave the box unticked.
        chkDelete->setChecked(SynRunParam().TransDeleteOption == 2);
        chkDelete->adjustSize();
        chkDelete->show();
        const ui::TwipsScale s = ui::TwipsScale::forDevice(chkDelete);
        // The last part, so bottom is not advanced; the size below comes from childrenRect.
        chkDelete->move(s.toPixelsX(100), s.toPixelsY(bottom + 100));
    }
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    // childrenRect leaves out hidden children, so parts that were not shown take no room. The box
    // can grow here but not shrink below its height from build.
    Picture1->resize(Picture1->width(), std::max(Picture1->height(), Picture1->childrenRect().bottom() + 4));
    // Buttons stay below the counts when wrapped titles made the box taller.
    const int below = Picture1->geometry().bottom() + scale.toPixelsY(120) - cmdAccept->y();
    if (below > 0) {
        cmdAccept->move(cmdAccept->x(), cmdAccept->y() + below);
        cmdCancel->move(cmdCancel->x(), cmdCancel->y() + below);
    }
    // Comes after the buttons have moved, because their new place counts in childrenRect.
    setFixedSize(std::max(scale.toPixelsX(5865) - 8, childrenRect().right() + 8),
                 std::max(scale.toPixelsY(3585) - 30, childrenRect().bottom() + 8));
}

// The answers go into synState, where they outlive the dialog. A hidden check box means no
// deletions were listed and gives false; a hidden combo box means no rule was offered and gives 2.
void FrmMessage::cmdAccept_Click()
{
    synState().ReviewAccepted = true;
    synState().ReviewDeletes = !chkDelete->isHidden() && chkDelete->isChecked();
    synState().ReviewConflictRule = cboConflicts->isHidden() ? 2 : cboConflicts->currentData().toInt();
    accept();
}

// Deletions and conflict rule keep the values that fill set.
void FrmMessage::cmdCancel_Click()
{
    synState().ReviewAccepted = false;
    reject();
}

// The answer is read from synState rather than from the dialog's result; fill has cleared it, so
// an earlier acceptance cannot show through.
bool ShowReview(const SynRecords& records, qint32 direction, const QString& itemName, QWidget* owner)
{
    FrmMessage review(records, direction, itemName, owner);
    runSyncDialog(review);
    return synState().ReviewAccepted;
}

} // namespace qv::sync
