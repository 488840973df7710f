// Products: a duplicate has the same name, specification and number and a template of the same name
// and unit (a field without a value matches only NULL). A new product belongs to the own company, is
// effective, takes the own currency as cost currency and shares the template of its name and unit,
// which the first product that needs it adds in its own transaction.
#include "clstxt.h"

#include "clstxtsupport.h"

namespace qv::import {

using namespace detail;

namespace {

// The lambda runs once, when the static is initialised, and gives 3 + 14 + 8 = 25 entries. Record
// field and column have the same name throughout, so the loops use one literal for both. F_PRDNAME
// is left to BuildProductLists.
const QList<ListField>& productListFields()
{
    using K = FieldKind;
    static const QList<ListField> s_fields = [] {
        QList<ListField> fields{
            {"F_PRDSPEC", "F_PRDSPEC", K::Text, true, false},
            {"F_PRDNO", "F_PRDNO", K::Text, true, false},
            {"F_DESCRIPT", "F_DESCRIPT", K::Text, true, true},
        };
        static const char* const texts[] = {"F_UNUSED1", "F_UNUSED2", "F_UNUSED3", "F_UNUSED4", "F_UNUSED5",
                                            "F_UNUSED6", "F_UNUSED7", "F_UNUSED8", "F_UNUSED9", "F_UNUSED10",
                                            "F_UNUSED11", "F_UNUSED12", "F_UNUSED13", "F_UNUSED14"};
        for (const char* t : texts)
            fields.append({t, t, K::Text, true, true});
        static const char* const numbers[] = {"F_FPRDUNUSED1", "F_FPRDUNUSED2", "F_FPRDUNUSED3", "F_FPRDUNUSED4",
                                              "F_FPRDUNUSED5", "F_FPRDUNUSED6", "F_FPRDUNUSED7", "F_FPRDUNUSED8"};
        for (const char* n : numbers)
            fields.append({n, n, K::Number, true, true});
        return fields;
    }();
    return s_fields;
}

} // namespace

// Searches the product table first and turns to the view, which also offers the template's name
// and unit, only if a product with the same name, specification and number exists. Success with an
// empty FoundProductID means no duplicate.
Status ClsTXT::FindProduct()
{
    FoundProductID.clear();
    const RecordView record(m_session);
    Server server(m_session);
    // No table alias is used, so the same conditions work in TBLPRODUCT and in VW_PRODUCT. The
    // view must keep these column names.
    QStringList conditions{QStringLiteral("F_PRDNAME = ") + literal(record.text("F_PRDNAME")),
                           equalsOrNull(QStringLiteral("F_PRDSPEC"), record, "F_PRDSPEC"),
                           equalsOrNull(QStringLiteral("F_PRDNO"), record, "F_PRDNO")};
    auto products = server.query(QStringLiteral("SELECT F_PRDID FROM TBLPRODUCT WHERE ") + conditions.join(QStringLiteral(" AND "))
                                 + QStringLiteral(" ORDER BY F_PRDID"));
    if (!products.ok())
        return products.error();
    m_session.ProductMatches = products.value();
    if (m_session.ProductMatches.recordCount() < 1)
        return {};
    conditions << equalsOrNull(QStringLiteral("PRDTMPLT_NAME"), record, "PRDTMPLT_NAME")
               << equalsOrNull(QStringLiteral("PRDTMPLT_UNIT"), record, "PRDTMPLT_UNIT");
    auto matches = server.query(QStringLiteral("SELECT F_PRDID FROM VW_PRODUCT WHERE ") + conditions.join(QStringLiteral(" AND "))
                                + QStringLiteral(" ORDER BY F_PRDID"));
    if (!matches.ok())
        return matches.error();
    // Replaces the first result, which ignored the template. A product that differs only in its
    // template's unit is dropped here and does not count as a duplicate.
    m_session.ProductMatches = matches.value();
    FoundProductID = firstValue(m_session.ProductMatches, "F_PRDID");
    return {};
}

Status ClsTXT::BuildProductLists()
{
    return buildRecordLists({"F_PRDNAME"}, productListFields(), ProductFieldList, ProductValueList);
}

// Needs the key from FindProduct. The template is not among the listed fields, so an overwritten
// product keeps the one it has.
Status ClsTXT::UpdateProduct()
{
    if (const Status built = BuildProductLists(); !built.ok())
        return built;
    return overwriteFound(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID"), FoundProductID);
}

Status ClsTXT::InsertProduct()
{
    if (const Status built = BuildProductLists(); !built.ok())
        return built;
    const RecordView record(m_session);
    Server server(m_session);
    const auto productId = server.newGuid();
    if (!productId.ok())
        return productId.error();
    // These local lists start with the values that do not come from the record, then take over the
    // record's own. They must stay parallel, and the transaction below may still add the template
    // key.
    QStringList fields{QStringLiteral("F_PRDID"), QStringLiteral("F_ACCID"), QStringLiteral("F_ISEFFECTIVE"),
                       QStringLiteral("F_COSTCURRIDX")};
    QStringList values{literal(productId.value()), literal(m_session.OwnAccountID), QStringLiteral("1"),
                       QString::number(m_session.OwnCurrencyIdx)};
    fields << m_fields;
    values << m_values;
    const bool hasTemplate = record.has("PRDTMPLT_NAME");
    // A unit without a template name cannot be stored: the product comes in without it.
    const bool incomplete = !hasTemplate && record.has("PRDTMPLT_UNIT");

    // The template is found or added before the product, because the product row carries its key.
    // Without a template name the product is inserted without F_PRDTID.
    const auto writes = [&]() -> Status {
        if (hasTemplate) {
            // A missing unit matches only a template without one. For the name Chair and no unit,
            // an existing Chair with the unit pcs is not shared, and a new template is added.
            const QString condition = QStringLiteral("F_PRDTNAME = ") + literal(record.text("PRDTMPLT_NAME")) + QStringLiteral(" AND ")
                                      + equalsOrNull(QStringLiteral("F_UNIT"), record, "PRDTMPLT_UNIT");
            auto templates = server.query(QStringLiteral("SELECT F_PRDTID FROM TBLPRDTMPLT WHERE ") + condition
                                          + QStringLiteral(" ORDER BY F_PRDTID"));
            if (!templates.ok())
                return templates.error();
            QString templateId = firstValue(templates.value(), "F_PRDTID");
            // The number of rows decides, not the key. If there are several templates, the first
            // by F_PRDTID is used.
            if (templates.value().recordCount() < 1) {
                const auto id = server.newGuid();
                if (!id.ok())
                    return id.error();
                templateId = id.value();
                QStringList templateFields{QStringLiteral("F_PRDTID"), QStringLiteral("F_PRDTNAME")};
                QStringList templateValues{literal(templateId), literal(record.text("PRDTMPLT_NAME"))};
                if (record.has("PRDTMPLT_UNIT")) {
                    templateFields << QStringLiteral("F_UNIT");
                    templateValues << literal(record.text("PRDTMPLT_UNIT"));
                }
                if (const Status s = server.insert(QStringLiteral("TBLPRDTMPLT"), templateFields, templateValues, templateId); !s.ok())
                    return s;
            }
            // Appended to the outer lists by reference, so the insert below and the joined lists
            // after the transaction both include the template key.
            fields << QStringLiteral("F_PRDTID");
            values << literal(templateId);
        }
        return server.insert(QStringLiteral("TBLPRODUCT"), fields, values, productId.value());
    };

    const Status done = server.inTransaction(writes);
    // Joined after the transaction so that F_PRDTID is included, and before the error check so
    // that the lists are also current for a failed insert.
    ProductFieldList = fields.join(QStringLiteral(", "));
    ProductValueList = values.join(QStringLiteral(", "));
    if (!done.ok())
        return done;
    // Reached only after a successful transaction. A record with the unit pcs but no template name
    // is counted with true, one with both or neither with false.
    countAdded(incomplete);
    return {};
}

} // namespace qv::import
