// The controls stand where the designer put them, in twips. The design sizes are taken as the
// client areas (the window manager adds its own frame), so every placed control lies inside.
#include "querydialogs.h"

#include "queriestexts.h"

#include "dataaccesstexts.h"
#include "mdlprocessqueryoperate.h"
#include "messageboxport.h"
#include "recordset.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qv::queries {

namespace {

namespace Q = client::MdlProcessQueryOperate;
using Style = dialogs::MdlProcessScreenStyle;

// Sizes in twips shared by the three dialogs; the list takes the text box's width. A changed
// design has to keep its sums inside the form: in the save dialog the list ends at 150 + 3975 =
// 4125 of 4245, and the buttons end at 2385 + 325 = 2710 of 2790.
constexpr int kTextWidth = 3975;
constexpr int kTextHeight = 325;
constexpr int kButtonWidth = 1050;
constexpr int kButtonHeight = 325;

// Horizontal and vertical values are scaled separately, since a device may have different
// resolutions along its two axes.
QRect designRect(const QWidget* on, int left, int top, int width, int height)
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(on);
    return {s.toPixelsX(left), s.toPixelsY(top), s.toPixelsX(width), s.toPixelsY(height)};
}

} // namespace

// Creates the controls and their connections; Form_Load places and fills them. The outcome is held
// by reference, so the caller's string must outlive the dialog.
QueryDialog::QueryDialog(const Design& design, QString& outcome, QWidget* parent)
    : QDialog(parent), m_outcome(outcome), m_design(design)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Escape reaches QDialog's own reject and not the Cancel handler below, so the outcome has to
    // be empty from the start; otherwise a name left from an earlier dialog would look like a new
    // result.
    m_outcome.clear();
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblQueryName"));
    if (design.withText) {
        m_text = new QLineEdit(this);
        m_text->setObjectName(QStringLiteral("txtQueryName"));
        // Blanks alone do not enable OK, but the trimming serves this test alone: clickOK takes
        // the text as typed. m_ok is created further down, which works because the handler first
        // runs on a later text change.
        connect(m_text, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    }
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstQueryName"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { clickOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_outcome.clear();
        reject();
    });
    // With a text box, the clicked name is copied into it and textChanged enables OK; the delete
    // dialog has no box, so the click enables OK itself.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_text)
            m_text->setText(item->text());
        else
            m_ok->setEnabled(true);
    });
}

// The session and the title must be set before this call. Names are appended without clearing the
// list, so call it once for each dialog.
bool QueryDialog::Form_Load()
{
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    setFixedSize(s.toPixelsX(m_design.width), s.toPixelsY(m_design.height));
    m_label->setGeometry(designRect(this, m_design.labelLeft, m_design.labelTop, kTextWidth, 225));
    if (m_text)
        m_text->setGeometry(designRect(this, m_design.listLeft, m_design.textTop, kTextWidth, kTextHeight));
    m_list->setGeometry(designRect(this, m_design.listLeft, m_design.listTop, kTextWidth, m_design.listHeight));
    m_ok->setGeometry(designRect(this, m_design.okLeft, m_design.buttonTop, kButtonWidth, kButtonHeight));
    m_cancel->setGeometry(designRect(this, m_design.cancelLeft, m_design.buttonTop, kButtonWidth, kButtonHeight));

    Style::SetScreenStyle(this, Style::DialogForm);
    for (QWidget* control : {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_list)})
        Style::SetScreenStyle(control, Style::DialogControl);
    if (m_text)
        Style::SetScreenStyle(m_text, Style::DialogControl);
    Style::SetScreenStyle(m_label, Style::Label);

    setWindowTitle(QueriesTexts::text(m_design.captionId));
    m_label->setText(QueriesTexts::text(QueriesTexts::QueryNameLabel));
    m_ok->setText(QueriesTexts::text(QueriesTexts::OK));
    m_cancel->setText(QueriesTexts::text(QueriesTexts::Cancel));
    // The save dialog waits for a name; the delete dialog for a chosen one.
    if (!m_text || m_design.captionId == QueriesTexts::SaveQueryCaption)
        m_ok->setEnabled(false);

    Recordset queries;
    if (!m_DataCenter || Q::GetQueryInfo(*m_DataCenter, m_ColumnName, queries) != 0)
        return false;
    const int column = queries.fieldIndex(u"F_QUERYNAME");
    for (int row = 0; row < queries.recordCount(); ++row)
        m_list->addItem(queries.value(row, column).displayText());
    return true;
}

