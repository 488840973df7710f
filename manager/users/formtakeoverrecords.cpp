// The layout is the design's, in twips: three rows of label and box one under the other, the two
// buttons to their right, OK above Cancel.
#include "formtakeoverrecords.h"

#include "admintexts.h"
#include "pickerrun.h"

#include "twipsscale.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace qv::manager::users {

namespace {

constexpr int kFormWidth = 5010;
constexpr int kFormHeight = 1845;

constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1080;
constexpr int kBoxLeft = 1260;
constexpr int kBoxWidth = 2340;
constexpr int kRowTop = 180;
constexpr int kRowStep = 480;
constexpr int kRowHeight = 315;
constexpr int kButtonLeft = 3780;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;

QRect twips(int left, int top, int width, int height)
{
    return QRect(ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(width), ui::twipsToPixels(height));
}

} // namespace

QString takeOverUserLabel(const QString& login, const QString& surname, const QString& given)
{
    return login + QStringLiteral(" - ") + surname + QStringLiteral(" ") + given;
}

FormTakeOverRecords::FormTakeOverRecords(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormTakeOverRecords"));
    // A fixed dialog without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(kFormWidth), ui::twipsToPixels(kFormHeight));

    const QFont font(AdminTexts::fontName(), AdminTexts::isChinese() ? 9 : 8);
    setFont(font);
    const auto label = [this](const char* name, int row) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(twips(kLabelLeft, kRowTop + row * kRowStep, kLabelWidth, kRowHeight));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    const auto list = [this](const char* name, int row) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);
        c->setGeometry(twips(kBoxLeft, kRowTop + row * kRowStep, kBoxWidth, kRowHeight));
        connect(c, &QComboBox::currentIndexChanged, this, [this] { UpdateOKButton(); });
        return c;
    };
    Label2 = label("Label2", 0);
    ComboEntityRecordType = list("ComboEntityRecordType", 0);
    Label3 = label("Label3", 1);
    TextFromUser = new QLineEdit(this);
    TextFromUser->setObjectName(QStringLiteral("TextFromUser"));
    TextFromUser->setReadOnly(true);
    TextFromUser->setGeometry(twips(kBoxLeft, kRowTop + kRowStep, kBoxWidth, kRowHeight));
    Label1 = label("Label1", 2);
    ComboToUser = list("ComboToUser", 2);

    CmdOK = new QPushButton(this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(twips(kButtonLeft, kRowTop, kButtonWidth, kButtonHeight));
    CmdOK->setDefault(true);
    CmdOK->setAutoDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    CmdCancel = new QPushButton(this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twips(kButtonLeft, kRowTop + kRowStep, kButtonWidth, kButtonHeight));
    CmdCancel->setAutoDefault(false);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });

    setTabOrder(ComboEntityRecordType, ComboToUser);
    setTabOrder(ComboToUser, CmdOK);
    setTabOrder(CmdOK, CmdCancel);
    LoadTakeOverCaptions();
}

void FormTakeOverRecords::LoadTakeOverCaptions()
{
    setWindowTitle(AdminTexts::text(1200));
    Label2->setText(AdminTexts::text(1201));
    Label3->setText(AdminTexts::text(1202));
    Label1->setText(AdminTexts::text(1203));
    CmdOK->setText(AdminTexts::text(1300));
    CmdCancel->setText(AdminTexts::text(1301));
}

void FormTakeOverRecords::Form_Activate()
{
    {
        const QSignalBlocker quiet(ComboEntityRecordType);
        ComboEntityRecordType->clear();
        for (const TakeOverType& type : kTakeOverTypes)
            ComboEntityRecordType->addItem(AdminTexts::text(type.text), type.type);
        ComboEntityRecordType->setCurrentIndex(-1);
    }
    m_ModuleResult = 0;
    UpdateOKButton();
}

void FormTakeOverRecords::UpdateOKButton()
{
    CmdOK->setEnabled(ComboEntityRecordType->currentIndex() >= 0 && ComboToUser->currentIndex() >= 0);
}

void FormTakeOverRecords::CmdOK_Click()
{
    if (!CmdOK->isEnabled())
        return;
    m_ModuleResult = 1;
    QDialog::accept();
}

void FormTakeOverRecords::CmdCancel_Click()
{
    m_ModuleResult = -1;
    QDialog::reject();
}

void FormTakeOverRecords::reject()
{
    CmdCancel_Click();
}

void FormTakeOverRecords::centreOnOwner()
{
    const QWidget* owner = parentWidget();
    if (owner == nullptr)
        return;
    centreOnWindow(*this, owner->window());
}

void FormTakeOverRecords::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

} // namespace qv::manager::users
