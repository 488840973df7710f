// The grid over a small data source that most grid tests start from: four columns (text, currency
// with its symbol field, Boolean, number) and three rows, in US English, with boxes recorded.
#pragma once

#include "grid.h"
#include "gridtestsupport.h"

#include "clsrecordset.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>

namespace gridtest {

using qv::Variant;
using namespace qv::grid;
using namespace qv::datasource;

constexpr int kPx = 15;

// A grid over a data source of four columns: text, currency (with its symbol field), Boolean, number.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        grid = std::make_unique<Grid>();
        grid->resize(700, 300);
        add("F_NAME", Enum_FieldType::F_Text, 120);
        add("F_AMOUNT", Enum_FieldType::F_Currency, 100)->SymbolName = QStringLiteral("F_SIGN");
        add("F_DONE", Enum_FieldType::F_Boolean, 60);
        add("F_QTY", Enum_FieldType::F_Numeral, 80);
        ClsFields* sign = rs.Add(QStringLiteral("F_SIGN"));
        sign->FieldType = Enum_FieldType::F_Text;
        rows(3);
        grid->setGridRecordset(&rs);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    ClsFields* add(const char* name, Enum_FieldType type, qint16 width)
    {
        ClsFields* f = rs.Add(QString::fromUtf8(name));
        f->FieldType = type;
        f->IsData = true;
        const auto t = grid->GridTitles().Add(QString::fromUtf8(name));
        t->Width = width;
        t->DisplayName = QString::fromUtf8(name).mid(2);
        return f;
    }
    void rows(qint32 n)
    {
        rs.setRows(n);
        for (qint32 r = 1; r <= n; ++r) {
            set("F_NAME", Variant::fromString(QStringLiteral("Row %1").arg(r)), r);
            set("F_AMOUNT", Variant::fromDouble(r * 10.5), r);
            set("F_DONE", Variant::fromLong(r % 2), r);
            set("F_QTY", Variant::fromLong(r), r);
            set("F_SIGN", text("$"), r);
        }
    }
    void set(const char* field, const Variant& value, qint32 row)
    {
        (void)rs.Item(QString::fromUtf8(field))->SetValue(value, row);
    }
    const GridElement& cell(qint32 index) const { return *grid->Lbl_Value().find(index); }

    Boxes boxes;
    ClsRecordset rs;
    std::unique_ptr<Grid> grid;
};

} // namespace gridtest
