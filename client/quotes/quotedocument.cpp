// The document is built as WordprocessingML elements appended to the template's body before its
// section properties; texts are text nodes, so no value can change the document's structure.
#include "quotedocument.h"

#include "quotestexts.h"

#include "clsmergefields.h"
#include "docxpackage.h"
#include "wordmailmerge.h"
#include "worddocument.h"
#include "xmlnode.h"

#include <QLocale>

#include <memory>

namespace qv::quotes {

using docx::XmlNode;

namespace {

// A plain page: the parts a word processor needs to open a document.
docx::DocxPackage plainPackage()
{
    // The body holds nothing but its section properties, so writeQuoteDocx inserts everything in
    // front of them. Sizes are in twentieths of a point: 11906 by 16838 is A4, and a margin of
    // 1134 is about 2 cm.
    docx::DocxPackage package;
    package.setPart(QStringLiteral("[Content_Types].xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                      "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                                      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                                      "</Types>"));
    package.setPart(QStringLiteral("_rels/.rels"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                      "relationships/officeDocument\" Target=\"word/document.xml\"/>"
                                      "</Relationships>"));
    package.setPart(QStringLiteral("word/document.xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                      "<w:body><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                                      "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" "
                                      "w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>"));
    return package;
}

// Builds one run of text. The run properties have to be its first child, so the bold mark is
// appended before the text.
std::unique_ptr<XmlNode> run(const QString& text, bool bold = false)
{
    auto r = XmlNode::element(QStringLiteral("w:r"));
    if (bold) {
        auto props = XmlNode::element(QStringLiteral("w:rPr"));
        props->appendChild(XmlNode::element(QStringLiteral("w:b")));
        r->appendChild(std::move(props));
    }
    auto t = XmlNode::element(QStringLiteral("w:t"));
    // Without this a word processor may drop spaces at the start or end of the text.
    t->setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    t->appendChild(XmlNode::text(text));
    r->appendChild(std::move(t));
    return r;
}

// An empty text gives a paragraph without a run, which writeQuoteDocx uses as a blank line. As
// with runs, the properties come before the content.
std::unique_ptr<XmlNode> paragraph(const QString& text, bool bold = false, const QString& align = {})
{
    auto p = XmlNode::element(QStringLiteral("w:p"));
    if (!align.isEmpty()) {
        auto props = XmlNode::element(QStringLiteral("w:pPr"));
        auto jc = XmlNode::element(QStringLiteral("w:jc"));
        jc->setAttribute(QStringLiteral("w:val"), align);
        props->appendChild(std::move(jc));
        p->appendChild(std::move(props));
    }
    if (!text.isEmpty())
        p->appendChild(run(text, bold));
    return p;
}

// The paragraph is added even for an empty text, because a table cell must contain at least one.
std::unique_ptr<XmlNode> cell(const QString& text, bool bold, bool right)
{
    auto tc = XmlNode::element(QStringLiteral("w:tc"));
    tc->appendChild(paragraph(text, bold, right ? QStringLiteral("right") : QString()));
    return tc;
}

// Builds the table in the order the format demands: properties, then the column grid, then the
// rows. The heading row comes first, followed by one row for each quotation line; without lines
// only the headings are printed.
std::unique_ptr<XmlNode> lineTable(const QuoteContent& content)
{
    auto table = XmlNode::element(QStringLiteral("w:tbl"));
    auto props = XmlNode::element(QStringLiteral("w:tblPr"));
    auto width = XmlNode::element(QStringLiteral("w:tblW"));
    // A pct width counts fiftieths of a percent, so 5000 is 100% of the text width.
    width->setAttribute(QStringLiteral("w:w"), QStringLiteral("5000"));
    width->setAttribute(QStringLiteral("w:type"), QStringLiteral("pct"));
    props->appendChild(std::move(width));
    auto borders = XmlNode::element(QStringLiteral("w:tblBorders"));
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        auto b = XmlNode::element(QLatin1String(side));
        b->setAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        // Border sizes are in eighths of a point, so 4 draws a half-point line.
        b->setAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
        borders->appendChild(std::move(b));
    }
    props->appendChild(std::move(borders));
    table->appendChild(std::move(props));
    auto grid = XmlNode::element(QStringLiteral("w:tblGrid"));
    // One width for each of the eight texts in a row; a column added or removed here must change
    // in the heading row and the line rows too. The widths add up to 9700, close to the 9638 left
    // between the plain page's margins.
    for (const char* w : {"500", "2400", "1200", "900", "1200", "900", "1200", "1400"}) {
        auto col = XmlNode::element(QStringLiteral("w:gridCol"));
        col->setAttribute(QStringLiteral("w:w"), QLatin1String(w));
        grid->appendChild(std::move(col));
    }
    table->appendChild(std::move(grid));
    // Columns 0 to 2 (number, product, part number) stay left-aligned; from index 3 on, quantity,
    // prices, discount and total are right-aligned, headings included.
    const auto row = [&table](const QStringList& texts, bool bold) {
        auto tr = XmlNode::element(QStringLiteral("w:tr"));
        for (int i = 0; i < texts.size(); ++i)
            tr->appendChild(cell(texts.at(i), bold, i >= 3));
        table->appendChild(std::move(tr));
    };
    row({QuotesTexts::text(QuotesTexts::LineNo), QuotesTexts::text(QuotesTexts::Product),
         QuotesTexts::text(QuotesTexts::PartNumber), QuotesTexts::text(QuotesTexts::QuantityHeading),
         QuotesTexts::text(QuotesTexts::ListPrice), QuotesTexts::text(QuotesTexts::LineDiscount),
         QuotesTexts::text(QuotesTexts::Price), QuotesTexts::text(QuotesTexts::LineTotal)},
        true);
    // Same column order as the headings. The description joins the product in one cell: "Pump"
    // with "steel" prints "Pump - steel", and without a description just "Pump".
    for (const QuoteContent::Line& l : content.lines)
        row({l.number, l.description.isEmpty() ? l.product : l.product + QStringLiteral(" - ") + l.description, l.partNumber,
             l.quantity, l.listPrice, l.discount, l.price, l.lineTotal},
            false);
    return table;
}

} // namespace

