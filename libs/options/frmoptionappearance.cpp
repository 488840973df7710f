// The Appearance page: the scheme preview above the scheme editor, both handed the same item tree
// and the same scheme being edited, so an edit in the editor is at once what the preview shows and
// what the save writes. The page answers the editor's scheme actions; loading and storing schemes
// are the store's (schemestorage).
#include "frmoption.h"

#include "mdlprocess.h"
#include "mdlpublicfunction.h"
#include "optiondatacenter.h"
#include "optionstate.h"
#include "optiontexts.h"
#include "schemestorage.h"

#include "appearance.h"
#include "appearancevalueset.h"
#include "db/connection.h"
#include "messageboxport.h"
#include "sqlliteral.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace qv::options {
namespace {

// The mouse pointer is the hourglass for the life of the scope.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to a scope covers the early returns in Click and cmdDelete_Click, and copying is deleted
    // because a copy would restore twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Gives the user id as a numeric SQL literal, ready to be joined after F_UID= in the conditions
// below.
QString userLiteral(qint32 uid)
{
    return sqlliteral::sqlLiteral(Variant::fromLong(uid), datasource::Enum_FieldType::F_Numeral, {});
}

// The text is option text 100, then between, then the error number, with the description on a
// second line. With " : " and number 91 the first line ends in " : 91"; with an empty between the
// number follows the text directly.
void showServerError(const QString& title, const ErrorInfo& error, const QString& between)
{
    (void)ui::messageBoxPort()->critical(title, optionText(100) + between + QString::number(qint32(error.number))
                                                    + QLatin1Char('\n') + error.description);
}

} // namespace

void frmOption::buildAppearancePage(QWidget* page)
{
    m_preview = new appearance::Appearance(page);
    m_preview->setObjectName(QStringLiteral("Appearance1"));
    m_valueSet = new appearance::AppearanceValueSet(page);
    m_valueSet->setObjectName(QStringLiteral("AppearanceValueSet1"));
    // From here the editor reports to this form, which is how Click is reached. unloadAppearance
    // undoes it.
    m_valueSet->attachListener(this);
    auto* layout = new QVBoxLayout(page);
    // The stretch factors share the height 3 to 2 between preview and editor.
    layout->addWidget(m_preview, 3);
    layout->addWidget(m_valueSet, 2);
}

// Must follow any change of m_clsAppearance to another object. If one widget kept the old pointer,
// the editor would change a scheme the preview does not draw.
void frmOption::showScheme()
{
    m_valueSet->setAppearance(m_clsAppearance);
    m_preview->setAppearance(m_clsAppearance);
    (void)m_preview->ShowAppearance();
}

// Fills the page and returns 0, or -1 at the first step that fails. The steps after a failure are
// not run, so the default scheme list is filled only when the items could be read.
qint16 frmOption::LoadAppearanceValue()
{
    const bool chinese = isChineseWord(optionText(0));
    const QString font = chinese ? QStringLiteral("宋体") : QStringLiteral("MS Scan Serif");
    const int size = chinese ? 9 : 8;
    m_valueSet->setFontName(font);
    m_valueSet->setFontSize(size);
    m_preview->setFontName(font);
    m_preview->setFontSize(size);

    // The page edits an object of its own, so the current option keeps its appearance until
    // SaveAppearanceValue writes it back.
    m_clsAppearance = std::make_shared<appearance::clsAppearance>();
    const appearance::clsAppearance& current = currentOptionValues().Appearance;
    *m_clsAppearance = current;
    // The working scheme starts without a name, since it stands for the user's current look and
    // not for a scheme in a list. SaveAppearanceValue keeps the option's own names for the same
    // reason.
    m_clsAppearance->Name.clear();
    m_clsAppearance->ChineseName.clear();
    m_clsAppearance->EnglisName.clear();

    // The option is asked for its connection only when there is a current option. A null
    // connection ends the load before conn->path() is evaluated, and any non-zero result of
    // ReadItemsInfor counts as failure.
    db::Connection* conn = CurrentOption() ? currentOptionValues().BaseConn : nullptr;
    m_ClsItem = std::make_shared<appearance::ClsItem>();
    if (!conn || m_ClsItem->ReadItemsInfor(conn->path()))
        return -1;
    m_valueSet->setItem(m_ClsItem);
    m_preview->setItem(m_ClsItem);
    m_valueSet->setAppearance(m_clsAppearance);
    m_preview->setAppearance(m_clsAppearance);
    m_ClsItem->InitItem();

    m_ClsAppearances = std::make_shared<appearance::ClsAppearances>();
    if (MdlPublicFunction::GetDefaultSchemes(*m_ClsAppearances) == -1)
        return -1;
    // 0 means the default schemes are listed, 1 the user's own. Click uses this to decide where a
    // chosen scheme is read from and whether it may be deleted, so it must change together with
    // the list.
    m_SchemeKind = 0;
    if (!m_valueSet->LoadDefaultSchemes(*m_ClsAppearances).ok())
        return -1;
    return 0;
}

