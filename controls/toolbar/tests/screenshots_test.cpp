// Pictures of the toolbars in both languages, written when QUORVEL_SCREENSHOT_DIR names a folder
// (otherwise the test only checks that the captions come from the language's texts).
#include "barhistory.h"
#include "barmain.h"
#include "barquery.h"
#include "barthreads.h"

#include "language.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv::toolbar {
namespace {

// Five toolbars are built in one window, once per language, and their captions are compared with
// the expected texts. The override has to be set before the bars are built, and the window must be
// shown and its events processed before it is grabbed. The language code in the file name keeps
// the second pass from overwriting the first picture.
TEST(ToolbarPictures, BarsDrawInBothLanguages)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* client = new BarMain(BarMain::ButtonSet::Client);
        client->setDefaultState();
        client->setButtonEnabled(QStringLiteral("Add New Record"), true);
        auto* manager = new BarMain(BarMain::ButtonSet::SystemManager);
        manager->setAllEnabled(true);
        auto* query = new BarQuery;
        (void)query->addItem(QStringLiteral("Big accounts"), QStringLiteral("Big accounts"));
        query->selectItem(1);
        auto* history = new BarHistory;
        history->add(QStringLiteral("Accounts: My Accounts"), HistoryPlace{});
        auto* threads = new BarThreads;
        threads->add(QStringLiteral("Accounts:"), HistoryPlace{});
        threads->add(QStringLiteral("Contacts:"), HistoryPlace{});
        // addWidget makes the host the parent of each bar, so the bars are deleted with it at the
        // end of the pass. The list type is spelled out because the pointers are of different
        // classes.
        for (QWidget* w : std::initializer_list<QWidget*>{client, manager, query, history, threads})
            layout->addWidget(w);
        host.resize(720, 200);
        host.show();
        QApplication::processEvents();
        const bool english = language == qv::text::Language::English;
        EXPECT_EQ(query->caption()->text(), english ? QStringLiteral("Query:") : QStringLiteral("查询："));
        EXPECT_EQ(threads->panelText(1), english ? QStringLiteral("Threads:") : QStringLiteral("线索："));
        EXPECT_EQ(history->backButton()->toolTip(), english ? QStringLiteral("Back") : QStringLiteral("后退"));
        // An unset variable reads as an empty text, just like one set to nothing.
        const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        // Pictures are written only on request, so a normal run leaves no files behind.
        if (!dir.isEmpty())
            host.grab().save(QDir(dir).filePath(QStringLiteral("toolbars-%1.png").arg(qv::text::languageCode(language))));
    }
    // The override outlives the test's own objects, so without this reset later tests in the same
    // process would still run in Chinese.
    qv::text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::toolbar
