// The lines are told apart by their item data (1 to 9), which is the same in both languages. The
// rows of boxes move as the kind asks; while they are reset their change handlers stay quiet, so
// the buttons end disabled after every switch of kind.
#include "frmmainfind.h"

#include "queriestexts.h"

#include "navigationstate.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace qv::queries {

namespace {

using Style = dialogs::MdlProcessScreenStyle;

// Positions and sizes are design units in twips, 1440 to the inch, and turn into pixels only in
// findDesignRect.
constexpr int kLabelLeft = 2970;
constexpr int kLabelWidth = 1215;
constexpr int kBoxLeft = 4245;
constexpr int kBoxWidth = 1785;
constexpr int kBoxHeight = 320;
// The four tops are spaced for a form with all rows on it, but no kind shows all four, so a row
// may borrow the top of a hidden one. kNameTop only serves while the name row is hidden.
constexpr int kSurnameTop = 360;
constexpr int kGivenNameTop = 765;
constexpr int kAccountTop = 1200;
constexpr int kNameTop = 1620;

QRect findDesignRect(const QWidget* on, int left, int top, int width, int height)
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(on);
    return {s.toPixelsX(left), s.toPixelsY(top), s.toPixelsX(width), s.toPixelsY(height)};
}

// The nine kinds fall into three runs of three. 0, which chosenKind gives when no line is current,
// fits none of them.
bool isContactKind(int kind) { return kind >= 1 && kind <= 3; }
bool isOpportunityKind(int kind) { return kind >= 4 && kind <= 6; }
bool isAccountKind(int kind) { return kind >= 7 && kind <= 9; }

} // namespace

