// The title and the own company's item of a row are written, changed or deleted together in one
// transaction. Each insert passes the inserted row's own key to the server (the title's key for the
// title), which checks it against the key column.
#include "clscompanybriefing.h"

#include "accountstexts.h"
#include "clscompanyaccount.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::accounts {

using records::Failed;

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// Used both for the scope and for prepare, so the two must go on naming the same view.
const QString kBriefingView = QStringLiteral("CompanyBriefing");
const QString kTitles = QStringLiteral("TBLACCINFOTITLE");
const QString kItems = QStringLiteral("TBLACCINFOITEM");
constexpr qint32 kBriefingList = 1602;

// The literal of a field's value in the current row: Null when it is missing, else the value in the
// form of the field's type (texts quoted with their quotes doubled).
QString literalOf(ClsRecordset& ds, const QString& name)
{
    const ClsFields* f = records::RecordController::fieldOf(ds, name);
    // A field the definitions do not contain is written as Null, just like an empty one, so the
    // statement stays complete.
    if (!f)
        return QStringLiteral("Null");
    const Variant v = f->GetValue(0);
    // Only texts are tested for being empty; a number 0 is a value and is written as 0. An empty
    // memo gives F_MEMO=Null, which clears the column on an update.
    if (v.isMissing() || (v.isString() && v.stringRef().isEmpty()))
        return QStringLiteral("Null");
    // The field's own type picks the form of the literal, and DateType the date format, so a
    // changed field definition changes the SQL written here.
    return sqlliteral::sqlLiteral(v, f->FieldType, sqlliteral::dateFormatOf(f->DateType));
}

} // namespace

// Connects the recordset's save request to the controller. Its answer is the save's return code
// cast to Enum_EditRecord, so the two sets of numbers must stay in step.
class ClsCompanyBriefing::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCompanyBriefing& owner) : m_owner(owner) {}
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveCompanyBriefingToDB());
    }

private:
    ClsCompanyBriefing& m_owner;
};

// The company controller may still be null here and be set later with setCompany; it is needed by
// the time a new or copied row is saved.
ClsCompanyBriefing::ClsCompanyBriefing(ClsCompanyAccount* company)
    : m_company(company), m_events(std::make_unique<Events>(*this))
{
    // The current row's F_AIID is the key kept; the rows are the briefing list's.
    declare({.sources = {{&CompanyBriefing, {}, {}}},
             .keyField = QStringLiteral("F_AIID"),
             .scopes = {{0, kBriefingView, true, kBriefingList}},
             .fetchSource = QStringLiteral("EventCompanyBriefing_DataSourceInitUser"),
             .remembersRow = false,
             .asksBeforeDelete = true});
    CompanyBriefing.addListener(m_events.get());
    // Starts as an empty text, so the first opening has no remembered row to return to.
    IDValue = Variant::fromString(QString());
}

ClsCompanyBriefing::~ClsCompanyBriefing()
{
    // Closing comes first, then the listener is taken out while m_events still exists.
    // CompanyBriefing is destroyed after m_events and must not keep a pointer to it.
    MyCloseRecordset();
    CompanyBriefing.removeListener(m_events.get());
}

qint16 ClsCompanyBriefing::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        // Another mode only fetches again and lands on the kept key. It relies on definitions that
        // an earlier call with mode 0 has read, and it leaves the starting query alone.
        if (scope.value_or(0) == 0) {
            State = 0;
            if (prepare(CompanyBriefing, kBriefingView))
                return -1;
            (void)initScreenQuery(CompanyBriefing);
        }
        (void)CompanyBriefing.InitDataSource();
        (void)landOn(CompanyBriefing, QStringLiteral("F_AIID"), IDValue);
        // Answers 0 whether or not the kept row was found; -1 is left for definitions that could
        // not be read and for exceptions.
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsCompanyBriefing::MyCloseRecordset()
{
    (void)CompanyBriefing.CloseDataSource();
    closeWork();
    State = 0;
}

