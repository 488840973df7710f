// The window's data source supplies its own rows (the server's currency list) and saves only new
// rows; every value reaches the server as a quoted literal through the currency helpers.
#include "frmmaincurrency.h"

#include "gridpopup.h"

#include "clienttexts.h"
#include "owncurrency.h"

#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "clsrecordsetlistener.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "screenstyle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace qv::client {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

namespace {

const QString kKey = QStringLiteral("PickCurrency");

void report(const QString& title, const ErrorInfo& error)
{
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title.isEmpty() ? error.source : title, number, description);
}

Variant valueOf(ClsRecordset& rs, const char* name)
{
    ClsFields* field = rs.Item(QString::fromLatin1(name));
    return field ? field->GetValue(0) : Variant();
}

QString textOf(ClsRecordset& rs, const char* name)
{
    const Variant value = valueOf(rs, name);
    return value.isMissing() ? QString() : value.displayText().trimmed();
}

} // namespace

class FrmMainCurrency::SourceEvents : public datasource::ClsRecordsetListener {
public:
    explicit SourceEvents(FrmMainCurrency& form) : m_form(form) {}
    void DataSourceInitUser(const QString& condition, const QString&) override { m_form.fetchRows(condition); }
    void DataSourceRefreshUser(const QString& condition, const QString&) override { m_form.fetchRows(condition); }
    void ExecuteQueryAfter() override { m_form.moveToFound(); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_form.saveNewRow()); }

private:
    FrmMainCurrency& m_form;
};

