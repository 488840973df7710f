// The rows are the list's own: no other controller writes them. The host's key is not a column the
// user edits; a new row takes it (and a product row the opportunity's account) when it is stored.
#include "clsopportunityrows.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "pickconditions.h"
#include "rowtext.h"
#include "stringtable.h"

#include <QHash>

namespace qv::opportunities {

using datasource::ClsFields;
using datasource::ClsRecordset;

namespace {

// Used twice: as the key column read from the host list and as the master column under which both
// tables store their rows.
const QString kRowsHostKey = QStringLiteral("F_OPPID");
const QString kOppProductTable = QStringLiteral("TBLOPPVSPRD");
const QString kOppCompetitorTable = QStringLiteral("TBLOPPCPTT");
// Names a competitor in the rows and also in the list of competitor products, which is what lets
// showCompetitorProducts bring the two together.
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
    // Every language other than English counts as Chinese here, so a further interface language
    // would show the Chinese names until this test is changed.
    return text::currentLanguage() != text::Language::English;
}

// Our company's active products, by name.
Opener oppProductPicker()
{
    // Used by the button and again as the fallback of the typed lookup, so both ways offer the
    // same list.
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
    // The column names differ on the two sides: the picked account's F_ACCID is stored in the row
    // as F_CPTTACCID.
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
    // The name column is chosen when the opener is built, not when the list opens. Whoever keeps
    // the opener keeps its language too, hence the two tables in oppCompetitorFields.
    return fieldevents::keyList("F_CPTTRANKIDX", "CPTTRANK_NAME", "TURCPTTRANK", "F_CPTTRANKIDX",
                                rowsInChinese() ? "F_CPTTRANKCNAME" : "F_CPTTRANK", startWithText);
}

const fieldevents::FieldEvents& oppProductFields()
{
    // Nothing in this table depends on the language, so a single one built on first use is enough.
    static const fieldevents::FieldEvents events(
        {{"F_PRDNAME", fieldevents::When::NotInQuery, {}, oppProductPicker(), {}},
         {"F_DESCRIPT", fieldevents::When::Always, {}, plain(Popup::Text), {}}},
        {},
        {lookup("F_PRDNAME", 11, "TBLPRODUCT", {typed("F_PRDNAME")},
                {{"F_PRDID", "F_PRDID", {}}, {"F_PRDNAME", "F_PRDNAME", {}}, {"F_PRDSPEC", "F_PRDSPEC", {}}},
                oppProductPicker())});
    return events;
}

const fieldevents::FieldEvents& oppCompetitorFields()
{
    // The threat's name is the language's column: one table a language.
    const auto made = [] {
        // Typed text has two rank columns to match, English and Chinese, and sets only the key.
        // Emptying the rank nulls its key along with the name.
        return fieldevents::FieldEvents(
            {{"F_ACCSNAME", fieldevents::When::NotInQuery, {}, oppCompetitorPicker(), {}},
             {"CPTTRANK_NAME", fieldevents::When::Always, {}, threatRankList(), {}},
             {"F_DESCRIPT", fieldevents::When::Always, {}, plain(Popup::Text), {}}},
            {{QStringLiteral("CPTTRANK_NAME"), fieldevents::names({"F_CPTTRANKIDX", "CPTTRANK_NAME"})}},
            {lookup("F_ACCSNAME", 2, "TBLACCOUNT", {typed("F_ACCSNAME")},
                    {{"F_CPTTACCID", "F_ACCID", {}}, {"F_ACCSNAME", "F_ACCSNAME", {}}}, oppCompetitorPicker()),
             lookup("CPTTRANK_NAME", 0, "TURCPTTRANK", {fieldevents::typedName("F_CPTTRANK", "F_CPTTRANKCNAME")},
                    {{"F_CPTTRANKIDX", "F_CPTTRANKIDX", {}}}, threatRankList(true))});
    };
    // The language is asked on every call and each branch has a static of its own, built when
    // first needed. With one static the language of the first call would stick after the user
    // switches.
    if (rowsInChinese()) {
        static const fieldevents::FieldEvents chinese = made();
        return chinese;
    }
    static const fieldevents::FieldEvents english = made();
    return english;
}

} // namespace

