// The three dialogs differ only by the row of kindTable: the condition's key, caption, tabs, the
// explanation labels, the range read and written, when OK writes and what a failed load does.
#include "frmadvoptions.h"

#include "captionfit.h"
#include "mdlconfigprocess.h"
#include "sqlliteral.h"
#include "syncdialogs.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace qv::sync {

namespace {

const QString kAdvancedTable = QStringLiteral("T_POutlookSyncParam");

enum class OkWrites { Always, WhenChanged };
enum class LoadFailure { DoesNotOpen, StaysOpen, Closes };

struct KindRow {
    const char* transObject; // the key of the condition written
    int caption;             // text numbers
    int rangeTab;            // 0: no range tab
    OkWrites okWrites;
    LoadFailure loadFailure;
};

const KindRow& kindTable(AdvKind kind)
{
    static const KindRow rows[] = {
        {"Contact", 1064, 0, OkWrites::Always, LoadFailure::DoesNotOpen},
        {"Calendar", 1065, 1067, OkWrites::Always, LoadFailure::StaysOpen},
        {"Task", 1066, 1068, OkWrites::WhenChanged, LoadFailure::Closes},
    };
    return rows[int(kind)];
}

QString transObjectOf(AdvKind kind)
{
    return QString::fromLatin1(kindTable(kind).transObject);
}

QLabel* wrappedLabel(QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(label, left, top, width, height);
    return label;
}

// A box's background by the system's colours (enabled: the highlight text, as the design has it).
void paintBox(QLineEdit* box, QPalette::ColorRole role)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, box->palette().color(role));
    box->setPalette(p);
}

} // namespace

FrmAdvOptions::FrmAdvOptions(AdvKind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    build();
}

