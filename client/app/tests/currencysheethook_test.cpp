// The currency pop-up hosts the sheets library's currency sheet once the client installed it: the
// sheet loads its titles, binds the pop-up's data source, builds its fields and tells its size.
#include "currencysheet.h"
#include "currencysheethook.h"
#include "frmpopcurrency.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "recordset.h"
#include "sftext.h"

#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Records the calls the sheet makes on its listener as plain strings in order of arrival, so the
// test can look up an entry such as "Button CURR_CODE" afterwards.
class Events : public popups::CurrencySheetListener {
public:
    void Text(const QString& FieldName, QString& TextValue, const controls::Rect&, bool& Cancel, controls::User&,
              QWidget*&, qint32&, QWidget*&) override
    {
        log << QStringLiteral("Text ") + FieldName + QLatin1Char('=') + TextValue;
        Cancel = true;
    }
    void Button(const QString& FieldName, const controls::Rect&) override { log << QStringLiteral("Button ") + FieldName; }
    void Resize() override { log << QStringLiteral("Resize"); }
    void LostFocus() override { log << QStringLiteral("LostFocus"); }
    QStringList log;
};

// Builds the titles table in memory, one row per sheet field. Both rows carry the same ColumnName,
// the one the test passes to ReadTitlesInformation.
Recordset titleRows()
{
    const QStringList columns = {QStringLiteral("ColumnName"), QStringLiteral("Name"),
                                 QStringLiteral("EnglishDisplayColumnName"), QStringLiteral("ChineseDisplayColumnName"),
                                 QStringLiteral("EnglishDecription"), QStringLiteral("ChineseDecription"),
                                 QStringLiteral("EnglishDisplayName"), QStringLiteral("ChineseDisplayName"),
                                 QStringLiteral("MultiLine"), QStringLiteral("DisplayFormat"),
                                 QStringLiteral("DisplayCommand"), QStringLiteral("DefaultDisplay")};
    QList<FieldInfo> fields;
    for (const QString& name : columns)
        fields.append(FieldInfo{name, VarType::Empty, 0, true});
    Recordset table(fields);
    // Cells start as null and are filled by position, so the indexes must follow the order of the
    // columns list: 0 is ColumnName, 1 Name, 2 EnglishDisplayColumnName, 6 EnglishDisplayName and
    // 10 DisplayCommand. Moving a column name means changing these numbers too.
    const auto row = [&](const char* name, const char* shown, bool button) {
        QList<Variant> cells(columns.size(), Variant::null());
        cells[0] = Variant::fromString(QStringLiteral("OpportunityRevenue"));
        cells[1] = Variant::fromString(QString::fromLatin1(name));
        cells[2] = Variant::fromString(QStringLiteral("Revenue"));
        cells[6] = Variant::fromString(QString::fromLatin1(shown));
        cells[10] = Variant::fromBoolean(button);
        (void)table.appendRow(cells);
    };
    row("FORE_REVENUE", "Amount", false);
    row("CURR_CODE", "Currency", true);
    return table;
}

} // namespace

TEST(CurrencySheetHook, ThePopUpHostsTheCurrencySheet)
{
    // Must run before the sheet is asked for, or the cast to sheets::CurrencySheet below would
    // have nothing of that type to find.
    client::installCurrencySheet();
    popups::FrmPopCurrency form;
    popups::CurrencySheetPort* port = form.sheet();
    ASSERT_NE(port, nullptr);
    auto* sheet = qobject_cast<sheets::CurrencySheet*>(port->widget());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWidget(), &form);

    Events events;
    port->setListener(&events);
    EXPECT_FALSE(port->ReadTitlesInformation(titleRows(), QStringLiteral("OpportunityRevenue"), QString()));
    // The caption matches the EnglishDisplayColumnName cell of the title rows.
    EXPECT_EQ(port->CaptionName(), QStringLiteral("Revenue"));

    datasource::ClsRecordset ds;
    for (const char* name : {"FORE_REVENUE", "CURR_CODE"}) {
        datasource::ClsFields* f = ds.Add(QString::fromLatin1(name));
        f->FieldType = datasource::Enum_FieldType::F_Text;
        f->Edit = true;
    }
    // Rows count from 1, and the row is made before a value is set in it. FORE_REVENUE gets no
    // value.
    ds.setRows(1);
    (void)ds.Item(QStringLiteral("CURR_CODE"))->SetValue(Variant::fromString(QStringLiteral("USD")), 1);
    port->setSheetRecordset(&ds);
    port->setEditModify(false);
    port->InitDisplay();
    EXPECT_TRUE(events.log.contains(QStringLiteral("Resize")));
    // Two title rows give three text fields: the currency sits at index 2, and its button has the
    // same key, 2. Index 1 has no button.
    ASSERT_EQ(sheet->textFields().size(), 3);
    EXPECT_EQ(sheet->textFields().at(2)->Text(), QStringLiteral("USD"));
    EXPECT_TRUE(sheet->textFields().at(2)->Locked());
    EXPECT_EQ(sheet->fieldButtons().keys(), (QList<int>{0, 2}));
    EXPECT_FALSE(port->SaveField());

    // A pressed field button reaches the pop-up.
    sheet->fieldButtons().value(2)->click();
    // click() emits its signal synchronously, so the entry is in the log without running the event
    // loop.
    EXPECT_TRUE(events.log.contains(QStringLiteral("Button CURR_CODE")));
    // ds is declared after form and so is destroyed first; it is unbound here while both still
    // exist.
    port->setSheetRecordset(nullptr);
    // The factory outlives this test's locals, so it is emptied for later tests in the same
    // process.
    popups::setCurrencySheetFactory({});
}