// Returns the first entry with this exact name. An absent name and an empty value look the same to
// the caller, which leaves out optional parts on either.
QString QuoteContent::value(const QString& name) const
{
    for (const auto& [field, text] : head) {
        if (field == name)
            return text;
    }
    return {};
}

// Formats with English separators whatever the user's locale: "1234.5" becomes "1,234.50". A text
// that is not a plain number, an empty one included, comes back unchanged.
QString printedAmount(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? QLocale(QLocale::English).toString(v, 'f', 2) : text;
}

QString printedQuantity(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return text;
    // The cast cuts off the fraction, so only whole quantities pass the comparison: "3.000" prints
    // "3", while "2.5" prints "2.50". Whole numbers get no thousands separator, unlike fractional
    // ones: "1234" stays "1234", but "1234.5" gives "1,234.50".
    return v == double(qint64(v)) ? QString::number(qint64(v)) : QLocale(QLocale::English).toString(v, 'f', 2);
}

// Opens the template or the plain page, fills the merge fields, then inserts the head, the line
// table, the totals and the terms. The file is saved in the last statement, so an error returned
// earlier leaves outPath unwritten.
Status writeQuoteDocx(const QuoteContent& content, const QString& templatePath, const QString& outPath)
{
    Result<docx::DocxPackage> package = templatePath.isEmpty() ? Result<docx::DocxPackage>(plainPackage())
                                                               : docx::DocxPackage::open(templatePath);
    if (!package.ok())
        return package.error();
    Result<std::unique_ptr<docx::WordDocument>> opened = docx::WordDocument::fromPackage(std::move(package).value());
    if (!opened.ok())
        return opened.error();
    // The document belongs to opened, which must stay alive as long as doc and body are used.
    docx::WordDocument& doc = *opened.value();
    // The template's own fields first; names it does not hold change nothing.
    bool headInTemplate = false;
    if (doc.mailMergeFields().count() > 0) {
        wordmerge::ClsMergeFields fields;
        for (const auto& [name, text] : content.head) {
            Result<wordmerge::ClsMergeFields::Field> added = fields.Add(name, name);
            if (!added.ok())
                return added.error();
            added.value()->setFieldValue(text);
        }
        // A drop in the number of fields is the sign that the template took values. With 5 fields
        // before and 2 after, the head counts as printed; with 5 before and after it does not, and
        // the head is added below. A single filled field is enough to leave out the whole added
        // head, but the lines, totals and terms are added in either case.
        const int before = doc.mailMergeFields().count();
        if (fields.InitWordMergeFieldsValue(&doc))
            return ErrorInfo::make(5, QStringLiteral("The template's merge fields could not be filled."),
                                   QStringLiteral("writeQuoteDocx"));
        headInTemplate = doc.mailMergeFields().count() < before;
    }
    XmlNode* body = doc.body();
    if (!body)
        return ErrorInfo::make(5, QStringLiteral("The template has no document body."), QStringLiteral("writeQuoteDocx"));
    // New content goes before the section properties, which must stay the body's last element.
    int at = body->childCount();
    // With ten children and section properties last, at becomes 9; without section properties it
    // stays at the end. The test for at > 0 keeps an empty body from being asked for child -1.
    if (at > 0 && body->child(at - 1)->isElement(u"w:sectPr"))
        --at;
    // Moving at on after each insertion keeps the nodes in the order of the calls, with the
    // section properties pushed along behind them.
    const auto add = [&](std::unique_ptr<XmlNode> node) { body->insertChild(at++, std::move(node)); };
    if (!headInTemplate) {
        add(paragraph(QuotesTexts::text(QuotesTexts::Title) + u' ' + content.value(QStringLiteral("QuoteNo")), true));
        // The names must match those in the content's head, and the order here is the order
        // printed. An entry without a value is left out together with its heading.
        static const std::pair<const char*, QuotesTexts::Id> shown[] = {
            {"QuoteName", QuotesTexts::QuoteHeading}, {"Account", QuotesTexts::AccountHeading},
            {"Contact", QuotesTexts::ContactHeading}, {"Opportunity", QuotesTexts::OpportunityHeading},
            {"QuoteDate", QuotesTexts::DateHeading},  {"Validity", QuotesTexts::ValidityHeading},
            {"Currency", QuotesTexts::CurrencyHeading}};
        for (const auto& [name, heading] : shown) {
            const QString v = content.value(QLatin1String(name));
            if (!v.isEmpty())
                add(paragraph(QuotesTexts::text(heading) + QStringLiteral(": ") + v));
        }
    }
    // The empty paragraph also keeps the line table from running into a table that ends the
    // template.
    add(paragraph(QString()));
    add(lineTable(content));
    add(paragraph(QString()));
    const QString currency = content.value(QStringLiteral("Currency"));
    // Puts the currency in front when there is one: "EUR" and "1,234.50" give "EUR 1,234.50".
    const auto amount = [&](const char* name) {
        const QString v = content.value(QLatin1String(name));
        return currency.isEmpty() ? v : currency + u' ' + v;
    };
    // The totals are printed as the head holds them; nothing is added up from the lines here.
    add(paragraph(QuotesTexts::text(QuotesTexts::ItemTotalHeading) + QStringLiteral(": ") + amount("ItemTotal"), false,
                  QStringLiteral("right")));
    // Only an empty rate drops this line; a rate of "0" would still be printed. A rate of "10"
    // shows as "(10%)" after the heading.
    if (!content.value(QStringLiteral("DiscountRate")).isEmpty())
        add(paragraph(QuotesTexts::text(QuotesTexts::DiscountHeading) + QStringLiteral(" (")
                          + content.value(QStringLiteral("DiscountRate")) + QStringLiteral("%): ") + amount("Discount"),
                      false, QStringLiteral("right")));
    add(paragraph(QuotesTexts::text(QuotesTexts::TotalHeading) + QStringLiteral(": ") + amount("Total"), true,
                  QStringLiteral("right")));
    if (!content.terms.isEmpty()) {
        add(paragraph(QString()));
        add(paragraph(QuotesTexts::text(QuotesTexts::TermsHeading), true));
        // Terms are numbered by their position in the list, starting at 1.
        for (int i = 0; i < content.terms.size(); ++i)
            add(paragraph(QString::number(i + 1) + QStringLiteral(". ") + content.terms.at(i)));
    }
    // The nodes were inserted directly into the body, so the document is touched after the last
    // change and before it is saved.
    doc.touch();
    return doc.saveAs(outPath);
}

} // namespace qv::quotes
