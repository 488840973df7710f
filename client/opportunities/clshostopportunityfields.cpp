// The fields' editors of a contact's opportunities as tables of the shared field-event engine. Every
// listed button but the stage's opens in query mode too; typed text is looked up exactly as typed.
// A found account changes only the key; the forecast currency's code, key and sign go together, as
// its picker writes them.
#include "clshostopportunity.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::opportunities {

using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::LookupRule;
using fieldevents::names;
using fieldevents::Opener;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;

// Apart from the opportunity fields' helpers of the same names.
namespace hostopportunityfields {
namespace {

fieldevents::Pairs forecastCurrencyPairs()
{
    return {{"FORE_CURR_CODE", "F_CURRCODE", {}}, {"FORE_CURR_SIGN", "F_CURRSIGN", {}}};
}

// The stages of the row's sales method, in their order.
Opener stageList(bool startWithText)
{
    Opener o = keyList("F_SSTAGEIDX", "SSTAGE_NAME", "", "F_SSTAGEIDX", "F_SSTAGENAME", startWithText);
    o.sourceOf = [](const fieldevents::Event& e) {
        const Variant method = records::RecordController::valueOf(e.ds, QStringLiteral("F_SMETHODIDX"));
        return QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=")
            + sqlliteral::sqlLiteral(method, datasource::Enum_FieldType::F_Numeral, QString())
            + QStringLiteral(" order by F_SSTAGEORDER");
    };
    return o;
}

Opener forecastCurrencyPicker()
{
    Opener o = plain(Popup::Pick);
    o.keyField = QStringLiteral("FORE_CURR_IDX");
    o.listKey = QStringLiteral("F_CURRIDX");
    o.listName = QStringLiteral("PickCurrency");
    o.source = QStringLiteral("TURCURRENCY");
    o.pairs = forecastCurrencyPairs();
    return o;
}

// The tables hold no state of their own: a rule reaches the controller through the event.
const fieldevents::FieldEvents& opportunityFields()
{
    static const fieldevents::FieldEvents events = [] {
        const Opener accountPicker = fieldevents::accountPicker();

        Opener revenue = plain(Popup::Currency);
        revenue.source = QStringLiteral("OpportunityRevenue");

        QList<fieldevents::ButtonRule> buttons{
            {"ACC_SNAME", When::Always, {}, accountPicker, {}},
            {"FORE_REVENUE", When::Always, {}, revenue, {}},
            {"SMETHOD_NAME",
             When::Always,
             {},
             keyList("F_SMETHODIDX", "SMETHOD_NAME", "VW_SALEMETHOD", "F_SMETHODIDX", "F_SMETHODNAME"),
             {}},
            {"SSTAGE_NAME", When::NotInQuery, {QStringLiteral("F_SMETHODIDX")}, stageList(false), {}},
            {"F_OPPDESCRIPT", When::Always, {}, plain(Popup::Text), {}},
            {"FORE_PROBABILITY", When::Always, {}, fieldevents::textList("PROB", "PROB"), {}},
            {"F_OPPCLSDATE", When::Always, {}, plain(Popup::DateTime), {}},
            {"FORE_CURR_CODE", When::Always, {}, forecastCurrencyPicker(), {}},
        };
        QList<fieldevents::EmptyRule> empties{
            {QStringLiteral("SSTAGE_NAME"), names({"F_SSTAGEIDX"})},
            {QStringLiteral("SMETHOD_NAME"), names({"F_SMETHODIDX"})},
            {QStringLiteral("ACC_SNAME"), names({"F_ACCID", "F_OPPADDRID"})},
            {QStringLiteral("FORE_CURR_CODE"), names({"FORE_CURR_IDX"})},
        };

        LookupRule stage = lookup("SSTAGE_NAME", 0, "VW_SALESTAGE",
                                  {{QStringLiteral("F_SMETHODIDX"), fieldevents::Match::From::Field,
                                    QStringLiteral("F_SMETHODIDX")},
                                   typed("F_SSTAGENAME")},
                                  {{"F_SSTAGEIDX", "F_SSTAGEIDX", {}}}, stageList(true));
        // A stage cannot stand without a method.
        stage.needs = names({"F_SMETHODIDX"});
        stage.nulls = names({"F_SSTAGEIDX", "SSTAGE_NAME"});

        const Opener accountNotFound = fieldevents::accountNotFound();
        LookupRule account =
            lookup("ACC_SNAME", 0, "", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}}, accountNotFound);
        account.listId = 2;

        QList<LookupRule> lookups{
            lookup("SMETHOD_NAME", 0, "VW_SALEMETHOD", {typed("F_SMETHODNAME")}, {{"F_SMETHODIDX", "F_SMETHODIDX", {}}},
                   keyList("F_SMETHODIDX", "SMETHOD_NAME", "VW_SALEMETHOD", "F_SMETHODIDX", "F_SMETHODNAME", true)),
            stage,
            account,
            lookup("FORE_CURR_CODE", 0, "TURCURRENCY", {typed("F_CURRCODE")},
                   {{"FORE_CURR_CODE", "F_CURRCODE", {}},
                    {"FORE_CURR_IDX", "F_CURRIDX", {}},
                    {"FORE_CURR_SIGN", "F_CURRSIGN", {}}},
                   forecastCurrencyPicker()),
        };
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
    }();
    return events;
}

} // namespace
} // namespace hostopportunityfields

const fieldevents::FieldEvents* ClsHostOpportunity::fieldEvents() const
{
    return &hostopportunityfields::opportunityFields();
}

void ClsHostOpportunity::ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm)
{
    fieldButton(FieldName, Rect, ParentForm);
}

void ClsHostOpportunity::TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue,
                                    const controls::Rect& Rect, bool& Cancel, controls::User& User, QWidget*& Frm,
                                    qint32& Mode)
{
    (void)Mode;
    fieldText(Form, FieldName, TextValue, Rect, Cancel, User, Frm);
}

} // namespace qv::opportunities