FrmMainCurrency::FrmMainCurrency(QWidget* parent)
    : QDialog(parent), m_source(std::make_unique<ClsRecordset>()), m_events(std::make_unique<SourceEvents>(*this))
{
    setObjectName(QStringLiteral("FrmMainCurrency"));
    setWindowTitle(ClientTexts::text(204));
    // A fixed single border without minimise and maximise, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(488, 224); // 7320 by 3360 twips
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    // Existing currencies are only listed and picked; a new one can be added.
    m_grid->setEditModify(false);
    m_grid->setEditDelete(false);
    m_grid->setEditCopy(false);
    m_grid->setEditAddNew(true);
    m_grid->setStyle(qint32(controls::GridStyle::FindRow));
    // Picked by keyboard as the other pickers are: Alt+S to the text, Alt+F, Alt+P, Alt+N, Alt+C.
    popups::giveFindRowAccessKeys(*m_grid);
    m_grid->setEnableSum(false);
    m_grid->setMultiSelect(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
    m_source->addListener(m_events.get());
}

FrmMainCurrency::~FrmMainCurrency()
{
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    m_source->removeListener(m_events.get());
}

bool FrmMainCurrency::setUp()
{
    if (m_setUp)
        return true;
    setUpdatesEnabled(false);
    auto& commands = m_grid->GridUserCommands();
    if (commands.Count() == 0) {
        (void)commands.Add(QStringLiteral("Pick"), ClientTexts::text(201), controls::UserCommandStyle::CommandBarLeft);
        (void)commands.Add(QStringLiteral("New"), ClientTexts::text(203), controls::UserCommandStyle::CommandBarLeft);
        (void)commands.Add(QStringLiteral("Close"), ClientTexts::text(202), controls::UserCommandStyle::CommandBarRight);
    }
    const bool read = m_fields != nullptr && m_titles != nullptr && !m_source->ReadFieldsInformation(*m_fields, kKey)
        && !m_grid->GridTitles().ReadTitlesInformation(*m_titles, kKey);
    if (read) {
        m_source->UserOpenMode = datasource::Enum_UserMode::U_User;
        m_grid->setGridRecordset(m_source.get());
        // Currencies that cannot be fetched have been reported; one can still be added and chosen.
        (void)m_source->InitDataSource();
        m_grid->InitDisplay();
        if (!m_grid->Caption().isEmpty())
            setWindowTitle(m_grid->Caption());
        m_setUp = true;
    }
    setUpdatesEnabled(true);
    m_setUpFailed = !read;
    return read;
}

void FrmMainCurrency::fetchRows(const QString& condition)
{
    m_found.reset();
    if (m_dataCenter == nullptr)
        return;
    // The list keeps every currency; criteria (the find bar's) only choose the row to move to, the
    // first listed one they match. The data source built the condition from the typed text as one
    // quoted expression.
    if (!condition.isEmpty()) {
        Recordset matching;
        if (m_dataCenter->OpenRecordsetByString(
                matching, QStringLiteral("Select F_CURRIDX From TURCURRENCY Where ") + condition)
            < 0) {
            report(QStringLiteral("EventCurrency_DataSourceInitUser"), m_dataCenter->ErrInfo().error());
        } else {
            m_found.emplace();
            for (int row = 0; row < matching.recordCount(); ++row)
                m_found->insert(matching.value(row, 0).displayText());
        }
    }
    Recordset rows;
    if (m_dataCenter->OpenRecordsetByString(rows, QStringLiteral("Select * From TURCURRENCY")) < 0) {
        report(QStringLiteral("EventCurrency_DataSourceInitUser"), m_dataCenter->ErrInfo().error());
        return;
    }
    // A Chinese user reads the Chinese name where the list has one.
    const int chinese = ClientTexts::text(0) == u"Chinese" ? rows.fieldIndex(u"F_CURRCNAME") : -1;
    const int name = rows.fieldIndex(u"F_CURRNAME");
    for (int row = 0; chinese >= 0 && name >= 0 && row < rows.recordCount(); ++row) {
        const Variant value = rows.value(row, chinese);
        if (!value.isMissing() && !value.displayText().isEmpty())
            (void)rows.setValue(row, name, value);
    }
    m_source->SFRecordset = std::move(rows);
}

void FrmMainCurrency::moveToFound()
{
    if (!m_found)
        return;
    const std::set<QString> found = std::move(*m_found);
    m_found.reset();
    ClsFields* index = m_source->Item(QStringLiteral("F_CURRIDX"));
    for (qint32 row = 1; index != nullptr && row <= m_source->Rows(); ++row) {
        if (found.count(index->GetValue(row).displayText()) != 0) {
            m_source->setAbsolutePosition(row);
            return;
        }
    }
    // Nothing matches: the list stays where it is and the user is told.
    qint32 none = 0;
    QString why = ClientTexts::text(206);
    dialogs::ErrorReporter::instance().ShowErrMessage(ClientTexts::text(103), none, why);
}

qint32 FrmMainCurrency::saveNewRow()
{
    const Enum_EditStatus status = m_source->EditStatus();
    if (status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Copy)
        return qint32(Enum_EditRecord::E_Succeed); // existing rows are never written here
    const QString code = textOf(*m_source, "F_CURRCODE");
    if (code.isEmpty()) {
        qint32 none = 0;
        QString why = ClientTexts::text(205);
        dialogs::ErrorReporter::instance().ShowErrMessage(ClientTexts::text(103), none, why);
        return qint32(Enum_EditRecord::E_Defeat);
    }
    if (m_dataCenter == nullptr)
        return qint32(Enum_EditRecord::E_Defeat);
    const Result<qint32> added = addCurrency(*m_dataCenter, {code, textOf(*m_source, "F_CURRSIGN"),
                                                             textOf(*m_source, "F_CURRNAME"),
                                                             textOf(*m_source, "F_CURRCOUNTRY")});
    if (!added.ok()) {
        report(QStringLiteral("EventCurrency_UserUpdateRecord"), added.error());
        return qint32(Enum_EditRecord::E_Defeat);
    }
    if (ClsFields* index = m_source->Item(QStringLiteral("F_CURRIDX")))
        (void)index->SetValue(Variant::fromLong(added.value()), 0);
    return qint32(Enum_EditRecord::E_Succeed);
}

qint16 FrmMainCurrency::PickOwnCompanyCurrency()
{
    const auto fail = [](const ErrorInfo& error) {
        report(QStringLiteral("Pick"), error);
        return qint16(-1);
    };
    if (m_dataCenter == nullptr || m_source->Rows() == 0)
        return fail(ErrorInfo{0, QStringLiteral("Pick"), QStringLiteral("There is no currency to pick.")});
    const Result<qint32> index = valueOf(*m_source, "F_CURRIDX").toLong();
    if (textOf(*m_source, "F_CURRCODE").isEmpty() || textOf(*m_source, "F_CURRSIGN").isEmpty() || !index.ok()
        || valueOf(*m_source, "F_CURRIDX").isMissing())
        return fail(ErrorInfo{0, QStringLiteral("Pick"), QStringLiteral("A currency needs its code and sign.")});
    const Status stored = client::pickOwnCompanyCurrency(*m_dataCenter, index.value());
    if (!stored.ok())
        return fail(stored.error());
    return 0;
}

void FrmMainCurrency::pickOwnCompanyCurrency(proxy::DataCenter& dataCenter)
{
    m_dataCenter = &dataCenter;
    // Styled when it is about to show, from the scheme the start-up has loaded by then: the window
    // is made before that, when the scheme still holds no colours (all black).
    (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(this, dialogs::MdlProcessScreenStyle::ChildWindow);
    (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(m_grid, dialogs::MdlProcessScreenStyle::PopGrid);
    // Set up as the window first activates; a window that cannot be set up stays away and the
    // login finds no currency.
    if (setUp()) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        if (m_runner)
            m_runner(*this);
        else
            (void)exec();
    }
    m_grid->setGridRecordset(nullptr);
    m_dataCenter = nullptr;
}

void FrmMainCurrency::commandNew()
{
    (void)m_grid->ControlCommand(QStringLiteral("Add New Record"));
}

bool FrmMainCurrency::commandPick()
{
    // A row being typed is saved first (a new currency gets its index); a refusal keeps it in edit.
    if (m_grid->Save())
        return false;
    return PickOwnCompanyCurrency() == 0;
}

void FrmMainCurrency::UserCommand(const QString& Name)
{
    if (Name == QLatin1String("Pick")) {
        if (m_source->Rows() > 0 && commandPick())
            accept();
    } else if (Name == QLatin1String("New")) {
        commandNew();
    } else if (Name == QLatin1String("Close")) {
        reject();
    }
}

void FrmMainCurrency::DblClick()
{
    if (commandPick())
        accept();
}

void FrmMainCurrency::closeEvent(QCloseEvent* e)
{
    // A row that cannot be saved keeps the window open, focused; the grid has said why.
    if (!m_setUpFailed && m_setUp && m_grid->Save()) {
        e->ignore();
        activateWindow();
        return;
    }
    QDialog::closeEvent(e);
}

void FrmMainCurrency::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_grid->setGeometry(rect());
}

} // namespace qv::client
