// Pictures of the shipped column bar in both languages, written when QUORVEL_SCREENSHOT_DIR names a
// folder (otherwise the test only checks that the tabs and rows are drawn).
#include "clscolumns.h"
#include "columnbarlist.h"
#include "columnbartitle.h"

#include "language.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace qv::columnbar {
namespace {

TEST(ColumnBarPictures, ShippedLayoutDrawsInBothLanguages)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        ClsColumns model;
        ASSERT_FALSE(model.readBarInformation(QStringLiteral(QUORVEL_LOCALDB_FILE)));
        QWidget host;
        host.resize(900, 420);
        ColumnBarTitle title(&host);
        title.setGeometry(0, 0, 900, 31);
        title.setTitleStartLeft(120);
        title.setFontBoldTitle(false);
        ColumnBarList list(&host);
        list.setGeometry(0, 31, 180, 389);
        list.setColorListText(0x00D0FFFF);
        list.setFontSizeList(9);
        list.setFontBoldList(false);
        host.show();
        title.setTitleColumns(&model);
        list.setListColumns(&model);
        model.initColumnBar();
        (void)model.selectColumnbar(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"));
        EXPECT_GT(title.titleLabels().size(), 5u);
        EXPECT_TRUE(list.listLabels()[1].visible);
        const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        // Pictures are written only on request, so a normal run leaves no files behind.
        if (!dir.isEmpty())
            host.grab().save(QDir(dir).filePath(QStringLiteral("columnbar-%1.png").arg(qv::text::languageCode(language))));
        title.setTitleColumns(nullptr);
        list.setListColumns(nullptr);
    }
    qv::text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::columnbar
