// The title table is read by column names, so a table with more or reordered columns serves; the
// rows are chosen by comparing the key and DefaultDisplay directly and any further condition goes
// through the data source's definition filter, so no text from a caller is ever run.
#include "clsgridtitles.h"

#include "gridtexts.h"

#include "definitionfilter.h"

#include <array>
#include <optional>

namespace qv::grid {

namespace {

// A row value copied into a title member only when it is not Null; a value that does not convert
// ends the read.
template<class T, class Convert>
qv::Status copyUnlessNull(const qv::Variant& value, T& member, Convert convert)
{
    if (value.isNull())
        return {};
    auto converted = convert(value);
    if (!converted.ok())
        return converted.error();
    member = T(converted.value());
    return {};
}

} // namespace

std::shared_ptr<ClsGridTitle> ClsGridTitles::Add(const QString& TitleName)
{
    auto title = std::make_shared<ClsGridTitle>();
    title->Name = TitleName;
    title->DefaultWidth = 100;
    title->Visible = true;
    title->Order = float(m_titles.count() + 1);
    title->DefaultOrder = title->Order;
    return append(std::move(title));
}

bool ClsGridTitles::ReadTitlesInformation(const qv::Recordset& AdoRecordset, const QString& ColumnsName,
                                          const QString& OtherCondition)
{
    // The eleven columns in the order the rows are read, the language's own texts among them.
    enum Column { Caption, Name, CommandDisplayMode, DefaultOrder, DefaultWidth, Description, DisplayCommand,
                  DisplayFormat, DisplayName, Jump, MultiLine, ColumnCount };
    const std::array<QString, ColumnCount> names = {
        gridText(500), QStringLiteral("Name"), QStringLiteral("CommandDisplayMode"), QStringLiteral("DefaultOrder"),
        QStringLiteral("DefaultWidth"), gridText(501), QStringLiteral("DisplayCommand"), QStringLiteral("DisplayFormat"),
        gridText(502), QStringLiteral("Jump"), QStringLiteral("MultiLine")};

    const auto fail = [this](const qv::ErrorInfo& error) {
        TitleInforName.clear();
        showGridError(QStringLiteral("ReadTitlesInformation"), error);
        return true;
    };

    std::array<int, ColumnCount> col{};
    for (int c = 0; c < ColumnCount; ++c) {
        col[size_t(c)] = AdoRecordset.fieldIndex(names[size_t(c)]);
        if (col[size_t(c)] < 0)
            return fail(qv::ErrorInfo::make(qv::err::ItemNotFound, {}, names[size_t(c)]));
    }
    const int keyColumn = AdoRecordset.fieldIndex(u"ColumnName");
    const int shownColumn = AdoRecordset.fieldIndex(u"DefaultDisplay");
    if (keyColumn < 0 || shownColumn < 0)
        return fail(qv::ErrorInfo::make(qv::err::ItemNotFound));
    std::optional<datasource::DefinitionFilter> further;
    if (!OtherCondition.isEmpty()) {
        auto parsed = datasource::DefinitionFilter::parse(OtherCondition, AdoRecordset);
        if (!parsed.ok())
            return fail(parsed.error());
        further = std::move(parsed).value();
    }

    QList<int> rows;
    const qv::Variant key = qv::Variant::fromString(ColumnsName);
    const qv::Variant shown = qv::Variant::fromLong(-1);
    for (int r = 0; r < AdoRecordset.recordCount(); ++r) {
        if (qv::compare(AdoRecordset.value(r, keyColumn), key, Qt::CaseInsensitive) != qv::CompareResult::Equal
            || qv::compare(AdoRecordset.value(r, shownColumn), shown) != qv::CompareResult::Equal)
            continue;
        if (further && !further->matches(AdoRecordset, r))
            continue;
        rows.append(r);
    }
    // No row: the earlier titles and caption stay.
    if (rows.isEmpty())
        return fail(qv::ErrorInfo::make(qv::err::NoCurrentRecord));

    const auto cell = [&](int row, Column c) { return AdoRecordset.value(row, col[size_t(c)]); };
    const qv::Variant caption = cell(rows.first(), Caption);
    CaptionName = caption.isNull() ? qv::Variant::fromString(QString()) : caption;
    Clear();

    const auto toText = [](const qv::Variant& v) { return v.toString(); };
    const auto toBool = [](const qv::Variant& v) { return v.toBoolean(); };
    for (const int row : rows) {
        const qv::Variant name = cell(row, Name);
        if (name.isNull())
            return fail(qv::ErrorInfo::make(qv::err::InvalidUse));
        const qv::Result<QString> nameText = name.toString();
        if (!nameText.ok())
            return fail(nameText.error());
        const std::shared_ptr<ClsGridTitle> title = Add(nameText.value());
        // A name read before was reported by Add; its other values go nowhere.
        if (!title)
            continue;
        // In this order; a value that does not convert ends the read with the earlier ones copied.
        const auto toLong = [](const qv::Variant& v) { return v.toLong(); };
        const auto toSingle = [](const qv::Variant& v) { return v.toSingle(); };
        const auto toInteger = [](const qv::Variant& v) { return v.toInteger(); };
        const auto asIs = [](const qv::Variant& v) { return qv::Result<qv::Variant>(v); };
        qv::Status s = copyUnlessNull(cell(row, CommandDisplayMode), title->CommandDisplayMode, toLong);
        if (s.ok())
            s = copyUnlessNull(cell(row, DefaultOrder), title->DefaultOrder, toSingle);
        if (s.ok())
            s = copyUnlessNull(cell(row, DefaultWidth), title->DefaultWidth, toInteger);
        if (s.ok())
            s = copyUnlessNull(cell(row, Description), title->Description, toText);
        if (s.ok())
            s = copyUnlessNull(cell(row, DisplayCommand), title->DisplayCommand, toBool);
        if (s.ok())
            s = copyUnlessNull(cell(row, DisplayFormat), title->DisplayFormat, toText);
        if (s.ok())
            s = copyUnlessNull(cell(row, DisplayName), title->DisplayName, toText);
        if (s.ok())
            s = copyUnlessNull(cell(row, Jump), title->Jump, asIs);
        if (s.ok())
            s = copyUnlessNull(cell(row, MultiLine), title->MultiLine, toBool);
        if (!s.ok())
            return fail(s.error());
    }
    TitleInforName = ColumnsName;
    return false;
}

} // namespace qv::grid