// Every statement of a row runs in the one transaction opened here, and the first failing one
// leaves through fail or failCall before the commit.
qint32 ClsCompanyBriefing::m_SaveCompanyBriefingToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveCompanyBriefingToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = CompanyBriefing;
    // Reads the current row each time it is called, so it gives the value at that moment.
    auto text = [&](const char* name) { return valueOf(ds, QLatin1String(name)).displayText(); };
    return save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            // Only the title gets a new key. The item's F_AIID is looked up below.
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString titleID = made.value();
            // The account is the current row of the other controller, so its record has to be
            // loaded before a title can be added.
            const QString own = m_company ? valueOf(m_company->CompanyInformation, QStringLiteral("F_ACCID")).displayText()
                                          : QString();
            // This row supplies the title set and the item key of the own company. Without it
            // there is nothing to hang the title on, and the save fails before any insert.
            Recordset info;
            if (save->session().DCenterOpenRecordsetByString(info, QStringLiteral("select * from VW_ACCINFO where F_ACCID=")
                                                                       + quoteText(own))
                    != 0
                || !info.isOpen() || info.recordCount() == 0)
                return save->fail(Failed);
            (void)info.moveFirst();
            // Both keys are copied out before the recordset is closed; only the first row counts.
            const QString titleSet = info.value(QStringLiteral("F_AITID")).displayText();
            const QString infoID = info.value(QStringLiteral("F_AIID")).displayText();
            info.close();
            // The title goes in before its item, which carries the title's key. With new key T,
            // set S and info key I, the rows are (T, S, number, title) and then (I, T, item,
            // memo).
            if (server.Insert(kTitles, QStringLiteral("F_AITITLEID,F_AITID,F_AITSN,F_AITITLE"),
                              quoteText(titleID) + u',' + quoteText(titleSet) + u',' + literalOf(ds, QStringLiteral("AI_TITLESN"))
                                  + u',' + literalOf(ds, QStringLiteral("AI_TITLE")),
                              titleID)
                < 0)
                return save->failCall();
            // F_AIID is the company's info key, not a new one, so the items of several titles
            // share it. Only together with F_AITITLEID does it name one item.
            if (server.Insert(kItems, QStringLiteral("F_AIID,F_AITITLEID,F_AIITEM,F_MEMO"),
                              quoteText(infoID) + u',' + quoteText(titleID) + u',' + literalOf(ds, QStringLiteral("F_AIITEM"))
                                  + u',' + literalOf(ds, QStringLiteral("F_MEMO")),
                              infoID)
                < 0)
                return save->failCall();
            // Without its keys a later change or deletion of the row would address nothing.
            ClsFields* titleKey = fieldOf(ds, QStringLiteral("F_AITITLEID"));
            ClsFields* infoKey = fieldOf(ds, QStringLiteral("F_AIID"));
            // Row 0 is the current row. SetValue answers true on failure, and the save then fails
            // before the commit, so no row is stored whose keys the list does not know.
            if (!titleKey || !infoKey || titleKey->SetValue(Variant::fromString(titleID), 0)
                || infoKey->SetValue(Variant::fromString(infoID), 0))
                return save->fail(Failed);
            break;
        }
        case Enum_EditStatus::E_Modify: {
            // Quoted once and used in both updates, so title and item are addressed by the same
            // key.
            const QString title = quoteText(text("F_AITITLEID"));
            if (server.Update(kTitles,
                              QStringLiteral("F_AITSN=") + literalOf(ds, QStringLiteral("AI_TITLESN"))
                                  + QStringLiteral(",F_AITITLE=") + literalOf(ds, QStringLiteral("AI_TITLE")),
                              QString(), QStringLiteral("F_AITITLEID=") + title)
                < 0)
                return save->failCall();
            // Both keys are needed: F_AIID alone would overwrite the company's items under every
            // other title as well.
            if (server.Update(kItems,
                              QStringLiteral("F_AIITEM=") + literalOf(ds, QStringLiteral("F_AIITEM"))
                                  + QStringLiteral(",F_MEMO=") + literalOf(ds, QStringLiteral("F_MEMO")),
                              QString(),
                              QStringLiteral("F_AIID=") + quoteText(text("F_AIID")) + QStringLiteral(" and F_AITITLEID=")
                                  + title)
                < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            // The key is that of the row being deleted, from GetDeleteValue, and both deletes
            // share the condition. A failure on the items skips the title.
            const QString condition =
                QStringLiteral("F_AITITLEID=") + quoteText(ds.GetDeleteValue(QStringLiteral("F_AITITLEID")).displayText());
            // The title's items of every account go first, then the title.
            if (server.Delete(kItems, condition) < 0 || server.Delete(kTitles, condition) < 0)
                return save->failCall();
            break;
        }
        // Other statuses write nothing and go on to the commit.
        default:
            break;
        }
        return save->commit();
    });
}

void ClsCompanyBriefing::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        // Just the two long texts have a pop-up; the title and its number are typed in place.
        if (fieldName != QLatin1String("F_AIITEM") && fieldName != QLatin1String("F_MEMO"))
            return;
        (void)screens::ShowPopText(form, screens::popRectOf(rect), &CompanyBriefing, fieldName,
                                   valueOf(CompanyBriefing, fieldName));
    } catch (const std::exception& e) {
        // An exception is reported here and goes no further, so a failed pop-up does not reach the
        // code that raised the button event.
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::accounts