// Only creates and wires the controls. Sizes, texts and the list lines come from Form_Load, which
// has to run before the dialog is shown.
FrmMainFind::FrmMainFind(shell::NavigationState& state, Verify verify, QWidget* parent)
    : QDialog(parent), m_state(state), m_verifyCallback(std::move(verify))
{
    setObjectName(QStringLiteral("frmMainFind"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_findWhat = new QLabel(this);
    m_findWhat->setObjectName(QStringLiteral("lblFindWhat"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstFind"));
    const auto makeRow = [this](const char* label, const char* box, int top) {
        Row row{new QLabel(this), new QLineEdit(this), top};
        row.label->setObjectName(QString::fromLatin1(label));
        row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.box->setObjectName(QString::fromLatin1(box));
        // The box pointer is copied into the lambda because row is a local that is gone once
        // makeRow returns. The box itself belongs to the dialog.
        connect(row.box, &QLineEdit::textChanged, this, [this, b = row.box] { boxChanged(b); });
        return row;
    };
    m_surnameRow = makeRow("lblFirstName", "txtFirstName", kSurnameTop);
    m_givenNameRow = makeRow("lblLastName", "txtLastName", kGivenNameTop);
    m_accountRow = makeRow("lblAccount", "txtAccount", kAccountTop);
    m_nameRow = makeRow("lblName", "txtName", kNameTop);
    // Second names for the boxes inside the rows, not further controls. placeRow and boxChanged
    // compare against these pointers to tell the boxes apart.
    m_surname = m_surnameRow.box;
    m_givenName = m_givenNameRow.box;
    m_account = m_accountRow.box;
    m_name = m_nameRow.box;
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    m_find->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, a focused Cancel would become the default button and take the Enter key from
    // cmdFind; the same goes for cmdVerify.
    m_cancel->setAutoDefault(false);
    m_verify = new QPushButton(this);
    m_verify->setObjectName(QStringLiteral("cmdVerify"));
    m_verify->setAutoDefault(false);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { lstFindClick(); });
    connect(m_find, &QPushButton::clicked, this, [this] {
        // The state is filled before accept(), so it is complete when the caller sees the dialog
        // accepted.
        m_state.FindKind = chosenKind();
        takeTexts();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_state.FindKind = 0;
        m_state.FindSurname.clear();
        m_state.FindGivenName.clear();
        m_state.FindContactAccount.clear();
        m_state.FindOpportunityName.clear();
        m_state.FindOpportunityAccount.clear();
        m_state.FindAccountName.clear();
        reject();
    });
    // The dialog is closed first and the callback then runs inside this click handler. Kind and
    // texts are valid together only during that call: afterwards the kind returns to 0, so the
    // caller finds a rejected dialog with nothing to search for, though the texts stay.
    connect(m_verify, &QPushButton::clicked, this, [this] {
        m_state.FindKind = chosenKind();
        takeTexts();
        reject();
        if (m_verifyCallback)
            m_verifyCallback(m_state);
        m_state.FindKind = 0;
    });
}

// Meant to run once per dialog, since each call appends nine lines to the list.
void FrmMainFind::Form_Load()
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    // The design size is taken as the client area, so every placed control lies inside.
    setFixedSize(s.toPixelsX(7410), s.toPixelsY(2100));
    m_findWhat->setGeometry(findDesignRect(this, 195, 140, 2715, 225));
    m_list->setGeometry(findDesignRect(this, 200, 420, 2715, 1500));
    for (const Row* row : {&m_surnameRow, &m_givenNameRow, &m_accountRow, &m_nameRow})
        placeRow(*row, row->designTop, false);
    m_find->setGeometry(findDesignRect(this, 6180, 360, 1100, 320));
    m_cancel->setGeometry(findDesignRect(this, 6180, 780, 1100, 320));
    m_verify->setGeometry(findDesignRect(this, 6180, 1600, 1100, 320));

    Style::SetScreenStyle(this, Style::DialogForm);
    for (QWidget* control : std::initializer_list<QWidget*>{m_find, m_cancel, m_verify, m_list, m_surname, m_givenName,
                                                            m_account, m_name})
        Style::SetScreenStyle(control, Style::DialogControl);
    for (QWidget* label : std::initializer_list<QWidget*>{m_findWhat, m_surnameRow.label, m_givenNameRow.label,
                                                          m_accountRow.label, m_nameRow.label})
        Style::SetScreenStyle(label, Style::Label);

    setWindowTitle(QueriesTexts::text(QueriesTexts::FindCaption));
    m_findWhat->setText(QueriesTexts::text(QueriesTexts::FindWhat));
    m_surnameRow.label->setText(QueriesTexts::text(QueriesTexts::SurnameLabel));
    m_givenNameRow.label->setText(QueriesTexts::text(QueriesTexts::GivenNameLabel));
    m_accountRow.label->setText(QueriesTexts::text(QueriesTexts::AccountLabel));
    m_nameRow.label->setText(QueriesTexts::text(QueriesTexts::OpportunityLabel));
    m_find->setText(QueriesTexts::text(QueriesTexts::OK));
    m_cancel->setText(QueriesTexts::text(QueriesTexts::Cancel));
    m_verify->setText(QueriesTexts::text(QueriesTexts::Verify));

    // Escape closes a QDialog without passing through the Cancel handler, so the kind must already
    // be 0 before the user does anything.
    m_state.FindKind = 0;
    for (int kind = 1; kind <= 9; ++kind) {
        // Needs nine consecutive text ids in the order of the kinds: kind 1 reads FirstFindKind,
        // kind 9 reads FirstFindKind + 8.
        auto* line = new QListWidgetItem(QueriesTexts::text(QueriesTexts::FirstFindKind + kind - 1), m_list);
        line->setData(Qt::UserRole, kind);
    }
    m_list->setCurrentRow(0);
    // Called directly as well, because currentRowChanged stays silent if row 0 is already current.
    // A second run does no harm, as it starts from a full reset.
    lstFindClick();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Relies on Form_Load having added the lines in order, so that kind 4 is row 3. The row change
// triggers lstFindClick; choosing the kind that is already current changes nothing and keeps the
// typed texts.
void FrmMainFind::chooseKind(int kind)
{
    m_list->setCurrentRow(kind - 1);
}

int FrmMainFind::chosenKind() const
{
    const QListWidgetItem* line = m_list->currentItem();
    return line ? line->data(Qt::UserRole).toInt() : 0;
}

void FrmMainFind::placeRow(const Row& row, int top, bool visible)
{
    row.label->setGeometry(findDesignRect(this, kLabelLeft, top, kLabelWidth, kBoxHeight));
    // The first row's box stands 15 twips left of the others in the design.
    const int left = row.box == m_surname ? kBoxLeft - 15 : kBoxLeft;
    row.box->setGeometry(findDesignRect(this, left, top, kBoxWidth, kBoxHeight));
    row.label->setVisible(visible);
    row.box->setVisible(visible);
}

// Hides and empties all rows first, then shows those the kind needs. Hidden boxes are therefore
// empty, which boxChanged and takeTexts depend on.
void FrmMainFind::lstFindClick()
{
    m_resetting = true;
    m_find->setEnabled(false);
    m_verify->setEnabled(false);
    for (const Row* row : {&m_surnameRow, &m_givenNameRow, &m_accountRow, &m_nameRow}) {
        placeRow(*row, row->designTop, false);
        row->box->clear();
    }
    m_resetting = false;
    const int kind = chosenKind();
    const QListWidgetItem* line = m_list->currentItem();
    if (line && kind >= 1 && kind <= 9)
        setWindowTitle(line->text());
    if (isContactKind(kind)) {
        placeRow(m_surnameRow, kSurnameTop, true);
        placeRow(m_givenNameRow, kGivenNameTop, true);
        placeRow(m_accountRow, kAccountTop, true);
    } else if (isOpportunityKind(kind)) {
        // The account goes on top at 360 and the name below it at 765, in the places left free by
        // the two contact rows.
        placeRow(m_nameRow, kGivenNameTop, true);
        placeRow(m_accountRow, kSurnameTop, true);
    } else if (isAccountKind(kind)) {
        placeRow(m_accountRow, kSurnameTop, true);
    }
}

// Find needs text in at least one box, and blanks count as text. Verify follows Find for contacts
// and accounts but stays off for opportunities: with kind 4, typing an account enables Find alone.
void FrmMainFind::boxChanged(QLineEdit* box)
{
    if (m_resetting)
        return;
    const bool account = !m_account->text().isEmpty();
    if (box == m_surname || box == m_givenName) {
        const bool any = account || !m_givenName->text().isEmpty() || !m_surname->text().isEmpty();
        m_find->setEnabled(any);
        m_verify->setEnabled(any);
    } else if (box == m_account) {
        const bool any = account || !m_surname->text().isEmpty() || !m_givenName->text().isEmpty()
                         || !m_name->text().isEmpty();
        m_find->setEnabled(any);
        m_verify->setEnabled(any && !isOpportunityKind(chosenKind()));
    } else if (box == m_name) {
        m_find->setEnabled(account || !m_name->text().isEmpty());
        // The name box is only shown for opportunity kinds, so the kind need not be asked here.
        m_verify->setEnabled(false);
    }
}

// The one account box feeds three fields, and FindKind tells which of them counts. With kind 7 and
// "Nord" typed, all three account fields hold "Nord" and the other texts are empty. Texts are
// taken as typed, without trimming.
void FrmMainFind::takeTexts()
{
    m_state.FindSurname = m_surname->text();
    m_state.FindGivenName = m_givenName->text();
    m_state.FindContactAccount = m_account->text();
    m_state.FindOpportunityName = m_name->text();
    m_state.FindOpportunityAccount = m_account->text();
    m_state.FindAccountName = m_account->text();
}

} // namespace qv::queries