// The outcome is written before accept ends the modal run, because the caller reads it as soon as
// the run returns.
void QueryDialog::finish(const QString& name)
{
    m_outcome = name;
    accept();
}

// The numbers follow the order of Design's members: a form of 4245 by 2790, the label at 150, 120,
// the text box at top 345, the list at 150, 885 with height 1425, OK at 1875, Cancel at 3075 and
// the buttons' top at 2385.
FrmMainSaveQuery::FrmMainSaveQuery(QString& savedQueryName, QWidget* parent)
    : QueryDialog({QueriesTexts::SaveQueryCaption, 4245, 2790, 150, 120, 345, 150, 885, 1425, 1875, 3075, 2385, true},
                  savedQueryName, parent)
{
    setObjectName(QStringLiteral("frmMainSaveQuery"));
}

void FrmMainSaveQuery::clickOK()
{
    const QString name = txtQueryName()->text();
    // The names read by Form_Load stand for the existing queries. Any answer but OK returns with
    // the dialog open and the typed name kept; after OK the loop ends and the save goes on.
    for (int row = 0; row < lstQueryName()->count(); ++row) {
        if (lstQueryName()->item(row)->text() != name)
            continue;
        const ui::MessageAnswer answer = ui::messageBoxPort()->question(
            QString(), client::DataAccessTexts::text(2030), ui::MessageButtons::OkCancel);
        if (answer != ui::MessageAnswer::Ok)
            return;
        break;
    }
    if (m_DataCenter && m_DataSource && Q::SaveQuery(*m_DataCenter, m_ColumnName, name, *m_DataSource) == 0)
        finish(name);
}

FrmMainSaveQueryAs::FrmMainSaveQueryAs(QString& savedQueryName, QWidget* parent)
    : QueryDialog({QueriesTexts::SaveQueryAsCaption, 4170, 2745, 105, 75, 300, 105, 840, 1425, 1845, 2985, 2340, true},
                  savedQueryName, parent)
{
    setObjectName(QStringLiteral("frmMainSaveQueryAs"));
}

void FrmMainSaveQueryAs::clickOK()
{
    const QString name = txtQueryName()->text();
    if (m_DataCenter && m_DataSource && Q::SaveQueryAs(*m_DataCenter, m_ColumnName, name, *m_DataSource) == 0)
        finish(name);
}

// With withText false no text box is made, so the text top of 0 is never used.
FrmMainDeleteQuery::FrmMainDeleteQuery(QString& deletedQueryName, QWidget* parent)
    : QueryDialog({QueriesTexts::DeleteQueryCaption, 4230, 2925, 120, 90, 0, 120, 405, 2010, 1890, 3045, 2520, false},
                  deletedQueryName, parent)
{
    setObjectName(QStringLiteral("frmMainDeleteQuery"));
    connect(lstQueryName(), &QListWidget::itemDoubleClicked, this, [this] { clickOK(); });
}

void FrmMainDeleteQuery::clickOK()
{
    // With no current line nothing is deleted and the dialog stays open. The data source is not
    // used here and may be null.
    const QListWidgetItem* chosen = lstQueryName()->currentItem();
    if (!chosen || !m_DataCenter)
        return;
    const QString name = chosen->text();
    if (Q::DeleteQuery(*m_DataCenter, m_ColumnName, name) == 0)
        finish(name);
}

} // namespace qv::queries
