// The rows are the list's own: no other controller writes them. The host's key is not a column the
// user edits; a new row takes it (and a product row the opportunity's account) when it is stored.
#include "clsopportunityrows.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "poplaunchers.h"
#include "recordwrite.h"
#include "rowtext.h"
#include "sqlliteral.h"
#include "stringtable.h"

#include <QHash>

#include <exception>

namespace qv::opportunities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kRowsHostKey = QStringLiteral("F_OPPID");
const QString kOppProductTable = QStringLiteral("TBLOPPVSPRD");
const QString kOppCompetitorTable = QStringLiteral("TBLOPPCPTT");
const QString kCompetitorKey = QStringLiteral("F_CPTTACCID");
// The products of the opportunity's competitors (frame OpportunityCompetitorProduct, read under the
// opportunity's scope) and the column of the competitor rows that lists them.
constexpr qint32 kCompetitorProductList = 2203;
const QString kCompetitorProducts = QStringLiteral("CPTT_PRODUCTS");

using fieldevents::lookup;
using fieldevents::Opener;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;

bool rowsInChinese()
{
    return text::currentLanguage() != text::Language::English;
}

// Our company's active products, by name.
Opener oppProductPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = QStringLiteral("F_PRDID");
    o.listKey = QStringLiteral("F_PRDID");
    o.listName = QStringLiteral("PickProduct");
    o.list = 11;
    o.condition = QStringLiteral("F_ISCOMPETITOR = 0");
    o.pairs = {{"F_PRDNAME", "F_PRDNAME", {}}, {"F_PRDSPEC", "F_PRDSPEC", {}}};
    return o;
}

// Any account the user may read stands as a competitor; the list starts with every one of them.
Opener oppCompetitorPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = kCompetitorKey;
    o.listKey = QStringLiteral("F_ACCID");
    o.listName = QStringLiteral("PickAccount");
    o.list = 2;
    o.condition = popups::PickConditions::kAllRows;
    o.pairs = {{"F_ACCSNAME", "F_ACCSNAME", {}}};
    return o;
}

// The threat ranks by the name the user reads (the list's rows show it under CPTTRANK_NAME).
Opener threatRankList(bool startWithText = false)
{
    return fieldevents::keyList("F_CPTTRANKIDX", "CPTTRANK_NAME", "TURCPTTRANK", "F_CPTTRANKIDX",
                                rowsInChinese() ? "F_CPTTRANKCNAME" : "F_CPTTRANK", startWithText);
}

const fieldevents::FieldEvents& oppProductFields()
{
    static const fieldevents::FieldEvents events(
        {{"F_PRDNAME", fieldevents::When::NotInQuery, {}, oppProductPicker(), {}},
         {"F_DESCRIPT", fieldevents::When::Always, {}, plain(Popup::Text), {}}},
        {},
        {lookup("F_PRDNAME", 11, "TBLPRODUCT", {typed("F_PRDNAME")},
                {{"F_PRDID", "F_PRDID", {}}, {"F_PRDNAME", "F_PRDNAME", {}}, {"F_PRDSPEC", "F_PRDSPEC", {}}},
                oppProductPicker())});
    return events;
}

fieldevents::FieldEvents oppCompetitorFields()
{
    return fieldevents::FieldEvents(
        {{"F_ACCSNAME", fieldevents::When::NotInQuery, {}, oppCompetitorPicker(), {}},
         {"CPTTRANK_NAME", fieldevents::When::Always, {}, threatRankList(), {}},
         {"F_DESCRIPT", fieldevents::When::Always, {}, plain(Popup::Text), {}}},
        {{QStringLiteral("CPTTRANK_NAME"), fieldevents::names({"F_CPTTRANKIDX", "CPTTRANK_NAME"})}},
        {lookup("F_ACCSNAME", 2, "TBLACCOUNT", {typed("F_ACCSNAME")},
                {{"F_CPTTACCID", "F_ACCID", {}}, {"F_ACCSNAME", "F_ACCSNAME", {}}}, oppCompetitorPicker()),
         lookup("CPTTRANK_NAME", 0, "TURCPTTRANK", {fieldevents::typedName("F_CPTTRANK", "F_CPTTRANKCNAME")},
                {{"F_CPTTRANKIDX", "F_CPTTRANKIDX", {}}}, threatRankList(true))});
}

} // namespace

