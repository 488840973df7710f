// The not-found message is a fixed text of the system, shown alike in every language.
#include "gridtitlecheck.h"

#include "gridtexts.h"

#include "messageboxport.h"

namespace qv::grid {

using datasource::ClsFields;
using datasource::Enum_DateType;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

// Answers an empty format for field types without a case here and for a number or date kind
// outside its enumeration. In the date patterns mm is the month and nn the minutes.
QString defaultDisplayFormat(const ClsFields& field)
{
    switch (field.FieldType) {
    case Enum_FieldType::F_Numeral:
        switch (field.NumType) {
        case Enum_NumType::N_Percent: return QStringLiteral("#0%");
        case Enum_NumType::N_Float: return QStringLiteral("#,##0.00");
        case Enum_NumType::N_Integer: return QStringLiteral("#,##0");
        }
        return {};
    case Enum_FieldType::F_Currency: return QStringLiteral("#,##0.00");
    case Enum_FieldType::F_AutoCoding: return QStringLiteral("#,##0");
    case Enum_FieldType::F_Date:
        switch (field.DateType) {
        case Enum_DateType::D_HN: return QStringLiteral("hh:nn");
        case Enum_DateType::D_HNS: return QStringLiteral("hh:nn:ss");
        case Enum_DateType::D_YMD: return QStringLiteral("yyyy-mm-dd");
        case Enum_DateType::D_YMDHN: return QStringLiteral("yyyy-mm-dd hh:nn");
        case Enum_DateType::D_YMDHNS: return QStringLiteral("yyyy-mm-dd hh:nn:ss");
        }
        return {};
    default: return {};
    }
}

// Works in two passes, first checking that each title has a field and then filling in defaults, so
// a title without one leaves all titles unchanged. Values already set are kept, which lets the
// grid call this again on each refresh or resize. True is answered only after an ObjectNotSet box.
bool SetDefaultTitles(const ClsGridTitles& titles, datasource::ClsRecordset* dataSource)
{
    if (dataSource == nullptr) {
        showGridError(QStringLiteral("Error"), gridError(griderr::ObjectNotSet));
        return true;
    }
    const auto titleList = titles.NewEnum();
    for (const auto& title : titleList) {
        bool found = false;
        // Fields count from 1 and names match regardless of case.
        for (qint32 i = 1; i <= dataSource->Count() && !found; ++i)
            found = dataSource->fieldAt(i)->Name.compare(title->Name, Qt::CaseInsensitive) == 0;
        if (found)
            continue;
        // The message names the first title without a field, then lists the data source's field
        // names one per line for comparison.
        QString text = QStringLiteral("没有找到'") + title->DisplayName + QStringLiteral("'列！");
        for (qint32 i = 1; i <= dataSource->Count(); ++i)
            text += QStringLiteral("\r\n") + dataSource->fieldAt(i)->Name;
        qv::ui::MessageBoxRequest request;
        request.text = text;
        qv::ui::messageBoxPort()->show(request);
        return false;
    }
    for (const auto& title : titleList) {
        const ClsFields* field = dataSource->Item(title->Name);
        if (field == nullptr) {
            showGridError(QStringLiteral("Error"), gridError(griderr::ObjectNotSet));
            return true;
        }
        if (title->DisplayFormat.isEmpty())
            title->DisplayFormat = defaultDisplayFormat(*field);
        // Width and DefaultWidth complete each other: 0 and 0 become 20 and 20, Width 0 with
        // default 30 becomes 30, Width 50 with default 30 stays, and Width 40 without a default
        // makes the default 40.
        if (title->Width <= 0 && title->DefaultWidth <= 0) {
            title->DefaultWidth = 20;
            title->Width = 20;
        } else if (title->DefaultWidth > 0) {
            if (title->Width < 1)
                title->Width = title->DefaultWidth;
        } else {
            title->DefaultWidth = title->Width;
        }
        if (title->Description.isEmpty())
            title->Description = title->DisplayName;
    }
    return false;
}

// Titles are tried in collection order, and one without a field ends the search with an error
// unless an earlier title already matched.
qv::Result<bool> IsDisplayField(const ClsGridTitles& titles, datasource::ClsRecordset* dataSource,
                                const QString& FieldName)
{
    if (dataSource == nullptr)
        return gridError(griderr::ObjectNotSet);
    for (const auto& title : titles.NewEnum()) {
        const ClsFields* field = dataSource->Item(title->Name);
        if (field == nullptr)
            return gridError(griderr::ObjectNotSet);
        // Unlike the check in SetDefaultTitles, this comparison is case-sensitive.
        if (FieldName == title->Name)
            return true;
        // A currency column also counts as showing its symbol field, so that field needs no title
        // of its own.
        if (field->FieldType == Enum_FieldType::F_Currency && FieldName == field->SymbolName)
            return true;
    }
    return false;
}

} // namespace qv::grid