void FrmAdvOptions::build()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    static const char* const kNames[] = {"FrmAdvContacts", "FrmAdvCalendar", "FrmAdvActivites"};
    setObjectName(QString::fromLatin1(kNames[int(m_kind)]));
    const KindRow& row = kindTable(m_kind);
    tabs = new QTabWidget(this);
    PlaceTwips(tabs, 120, 120, 5640, 3840);

    // The range tab comes first where there is one.
    if (m_kind == AdvKind::Calendar) {
        auto* page = new QWidget;
        tabs->addTab(page, QString());
        lblRange = wrappedLabel(page, 120, 120, 5280, 900);
        auto* frame = new QGroupBox(page);
        frame->setObjectName(QStringLiteral("fraRange"));
        PlaceTwips(frame, 120, 1080, 5280, 2100);
        m_ranges = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            OptTransItems[i] = new QRadioButton(frame);
            PlaceTwips(OptTransItems[i], 240, 300 + i * 330, 4800, 285);
            m_ranges->addButton(OptTransItems[i], i);
        }
        lblprior = new QLabel(frame);
        PlaceTwips(lblprior, 600, 1335, 2300, 255);
        txtPrior = new QLineEdit(frame);
        txtPrior->setObjectName(QStringLiteral("txtPrior"));
        PlaceTwips(txtPrior, 3000, 1305, 1000, 300);
        lblAfter = new QLabel(frame);
        PlaceTwips(lblAfter, 600, 1710, 2300, 255);
        txtAfter = new QLineEdit(frame);
        txtAfter->setObjectName(QStringLiteral("txtAfter"));
        PlaceTwips(txtAfter, 3000, 1680, 1000, 300);
        OptTransItems[0]->setChecked(true);
        for (QLineEdit* box : {txtPrior, txtAfter}) {
            box->setEnabled(false);
            box->installEventFilter(this);
            connect(box, &QLineEdit::textChanged, this, [this, box] { dayBoxChanged(box); });
        }
        connect(m_ranges, &QButtonGroup::idClicked, this, &FrmAdvOptions::OptTransItems_Click);
    } else if (m_kind == AdvKind::Activities) {
        auto* page = new QWidget;
        tabs->addTab(page, QString());
        lblRange = wrappedLabel(page, 120, 120, 5280, 900);
        auto* frame = new QGroupBox(page);
        frame->setObjectName(QStringLiteral("fraRange"));
        PlaceTwips(frame, 120, 1080, 5280, 1200);
        m_ranges = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            OptTransRange[i] = new QRadioButton(frame);
            PlaceTwips(OptTransRange[i], 240, 300 + i * 330, 4800, 285);
            m_ranges->addButton(OptTransRange[i], i);
        }
        OptTransRange[0]->setChecked(true);
        connect(m_ranges, &QButtonGroup::idClicked, this, &FrmAdvOptions::OptTransRange_Click);
    }

    auto* page = new QWidget;
    tabs->addTab(page, QString());
    lblOption = wrappedLabel(page, 120, 120, 5280, 900);
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("fraConflict"));
    PlaceTwips(frame, 120, 1080, 5280, 1760);
    m_conflicts = new QButtonGroup(this);
    int top = 300;
    for (int code = 1; code <= 5; ++code) {
        optConflict[code] = new QRadioButton(frame);
        m_conflicts->addButton(optConflict[code], code);
        if (code == 3) {
            // Notify is not offered; a stored 3 selects it and so none of the others. It lies below
            // the others, so nothing that lays out captions takes it for one of their rows.
            optConflict[code]->hide();
            PlaceTwips(optConflict[code], 240, 1600, 4800, 135);
            continue;
        }
        PlaceTwips(optConflict[code], 240, top, 4800, 285);
        top += 330;
    }
    optConflict[1]->setChecked(true);
    connect(m_conflicts, &QButtonGroup::idClicked, this, &FrmAdvOptions::conflict_Click);

    // Contacts carry deletions by this choice; tasks and appointments are written again from the other side.
    if (m_kind == AdvKind::Contacts) {
        auto* deletions = new QWidget;
        tabs->addTab(deletions, QString());
        lblDeletion = wrappedLabel(deletions, 120, 120, 5280, 900);
        auto* deletionFrame = new QGroupBox(deletions);
        deletionFrame->setObjectName(QStringLiteral("fraDeletion"));
        PlaceTwips(deletionFrame, 120, 1080, 5280, 1400);
        m_deletions = new QButtonGroup(this);
        for (int code = 1; code <= 3; ++code) {
            optDeletion[code] = new QRadioButton(deletionFrame);
            optDeletion[code]->setObjectName(QStringLiteral("optDeletion%1").arg(code));
            PlaceTwips(optDeletion[code], 240, 300 + (code - 1) * 330, 4800, 285);
            m_deletions->addButton(optDeletion[code], code);
        }
        optDeletion[1]->setChecked(true);
        connect(m_deletions, &QButtonGroup::idClicked, this, [this](int code) { m_DeleteOption = code; });
    }

    CmdOk = new QPushButton(this);
    PlaceTwips(CmdOk, 3255, 4080, 1185, 330);
    cmdCancel = new QPushButton(this);
    PlaceTwips(cmdCancel, 4575, 4080, 1185, 330);
    if (m_kind != AdvKind::Activities) {
        CmdOk->setDefault(true);
    }
    CmdOk->setAutoDefault(m_kind != AdvKind::Activities);
    connect(CmdOk, &QPushButton::clicked, this, &FrmAdvOptions::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmAdvOptions::cmdCancel_Click);

    (void)row;
    ApplyFont(this);
    SetCaptions();
    ui::fitCaptions(this);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(std::max(scale.toPixelsX(5880), childrenRect().right() + 8),
                 std::max(scale.toPixelsY(4530), childrenRect().bottom() + 8));
}

void FrmAdvOptions::SetCaptions()
{
    const KindRow& row = kindTable(m_kind);
    setWindowTitle(syncText(row.caption));
    const int conflictTab = row.rangeTab ? 1 : 0;
    tabs->setTabText(conflictTab, syncText(1034));
    if (row.rangeTab) tabs->setTabText(0, syncText(row.rangeTab));
    lblOption->setText(syncText(1000));
    for (QGroupBox* frame : findChildren<QGroupBox*>()) frame->setTitle(syncText(1004));
    if (lblDeletion) {
        tabs->setTabText(tabs->count() - 1, syncText(1099));
        lblDeletion->setText(syncText(1100));
        for (int code = 1; code <= 3; ++code) optDeletion[code]->setText(syncText(1100 + code));
    }
    for (int code = 1; code <= 5; ++code) optConflict[code]->setText(syncText(1004 + code));
    if (lblRange) lblRange->setText(syncText(1043));
    if (m_kind == AdvKind::Calendar) {
        for (int i = 0; i < 3; ++i) OptTransItems[i]->setText(syncText(1038 + i));
        lblprior->setText(syncText(1041));
        lblAfter->setText(syncText(1042));
    } else if (m_kind == AdvKind::Activities) {
        for (int i = 0; i < 2; ++i) OptTransRange[i]->setText(syncText(1035 + i));
    }
    CmdOk->setText(syncText(1001));
    cmdCancel->setText(syncText(1002));
}

