// The record is the server's: it is read when the screen opens and on every refresh, and after a
// save the stamps the server wrote are read back into it. The key condition and every text go in
// as quoted literals.
#include "frmmycompany.h"

#include "companysave.h"
#include "frmpickaddress.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsrecordset.h"
#include "clssheetstitles.h"
#include "modalrun.h"
#include "recordset.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "sqlliteral.h"
#include "updateslock.h"

#include <QApplication>
#include <QCloseEvent>

namespace qv::manager::company {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

// Unsigned because the value does not fit a signed 32-bit literal; it is cast to qint32 when
// reported.
constexpr quint32 kNoOwnCompany = 0x80040001u;
constexpr int kMargin = 5;
constexpr int kSmallest = 50;

const QString kSelect = QStringLiteral("Select * From VW_ACCOUNT_SELF");

// One row drives both the data source field and its sheet title, so a new field needs a single
// entry here.
struct CompanyField {
    const char* name;
    Enum_FieldType type;
    bool readOnly;
    int title; // 0: no title
    bool button;
};

// The fields in their order, each with its title (in the same order) and button flag.
const CompanyField kFields[] = {
    {"F_ACCNAME", Enum_FieldType::F_Text, false, 1501, false},
    {"F_ACCSNAME", Enum_FieldType::F_Text, false, 1500, false},
    {"F_ACCDESCRIPT", Enum_FieldType::F_Text, false, 1504, false},
    {"F_TAXNO", Enum_FieldType::F_Text, false, 1505, false},
    {"F_BANKNAME", Enum_FieldType::F_Text, false, 1507, false},
    {"F_BANKNO", Enum_FieldType::F_Text, false, 1508, false},
    {"CURR_CODE", Enum_FieldType::F_Text, true, 1509, true},
    {"F_ACCTEL", Enum_FieldType::F_Text, false, 1511, true},
    {"F_ACCFAX", Enum_FieldType::F_Text, false, 1512, true},
    {"M_ADDR_DETAIL", Enum_FieldType::F_Text, true, 1519, true},
    {"F_ACCURL", Enum_FieldType::F_Text, false, 1513, false},
    {"CREATOR_LOGINNAME", Enum_FieldType::F_Text, true, 1514, false},
    {"F_CREATTIME", Enum_FieldType::F_Date, true, 1515, false},
    {"MRMPSN_LOGINNAME", Enum_FieldType::F_Text, true, 1516, false},
    {"F_MRMTIME", Enum_FieldType::F_Date, true, 1517, false},
    {"F_MDFCOUNT", Enum_FieldType::F_Text, true, 1518, false},
    {"F_ACCCURRIDX", Enum_FieldType::F_Numeral, false, 0, false},
};

// The stamps read back after a save, in their order.
const char* const kStamps[] = {"MRMPSN_LOGINNAME", "F_MRMTIME", "F_MDFCOUNT", "CREATOR_LOGINNAME", "F_CREATTIME"};

DataPort& dataOf(const ScreenContext& context)
{
    DataPort* data = context.session.g_DataCenter.get();
    return data ? *data : noDataSession();
}

} // namespace

