// Both lists come by list id: the competitors by scope 2 (the products' competitors' range), their
// products by the company's key as the master record.
#include "clscompetitor.h"

#include "accountinfo.h"

#include "fieldevents.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "rowtext.h"

#include <exception>

namespace qv::competitors {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Refused;

namespace {
// One column serves twice: it is the key of the competitor list and the field by which a product
// names its company, so both controllers use this constant.
const QString kCompanyKey = QStringLiteral("F_ACCID");
} // namespace

// The threat each competitor stands for shows by its name in the user's language.
class ClsCompetitor::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsCompetitor& owner) : m_owner(owner) {}
    void DataSourceInit() override
    {
        showChineseNames(m_owner.CompetitorsRecordset, QStringLiteral("CPTTRANK_NAME"), QStringLiteral("CPTTRANK_CNAME"));
    }
    // The cast takes the save's number as it stands, so the results of m_SaveCompetitorToDB (0
    // saved, 1 failed) have to keep matching the values of Enum_EditRecord.
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override { answer = datasource::Enum_EditRecord(m_owner.m_SaveCompetitorToDB()); }

private:
    // The owner holds this listener in m_events and so outlives it, which keeps the reference
    // valid.
    ClsCompetitor& m_owner;
};

void ClsCompetitor::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        // Built on the first call and kept for later ones; it stands inside the try so that an
        // exception while building it is reported as well.
        static const fieldevents::FieldEvents events(
            {{"F_ACCDESCRIPT", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::Text), {}}}, {}, {});
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)events.button({CompetitorsRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

// Gathers the extra cells and the follow-up step a new account needs, then lets saveRow do the
// writing inside the transaction's run, whose result is the answer to the edit.
qint32 ClsCompetitor::m_SaveCompetitorToDB()
{
    const QString source = QStringLiteral("m_SaveCompetitorToDB");
    // A refused competitor stays on the screen with the server's words, for the user to see and undo.
    auto save = SaveTransaction::open(source, SaveTransaction::Refusals::Keep);
    // Without a transaction nothing has been sent yet, so there is nothing to undo.
    if (!save)
        return Failed;
    ClsRecordset& ds = CompetitorsRecordset;
    proxy::DataCenter& server = save->server();
    // A new competitor is an account marked as one, its full name its short name, with the
    // information row every account has.
    sqlliteral::RowText head;
    // Only the copy is trimmed: a short name typed as " Acme " gives the full name "Acme", while
    // the F_ACCSNAME cell itself is not touched here.
    head.flag(QStringLiteral("F_ISCOMPETITOR"), true)
        .text(QStringLiteral("F_ACCNAME"), valueOf(ds, QStringLiteral("F_ACCSNAME")).displayText().trimmed());
    // Receives the new account's key, which the information row needs. It uses the same server
    // object as the save, and a failed insert makes the whole save answer with failCall's result
    // instead of Saved.
    const auto withNew = [&](const QString& key) -> qint32 {
        if (const Status info = accountinfo::InsertAccountInfo(server, key, source); !info.ok())
            return save->failCall();
        return records::Saved;
    };
    const RowTable table{.table = QStringLiteral("TBLACCOUNT"), .keyField = kCompanyKey, .newCells = head, .withNew = withNew};
    QString stored;
    return save->run([&] { return saveRow(*save, ds, table, stored); });
}

ClsCompetitor::ClsCompetitor(QObject* parent) : QObject(parent), m_events(std::make_unique<Events>(*this))
{
    // MyOpenRecordset looks scope 2 up again by its number, so the two places must agree.
    declare({.sources = {{&CompetitorsRecordset, {}, {}}},
             .keyField = kCompanyKey,
             .scopes = {{2, QStringLiteral("CompetitorList"), true, 1208}},
             .fetchSource = QStringLiteral("EventCompetitorsRecordset_DataSourceInitUser")});
    CompetitorsRecordset.addListener(m_events.get());
}

// The listener is taken off before the members go: m_events is declared after the recordset and
// therefore destroyed first, which would leave the recordset with a dangling pointer.
ClsCompetitor::~ClsCompetitor()
{
    MyCloseRecordset();
    CompetitorsRecordset.removeListener(m_events.get());
}

qint16 ClsCompetitor::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        ClsRecordset& ds = CompetitorsRecordset;
        // A missing scope counts as 0. On an open list, 0 or nothing returns here without reading,
        // while 2 falls through and reads the rows again.
        if (State != 0 && scope.value_or(0) == 0) {
            if (ds.EditStatus() == Enum_EditStatus::E_Query)
                (void)ds.CancelQuery();
            return 0;
        }
        if (State == 0) {
            // A true answer from prepare means failure. The definitions are prepared only from the
            // closed state; a later call on the open list goes straight to the rows.
            if (prepare(ds, scopeOf(2)->fields))
                return -1;
            State = 2;
            if (initScreenQuery(ds) != 0)
                return -1;
        }
        readRowsAndLand(ds, kCompanyKey);
        return 0;
    } catch (const std::exception&) {
        // Unlike ButtonEvents, this reports nothing itself; the caller learns of the failure only
        // by the -1.
        return -1;
    }
}

void ClsCompetitor::MyCloseRecordset()
{
    closeSources();
}

// ProductsRecordset is a reference to the base's m_rows, so the public name and the base's code
// work on the same rows.
ClsCompetitorProducts::ClsCompetitorProducts(QObject* parent) : QObject(parent), ProductsRecordset(m_rows)
{
    declareRows({.keyField = QStringLiteral("F_PRDID"),
                 .scopes = {{1, QStringLiteral("CompetitorProduct"), false, 1209}},
                 .fetchSource = QStringLiteral("EventProductsRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .asksBeforeDelete = true});
    storeRows({.table = QStringLiteral("TBLPRODUCT"),
               .masterField = kCompanyKey,
               .withDependents = true,
               .source = QStringLiteral("m_SaveProductsToDB")});
}

void ClsCompetitorProducts::setCompetitorHost(ClsRecordset* competitors)
{
    followHostList(competitors, kCompanyKey, HostLock::Server);
}

const fieldevents::FieldEvents* ClsCompetitorProducts::rowFields() const
{
    static const fieldevents::FieldEvents events(
        {{"F_DESCRIPT", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::Text), {}}}, {}, {});
    return &events;
}

// Saves through saveStored and changes only one answer: a deletion that comes back Failed becomes
// Refused, so that it is undone. A failed change of a product's name stays Failed. The given value
// is not used.
qint32 ClsCompetitorProducts::saveCurrent(qint32 given)
{
    (void)given;
    // Read before saving, because the answer depends on what the user asked for and not on the
    // state the save leaves behind.
    const Enum_EditStatus status = m_rows.EditStatus();
    const bool deleting = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const qint32 answer = saveStored();
    return deleting && answer == Failed ? Refused : answer;
}

} // namespace qv::competitors