bool FrmAdvOptions::Form_Load()
{
    SynParameter& edit = SynEditParam();
    Recordset rs;
    if (OpenUserRecordset(rs, kAdvancedTable, sqlliteral::RowText().text(QStringLiteral("TransObject"), edit.TransObject))
            < 0
        || rs.recordCount() == 0) {
        return false;
    }
    (void)rs.moveFirst();
    const auto number = [&rs](const char* column, bool* ok) {
        const Result<qint32> n = rs.value(QString::fromLatin1(column)).toLong();
        *ok = n.ok();
        return n.ok() ? n.value() : 0;
    };
    bool ok = false;
    const qint32 conflict = number("TransConflictOption", &ok);
    if (!ok) return false;
    edit.TransConflictOption = conflict;
    const bool validConflict = conflict >= 1 && conflict <= 5;
    bool deletionOk = false;
    const qint32 deletion = number("TransDeleteOption", &deletionOk);
    m_DeleteOption = deletionOk && deletion >= 1 && deletion <= 3 ? deletion : 1;
    if (optDeletion[m_DeleteOption]) optDeletion[m_DeleteOption]->setChecked(true);
    switch (m_kind) {
    case AdvKind::Contacts:
        if (!validConflict) return false;
        optConflict[conflict]->setChecked(true);
        m_ConflictOption = conflict;
        return true;
    case AdvKind::Calendar: {
        const qint32 range = number("CalendarTransItem", &ok);
        if (!ok) return false;
        edit.CalendarTransItem = range;
        if (range == 2) {
            bool priorOk = false;
            bool afterOk = false;
            const qint32 prior = number("CalendarPrior", &priorOk);
            const qint32 after = number("CalendarAfter", &afterOk);
            if (!priorOk || !afterOk) return false;
            edit.CalendarPrior = qint16(prior);
            edit.CalendarAfter = qint16(after);
        }
        m_ConflictOption = conflict;
        m_CalendarTransItem = range;
        if (range < 0 || range > 2) return false;
        OptTransItems[range]->setChecked(true);
        OptTransItems_Click(range);
        if (!validConflict) return false;
        optConflict[conflict]->setChecked(true);
        if (range == 2) {
            txtPrior->setText(QString::number(edit.CalendarPrior));
            txtAfter->setText(QString::number(edit.CalendarAfter));
        } else {
            paintBox(txtPrior, QPalette::Button);
            paintBox(txtAfter, QPalette::Button);
        }
        return true;
    }
    case AdvKind::Activities: {
        const qint32 range = number("TaskTransItem", &ok);
        if (!ok || !validConflict || range < 0 || range > 1) return false;
        edit.TaskTransItem = range;
        optConflict[conflict]->setChecked(true);
        OptTransRange[range]->setChecked(true);
        m_ConflictOption = conflict;
        m_TaskTransItem = range;
        return true;
    }
    }
    return false;
}

void FrmAdvOptions::conflict_Click(int Index)
{
    m_ConflictOption = Index;
}

void FrmAdvOptions::OptTransItems_Click(int Index)
{
    if (m_kind != AdvKind::Calendar || Index < 0 || Index > 2) {
        return;
    }
    OptTransItems[Index]->setChecked(true);
    m_CalendarTransItem = Index;
    if (Index == 2) {
        if (!txtPrior->isEnabled()) setDayBoxes(true);
    } else {
        setDayBoxes(false);
    }
}

void FrmAdvOptions::setDayBoxes(bool enabled)
{
    const SynParameter& edit = SynEditParam();
    txtPrior->setEnabled(enabled);
    txtAfter->setEnabled(enabled);
    if (enabled) {
        txtPrior->setText(QString::number(edit.CalendarPrior));
        txtAfter->setText(QString::number(edit.CalendarAfter));
        paintBox(txtPrior, QPalette::HighlightedText);
        paintBox(txtAfter, QPalette::HighlightedText);
    } else {
        txtPrior->clear();
        txtAfter->clear();
        paintBox(txtPrior, QPalette::Button);
        paintBox(txtAfter, QPalette::Button);
    }
}