class ClsOpportunityRows::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsOpportunityRows& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.newRowAfter(); }
    void CopyRecordAfter() override { m_owner.newRowAfter(); }
    void DeleteRecordBefore(bool& cancel) override { cancel = !ClsOpportunityRows::confirmDelete(); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveRowsToDB()); }
    void DataSourceInit() override { m_owner.rowsRead(); }
    void DataSourceRefresh() override { m_owner.rowsRead(); }
    // A stored row may name another competitor now: its products are read again.
    void UpdateRecordAfter() override { m_owner.showCompetitorProducts(); }

private:
    ClsOpportunityRows& m_owner;
};

ClsOpportunityRows::ClsOpportunityRows(Kind kind, QObject* parent)
    : QObject(parent), m_kind(kind), m_link(kRowsHostKey, {[this] { (void)MyOpenRecordset(); }, {}}),
      m_events(std::make_unique<Events>(*this))
{
    const bool products = kind == Kind::Products;
    declare({.sources = {{&RowsRecordset, {}, {}}},
             .keyField = products ? QStringLiteral("F_RECID") : kCompetitorKey,
             .scopes = {{1, products ? QStringLiteral("OpportunityProduct") : QStringLiteral("OpportunityCompetitor"), false,
                         products ? 109 : 110}},
             .fetchSource = QStringLiteral("EventRowsRecordset_DataSourceInitUser"),
             .masterScopes = {1}});
    RowsRecordset.addListener(m_events.get());
}

ClsOpportunityRows::~ClsOpportunityRows()
{
    MyCloseRecordset();
    RowsRecordset.removeListener(m_events.get());
}

QString ClsOpportunityRows::masterKey() const
{
    return hostKeyOf(m_link.host(), kRowsHostKey);
}

void ClsOpportunityRows::rowsRead()
{
    if (m_kind != Kind::Competitors)
        return;
    showChineseNames(RowsRecordset, QStringLiteral("CPTTRANK_NAME"), QStringLiteral("CPTTRANK_CNAME"));
    showCompetitorProducts();
}

void ClsOpportunityRows::showCompetitorProducts()
{
    ClsRecordset& ds = RowsRecordset;
    ClsFields* shown = m_kind == Kind::Competitors ? fieldOf(ds, kCompetitorProducts) : nullptr;
    const QString opportunity = masterKey();
    client::MdlDataCenter* dc = session();
    if (!shown || ds.Rows() == 0 || opportunity.isEmpty() || !dc)
        return;
    Recordset products;
    if (dc->DCenterOpenRecordsetByID(products, kCompetitorProductList, QString(), QStringLiteral("F_PRDNAME"), QString(),
                                     opportunity)
        != 0) {
        dc->ShowDCenterError(QStringLiteral("showCompetitorProducts"));
        return;
    }
    // Each competitor's products by name, the model after it where there is one.
    const int company = products.fieldIndex(kCompetitorKey);
    const int name = products.fieldIndex(QStringLiteral("F_PRDNAME"));
    const int model = products.fieldIndex(QStringLiteral("F_PRDSPEC"));
    if (company < 0 || name < 0)
        return;
    QHash<QString, QStringList> byCompetitor;
    for (int row = 0; row < products.recordCount(); ++row) {
        const QString product = products.value(row, name).displayText();
        if (product.isEmpty())
            continue;
        const QString spec = model < 0 ? QString() : products.value(row, model).displayText();
        byCompetitor[products.value(row, company).displayText()].append(
            spec.isEmpty() ? product : product + QStringLiteral(" (") + spec + u')');
    }
    const datasource::QuietAssignment quiet;
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        const QString competitor = valueOf(ds, kCompetitorKey, row).displayText();
        (void)shown->SetValue(Variant::fromString(byCompetitor.value(competitor).join(QStringLiteral(", "))), row);
    }
}

