// Small recordsets for the loader tests: columns by name, rows of values, and the loaded records read
// back as lists of item texts.
#pragma once

#include "clsgetrecord.h"
#include "reportstate.h"

#include "datevalue.h"
#include "recordset.h"
#include "variant.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <initializer_list>
#include <memory>

namespace qv::reports::test {

inline Variant N()
{
    return Variant::null();
}
inline Variant L(qint32 v)
{
    return Variant::fromLong(v);
}
inline Variant D(double v)
{
    return Variant::fromDouble(v);
}
inline Variant S(const char* utf8)
{
    return Variant::fromString(QString::fromUtf8(utf8));
}
inline Variant Day(int y, int m, int d, int h = 0, int min = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(h, min)).value());
}

// Columns named as given (the kind taken from the first row's value); the cursor on the first row.
inline Recordset table(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        VarType type = VarType::String;
        if (!rows.isEmpty() && !rows.first().at(c).isMissing())
            type = rows.first().at(c).type();
        fields.append(FieldInfo{columns.at(c), type, 8, true});
    }
    Recordset rs(fields);
    for (const QList<Variant>& row : rows)
        EXPECT_TRUE(rs.appendRow(row).ok());
    (void)rs.moveFirst();
    return rs;
}
inline Recordset table(const QStringList& columns, std::initializer_list<QList<Variant>> rows)
{
    return table(columns, QList<QList<Variant>>(rows));
}

// Each record as its items 1 ... count.
inline QList<QStringList> itemsOf(const QList<std::shared_ptr<clsGetRecord>>& list, int count)
{
    QList<QStringList> out;
    for (const auto& record : list) {
        QStringList items;
        for (int i = 1; i <= count; ++i)
            items.append(record->itemText(i));
        out.append(items);
    }
    return out;
}

inline QList<QStringList> reportItems(int count)
{
    return itemsOf(reportState().ReportRecords, count);
}

// Every item beyond count is empty on every record.
inline void expectEmptyBeyond(const QList<std::shared_ptr<clsGetRecord>>& list, int count)
{
    for (const auto& record : list)
        for (int i = count + 1; i <= 25; ++i)
            EXPECT_TRUE(record->itemText(i).isEmpty()) << "item" << i;
}

// English texts and the C-like English locale for every test; restored after.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        reportState() = ReportState();
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        reportState() = ReportState();
    }

private:
    QLocale m_locale;
};

} // namespace qv::reports::test