void FrmAdvOptions::OptTransRange_Click(int Index)
{
    if (m_kind != AdvKind::Activities || Index < 0 || Index > 1) {
        return;
    }
    OptTransRange[Index]->setChecked(true);
    m_TaskTransItem = Index;
}

void FrmAdvOptions::dayBoxChanged(QLineEdit* box)
{
    // Keys other than digits never reach the box; a pasted text keeps only its digits, and a digit
    // typed after the "0" an emptied box shows takes its place.
    QString text = box->text();
    text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    while (text.size() > 1 && text.front() == u'0') text.remove(0, 1);
    if (box->isEnabled() && text.isEmpty()) text = QStringLiteral("0");
    if (text.size() > 5) text.truncate(5);
    if (text != box->text()) box->setText(text);
}

bool FrmAdvOptions::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtPrior || watched == txtAfter) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtPrior) {
                txtAfter->setFocus();
            } else {
                CmdOk->setFocus();
            }
            return true;
        }
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace || text.isEmpty()) {
            return false;
        }
        const QChar c = text.front();
        // Control keys (copy, paste, delete) pass; a printable character only when it is a digit.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c >= u'0' && c <= u'9')) {
            return false;
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAdvOptions::CmdOk_Click()
{
    SynParameter& edit = SynEditParam();
    const sqlliteral::RowText condition = sqlliteral::RowText().text(QStringLiteral("TransObject"), transObjectOf(m_kind));
    sqlliteral::RowText assignments;
    assignments.number(QStringLiteral("TransConflictOption"), m_ConflictOption)
        .number(QStringLiteral("TransDeleteOption"), m_DeleteOption);
    bool write = true;
    switch (m_kind) {
    case AdvKind::Contacts:
        break;
    case AdvKind::Calendar: {
        assignments.number(QStringLiteral("CalendarTransItem"), m_CalendarTransItem);
        if (m_CalendarTransItem == 2) {
            const int after = txtAfter->text().toInt();
            const int prior = txtPrior->text().toInt();
            // The columns hold 16-bit numbers: a larger count is refused and the dialog stays open.
            if (after > 32767 || prior > 32767) {
                ShowErrMessage(syncText(2), 0, syncText(1069));
                (after > 32767 ? txtAfter : txtPrior)->setFocus();
                return;
            }
            edit.CalendarAfter = qint16(after);
            edit.CalendarPrior = qint16(prior);
            assignments.number(QStringLiteral("CalendarAfter"), after).number(QStringLiteral("CalendarPrior"), prior);
        } else {
            edit.CalendarAfter = 0;
            edit.CalendarPrior = 0;
        }
        break;
    }
    case AdvKind::Activities:
        assignments.number(QStringLiteral("TaskTransItem"), m_TaskTransItem);
        write = m_TaskTransItem != edit.TaskTransItem || m_ConflictOption != edit.TransConflictOption
                || m_DeleteOption != edit.TransDeleteOption;
        break;
    }
    if (write) {
        if (UpdateUserRows(assignments, kAdvancedTable, condition) < 0) {
            ShowWriteFailure();
        }
        edit.TransConflictOption = m_ConflictOption;
        edit.TransDeleteOption = m_DeleteOption;
        if (m_kind == AdvKind::Calendar) edit.CalendarTransItem = m_CalendarTransItem;
        if (m_kind == AdvKind::Activities) edit.TaskTransItem = m_TaskTransItem;
    }
    accept();
}

void FrmAdvOptions::cmdCancel_Click()
{
    reject();
}

void ShowAdvanced(QWidget* owner)
{
    const QString key = SynEditParam().TransObject;
    AdvKind kind = AdvKind::Contacts;
    if (key == u"Contact") {
        kind = AdvKind::Contacts;
    } else if (key == u"Calendar") {
        kind = AdvKind::Calendar;
    } else if (key == u"Task") {
        kind = AdvKind::Activities;
    } else {
        return;
    }
    FrmAdvOptions dialog(kind, owner);
    placeBeside(&dialog, owner);
    if (!dialog.Form_Load() && kindTable(kind).loadFailure != LoadFailure::StaysOpen) {
        return;
    }
    runSyncDialog(dialog);
}

} // namespace qv::sync