// The editor names its action by a string, and a name not handled here does nothing.
void frmOption::Click(const QString& TypeName)
{
    OptionDataCenter* dc = dataCenter();
    if (TypeName == QLatin1String("DefaultSchemes")) {
        WaitCursor wait;
        (void)m_valueSet->LoadDefaultSchemes(*m_ClsAppearances);
        m_SchemeKind = 0;
    } else if (TypeName == QLatin1String("UserSchemes")) {
        WaitCursor wait;
        Recordset schemes;
        if (!dc || MdlPublicFunction::LoadUserScheme(*dc, schemes) == -1)
            return;
        (void)m_valueSet->LoadUserSchemes(schemes);
        // Set after the user's schemes have been read. If that read fails, the return above leaves
        // both the list and the kind as they were, so they still agree.
        m_SchemeKind = 1;
    } else if (TypeName == QLatin1String("Scheme")) {
        WaitCursor wait;
        const QString name = m_valueSet->SchemeName;
        if (m_SchemeKind == 0) {
            const bool chinese = isChineseWord(optionText(0));
            for (const auto& scheme : m_ClsAppearances->NewEnum()) {
                // Default schemes are matched by the name in the interface language, and the first
                // match wins. Its values go into the existing object; an empty or unmatched name
                // leaves the scheme as it is.
                if (!name.isEmpty() && (chinese ? scheme->ChineseName : scheme->EnglisName) == name) {
                    *m_clsAppearance = *scheme;
                    break;
                }
            }
        } else if (!name.isEmpty()) {
            if (!dc)
                return;
            const Result<qint32> uid = dc->MyInfoUID();
            if (!uid.ok())
                return;
            Recordset row;
            // For user 7 the condition reads F_UID=7 And ScreenStyleName= followed by the quoted
            // name. Both parts are needed, because the name is looked up among that user's
            // schemes.
            if (dc->OpenRecordsetByString(row, QStringLiteral("Select * From T_PSCREENSTYLE Where F_UID=") + userLiteral(uid.value())
                                                   + QStringLiteral(" And ScreenStyleName=") + sqlliteral::quoteText(name))
                < 0)
                return;
            // Read into a new object first, so a failed read returns with the scheme in use
            // untouched. When no row is found, the new object is shown with its initial values.
            auto chosen = std::make_shared<appearance::clsAppearance>();
            if (row.recordCount() > 0 && !MdlPublicFunction::ReadUserSchemeValues(*chosen, row).ok())
                return;
            m_clsAppearance = chosen;
        }
        showScheme();
    } else if (TypeName == QLatin1String("SaveAs")) {
        if (dc)
            (void)MdlPublicFunction::SaveAsScheme(*dc, *m_valueSet, this);
    } else if (TypeName == QLatin1String("Delete")) {
        if (m_SchemeKind != 0) {
            cmdDelete_Click();
            return;
        }
        const QString text = isChineseWord(optionText(0)) ? QStringLiteral("不能删除系统方案！")
                                                          : QStringLiteral("You can not delete the systemic scheme.");
        (void)ui::messageBoxPort()->critical(windowTitle(), text);
    }
}

// Reached from Click when a user scheme is listed. Any answer but Yes ends it before anything is
// read or deleted.
void frmOption::cmdDelete_Click()
{
    const bool chinese = isChineseWord(optionText(0));
    const QString question = chinese ? QStringLiteral("你确实要删除该方案吗？") : QStringLiteral("Are you sure to delete this scheme?");
    if (ui::messageBoxPort()->question(windowTitle(), question) != ui::MessageAnswer::Yes)
        return;
    const QString name = m_valueSet->SchemeName;
    OptionDataCenter* dc = dataCenter();
    if (name.isEmpty() || !dc)
        return;
    const Result<qint32> uid = dc->MyInfoUID();
    if (!uid.ok())
        return;
    {
        WaitCursor wait;
        if (dc->Delete(QStringLiteral("T_PSCREENSTYLE"), QStringLiteral("F_UID=") + userLiteral(uid.value())
                                                              + QStringLiteral(" And ScreenStyleName=")
                                                              + sqlliteral::quoteText(name))
            < 0) {
            showServerError(QStringLiteral("cmdDelete_Click"), dc->ErrInfo(), QStringLiteral(" : "));
            return;
        }
    }
    // Read the list again so the deleted scheme leaves the editor. m_SchemeKind stays as it is,
    // since the user's schemes are still the ones listed.
    Recordset schemes;
    if (MdlPublicFunction::LoadUserScheme(*dc, schemes) == -1)
        return;
    (void)m_valueSet->LoadUserSchemes(schemes);
}