// The sheet has to exist before InitMyCompanyScreen sets it up and gives it the data source. This
// screen starts listening to the sheet only afterwards, so status changes during the set-up do not
// reach the main window.
frmMyCompany::frmMyCompany(const ScreenContext& context)
    : QWidget(context.clientArea), m_main(&context.main), m_data(dataOf(context)),
      m_rights(context.session.g_MyInfo.get()), m_navigation(context.navigation)
{
    setObjectName(QStringLiteral("frmMyCompany"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.CompanyAccount"), this));
    Q_ASSERT(m_sheet != nullptr);
    m_sheet->setObjectName(QStringLiteral("sheetMyCompany"));
    m_sheet->setStyle(1);

    // Form_Load
    InitMyCompanyScreen();
    m_navigation.g_CurrentUserID = 0;
    m_navigation.g_CurrentRoleMask = 0;
    m_sheet->setCaption(AdminTexts::text(1550));
    m_sheet->addListener(this);
    if (context.clientArea != nullptr) {
        ui::UpdatesLock lock(this);
        // The width is held at 0 or more: a client area 4 px wide would otherwise give -2.
        setGeometry(0, 0, qMax(0, context.clientArea->width() - 6), context.clientArea->height());
    }
}

// The sheet is a child widget and is deleted by QWidget's destructor, after the member m_rs has
// gone. It must therefore let go of the recordset here, or it would be left pointing to a freed
// one.
frmMyCompany::~frmMyCompany()
{
    m_sheet->removeListener(this);
    m_sheet->setSheetRecordset(nullptr);
    m_rs->removeListener(this);
}

// The order matters: the listener is added and the fields defined before InitDataSource, which has
// the rows read through DataSourceInitUser, and the sheet is drawn last, when there is a record to
// show.
void frmMyCompany::InitMyCompanyScreen()
{
    // Changing stays off unless the rights object answers psEnabled. No rights object, or a
    // question that fails, leaves the sheet read-only.
    bool mayChange = false;
    if (m_rights != nullptr) {
        const Result<qint32> status = m_rights->PermissionOn(ertEnum_SelfCompany, arPP_Public, opUpdate);
        if (!status.ok())
            MdlProcess::ReportError(status.error());
        mayChange = status.ok() && status.value() == psEnabled;
    }
    // There is one own company, so the sheet never offers to add, delete or copy a record,
    // whatever the rights.
    m_sheet->setEditAddNew(false);
    m_sheet->setEditDelete(false);
    m_sheet->setEditModify(mayChange);
    m_sheet->setEditCopy(false);

    m_rs = std::make_unique<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rs->addListener(this);
    DefineMyCompanyFields();
    SetMyCompanySheetStyle();
    (void)m_rs->InitDataSource();
    m_sheet->InitDisplay();
}

void frmMyCompany::DefineMyCompanyFields()
{
    for (const CompanyField& def : kFields) {
        datasource::ClsFields* field = m_rs->Add(QString::fromLatin1(def.name));
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = def.type;
        if (def.type == Enum_FieldType::F_Date)
            field->DateType = datasource::Enum_DateType::D_YMDHNS;
        if (def.type == Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
        // Read-only columns are shown but not edited. None of them is among the columns
        // companySetList writes.
        if (def.readOnly)
            field->Edit = false;
    }
}

void frmMyCompany::SetMyCompanySheetStyle()
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    m_sheet->setCaptionFont(QFont(font, chinese ? 11 : 10));
    m_sheet->setFontName(font);
    m_sheet->setFontSize(chinese ? 9 : 8);
    auto& titles = m_sheet->SheetTitles();
    // Titles are added only to an empty collection, so a second call does not double them.
    if (titles.Count() == 0) {
        for (const CompanyField& def : kFields) {
            // F_ACCCURRIDX has title 0: it is a field of the data source but gets no title on the
            // sheet.
            if (def.title == 0)
                continue;
            const auto title = titles.Add(QString::fromLatin1(def.name));
            if (!title)
                continue; // reported by the collection
            title->DisplayName = AdminTexts::text(def.title);
            title->DisplayCommand = def.button;
        }
    }
    // Given to the sheet after the titles, so these are in place when it first sees the fields.
    m_sheet->setSheetRecordset(m_rs.get());
}

void frmMyCompany::DataSourceInitUser(const QString&, const QString&)
{
    QueryMyCompanyRS();
}

void frmMyCompany::DataSourceRefreshUser(const QString&, const QString&)
{
    QueryMyCompanyRS();
}

// Reads into a local recordset and hands it over only when the first row has a usable F_ACCID. On
// a failure the data source gets an empty recordset, so no stale record stays on screen.
// m_MyCompanyID is set on success only.
void frmMyCompany::QueryMyCompanyRS()
{
    Recordset rows;
    if (m_data.OpenRecordsetByString(rows, kSelect) < 0) {
        m_rs->SFRecordset = Recordset();
        MdlProcess::ReportError(m_data.errInfo());
        return;
    }
    QString key;
    // The row count is tested first, so moveFirst is not tried on an empty result.
    if (rows.recordCount() > 0 && rows.moveFirst().ok()) {
        const Result<Variant> id = rows.valueOrError(QStringLiteral("F_ACCID"));
        if (id.ok() && !id.value().isMissing())
            key = id.value().displayText();
    }
    if (key.isEmpty()) {
        // No own company to show: the rows are let go of, the sheet shows no record.
        m_rs->SFRecordset = Recordset();
        MdlProcess::ReportError(QStringLiteral("QueryMyCompanyRS"), qint32(kNoOwnCompany), AdminTexts::text(1400));
        return;
    }
    // The rows are moved, so rows must not be read after this; the key was taken out before.
    m_rs->SFRecordset = std::move(rows);
    m_MyCompanyID = key;
}

// Checks the name, writes the row, reads it again and copies the server's stamps into the record.
// Each failure is reported where it happens, except a stamp the field refuses, which only returns
// E_OtherErr.
Enum_EditRecord frmMyCompany::TransactMyCompany()
{
    datasource::ClsRecordset& rs = *m_rs;
    // A field the data source does not have yields an Empty value, which the SET list writes as
    // NULL.
    const auto valueOf = [&rs](const QString& name) {
        datasource::ClsFields* field = rs.Item(name);
        return field ? field->GetValue(0) : Variant();
    };
    // The required name comes first, whatever the edit state.
    const Variant name = valueOf(QStringLiteral("F_ACCSNAME"));
    if (name.isMissing() || name.displayText().isEmpty()) {
        MdlProcess::ReportError(QStringLiteral("TransactMyCompany"), -1, AdminTexts::text(5003));
        return Enum_EditRecord::E_Defeat;
    }
    // A record that was not modified counts as saved, with nothing sent to the server.
    if (rs.EditStatus() != Enum_EditStatus::E_Modify)
        return Enum_EditRecord::E_Succeed;

    // The key is the one stored by the last successful read, and it goes in as a quoted text, for
    // example F_ACCID='7'.
    const QString condition = QStringLiteral("F_ACCID=") + sqlliteral::quoteText(m_MyCompanyID);
    if (m_data.Update(QStringLiteral("TBLACCOUNT"), companySetList(valueOf), QString(), condition) < 0) {
        MdlProcess::ReportError(m_data.errInfo());
        return Enum_EditRecord::E_Defeat;
    }
    Recordset again;
    if (m_data.OpenRecordsetByString(again, kSelect) < 0) {
        MdlProcess::ReportError(m_data.errInfo());
        return Enum_EditRecord::E_Defeat;
    }
    if (again.recordCount() <= 0 || !again.moveFirst().ok()) {
        MdlProcess::ReportError(QStringLiteral("TransactMyCompany_Refresh"), qint32(kNoOwnCompany), AdminTexts::text(1400));
        return Enum_EditRecord::E_Defeat;
    }
    for (const char* stamp : kStamps) {
        const QString column = QString::fromLatin1(stamp);
        const Result<Variant> value = again.valueOrError(column);
        // A stamp the server left empty does not wipe the value already shown.
        if (!value.ok() || value.value().isMissing() || value.value().displayText().isEmpty())
            continue;
        datasource::ClsFields* field = rs.Item(column);
        // SetValue returns true when the value was not taken, so true is the failure here.
        if (field == nullptr || field->SetValue(value.value(), 0))
            return Enum_EditRecord::E_OtherErr;
    }
    return Enum_EditRecord::E_Succeed;
}

// The data source asks for the save through this callback and reads the outcome from the reference
// parameter.
void frmMyCompany::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    Update_Succeed = TransactMyCompany();
}

// Returns true when the save was refused; ExitFocus and closeEvent both use it as their cancel
// flag.
bool frmMyCompany::SaveMyCompanySheet()
{
    return m_sheet->Save();
}

// Runs the address picker as a modal dialog over the main window, or over this screen's own window
// when there is no main window. The picker gets a plain pointer to the record, which stays valid
// because the picker is destroyed before this method returns.
void frmMyCompany::OpenAddressPicker()
{
    QWidget* owner = m_main ? static_cast<QWidget*>(m_main) : window();
    auto picker = std::make_unique<frmPickAddress>(m_data, m_rights, owner);
    // The owner's key and the parent record are set before LoadAddressStyle, so they are there
    // when the picker loads.
    picker->m_OwnerAccountID = m_MyCompanyID;
    picker->rsParent = m_rs.get();
    picker->LoadAddressStyle();
    // When a runner is set it takes the place of the modal loop, so the picker can be driven
    // without blocking.
    if (m_runPicker)
        m_runPicker(*picker);
    else
        (void)dialogs::runModal(*picker);
    picker.reset();
    // The handed-back street is shown at once.
    m_sheet->InitDisplay();
}

void frmMyCompany::Button(const QString& FieldName, controls::Rect&)
{
    // Only the address column opens a dialog here; a press on any other column's button is let
    // pass.
    if (FieldName != QLatin1String("M_ADDR_DETAIL"))
        return;
    OpenAddressPicker();
}

void frmMyCompany::SheetStatusChange()
{
    // The main window may be absent, and then there are no commands to update.
    if (m_main)
        m_main->UpdateCommandState(m_sheet);
}

void frmMyCompany::ExitFocus(bool& Cancel)
{
    // Leaving for another control of this window saves the record; a dialog of the sheet's own
    // (the address picker) is no leaving.
    const QWidget* now = QApplication::focusWidget();
    // With no focused widget at all the test fails and the record is saved, just as when focus
    // moves within this window.
    if (now != nullptr && now->window() != window())
        return;
    Cancel = SaveMyCompanySheet();
}

void frmMyCompany::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveMyCompanySheet();
    // Set on every close, also a successful one, so a refusal from an earlier attempt does not
    // linger for whoever reads the flag.
    m_navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmMyCompany::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At 50 px or less in either direction the sheet keeps its last geometry. From 51 px on, the
    // margins leave it at least 41 px.
    if (w <= kSmallest || h <= kSmallest)
        return;
    ui::UpdatesLock lock(this);
    m_sheet->setGeometry(kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin);
}

// Must run before the screen is opened by name. The new widget is a child of the context's client
// area, which owns it.
void registerCompanyScreen()
{
    ScreenFactories::add(QStringLiteral("frmMyCompany"), [](const ScreenContext& context) -> QWidget* {
        return new frmMyCompany(context);
    });
}

} // namespace qv::manager::company
