// The grid does not redisplay while OK collects the pairs; every way out of OK frees it again and
// lays the grid out once.
#include "frmchangeselectedrecords.h"

#include "grid.h"
#include "griddialogsupport.h"
#include "gridmodulestate.h"
#include "gridtexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::grid {

using datasource::Enum_FieldType;

// Builds four identical levels and wires each combo box to choiceStep; captions and field lists
// stay empty until Form_Load. The widgets belong to their Qt parents, so none is deleted by hand.
FrmChangeSelectedRecords::FrmChangeSelectedRecords(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmChangeSelectedRecords"));
    setModal(true);
    sizeDialogTwips(this, 7395, 2775);
    // Left and top of each frame in twips. A frame is 3540 by 1065, so the right column at 3765
    // starts 135 past the left frame's end at 3630, and the lower row at 1185 starts 60 below
    // 1125.
    const QPoint frames[4] = {{90, 60}, {3765, 60}, {90, 1185}, {3765, 1185}};
    for (int i = 0; i < 4; ++i) {
        Frm_Change[i] = new QGroupBox(this);
        placeTwips(Frm_Change[i], frames[i].x(), frames[i].y(), 3540, 1065);
        FieldLabel[i] = new QLabel(Frm_Change[i]);
        placeTwips(FieldLabel[i], 225, 300, 690, 240);
        ValueLabel[i] = new QLabel(Frm_Change[i]);
        placeTwips(ValueLabel[i], 225, 675, 690, 240);
        Cbo_Change[i] = new QComboBox(Frm_Change[i]);
        Cbo_Change[i]->setEditable(false);
        placeTwips(Cbo_Change[i], 900, 225, 2490, 315);
        Txt_Change[i] = new QLineEdit(Frm_Change[i]);
        placeTwips(Txt_Change[i], 900, 600, 2490, 315);
        Txt_Change[i]->setEnabled(false);
        setBoxBackground(Txt_Change[i], 0x8000000Fu);
        Chk_Change[i] = new QCheckBox(Frm_Change[i]);
        // The check box lies on the text box's corner, so only one of the two may be visible;
        // choiceStep sees to that.
        placeTwips(Chk_Change[i], 900, 600, 240, 315);
        Chk_Change[i]->hide();
        connect(Cbo_Change[i], &QComboBox::currentIndexChanged, this, [this, i] { choiceStep(i); });
    }
    Command1 = new QPushButton(this);
    placeTwips(Command1, 4965, 2385, 1140, 315);
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    placeTwips(Command2, 6165, 2385, 1140, 315);
    // With autoDefault left on, Cancel would become the default button while it has the focus, and
    // Enter would cancel.
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

qv::Status FrmChangeSelectedRecords::Form_Load()
{
    applyDialogFont(this, F_FontName, F_FontSize);
    if (Frm_Grid == nullptr || FrmRecordset == nullptr || FrmTitles == nullptr)
        return gridError(griderr::ObjectNotSet);
    // Done before the user can act, so Cancel leaves no pairs behind from an earlier run.
    Frm_Grid->GridChangenSelectedFields().Clear();
    setWindowTitle(gridText(400));
    for (int i = 0; i < 4; ++i) {
        Frm_Change[i]->setTitle(gridText(401 + i));
        FieldLabel[i]->setText(gridText(405));
        ValueLabel[i]->setText(gridText(406));
        // Emptying the list and adding its first entry both change the current index; unblocked,
        // they would run choiceStep on an unfinished list.
        const QSignalBlocker block(Cbo_Change[i]);
        Cbo_Change[i]->clear();
        Cbo_Change[i]->addItem(QString(), QString());
    }
    Command1->setText(gridText(407));
    Command2->setText(gridText(408));

    const QList<std::shared_ptr<ClsGridTitle>> titles = FrmTitles->NewEnum();
    // Offers the columns by place. The match is exact: with three titles, an Order of 2.5 or 4 is
    // never reached, while two titles at place 2 are both offered, in collection order.
    for (qint32 p = 1; p <= titles.size(); ++p) {
        for (const auto& t : titles) {
            if (t->Order != float(p))
                continue;
            const datasource::ClsFields* field = FrmRecordset->Item(t->Name); // reports a missing field
            if (field == nullptr)
                return gridError(griderr::ObjectNotSet, QStringLiteral("'") + t->Name + QStringLiteral("'"));
            if (!field->Edit)
                continue;
            for (QComboBox* c : Cbo_Change) {
                const QSignalBlocker block(c);
                c->addItem(t->DisplayName, t->Name);
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        {
            const QSignalBlocker block(Cbo_Change[i]);
            Cbo_Change[i]->setCurrentIndex(0);
        }
        // Called directly because the signal is blocked above, so each level starts with its value
        // box empty and disabled.
        choiceStep(i);
    }
    return {};
}

// A field the recordset does not return counts as not Boolean and takes the text path.
bool FrmChangeSelectedRecords::isBoolean(const QString& fieldName) const
{
    const datasource::ClsFields* field = FrmRecordset->Item(fieldName);
    return field != nullptr && field->FieldType == Enum_FieldType::F_Boolean;
}

void FrmChangeSelectedRecords::choiceStep(int level)
{
    QComboBox* c = Cbo_Change[level];
    QLineEdit* value = Txt_Change[level];
    QCheckBox* check = Chk_Change[level];
    // Index 0 is the blank entry and -1 means no entry, so a real field starts at 1.
    const bool field = c->currentIndex() >= 1;
    if (field && isBoolean(c->currentData().toString())) {
        // Each new choice starts from a fresh value: unticked here, empty text below. A value
        // meant for the previous field is not carried over.
        check->setChecked(false);
        check->show();
        value->hide();
        return;
    }
    check->hide();
    value->show();
    value->setEnabled(field);
    value->clear();
    setBoxBackground(value, field ? 0x80000005u : 0x8000000Fu);
}

void FrmChangeSelectedRecords::ok()
{
    GridModuleState& module = gridModuleState();
    module.ChangeDialogBusy = true;
    const auto release = [&] {
        module.ChangeDialogBusy = false;
        if (Frm_Grid != nullptr)
            Frm_Grid->InitDisplay();
    };
    struct Pair {
        QString field;
        QString value;
    };
    // Levels may be left out: with fields at levels 0 and 2, chosen is {0, 2}.
    QList<int> chosen;
    for (int i = 0; i < 4; ++i)
        if (Cbo_Change[i]->currentIndex() >= 1)
            chosen.append(i);
    // Compares each two chosen levels once, by Name and ignoring case, so "Price" and "PRICE"
    // clash while two columns that merely share a display name do not.
    for (qsizetype a = 0; a < chosen.size(); ++a) {
        for (qsizetype b = a + 1; b < chosen.size(); ++b) {
            if (Cbo_Change[chosen.at(a)]->currentData().toString().compare(
                    Cbo_Change[chosen.at(b)]->currentData().toString(), Qt::CaseInsensitive)
                == 0) {
                showRepeatMessage(windowTitle(), QStringLiteral("字段名不能重复！"));
                release();
                return;
            }
        }
    }
    // Pairs are gathered here first and reach the grid only after every level has passed, so a
    // blank value at the last level leaves the grid's collection empty.
    QList<Pair> pairs;
    for (int i : chosen) {
        const QString name = Cbo_Change[i]->currentData().toString();
        if (isBoolean(name)) {
            pairs.append({name, Chk_Change[i]->isChecked() ? QStringLiteral("True") : QStringLiteral("False")});
            continue;
        }
        const QString typed = Txt_Change[i]->text();
        // Trimming serves the test only; " 5" is stored with its leading space.
        if (typed.trimmed().isEmpty()) {
            release();
            showModuleError(windowTitle(),
                            qv::ErrorInfo::make(kDialogInputError,
                                                QStringLiteral("'") + Cbo_Change[i]->currentText() + QStringLiteral("'")
                                                    + gridText(409)));
            return;
        }
        pairs.append({name, typed});
    }
    for (const Pair& p : pairs)
        (void)Frm_Grid->GridChangenSelectedFields().Add(p.field, p.value);
    // With no field chosen the dialog still accepts, with no pairs. The busy flag stays set until
    // accept has returned, then the grid is laid out.
    accept();
    release();
}

} // namespace qv::grid
