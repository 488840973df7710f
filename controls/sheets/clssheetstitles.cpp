// The title table is read by column names, so a table with more or reordered columns serves; the
// rows are chosen by comparing the key directly and any further condition goes through the data
// source's definition filter, so no text from a caller is ever run and the host's shared recordset
// is never filtered or moved.
#include "clssheetstitles.h"

#include "definitionfilter.h"
#include "messageboxport.h"

#include <optional>

namespace qv::sheets {

std::shared_ptr<ClsSheetsTitle> ClsSheetsTitles::Add(const QString& TitleName)
{
    auto title = std::make_shared<ClsSheetsTitle>();
    title->MultiLine = false;
    title->Name = TitleName;
    return append(std::move(title));
}

bool ClsSheetsTitles::ReadTitlesInformation(const qv::Recordset& AdoRecordset, const QString& ColumnsName,
                                            const QString& OtherCondition)
{
    const auto fail = [](const qv::ErrorInfo& error) {
        showTitlesError(QStringLiteral("ReadTitlesInformation"), error);
        return true;
    };

    const int keyColumn = AdoRecordset.fieldIndex(u"ColumnName");
    if (keyColumn < 0)
        return fail(sheetError(qv::err::ItemNotFound));
    std::optional<datasource::DefinitionFilter> further;
    if (!OtherCondition.isEmpty()) {
        auto parsed = datasource::DefinitionFilter::parse(OtherCondition, AdoRecordset);
        if (!parsed.ok())
            return fail(parsed.error());
        further = std::move(parsed).value();
    }
    const qv::Variant key = qv::Variant::fromString(ColumnsName);
    const qv::Recordset set = AdoRecordset.filtered([&](const qv::Recordset& rs, int row) {
        return qv::compare(rs.value(row, keyColumn), key, Qt::CaseInsensitive) == qv::CompareResult::Equal
            && (!further || further->matches(rs, row));
    });
    if (set.recordCount() == 0) {
        qv::ui::MessageBoxRequest request;
        request.text = QStringLiteral("'") + ColumnsName + sheetText(603);
        qv::ui::messageBoxPort()->show(request);
        return true;
    }

    // The seven columns in the order they are read, the language's own texts among them.
    enum Column { Caption, Name, Description, DisplayName, MultiLine, DisplayFormat, DisplayCommand, ColumnCount };
    const QStringList names = {sheetText(500), QStringLiteral("Name"), sheetText(501), sheetText(502),
                               QStringLiteral("MultiLine"), QStringLiteral("DisplayFormat"),
                               QStringLiteral("DisplayCommand")};
    QList<QList<qv::Variant>> rows;
    const qv::Result<bool> read = GetAllRows(set, names, rows);
    if (!read.ok())
        return fail(read.error());

    const qv::Variant caption = rows[Caption].first();
    if (caption.isNull()) {
        CaptionName = qv::Variant::fromString(QString());
    } else {
        const qv::Result<QString> text = caption.toString();
        if (!text.ok())
            return fail(text.error());
        CaptionName = qv::Variant::fromString(text.value());
    }
    Clear();

    const qsizetype rowCount = rows[Name].size();
    for (qsizetype r = 0; r < rowCount; ++r) {
        const qv::Variant name = rows[Name][r];
        if (name.isNull())
            return fail(sheetError(qv::err::InvalidUse));
        const qv::Result<QString> nameText = name.toString();
        if (!nameText.ok())
            return fail(nameText.error());
        const std::shared_ptr<ClsSheetsTitle> title = Add(nameText.value());
        // A name read before was reported by Add; its other values go nowhere.
        if (!title)
            continue;
        // In this order; a value that does not convert ends the read with the earlier ones copied.
        for (const auto& [column, member] : {std::pair{Description, &title->Description},
                                             std::pair{DisplayName, &title->DisplayName},
                                             std::pair{DisplayFormat, &title->DisplayFormat}}) {
            const qv::Variant value = rows[column][r];
            if (value.isNull())
                continue;
            const qv::Result<QString> text = value.toString();
            if (!text.ok())
                return fail(text.error());
            *member = text.value();
        }
        for (const auto& [column, member] : {std::pair{MultiLine, &title->MultiLine},
                                             std::pair{DisplayCommand, &title->DisplayCommand}}) {
            const qv::Variant value = rows[column][r];
            if (value.isNull())
                continue;
            const qv::Result<bool> flag = value.toBoolean();
            if (!flag.ok())
                return fail(flag.error());
            *member = flag.value();
        }
    }
    return false;
}

qv::Result<bool> GetAllRows(const qv::Recordset& Recordset, const QStringList& Fields, QList<QList<qv::Variant>>& Rows)
{
    if (Recordset.recordCount() == 0)
        return sheetError(qv::err::NoCurrentRecord);
    auto read = Recordset.getRows(Fields);
    if (!read.ok())
        return read.error();
    Rows = std::move(read).value();
    return Rows.isEmpty() || Rows.first().size() >= Recordset.recordCount();
}

} // namespace qv::sheets
