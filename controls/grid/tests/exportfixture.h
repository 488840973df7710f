// A data source of three rows with a column of every field type, the awkward values an export meets
// (a Null, a double quote, a grouped number, a line break, a text that begins with "=", a negative
// currency with its symbol) and titles with display pictures, in US English.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"
#include "datevalue.h"

#include <QLocale>

namespace gridtest {

class ExportData {
public:
    ExportData()
    {
        using qv::Variant;
        using qv::datasource::Enum_FieldType;
        struct Column {
            const char* name;
            Enum_FieldType type;
            const char* display;
            const char* picture;
            qint16 width;
        };
        const Column columns[] = {
            {"F_ID", Enum_FieldType::F_AutoCoding, "No.", "0", 40},
            {"F_NAME", Enum_FieldType::F_Text, "Name \"short\"", "", 120},
            {"F_NOTE", Enum_FieldType::F_Other, "Note", "", 100},
            {"F_DONE", Enum_FieldType::F_Boolean, "Done", "", 50},
            {"F_DAY", Enum_FieldType::F_Date, "Day", "yyyy-mm-dd", 80},
            {"F_AMOUNT", Enum_FieldType::F_Currency, "Amount", "#,##0.00", 90},
            {"F_QTY", Enum_FieldType::F_Numeral, "Qty", "#,##0.00", 70},
            {"F_LOCK", Enum_FieldType::F_Locked, "Lock", "", 30},
            {"F_MODE", Enum_FieldType::F_MultiMode, "=Mode", "", 30},
        };
        for (const Column& c : columns) {
            qv::datasource::ClsFields* f = rs.Add(QString::fromUtf8(c.name));
            f->FieldType = c.type;
            f->IsData = true;
            f->Edit = true;
            const auto t = titles.Add(QString::fromUtf8(c.name));
            t->DisplayName = QString::fromUtf8(c.display);
            t->DisplayFormat = QString::fromUtf8(c.picture);
            t->Width = c.width;
        }
        rs.Item(QStringLiteral("F_AMOUNT"))->SymbolName = QStringLiteral("F_SIGN");
        rs.Add(QStringLiteral("F_SIGN"))->FieldType = Enum_FieldType::F_Text;
        rs.setRows(3);
        const auto day = [](int y, int m, int d) {
            return Variant::fromDate(qv::dates::fromDateTime(QDate(y, m, d), QTime()).value());
        };
        const auto s = [](const char* text) { return Variant::fromString(QString::fromUtf8(text)); };
        const QList<QList<Variant>> rows = {
            {Variant::fromLong(1), s("Plain name"), s("a\tb"), Variant::fromBoolean(true), day(2026, 1, 5),
             Variant::fromCurrency(qv::Currency::fromDouble(-1234.5).value()), Variant::fromDouble(1234.5),
             Variant::fromLong(0), Variant::fromLong(2)},
            {Variant::fromLong(2), s("Say \"hi\", <b>"), Variant::null(), Variant::fromBoolean(false), Variant::null(),
             Variant::fromCurrency(qv::Currency::fromDouble(99).value()), Variant::fromLong(-7), Variant::fromLong(1),
             Variant::null()},
            {Variant::fromLong(3), s("=SUM(A1:A2)"), s("line one\r\nline two"), Variant::fromBoolean(true),
             day(2026, 12, 31), Variant::null(), Variant::fromDouble(0.5), Variant::fromLong(0), Variant::fromLong(1)},
        };
        const QStringList names = {QStringLiteral("F_ID"),   QStringLiteral("F_NAME"), QStringLiteral("F_NOTE"),
                                   QStringLiteral("F_DONE"), QStringLiteral("F_DAY"),  QStringLiteral("F_AMOUNT"),
                                   QStringLiteral("F_QTY"),  QStringLiteral("F_LOCK"), QStringLiteral("F_MODE")};
        for (qint32 r = 1; r <= 3; ++r) {
            // Stored directly: a Null over the new rows' Empty is no change to SetValue.
            for (qsizetype c = 0; c < names.size(); ++c)
                (void)rs.Item(names.at(c))->storeValue(r, rows.at(r - 1).at(c));
            (void)rs.Item(QStringLiteral("F_SIGN"))->SetValue(s("$"), r);
        }
        columnNames = names;
    }

    qv::datasource::ClsRecordset rs;
    qv::grid::ClsGridTitles titles;
    QStringList columnNames;
};

} // namespace gridtest