qint16 ClsOpportunityRows::MyOpenRecordset(std::optional<qint32> scope)
{
    (void)scope;
    try {
        ClsRecordset& ds = RowsRecordset;
        if (!m_opened) {
            m_link.attach();
            if (prepare(ds, scopeOf(1)->fields))
                return -1;
            m_opened = true;
        }
        State = 1;
        // Rows change only while their opportunity may.
        if (m_link.host() && m_link.host()->Rows() > 0)
            ds.setLocked(!m_link.host()->GetEdit(0));
        m_storedCompetitor.clear();
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        (void)landOn(ds, declared().keyField, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsOpportunityRows::MyCloseRecordset()
{
    closeSources();
    m_link.detach();
    m_opened = false;
    m_storedCompetitor.clear();
}

void ClsOpportunityRows::newRowAfter()
{
    // A new product row counts one piece until the user says otherwise.
    if (m_kind == Kind::Products) {
        if (ClsFields* count = fieldOf(RowsRecordset, QStringLiteral("F_PRDCOUNT")); count && count->GetValue(0).isNull())
            (void)count->SetValue(Variant::fromDouble(1), 0);
    }
}

void ClsOpportunityRows::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    Variant checked;
    (void)takesTyped(RowsRecordset, fieldName, value, checked, cancel);
}

void ClsOpportunityRows::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const fieldevents::Event event{RowsRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()};
        if (m_kind == Kind::Products)
            (void)oppProductFields().button(event);
        else
            (void)oppCompetitorFields().button(event);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsOpportunityRows::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const fieldevents::Event event{RowsRecordset, fieldName, textValue, parent, screens::popRectOf(rect), this, session()};
        if (m_kind == Kind::Products)
            oppProductFields().text(event, cancel, user, frm);
        else
            oppCompetitorFields().text(event, cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

qint32 ClsOpportunityRows::m_SaveRowsToDB()
{
    if (m_kind == Kind::Competitors)
        return saveCompetitor();
    auto save = SaveTransaction::open(QStringLiteral("m_SaveRowsToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = RowsRecordset;
    const QString opportunity = masterKey();
    sqlliteral::RowText head;
    head.text(kRowsHostKey, opportunity);
    if (m_link.host())
        head.textOrNull(QStringLiteral("F_ACCID"), valueOf(*m_link.host(), QStringLiteral("F_ACCID")).displayText());
    const RowTable table{.table = kOppProductTable, .keyField = QStringLiteral("F_RECID"), .newCells = head};
    QString stored;
    return save->run([&]() -> qint32 {
        const Enum_EditStatus status = ds.EditStatus();
        // A product row belongs to its opportunity and names a product.
        if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy) {
            if (opportunity.isEmpty() || valueOf(ds, QStringLiteral("F_PRDID")).displayText().isEmpty())
                return save->fail(Failed);
        }
        return saveRow(*save, ds, table, stored);
    });
}

qint32 ClsOpportunityRows::saveCompetitor()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveRowsToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = RowsRecordset;
    const QString opportunity = masterKey();
    return save->run([&]() -> qint32 {
        proxy::DataCenter& server = save->server();
        const Enum_EditStatus status = ds.EditStatus();
        const auto rowOf = [&](const QString& competitor) {
            return kRowsHostKey + u'=' + quoteText(opportunity) + QStringLiteral(" AND ") + kCompetitorKey + u'='
                + quoteText(competitor);
        };
        switch (status) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            if (opportunity.isEmpty() || valueOf(ds, kCompetitorKey).displayText().isEmpty())
                return save->fail(Failed);
            if (recordwrite::insertRecord(server, {kOppCompetitorTable, kRowsHostKey}, opportunity, client::GetSavedCells(ds)) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            if (server.Delete(kOppCompetitorTable, rowOf(ds.GetDeleteValue(kCompetitorKey).displayText())) < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify: {
            // The row is found by the competitor it was stored with.
            const QString was = ds.GetModifyValue(kCompetitorKey).displayText();
            const QString set = client::GetSavedCells(ds, 0, QStringLiteral("GetSetList")).assignments();
            if (!set.isEmpty() && server.Update(kOppCompetitorTable, set, QString(), rowOf(was.isEmpty() ? valueOf(ds, kCompetitorKey).displayText() : was)) < 0)
                return save->failCall();
            break;
        }
        default: break;
        }
        return save->commit();
    });
}

} // namespace qv::opportunities