// RowsRecordset is only a reference to the base's m_rows. Base classes are constructed before
// members, so the list already exists when the reference is bound.
ClsOpportunityRows::ClsOpportunityRows(Kind kind, QObject* parent) : QObject(parent), RowsRecordset(m_rows), m_kind(kind)
{
    const bool products = kind == Kind::Products;
    // Product rows are addressed by F_RECID, so one product can stand in several rows. Competitor
    // rows are addressed by the account, which is unique only within one opportunity.
    declareRows({.keyField = products ? QStringLiteral("F_RECID") : kCompetitorKey,
                 .scopes = {{1, products ? QStringLiteral("OpportunityProduct") : QStringLiteral("OpportunityCompetitor"), false,
                             products ? 109 : 110}},
                 .fetchSource = QStringLiteral("EventRowsRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .asksBeforeDelete = true});
    // The key of a competitor row is the account the user named, hence Key::Named; the product
    // branch leaves that setting at its default. The two branches must agree with the key fields
    // declared just above.
    if (products)
        storeRows({.table = kOppProductTable, .masterField = kRowsHostKey, .withDependents = true, .source = QStringLiteral("m_SaveRowsToDB")});
    else
        storeRows({.table = kOppCompetitorTable,
                   .masterField = kRowsHostKey,
                   .key = RowStore::Key::Named,
                   .source = QStringLiteral("m_SaveRowsToDB")});
}

void ClsOpportunityRows::setOpportunityHost(ClsRecordset* opportunities)
{
    followHostList(opportunities, kRowsHostKey, HostLock::Server);
}

qint16 ClsOpportunityRows::openRows()
{
    // Rows change only while their opportunity may.
    if (ClsRecordset* host = hostList(); host && host->Rows() > 0)
        m_rows.setLocked(!host->GetEdit(0));
    // The lock is set before the base opens the rows, from whether the host's current record can
    // be edited. With no host, or an empty one, the lock keeps its former state.
    return ChildRows::openRows();
}

void ClsOpportunityRows::rowsRead()
{
    // Product rows have neither a rank name nor a products column, so there is nothing to
    // complete.
    if (m_kind != Kind::Competitors)
        return;
    showChineseNames(m_rows, QStringLiteral("CPTTRANK_NAME"), QStringLiteral("CPTTRANK_CNAME"));
    showCompetitorProducts();
}

void ClsOpportunityRows::showCompetitorProducts()
{
    ClsRecordset& ds = m_rows;
    // A product list gives no column here, which makes the method harmless for both kinds. All
    // competitors are served by one request, whose rows are then grouped in memory, instead of one
    // request per row.
    ClsFields* shown = m_kind == Kind::Competitors ? fieldOf(ds, kCompetitorProducts) : nullptr;
    const QString opportunity = masterKey();
    client::MdlDataCenter* dc = session();
    // Without the column, rows, an opportunity or a session there is nothing to fill, and the
    // server is not asked.
    if (!shown || ds.Rows() == 0 || opportunity.isEmpty() || !dc)
        return;
    Recordset products;
    if (dc->DCenterOpenRecordsetByID(products, kCompetitorProductList, QString(), QStringLiteral("F_PRDNAME"), QString(),
                                     opportunity)
        != 0) {
        // A non-zero answer is a failure: it is shown to the user, and the column keeps what it
        // had.
        dc->ShowDCenterError(QStringLiteral("showCompetitorProducts"));
        return;
    }
    // Each competitor's products by name, the model after it where there is one.
    const int company = products.fieldIndex(kCompetitorKey);
    // fieldIndex is negative for a column the answer lacks. Competitor and name are indispensable;
    // a missing model column only means that no model is shown.
    const int name = products.fieldIndex(QStringLiteral("F_PRDNAME"));
    const int model = products.fieldIndex(QStringLiteral("F_PRDSPEC"));
    if (company < 0 || name < 0)
        return;
    // Grouping keeps the order of the answer, which was requested by F_PRDNAME. The rows Pump with
    // model X2 and Valve without one, both of the same competitor, become "Pump (X2), Valve".
    QHash<QString, QStringList> byCompetitor;
    for (int row = 0; row < products.recordCount(); ++row) {
        const QString product = products.value(row, name).displayText();
        if (product.isEmpty())
            continue;
        const QString spec = model < 0 ? QString() : products.value(row, model).displayText();
        byCompetitor[products.value(row, company).displayText()].append(
            spec.isEmpty() ? product : product + QStringLiteral(" (") + spec + u')');
    }
    // Lives until the method returns, so it covers every assignment in the loop: filling a display
    // column must not pass for an edit by the user.
    const datasource::QuietAssignment quiet;
    // These rows count from 1, while the records of the answer above count from 0. A competitor
    // without products gets an empty text, which also wipes what the row showed for a competitor
    // it named before.
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        const QString competitor = valueOf(ds, kCompetitorKey, row).displayText();
        (void)shown->SetValue(Variant::fromString(byCompetitor.value(competitor).join(QStringLiteral(", "))), row);
    }
}

void ClsOpportunityRows::newRow()
{
    if (m_kind == Kind::Products) {
        // Only a null count is filled, so a count the row already carries is kept, even a zero.
        // Row 0 addresses the current row.
        if (ClsFields* count = fieldOf(m_rows, QStringLiteral("F_PRDCOUNT")); count && count->GetValue(0).isNull())
            (void)count->SetValue(Variant::fromDouble(1), 0);
    }
}

bool ClsOpportunityRows::newRowComplete()
{
    // Compares the displayed text, so a null key and an empty one both leave the row incomplete.
    return !valueOf(m_rows, m_kind == Kind::Products ? QStringLiteral("F_PRDID") : kCompetitorKey).displayText().isEmpty();
}

void ClsOpportunityRows::newCells(sqlliteral::RowText& head)
{
    // The account is read from the host when the row is written, so it is the opportunity's
    // account of that moment; an empty one is stored as null. Competitor rows get no such column.
    if (m_kind == Kind::Products && hostList())
        head.textOrNull(QStringLiteral("F_ACCID"), valueOf(*hostList(), QStringLiteral("F_ACCID")).displayText());
}

const fieldevents::FieldEvents* ClsOpportunityRows::rowFields() const
{
    // Both tables are statics, so the pointer stays valid. The competitor table is chosen anew on
    // each call and follows the language.
    return m_kind == Kind::Products ? &oppProductFields() : &oppCompetitorFields();
}

} // namespace qv::opportunities
