// Every item of the column bar, record tabs included, opens a screen: through the whole program as
// the first user of an empty installation (who holds every right), each group and list the column
// bar offers is opened in turn, and none may end on the page that says this edition has no screen
// for the place. Boxes a screen shows while it opens are closed, so the walk never waits on one.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "newuserhome.h"

#include "clscolumnlist.h"
#include "clscolumns.h"
#include "clscolumntitle.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "frmmain.h"
#include "language.h"
#include "screenstexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTimer>

#include <iostream>

namespace qv::client::test {
namespace {

// The places that open no screen, as "group/list": only a place no screen shows by design. A place
// listed here that opens a screen fails the test as well.
const QSet<QString>& expectedMissing()
{
    static const QSet<QString> places{};
    return places;
}

TEST(ColumnBarWalkTest, EveryColumnBarItemAndRecordTabOpensAScreen)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());

    QStringList walked;
    QStringList noScreen;
    QStringList shut; // a page without a screen of another kind (no authority)
    QStringList problems;
    QString current; // the place being opened
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        if (!navigation) {
            problems << QStringLiteral("no navigation");
            return done();
        }
        // A box a screen raises while it opens is closed at once: the walk never waits on one.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&problems] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                problems << QStringLiteral("a box was shown: ") + modal->windowTitle();
                modal->close();
            }
        });
        closer.start(50);
        const QString none = screens::ScreensTexts::text(screens::ScreensTexts::NoScreenHere);
        const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        for (const auto& title : window.columns().titles()) {
            for (const auto& list : title->items()) {
                const QString place = title->titleName + u'/' + list->listName;
                walked << place;
                current = place;
                (void)navigation->OpenColumnBarItem(title->titleName, list->listName);
                QApplication::processEvents();
                if (window.activeScreen() == nullptr && window.areaMessage() == none)
                    noScreen << place;
                else if (window.activeScreen() == nullptr)
                    shut << place;
                else if (!shots.isEmpty())
                    window.grab().save(QDir(shots).filePath(QStringLiteral("walk_%1_%2.png").arg(title->titleName, list->listName)));
            }
        }
        closer.stop();
        done();
    };
    // A box the walk raised, the program's reporter's or a message box, is a fault of its place.
    dialogs::ErrorReporter::instance().setBoxRunner([&problems, &current](QDialog& box) {
        QString text = box.windowTitle();
        if (auto* err = qobject_cast<dialogs::FrmShowErr*>(&box))
            text += u'|' + err->description();
        problems << current + QStringLiteral(": a box was shown: ") + text;
    });
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    {
        const ui::ScopedMessageBoxPort scope(boxes);
        EXPECT_EQ(runClientProgram(hooks), 0);
    }
    dialogs::ErrorReporter::instance().setBoxRunner({});
    for (const ui::RecordingMessageBoxPort::Record& box : boxes->records())
        problems << QStringLiteral("a message box was shown: ") + box.request.text;
    // Boxes raised at the proposals' and contracts' places and the records' document tabs fail the
    // walk; those of other places are written to the log for their parts to look at.
    QStringList ours;
    for (const QString& problem : std::as_const(problems)) {
        const bool documents = problem.startsWith(QLatin1String("Proposals/")) || problem.startsWith(QLatin1String("Contracts/"))
            || problem.contains(QLatin1String("/Proposals:")) || problem.contains(QLatin1String("/Contracts:"));
        if (documents || !problem.contains(u'/'))
            ours << problem;
        else
            std::cout << "[ note ] " << problem.toStdString() << '\n';
    }
    EXPECT_TRUE(ours.isEmpty()) << ours.join(u'\n').toStdString();
    // The column bar has its groups and their record tabs.
    EXPECT_GT(walked.size(), 80) << walked.join(u'\n').toStdString();
    for (const char* place : {"Proposals/MyProposals", "Contracts/AllContracts", "Accounts/Proposals", "Opportunities/Contracts"})
        EXPECT_TRUE(walked.contains(QLatin1String(place))) << place;
    // The first user holds every right of proposals and contracts: their lists and tabs open.
    for (const char* place : {"Categories/PersonalCategories", "Categories/PublicCategories",
                              "Proposals/MyProposals", "Proposals/MyTeamProposals", "Proposals/AllProposals",
                              "Contracts/MyContracts", "Contracts/MyTeamContracts", "Contracts/AllContracts",
                              "Proposals/Attachments", "Contracts/Attachments", "Proposals/Categories", "Contracts/Categories", "Proposals/ProposalExecutingNote", "Contracts/ContractExecutingNote", "Proposals/ProposalsAuditing", "Contracts/ContractsAuditing", "Contracts/ProductsList", "Accounts/Proposals", "Accounts/Contracts", "Contacts/Proposals", "Contacts/Contracts",
                              "Opportunities/Proposals", "Opportunities/Contracts"})
        EXPECT_FALSE(shut.contains(QLatin1String(place))) << place << " opened no screen";
    QStringList unexpected;
    for (const QString& place : std::as_const(noScreen)) {
        if (!expectedMissing().contains(place))
            unexpected << place;
    }
    EXPECT_TRUE(unexpected.isEmpty()) << "no screen: " << unexpected.join(u", ").toStdString();
    QStringList arrived;
    for (const QString& place : expectedMissing()) {
        if (walked.contains(place) && !noScreen.contains(place))
            arrived << place;
    }
    EXPECT_TRUE(arrived.isEmpty()) << "take off the expected-missing list: " << arrived.join(u", ").toStdString();
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test