void frmOption::Error(const QString& Modulename, qint32 ErrNumber, const QString& ErrDescription)
{
    // ShowErrorMessage gets local copies, so whatever it does to its arguments cannot reach the
    // caller's constants.
    QString source = Modulename;
    qint32 number = ErrNumber;
    QString description = ErrDescription;
    MdlProcess::ShowErrorMessage(source, number, description);
}

void frmOption::ShowMessage(const QString& Modulename, const QString& MessageString)
{
    QString source = Modulename;
    // A plain message takes the same route as an error, with 0 as its number.
    qint32 number = 0;
    QString description = MessageString;
    MdlProcess::ShowErrorMessage(source, number, description);
}

// Stores the editor's values in the user's row named Default, inserting it the first time and
// updating it afterwards. Returns 0 on success and -1 after showing the error.
qint16 frmOption::SaveToDefaultScheme()
{
    OptionDataCenter* dc = dataCenter();
    // The lambda turns each failure into one Status, so rollback and message are written once,
    // below.
    const Status done = [&]() -> Status {
        if (!dc)
            return ErrorInfo::make(91, QStringLiteral("Object variable not set"));
        const Result<qint32> uid = dc->MyInfoUID();
        if (!uid.ok())
            return uid.error();
        const QString user = userLiteral(uid.value());
        Recordset row;
        if (dc->OpenRecordsetByString(row, QStringLiteral("Select * From T_PSCREENSTYLE Where F_UID=") + user
                                               + QStringLiteral(" And ScreenStyleName='Default'"))
            < 0)
            return dc->ErrInfo();
        if (row.recordCount() == 0) {
            QString names;
            QString values;
            if (const Status s = m_valueSet->GetListAppearanceFldString(names, values); !s.ok())
                return s;
            // For user 7 the fields start F_UID,ScreenStyleName, and the values 7,'Default', so
            // names and values must come from the editor in the same order.
            if (dc->Insert(QStringLiteral("T_PSCREENSTYLE"), QStringLiteral("F_UID,ScreenStyleName,") + names,
                           user + QStringLiteral(",'Default',") + values)
                < 0)
                return dc->ErrInfo();
            return {};
        }
        const Result<QString> set = m_valueSet->GetListSetValue();
        if (!set.ok())
            return set.error();
        if (dc->Update(QStringLiteral("T_PSCREENSTYLE"), set.value(), QString(),
                       QStringLiteral("F_UID=") + user + QStringLiteral(" and ScreenStyleName='Default'"))
            < 0)
            return dc->ErrInfo();
        return {};
    }();
    if (done.ok())
        return 0;
    // done already holds the error, so the rollback cannot change what is reported. It comes
    // before the message box so that no transaction stays open while the user reads.
    if (dc && dc->InTransaction())
        (void)dc->RollbackTrans();
    showServerError(QStringLiteral("SaveAsScheme"), done.error(), QString());
    return -1;
}

// Copies the edited scheme into the current option except for its three names. m_clsAppearance
// must exist, so this has to run after LoadAppearanceValue and before unloadAppearance.
void frmOption::SaveAppearanceValue()
{
    appearance::clsAppearance& current = currentOptionValues().Appearance;
    // Taken before the assignment below overwrites the names.
    const appearance::clsAppearance kept = current;
    current = *m_clsAppearance;
    current.Name = kept.Name;
    current.ChineseName = kept.ChineseName;
    current.EnglisName = kept.EnglisName;
}

// Detaches the listener first, so clearing the editor cannot call back into a form that is letting
// go of its data. The widgets drop their pointers before the form resets its own, and a page that
// was not built is skipped.
void frmOption::unloadAppearance()
{
    if (m_valueSet) {
        m_valueSet->detachListener(this);
        m_valueSet->setItem(nullptr);
        m_valueSet->setAppearance(nullptr);
    }
    if (m_preview) {
        m_preview->setItem(nullptr);
        m_preview->setAppearance(nullptr);
    }
    m_ClsItem.reset();
    m_clsAppearance.reset();
    m_ClsAppearances.reset();
}

} // namespace qv::options
