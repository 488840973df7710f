// The scheme editor: value lists, scheme lists, the item lists following the tree, value changes
// through the dialog port, and the scheme actions reported to the host.
#include "appearancevalueset.h"
#include "eventlog.h"
#include "treefixture.h"

#include "language.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::appearance {
namespace {

using testing::EventLog;
using testing::makeTree;

class FakeDialogs : public AppearanceDialogPort {
public:
    std::optional<quint32> colour;
    std::optional<FontChoice> font;
    QList<std::optional<quint32>> colourStarts;
    QList<FontChoice> fontStarts;
    std::optional<quint32> chooseColor(QWidget*, std::optional<quint32> initial) override
    {
        colourStarts.append(initial);
        return colour;
    }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice& initial, int flags) override
    {
        EXPECT_EQ(flags, 65793);
        fontStarts.append(initial);
        return font;
    }
};

struct Editor {
    AppearanceValueSet control;
    EventLog log;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<clsAppearance> scheme = std::make_shared<clsAppearance>();

    explicit Editor(std::shared_ptr<ClsItem> tree)
    {
        control.attachListener(&log);
        control.setDialogPort(dialogs);
        control.setItem(std::move(tree));
        control.setAppearance(scheme);
    }
};

TEST(AppearanceValueLists, SetListAndInsertListsInTreeOrder)
{
    qv::text::setLanguageOverride(qv::text::Language::English);
    Editor e(makeTree({{QStringLiteral("Normal"), {QStringLiteral("ColorFormBack"), QStringLiteral("FontNameCaption"),
                                                   QStringLiteral("ColorAlternatingBackgroundGrid"), QStringLiteral("FontSizeCaption"),
                                                   QStringLiteral("FontBoldCaption")}},
                       {QStringLiteral("List"), {QStringLiteral("FontSizeListColumnbar"), QStringLiteral("ColorTitleTextSheet")}}}));
    e.scheme->ColorFormBack = -2147483633;
    e.scheme->FontNameCaption = QStringLiteral("MS Sans Serif");
    e.scheme->FontSizeCaption = 8;
    e.scheme->FontBoldCaption = true;
    e.scheme->ColorTitleTextSheet = 16777215.0f;

    EXPECT_EQ(e.control.GetListSetValue().value(),
              QStringLiteral("ColorFormBack=-2147483633,FontNameCaption='MS Sans Serif',FontSizeCaption=8,FontBoldCaption=1,"
                             "ColorTitleTextSheet=16777215"));
    // Each name outside the field table is told once per walk and left out.
    EXPECT_EQ(e.log.lines, (QStringList{
        QStringLiteral("ShowMessage(GetAppearanceValue,You have not specified ColorAlternatingBackgroundGrid's value.)"),
        QStringLiteral("ShowMessage(GetAppearanceValue,You have not specified FontSizeListColumnbar's value.)")}));

    e.scheme->FontBoldCaption = false;
    e.scheme->FontNameCaption = QStringLiteral("O'Neil Sans");
    e.scheme->FontSizeCaption = 10.5f;
    QString names;
    QString values;
    ASSERT_TRUE(e.control.GetListAppearanceFldString(names, values).ok());
    EXPECT_EQ(names, QStringLiteral("ColorFormBack,FontNameCaption,FontSizeCaption,FontBoldCaption,ColorTitleTextSheet"));
    EXPECT_EQ(values, QStringLiteral("-2147483633,'O''Neil Sans',10.5,0,16777215"));

    // A caller that hands in names but no values gets a value list that begins with a comma.
    names = QStringLiteral("F_UID");
    values.clear();
    ASSERT_TRUE(e.control.GetListAppearanceFldString(names, values).ok());
    EXPECT_TRUE(values.startsWith(QStringLiteral(",-2147483633,"))) << values.toStdString();

    // The same value texts one at a time.
    const struct {
        const char* field;
        const char* text;
        const char* sql;
    } cases[] = {{"ColorTitleGrid", "255", "255"},      {"FontBoldList", "False", "0"},   {"fontbolDTitleColumnbar", "True", "1"},
                 {"FontPopSizeFrom", "9", "9"},          {"FontPopNameFrom", "a'b", "'a''b'"}, {"Other", "1", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(e.control.GetFldValueString(QLatin1String(c.field), QString::fromUtf8(c.text)).value(), QString::fromUtf8(c.sql)) << c.field;
    qv::text::setLanguageOverride(std::nullopt);
}

TEST(AppearanceValueLists, ATreeWithoutFieldsGivesNothingAndNoTreeIsAnError)
{
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    Editor e(makeTree({{QStringLiteral("Grid"), {QStringLiteral("Unknown")}}, {QStringLiteral("Empty"), {}}}));
    EXPECT_EQ(e.control.GetListSetValue().value(), QString());
    QString names = QStringLiteral("a");
    QString values = QStringLiteral("b");
    ASSERT_TRUE(e.control.GetListAppearanceFldString(names, values).ok());
    EXPECT_EQ(names + values, QStringLiteral("ab"));
    EXPECT_EQ(e.log.lines.size(), 2);
    EXPECT_EQ(e.log.lines.first(), QStringLiteral("ShowMessage(GetAppearanceValue,Unknown没有给定值。)"));
    ASSERT_TRUE(e.control.EditAppearanceValue(QStringLiteral("Unknown"), qv::Variant::fromLong(3)).ok());
    EXPECT_EQ(e.log.lines.last(), QStringLiteral("ShowMessage(EditAppearanceValue,Unknown的值设定为:3时出错!)"));

    AppearanceValueSet bare;
    EXPECT_EQ(bare.GetListSetValue().error().number, 91u);
    qv::text::setLanguageOverride(std::nullopt);
}

TEST(AppearanceSchemeLists, DefaultNamesByLanguageUserRowsAndAddScheme)
{
    ClsAppearances schemes;
    for (const auto& [english, chinese] : {std::pair{"High Color", "高彩色"}, std::pair{"Classic", "经典"}}) {
        auto s = std::make_shared<clsAppearance>();
        s->EnglisName = QString::fromUtf8(english);
        s->ChineseName = QString::fromUtf8(chinese);
        (void)schemes.Add(s, s->EnglisName);
    }
    const auto listed = [](const AppearanceValueSet& c) {
        QStringList out;
        for (int i = 0; i < c.cmbScheme()->count(); ++i)
            out.append(c.cmbScheme()->itemText(i));
        return out;
    };
    AppearanceValueSet control;
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    EXPECT_EQ(control.LoadDefaultSchemes(schemes).value(), false);
    EXPECT_EQ(listed(control), (QStringList{QStringLiteral("高彩色"), QStringLiteral("经典")}));
    qv::text::setLanguageOverride(qv::text::Language::English);
    (void)control.LoadDefaultSchemes(schemes);
    EXPECT_EQ(listed(control), (QStringList{QStringLiteral("High Color"), QStringLiteral("Classic")}));
    EXPECT_EQ(control.cmbScheme()->currentText(), QString()); // nothing chosen yet
    EXPECT_EQ(control.LoadDefaultSchemes(ClsAppearances()).value(), false);
    EXPECT_TRUE(listed(control).isEmpty());

    qv::Recordset rows({qv::FieldInfo(QStringLiteral("ScreenStyleName"), qv::VarType::String),
                        qv::FieldInfo(QStringLiteral("ScreenStyleNameEnglish"), qv::VarType::String)});
    for (const auto& [name, english] : {std::pair{"skipped", "Skipped"}, std::pair{"Default", "Default"}, std::pair{"mine", ""},
                                        std::pair{"Mine", "default"}})
        ASSERT_TRUE(rows.appendRow({qv::Variant::fromString(QString::fromUtf8(name)),
                                    *english ? qv::Variant::fromString(QString::fromUtf8(english)) : qv::Variant::null()}).ok());
    // Default mode reads the language column from the current row on: "Default" and Null are left out.
    ASSERT_TRUE(rows.setAbsolutePosition(2).ok());
    EXPECT_EQ(control.LoadUserSchemes(rows).value(), false);
    EXPECT_EQ(listed(control), (QStringList{QStringLiteral("default")}));
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(control.LoadUserSchemes(rows).value(), false);
    EXPECT_TRUE(listed(control).isEmpty());

    control.AddScheme(QStringLiteral("New"));
    EXPECT_TRUE(listed(control).isEmpty());
    control.optUserScheme()->setChecked(true);
    ASSERT_TRUE(rows.moveFirst().ok());
    (void)control.LoadUserSchemes(rows);
    EXPECT_EQ(listed(control), (QStringList{QStringLiteral("skipped"), QStringLiteral("Default"), QStringLiteral("mine"), QStringLiteral("Mine")}));
    control.AddScheme(QStringLiteral("New"));
    control.AddScheme(QStringLiteral("New"));
    EXPECT_EQ(listed(control).mid(4), (QStringList{QStringLiteral("New"), QStringLiteral("New")}));
    EXPECT_EQ(control.cmbScheme()->currentText(), QString());
    qv::text::setLanguageOverride(std::nullopt);
}

TEST(AppearanceValueSetEvents, InitItemSelectsFirstItemsAndPreviewClicksAreFollowed)
{
    qv::text::setLanguageOverride(qv::text::Language::English);
    auto tree = makeTree({{QStringLiteral("Normal"), {QStringLiteral("ColorCaption"), QStringLiteral("FontNameCaption")}},
                          {QStringLiteral("Grid"), {QStringLiteral("ColorBackgroundGrid"), QStringLiteral("ColorTitleGrid"),
                                                    QStringLiteral("FontSizeGrid")}}});
    Editor e(tree);
    EventLog after(QStringLiteral("preview:"));
    tree->attach(&after);
    e.scheme->ColorCaption = 0x0000FF;
    e.scheme->ColorTitleGrid = 0x00FF00;
    e.scheme->FontSizeGrid = 12;

    tree->InitItem();
    EXPECT_EQ(e.control.cmbMainItems()->currentText(), QStringLiteral("Normal caption"));
    EXPECT_EQ(e.control.cmbItems()->currentText(), QStringLiteral("ColorCaption caption"));
    EXPECT_EQ(e.control.swatchColor(), 0x0000FFu);
    EXPECT_EQ(e.control.itemValueType(), QStringLiteral("Color"));
    EXPECT_TRUE(e.control.cmdColorSet()->isEnabled());
    EXPECT_FALSE(e.control.cmdFontSet()->isEnabled());
    // Nested events reach a later listener inside the outer one, so the innermost comes first.
    EXPECT_EQ(after.lines, (QStringList{QStringLiteral("preview:SelectItem(ColorCaption)"), QStringLiteral("preview:SelectMainItem(Normal)"),
                                        QStringLiteral("preview:InitItems")}));

    // A preview click: both lists follow and the value shows.
    tree->ChangeItemName(QStringLiteral("Grid"), QStringLiteral("ColorTitleGrid"));
    EXPECT_EQ(e.control.cmbMainItems()->currentText(), QStringLiteral("Grid caption"));
    EXPECT_EQ(e.control.cmbItems()->currentText(), QStringLiteral("ColorTitleGrid caption"));
    EXPECT_EQ(tree->GetItem(), QStringLiteral("ColorTitleGrid"));
    EXPECT_EQ(e.control.swatchColor(), 0x00FF00u);
    // An item the main item lacks: the main item with its first item; names outside the tree: nothing.
    tree->ChangeItemName(QStringLiteral("Normal"), QStringLiteral("Nothing"));
    EXPECT_EQ(tree->GetItem(), QStringLiteral("ColorCaption"));
    tree->ChangeItemName(QStringLiteral("Nowhere"), QStringLiteral("ColorTitleGrid"));
    EXPECT_EQ(tree->GetMainItem(), QStringLiteral("Normal"));
    EXPECT_FALSE(e.log.lines.join(QString()).contains(QStringLiteral("Error")));

    // A colour chosen: the editor has stored it before the next listener hears the change.
    tree->ChangeItemName(QStringLiteral("Grid"), QStringLiteral("ColorTitleGrid"));
    e.dialogs->colour = 0x123456u;
    qint32 seenByPreview = -1;
    after.hook = [&](const QString& event) {
        if (event.startsWith(QStringLiteral("ChangeItemValue")))
            seenByPreview = e.scheme->ColorTitleGrid;
    };
    QTest::mouseClick(e.control.cmdColorSet(), Qt::LeftButton);
    EXPECT_EQ(seenByPreview, 0x123456);
    EXPECT_EQ(e.control.swatchColor(), 0x123456u);
    EXPECT_EQ(after.lines.last(), QStringLiteral("preview:ChangeItemValue(ColorTitleGrid,1193046)"));
    // The dialog starts again from the value the item had when it was selected.
    QTest::mouseClick(e.control.cmdColorSet(), Qt::LeftButton);
    EXPECT_EQ(e.dialogs->colourStarts.last(), std::optional<quint32>(0x00FF00u));
    // A cancelled dialog changes nothing.
    e.dialogs->colour.reset();
    const qsizetype heard = after.lines.size();
    QTest::mouseClick(e.control.cmdColorSet(), Qt::LeftButton);
    EXPECT_EQ(after.lines.size(), heard);

    // A font size: the sample shows "ABC" and the new size goes to the scheme.
    tree->ChangeItemName(QStringLiteral("Grid"), QStringLiteral("FontSizeGrid"));
    EXPECT_EQ(e.control.txtFont()->text(), QStringLiteral("ABC"));
    EXPECT_EQ(e.control.itemValueType(), QStringLiteral("FontSize"));
    EXPECT_EQ(e.control.swatchColor(), 0x8000000Fu);
    e.dialogs->font = FontChoice{QStringLiteral("Arial"), 10.5, true};
    QTest::mouseClick(e.control.cmdFontSet(), Qt::LeftButton);
    EXPECT_EQ(e.dialogs->fontStarts.last().size, 12.0);
    EXPECT_EQ(e.scheme->FontSizeGrid, 10.5f);
    EXPECT_EQ(after.lines.last(), QStringLiteral("preview:ChangeItemValue(FontSizeGrid,10.5)"));
    tree->detach(&after);
    qv::text::setLanguageOverride(std::nullopt);
}

TEST(AppearanceValueSetEvents, FontSamplesByKind)
{
    auto tree = makeTree({{QStringLiteral("Title"), {QStringLiteral("FontBoldTitleColumnbar"), QStringLiteral("FontNameTitleColumnbar"),
                                                     QStringLiteral("FontBoldList")}}});
    Editor e(tree);
    e.scheme->FontBoldTitleColumnbar = true;
    e.scheme->FontNameTitleColumnbar = QString();
    tree->InitItem();
    EXPECT_EQ(e.control.txtFont()->text(), QStringLiteral("加粗"));
    EXPECT_TRUE(e.control.sampleFont().bold);
    EXPECT_EQ(e.control.itemValueType(), QStringLiteral("FontBold"));
    // An empty font name leaves the sample and the kind as the item before left them.
    tree->ChangeItemName(QStringLiteral("Title"), QStringLiteral("FontNameTitleColumnbar"));
    EXPECT_EQ(e.control.txtFont()->text(), QStringLiteral("加粗"));
    EXPECT_EQ(e.control.itemValueType(), QStringLiteral("FontBold"));
    tree->ChangeItemName(QStringLiteral("Title"), QStringLiteral("FontBoldList"));
    EXPECT_EQ(e.control.txtFont()->text(), QStringLiteral("一般"));
    EXPECT_FALSE(e.control.sampleFont().bold);
    e.dialogs->font = FontChoice{QStringLiteral("Arial"), 9, true};
    QTest::mouseClick(e.control.cmdFontSet(), Qt::LeftButton);
    EXPECT_TRUE(e.scheme->FontBoldListColumnbar);
    EXPECT_EQ(e.control.txtFont()->text(), QStringLiteral("一般"));

    // An empty tree: empty lists, no kind, so the font button shows no dialog.
    Editor empty(std::make_shared<ClsItem>());
    empty.control.Item()->InitItem();
    EXPECT_EQ(empty.control.cmbMainItems()->count(), 0);
    EXPECT_EQ(empty.control.itemValueType(), QString());
    empty.control.cmdFontSet()->click();
    EXPECT_TRUE(empty.dialogs->fontStarts.isEmpty());
    empty.dialogs->colour = 0xFFu;
    empty.control.cmdColorSet()->click();
    EXPECT_EQ(empty.dialogs->colourStarts.size(), 1);
    EXPECT_EQ(empty.control.swatchColor(), 0u);
}

TEST(AppearanceValueSetEvents, SchemeActionsReachTheHost)
{
    auto tree = makeTree({{QStringLiteral("Normal"), {QStringLiteral("ColorCaption")}}});
    Editor e(tree);
    EventLog treeLog;
    tree->attach(&treeLog);
    ClsAppearances schemes;
    auto s = std::make_shared<clsAppearance>();
    s->EnglisName = QStringLiteral("High Color");
    s->ChineseName = QStringLiteral("High Color");
    (void)schemes.Add(s);
    (void)e.control.LoadDefaultSchemes(schemes);

    // Choosing a default scheme never enables Delete; the tree is refreshed after the host's turn.
    e.control.cmbScheme()->setCurrentIndex(0);
    emit e.control.cmbScheme()->activated(0);
    EXPECT_EQ(e.control.SchemeName, QStringLiteral("High Color"));
    EXPECT_FALSE(e.control.cmdDelete()->isEnabled());
    EXPECT_EQ(treeLog.lines.last(), QStringLiteral("Refresh"));

    // User mode while a default name shows: Delete is enabled though the host empties the list.
    e.control.optUserScheme()->click();
    EXPECT_TRUE(e.control.cmdDelete()->isEnabled());
    qv::Recordset none({qv::FieldInfo(QStringLiteral("ScreenStyleName"), qv::VarType::String)});
    (void)e.control.LoadUserSchemes(none);
    e.control.cmdDelete()->click();
    EXPECT_EQ(e.control.SchemeName, QStringLiteral("High Color"));
    EXPECT_FALSE(e.control.cmdDelete()->isEnabled());
    e.control.cmdSaveAs()->click();
    e.control.optDefaultScheme()->click();
    EXPECT_FALSE(e.control.cmdDelete()->isEnabled());
    EXPECT_EQ(e.log.lines, (QStringList{QStringLiteral("Click(Scheme)"), QStringLiteral("Click(UserSchemes)"), QStringLiteral("Click(Delete)"),
                                        QStringLiteral("Click(SaveAs)"), QStringLiteral("Click(DefaultSchemes)")}));
    tree->detach(&treeLog);
}

TEST(AppearanceValueSetProperties, FontSpreadsAndTheTreeIsStored)
{
    AppearanceValueSet control;
    QStringList told;
    QObject::connect(&control, &AppearanceValueSet::propertyChanged, [&told](const QString& n) { told.append(n); });
    EXPECT_EQ(control.FontSize(), 8); // 8.25 points read as whole points
    control.setFontSize(10);
    control.setFontName(QStringLiteral("Arial"));
    EXPECT_EQ(control.cmdDelete()->font().pointSizeF(), 10.0);
    EXPECT_EQ(control.cmbItems()->font().pointSizeF(), 10.0);
    auto tree = std::make_shared<ClsItem>();
    control.setItem(tree);
    EXPECT_EQ(told, (QStringList{QStringLiteral("Font"), QStringLiteral("Font"), QStringLiteral("Item")}));
    EXPECT_NE(control.Appearance(), nullptr); // an empty scheme is made on reading
    EXPECT_EQ(*control.Appearance(), clsAppearance());

    qv::controls::PropertyBag bag;
    control.writeProperties(bag);
    EXPECT_EQ(bag.keys(), QStringList{QStringLiteral("Item")});
    AppearanceValueSet restored;
    restored.readProperties(bag);
    EXPECT_EQ(restored.Item(), tree);
    EventLog log;
    restored.attachListener(&log);
    (void)tree->Add(QStringLiteral("Main"), QStringLiteral("Main"));
    tree->InitItem();
    EXPECT_EQ(restored.cmbMainItems()->currentText(), QStringLiteral("Main"));
}

} // namespace
} // namespace qv::appearance
