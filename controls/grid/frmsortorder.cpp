// A level is open only while every level above it holds a field: emptying a level empties and
// closes the ones below, and choosing a field starts its direction at Ascending again.
#include "frmsortorder.h"

#include "griddialogsupport.h"
#include "gridmodulestate.h"
#include "gridtexts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace qv::grid {

using datasource::Enum_Ascending;
using datasource::Enum_FieldType;

namespace {

// Qt will not let the checked button of an auto-exclusive group be unchecked, so exclusivity is
// lifted around setChecked(false) and then restored for the next choice.
void clearOptions(QRadioButton* a, QRadioButton* b)
{
    for (QRadioButton* o : {a, b}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace

FrmSortOrder::FrmSortOrder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmSortOrder"));
    setModal(true);
    sizeDialogTwips(this, 4320, 3690);
    const int frameTops[3] = {75, 1080, 2160};
    for (int i = 0; i < 3; ++i) {
        Frame[i] = new QGroupBox(this);
        placeTwips(Frame[i], 150, frameTops[i], 3990, 990);
        Combo[i] = new QComboBox(Frame[i]);
        Combo[i]->setEditable(false);
        placeTwips(Combo[i], 300, 375, 1815, 315);
        Ascending[i] = new QRadioButton(Frame[i]);
        placeTwips(Ascending[i], 2400, i == 2 ? 240 : 300, 1455, 255);
        Descending[i] = new QRadioButton(Frame[i]);
        placeTwips(Descending[i], 2400, 600, 1455, 255);
        // Runs on any index change by the user; code that fills or presets a list blocks the
        // signal and calls choiceStep itself where it is wanted.
        connect(Combo[i], &QComboBox::currentIndexChanged, this, [this, i] { choiceStep(i); });
    }
    Command1 = new QPushButton(this);
    placeTwips(Command1, 1875, 3240, 1140, 315);
    // A push button in a dialog otherwise becomes the default while it has the focus; switched off
    // here, Enter stays with Command2.
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(this);
    placeTwips(Command2, 3000, 3240, 1140, 315);
    Command2->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmSortOrder::Form_Load()
{
    applyDialogFont(this, F_FontName, F_FontSize);
    setWindowTitle(gridText(212));
    for (int i = 0; i < 3; ++i) {
        Frame[i]->setTitle(gridText(207 + i));
        Ascending[i]->setText(gridText(210));
        Descending[i]->setText(gridText(211));
        // Clearing a list and adding its first entry both move the current index, which would run
        // choiceStep on a half-filled dialog.
        const QSignalBlocker block(Combo[i]);
        Combo[i]->clear();
        // Entry 0 is the blank choice, so real columns start at index 1; levelField, showKey and
        // choiceStep all test for that.
        Combo[i]->addItem(QString(), QString());
        Combo[i]->setEnabled(i == 0);
        Ascending[i]->setEnabled(false);
        Descending[i]->setEnabled(false);
    }
    Command1->setText(gridText(203));
    Command2->setText(gridText(204));
    // Reset before the checks, so a failed load or a cancelled dialog leaves it false.
    gridModuleState().SortOrderAccepted = false;
    if (FrmTitles == nullptr || FrmRecordset == nullptr) {
        showModuleError(QStringLiteral("Form_Load"), gridError(griderr::ObjectNotSet));
        return false;
    }
    for (const auto& title : FrmTitles->NewEnum()) {
        const datasource::ClsFields* field = FrmRecordset->Item(title->Name); // reports a missing field
        if (field == nullptr) {
            showModuleError(QStringLiteral("Form_Load"), gridError(griderr::ObjectNotSet));
            return false;
        }
        // Such a field is not offered as a key. A current key on it is then missing from the
        // lists, and showKey stops at that level.
        if (field->FieldType == Enum_FieldType::F_AutoCoding)
            continue;
        for (QComboBox* c : Combo) {
            const QSignalBlocker block(c);
            c->addItem(title->DisplayName, title->Name);
        }
    }
    // Index -1 counts as empty, like entry 0. It stays on the lower levels until a key or the user
    // selects something there.
    for (QComboBox* c : Combo) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(-1);
    }
    const QString keys[3] = {FrmRecordset->OrderByField1, FrmRecordset->OrderByField2, FrmRecordset->OrderByField3};
    const Enum_Ascending directions[3] = {FrmRecordset->OrderByAscending1, FrmRecordset->OrderByAscending2,
                                          FrmRecordset->OrderByAscending3};
    for (int i = 0; i < 3; ++i) {
        // Keys count only up to the first blank one: with "A", "" and "C" only "A" is shown. A
        // blank first key goes through select, which resets all three levels.
        if (keys[i].trimmed().isEmpty()) {
            if (i == 0)
                select(0, 0);
            break;
        }
        if (!showKey(i, keys[i], directions[i]))
            break;
    }
    return true;
}

// The key is matched to a title without regard to case, then looked up by the title's own
// spelling, because findData compares case-sensitively: a key "NAME" finds the entry "Name" that
// way.
bool FrmSortOrder::showKey(int level, const QString& field, Enum_Ascending direction)
{
    std::shared_ptr<ClsGridTitle> title;
    for (const auto& t : FrmTitles->NewEnum()) {
        if (t->Name.compare(field, Qt::CaseInsensitive) == 0) {
            title = t;
            break;
        }
    }
    if (!title) {
        (void)FrmTitles->GetFieldDisplayName(field); // tells the user that no column carries it
        return false;
    }
    const int index = Combo[level]->findData(title->Name);
    if (index < 1)
        return false;
    // select always checks Ascending, so the stored direction can only be applied after it.
    select(level, index);
    if (direction != Enum_Ascending::Ascending)
        Descending[level]->setChecked(true);
    return true;
}

QString FrmSortOrder::levelField(int level) const
{
    const QComboBox* c = Combo[level - 1];
    return c->currentIndex() >= 1 ? c->currentData().toString() : QString();
}

// The signal is blocked so that choiceStep runs exactly once, also when the index is already the
// wanted one and no signal would come.
void FrmSortOrder::select(int level, int index)
{
    {
        const QSignalBlocker block(Combo[level]);
        Combo[level]->setCurrentIndex(index);
    }
    choiceStep(level);
}

// Emptying a level recurses through select: for level 0 it empties level 1, which in turn empties
// and disables level 2, and then level 1's list is disabled.
void FrmSortOrder::choiceStep(int level)
{
    const bool field = Combo[level]->currentIndex() >= 1;
    if (field) {
        Ascending[level]->setChecked(true);
        Ascending[level]->setEnabled(true);
        Descending[level]->setEnabled(true);
        if (level < 2)
            Combo[level + 1]->setEnabled(true);
        return;
    }
    clearOptions(Ascending[level], Descending[level]);
    Ascending[level]->setEnabled(false);
    Descending[level]->setEnabled(false);
    if (level < 2) {
        select(level + 1, 0);
        Combo[level + 1]->setEnabled(false);
    }
}

// The repeat test comes before any write, so a refused choice leaves the data source as it was and
// the dialog open. With all levels empty, the three keys end up cleared.
void FrmSortOrder::ok()
{
    const QString f1 = levelField(1);
    const QString f2 = levelField(2);
    const QString f3 = levelField(3);
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (!f3.isEmpty()) {
        // A third field implies a first and a second, since levels open in order, so none of these
        // comparisons meets two empty names.
        if (same(f1, f3) || same(f2, f3) || same(f1, f2)) {
            showRepeatMessage(windowTitle(), QStringLiteral("字段名不能重复！"));
            return;
        }
    } else if (!f2.isEmpty() && same(f1, f2)) {
        showRepeatMessage(windowTitle(), QStringLiteral("字段名重复！"));
        return;
    }
    datasource::ClsRecordset& rs = *FrmRecordset;
    rs.OrderByField1.clear();
    rs.OrderByField2.clear();
    rs.OrderByField3.clear();
    const auto direction = [this](int i) {
        return Ascending[i]->isChecked() ? Enum_Ascending::Ascending : Enum_Ascending::Descending;
    };
    if (!f1.isEmpty()) {
        rs.OrderByField1 = f1;
        rs.OrderByAscending1 = direction(0);
        if (!f2.isEmpty()) {
            rs.OrderByField2 = f2;
            rs.OrderByAscending2 = direction(1);
            if (!f3.isEmpty()) {
                rs.OrderByField3 = f3;
                rs.OrderByAscending3 = direction(2);
            }
        }
    }
    gridModuleState().SortOrderAccepted = true;
    accept();
}

} // namespace qv::grid
