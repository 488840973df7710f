// Pictures of the shipped column bar in both languages, written when QUORVEL_SCREENSHOT_DIR names a
// folder (otherwise the test only checks that the tabs and rows are drawn).
#include "clscolumns.h"
#include "columnbarlist.h"
#include "columnbartitle.h"

#include "language.h"

#include <QDir>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::columnbar {
namespace {

// Reads the shipped tables, lays tabs and list out in one host widget and checks that both have
// drawn something, once per language.
TEST(ColumnBarPictures, ShippedLayoutDrawsInBothLanguages)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        ClsColumns model;
        ASSERT_FALSE(model.readBarInformation(QStringLiteral(QUORVEL_LOCALDB_FILE)));
        // Declared before the controls that are its children: they are destroyed first and leave
        // the parent, so it does not delete objects that live on the stack.
        QWidget host;
        host.resize(900, 420);
        ColumnBarTitle title(&host);
        title.setGeometry(0, 0, 900, 31);
        title.setTitleStartLeft(120);
        title.setFontBoldTitle(false);
        ColumnBarList list(&host);
        // The list starts below the 31 pixel tab strip and takes the remaining 389 of the host's
        // 420.
        list.setGeometry(0, 31, 180, 389);
        list.setColorListText(0x00D0FFFF);
        list.setFontSizeList(9);
        list.setFontBoldList(false);
        host.show();
        // The models are attached before initColumnBar so that its event lays out both controls.
        title.setTitleColumns(&model);
        list.setListColumns(&model);
        model.initColumnBar();
        (void)model.selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"));
        // More than 5 labels means at least five tabs, because the first label is a placeholder.
        EXPECT_GT(title.titleLabels().size(), 5u);
        EXPECT_TRUE(list.listLabels()[1].visible);
        const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        // Pictures are written only on request, so a normal run leaves no files behind.
        if (!dir.isEmpty())
            host.grab().save(QDir(dir).filePath(QStringLiteral("columnbar-%1.png").arg(qv::text::languageCode(language))));
        // Both controls let go of the model before this round's objects are destroyed.
        title.setTitleColumns(nullptr);
        list.setListColumns(nullptr);
    }
    // There is no fixture to do this, so the test itself hands the language back to those that
    // follow.
    qv::text::setLanguageOverride(std::nullopt);
}

TEST(ColumnBarPictures, OpenParentSubItemsAndHover)
{
    ClsColumns model;
    // The group holds a parent with two sub items between two plain ones. A second group is needed
    // as well, since the list does not draw a model with only one.
    ClsColumnTitle* group = model.add(QStringLiteral("G"), QStringLiteral("Group"), true, QStringLiteral("N")).value();
    (void)group->add(QStringLiteral("N"), QStringLiteral("Normal item"));
    (void)group->add(QStringLiteral("P"), QStringLiteral("Parent item"));
    (void)group->add(QStringLiteral("P1"), QStringLiteral("First sub item"), true, QStringLiteral("P"));
    (void)group->add(QStringLiteral("P2"), QStringLiteral("Second sub item"), true, QStringLiteral("P"));
    (void)group->add(QStringLiteral("Q"), QStringLiteral("Other item"));
    (void)model.add(QStringLiteral("H"), QStringLiteral("Second group"));
    ColumnBarList list;
    list.resize(200, 240);
    list.show();
    list.setListColumns(&model);
    model.initColumnBar();
    (void)model.selectColumnbar(QStringLiteral("G"), QStringLiteral("N"));
    // Converts a label's centre from twips to pixels at 15 to 1. An unknown name gives the point
    // 0,0.
    const auto centreOf = [&list](const char* name) {
        for (const TypeLable& l : list.listLabels()) {
            if (l.name == QLatin1String(name))
                return QPoint((l.left + l.width / 2) / 15, (l.top + l.height / 2) / 15);
        }
        return QPoint();
    };
    QTest::mouseClick(&list, Qt::LeftButton, {}, centreOf("P"));
    // The position of Q is looked up after the click, because opening P pushes Q down by two rows.
    QMouseEvent move(QEvent::MouseMove, centreOf("Q"), list.mapToGlobal(centreOf("Q")), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &move);
    // the sub items are indented further than the top-level items
    int subLeft = 0;
    // Both start at 0, so if the labels were not found the difference would be 0 and the check
    // below would fail.
    int topLeft = 0;
    for (const TypeLable& l : list.listLabels()) {
        if (l.name == QLatin1String("P1"))
            subLeft = l.left;
        if (l.name == QLatin1String("N"))
            topLeft = l.left;
    }
    // Sub items start at 20 pixels and top-level items at 10, a difference of 150 twips.
    EXPECT_EQ(subLeft - topLeft, 10 * 15);
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    // Pictures are written only on request, so a normal run leaves no files behind.
    if (!dir.isEmpty())
        list.grab().save(QDir(dir).filePath(QStringLiteral("columnbar-parents.png")));
    list.setListColumns(nullptr);
}

} // namespace
} // namespace qv::columnbar
