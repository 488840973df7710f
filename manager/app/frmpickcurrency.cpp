// The index is written as a whole number and the account key as a quoted text literal, so no value
// read from the list or the settings can change the statement; the server checks the write
// against the user's rights on the own company.
#include "frmpickcurrency.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordset.h"
#include "sqlliteral.h"
#include "fontmap.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QFontMetrics>

namespace qv::manager {

using datasource::Enum_FieldType;

namespace {

// The dialog's size is in twips and goes through twipsToPixels in the constructor. At 96 dpi,
// where a pixel is 15 twips, 7320 by 3360 comes to 488 by 224 pixels. kUserCommandsWidth is handed
// to the grid unconverted.
constexpr int kWidth = 7320;
constexpr int kHeight = 3360;
constexpr int kUserCommandsWidth = 840;

struct CurrencyField {
    const char* name;
    Enum_FieldType type;
    int caption; // 0: not shown
};

// LoadCurrencyStyle walks this table twice: each row becomes a field of the data source, but only
// a row with a caption becomes a grid column. F_CURRIDX thus stays unseen, yet Pick can read it.
const CurrencyField kFields[] = {
    {"F_CURRIDX", Enum_FieldType::F_Numeral, 0},
    {"F_CURRCODE", Enum_FieldType::F_Text, 1802},
    {"F_CURRSIGN", Enum_FieldType::F_Text, 1803},
    {"F_CURRNAME", Enum_FieldType::F_Text, 1804},
    {"F_CURRCOUNTRY", Enum_FieldType::F_Text, 1805},
};

} // namespace

// dataCenter is kept as a reference, so it must outlive the dialog.
frmPickCurrency::frmPickCurrency(DataPort& dataCenter, QWidget* parent)
    : QDialog(parent), m_dataCenter(dataCenter), m_source(std::make_unique<datasource::ClsRecordset>())
{
    setObjectName(QStringLiteral("frmPickCurrency"));
    // A fixed dialog frame without minimise and maximise, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(ui::twipsToPixels(kWidth), ui::twipsToPixels(kHeight));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridCurrency"));
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(kUserCommandsWidth);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
    m_source->addListener(this);
    // Drawn in one piece once set up: held until the first showing.
    setUpdatesEnabled(false);
}

frmPickCurrency::~frmPickCurrency()
{
    m_grid->removeListener(this);
    // m_source is destroyed right after this body, while the grid, a child widget, lives on until
    // the QDialog base deletes its children. Detaching here keeps the grid from holding a dead
    // recordset in between.
    m_grid->setGridRecordset(nullptr);
    m_source->removeListener(this);
}

// The order matters: fields and titles come first, then the grid is bound to the source, and
// InitDataSource fetches the rows through DataSourceInitUser before InitDisplay runs.
void frmPickCurrency::LoadCurrencyStyle()
{
    m_grid->setEditAddNew(false);
    m_grid->setEditDelete(false);
    m_grid->setEditCopy(false);
    m_grid->setEditModify(false);
    setWindowTitle(AdminTexts::text(1800));
    m_grid->setCaption(AdminTexts::text(1801));

    applyAdminGridFonts(*m_grid);

    auto& commands = m_grid->GridUserCommands();
    // Keeps a second call from adding the two commands again.
    if (commands.Count() == 0) {
        (void)commands.Add(QStringLiteral("Pick"), AdminTexts::text(11), controls::UserCommandStyle::CommandBarLeft);
        (void)commands.Add(QStringLiteral("Close"), AdminTexts::text(12), controls::UserCommandStyle::CommandBarRight);
    }
    for (const CurrencyField& def : kFields) {
        datasource::ClsFields* field = m_source->Add(QString::fromLatin1(def.name));
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = def.type;
        field->IsData = true;
    }
    // 100 pixels each, wider where a header would be cut in this language's font.
    const QFontMetrics header(ui::mapFont(m_grid->FontName(), m_grid->FontSize(), true));
    for (const CurrencyField& def : kFields) {
        if (def.caption == 0)
            continue;
        if (const auto title = m_grid->GridTitles().Add(QString::fromLatin1(def.name))) {
            title->DisplayName = AdminTexts::text(def.caption);
            // A header 70 pixels wide needs 78 and gets the minimum of 100; one of 130 gets 138.
            title->Width = qint16(qMax(100, header.horizontalAdvance(title->DisplayName) + 8));
        }
    }
    m_source->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_grid->setGridRecordset(m_source.get());
    (void)m_source->InitDataSource();
    m_grid->InitDisplay();
}

// Both arguments are ignored: the query has no condition or order of its own.
void frmPickCurrency::DataSourceInitUser(const QString&, const QString&)
{
    QueryCurrencyRS();
}

void frmPickCurrency::QueryCurrencyRS()
{
    Recordset rows;
    // A negative result is a failure; it is reported and SFRecordset stays as it was.
    if (m_dataCenter.OpenRecordsetByString(rows, QStringLiteral("Select * From TURCURRENCY")) < 0) {
        MdlProcess::ReportError(m_dataCenter.errInfo());
        return;
    }
    m_source->SFRecordset = std::move(rows);
}

bool frmPickCurrency::Pick()
{
    if (m_source->Rows() <= 0) {
        MdlProcess::ReportError(QStringLiteral("gridCurrency_UserCommand"), -1, AdminTexts::text(1900));
        return false;
    }
    // -1 stands for no usable index. A missing field, a missing value or a failed conversion
    // leaves it so; the update is then skipped and the dialog still closes as accepted.
    qint32 index = -1;
    if (datasource::ClsFields* field = m_source->Item(QStringLiteral("F_CURRIDX"))) {
        const Variant value = field->GetValue(0);
        if (!value.isMissing()) {
            const Result<qint32> number = value.toLong();
            index = number.ok() ? number.value() : -1;
        }
    }
    if (index != -1) {
        // An index of 3 gives "F_ACCCURRIDX = 3".
        const QString setList = QStringLiteral("F_ACCCURRIDX = ") + QString::number(index);
        const QString condition = QStringLiteral("F_ACCID = ") + sqlliteral::quoteText(m_OwnerAccountID);
        if (m_dataCenter.Update(QStringLiteral("TBLACCOUNT"), setList, QString(), condition) < 0) {
            MdlProcess::ReportError(m_dataCenter.errInfo());
            return false;
        }
    }
    accept();
    return true;
}

void frmPickCurrency::UserCommand(const QString& Name)
{
    // Compared with the name given to Add, not the caption, so the display language plays no part.
    if (Name == QLatin1String("Pick"))
        (void)Pick();
    else
        reject();
}

void frmPickCurrency::DblClick()
{
    (void)Pick();
}

void frmPickCurrency::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing lifts the hold set in the constructor; later ones leave the update
    // state alone.
    if (!m_firstActivated) {
        m_firstActivated = true;
        setUpdatesEnabled(true);
    }
}

// The constructor's resize acts on a hidden widget, for which Qt delays this event until showing,
// so m_grid is already set here.
void frmPickCurrency::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    m_grid->setGeometry(rect());
}

} // namespace qv::manager
