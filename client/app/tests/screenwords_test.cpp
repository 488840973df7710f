// The words of every screen as the user meets them, through the whole program as the first user of
// an empty installation, in English and in Chinese: in no menu, on no screen of the column bar and
// in no dialog the menus open do two entries share one access key, and no label, button, combo box
// or column heading shows its text cut.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "newuserhome.h"

#include "captionfit.h"
#include "clscolumnlist.h"
#include "clscolumns.h"
#include "clscolumntitle.h"
#include "errorreporter.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "frmmain.h"
#include "language.h"
#include "modalrun.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionComboBox>
#include <QTimer>


namespace qv::client::test {
namespace {

// The access key of a caption ("E&xit": X), upper-cased; empty when it has none.
QString accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return {};
}

// "where: key shared by a | b" for every key two captions of one menu or window share.
QStringList sharedKeys(const QString& where, const QStringList& captions)
{
    QMap<QString, QStringList> byKey;
    for (const QString& caption : captions)
        if (const QString key = accessKey(caption); !key.isEmpty())
            byKey[key] << caption;
    QStringList out;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            out << QStringLiteral("%1: %2 shared by %3").arg(where, it.key(), it.value().join(QStringLiteral(" | ")));
    return out;
}

// Every menu of the bar and their sub-menus, each checked on its own, with the bar itself.
void checkMenus(QMenuBar* bar, QStringList& problems)
{
    QStringList top;
    QList<QMenu*> menus;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        top << a->text();
        if (a->menu())
            menus << a->menu();
    }
    problems << sharedKeys(QStringLiteral("menu bar"), top);
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        QStringList captions;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            captions << a->text().section(u'\t', 0, 0);
            if (a->menu())
                menus << a->menu();
        }
        problems << sharedKeys(QStringLiteral("menu ") + menu->title(), captions);
    }
}

// The buttons and the labels that lead to a field, as the window shows them.
QStringList keyedCaptions(QWidget* window)
{
    QStringList out;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && !b->text().isEmpty())
            out << b->text();
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && l->buddy())
            out << l->text();
    return out;
}

// The captions, combo boxes (their chosen text) and column headings the window shows whose text
// does not fit.
QStringList cutTexts(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)))
            continue;
        // A label needs what Qt lays its text out in; a button its text and frame as the captions'
        // fitting measures them.
        const auto* oneLine = qobject_cast<QLabel*>(w);
        if (oneLine && (oneLine->wordWrap() || oneLine->textFormat() == Qt::RichText || oneLine->text().contains(u'\n')))
            continue;
        const int needed = oneLine ? (oneLine->text().isEmpty() ? 0 : oneLine->sizeHint().width())
                                   : ui::neededCaptionSize(w).width();
        if (needed > w->width()) {
            const auto* label = qobject_cast<QLabel*>(w);
            out << QStringLiteral("%1 %2 \"%3\" needs %4 of %5")
                       .arg(QLatin1String(w->parentWidget()->metaObject()->className()) + u'/' + QLatin1String(w->metaObject()->className()), w->objectName(),
                            label ? label->text() : qobject_cast<QAbstractButton*>(w)->text())
                       .arg(needed)
                       .arg(w->width());
        }
    }
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(window) || box->currentText().isEmpty() || box->width() <= 0)
            continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int needed = box->fontMetrics().horizontalAdvance(box->currentText()) + 4;
        if (needed > field.width())
            out << QStringLiteral("combo %1 \"%2\" needs %3 of %4").arg(box->objectName(), box->currentText()).arg(needed).arg(field.width());
    }
    for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(window) || !header->model())
            continue;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 4)
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            if (text.isEmpty() || text.contains(u'\n'))
                continue;
            const int needed = header->fontMetrics().horizontalAdvance(text) + margin;
            if (needed > header->sectionSize(i))
                out << QStringLiteral("column \"%1\" needs %2 of %3").arg(text).arg(needed).arg(header->sectionSize(i));
        }
    }
    return out;
}

struct Walked {
    QStringList keys; // entries of one menu or window that share an access key
    QStringList cut;  // texts shown cut
    int screens = 0;
    QStringList dialogs;
    double pixelRatio = 0; // of the main window
    QStringList standing;  // commands on a record offered on an empty list
};

// Through the whole program: the menus, every screen of the column bar, and the dialogs the File,
// View, Query and Help menus open over the account list (each looked at, then closed).
Walked walk(text::Language language)
{
    text::setLanguageOverride(language);
    Walked w;
    const NewUserHome home;
    if (!home.ok())
        return w;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        checkMenus(window.menuBar(), w.keys);
        w.pixelRatio = window.devicePixelRatioF();
        // The size of a common desktop: the sheets of a list grow with the window.
        window.resize(1280, 960);
        QApplication::processEvents();
        auto* navigation = window.findChild<ClientNavigation*>();
        if (!navigation) {
            w.keys << QStringLiteral("no navigation");
            return done();
        }
        // A box that opens is looked at and closed: the walk never waits on one.
        const auto lookAt = [&w](QWidget* box) {
            const QString where = QStringLiteral("dialog ") + box->windowTitle();
            w.dialogs << box->windowTitle();
            w.keys << sharedKeys(where, keyedCaptions(box));
            for (const QString& c : cutTexts(box))
                w.cut << where + QStringLiteral(": ") + c;
        };
        dialogs::setUnshownDialogInspector([&lookAt](QDialog& box) { lookAt(&box); });
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&lookAt] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                lookAt(modal);
                modal->close();
            }
        });
        closer.start(50);
        for (const auto& title : window.columns().titles()) {
            for (const auto& list : title->items()) {
                const QString place = title->titleName + u'/' + list->listName;
                (void)navigation->OpenColumnBarItem(title->titleName, list->listName);
                QApplication::processEvents();
                if (!window.activeScreen() || !window.activeScreen()->widget())
                    continue;
                ++w.screens;
                QWidget* screen = window.screenArea();
                if (const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR"); !shots.isEmpty())
                    window.grab().save(QDir(shots).filePath(QStringLiteral("words_%1_%2_%3.png")
                                                                .arg(text::languageCode(language), title->titleName,
                                                                     list->listName)));
                w.keys << sharedKeys(place, keyedCaptions(screen));
                // The installation is empty: no list has a record for these to act on.
                static const QStringList onARecord{QStringLiteral("AuditOpinionApprove"), QStringLiteral("AuditOpinionReject"),
                                                   QStringLiteral("RestoreRecycleBin"), QStringLiteral("DestroyRecycleBin"),
                                                   QStringLiteral("Audit"), QStringLiteral("PrintQuote"),
                                                   QStringLiteral("ContractFromQuote"), QStringLiteral("QuoteFromOpportunity")};
                for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
                    const QString tag = b->property("Tag").toString();
                    if (b->isVisibleTo(screen) && b->isEnabled() && onARecord.contains(tag))
                        w.standing << place + QStringLiteral(": ") + tag;
                }
                for (const QString& c : cutTexts(screen))
                    w.cut << place + QStringLiteral(": ") + c;
            }
        }
        (void)navigation->OpenColumnBarItem(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"));
        QApplication::processEvents();
        constexpr int kExit = 21;
        const QList<QAction*> bar = window.menuBar()->actions();
        for (int menu : {0, 2, 4, 11}) {
            if (menu >= bar.size() || !bar.at(menu)->menu())
                continue;
            for (QAction* a : bar.at(menu)->menu()->actions()) {
                if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() || a->data().toInt() == kExit)
                    continue;
                a->trigger();
                QApplication::processEvents();
            }
        }
        closer.stop();
        dialogs::setUnshownDialogInspector({});
        done();
    };
    dialogs::ErrorReporter::instance().setBoxRunner([](QDialog&) {});
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    {
        const ui::ScopedMessageBoxPort scope(boxes);
        EXPECT_EQ(runClientProgram(hooks), 0);
    }
    dialogs::ErrorReporter::instance().setBoxRunner({});
    text::setLanguageOverride(std::nullopt);
    w.keys.removeDuplicates();
    w.cut.removeDuplicates();
    return w;
}

class AccessKeysTest : public testing::TestWithParam<text::Language> {};

TEST_P(AccessKeysTest, NoTwoEntriesOfAMenuScreenOrDialogShareOne)
{
    const Walked w = walk(GetParam());
    EXPECT_GT(w.screens, 80);
    EXPECT_GT(w.dialogs.size(), 4) << w.dialogs.join(u'|').toStdString();
    EXPECT_TRUE(w.keys.isEmpty()) << w.keys.size() << " shared access keys:\n" << w.keys.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessKeysTest, testing::Values(text::Language::English, text::Language::Chinese),
                         [](const testing::TestParamInfo<text::Language>& info) {
                             return std::string(info.param == text::Language::Chinese ? "Chinese" : "English");
                         });

// Run by ctest at the desktop's default scale and once more at 125 % (QT_SCALE_FACTOR=1.25), where
// every font and every twips-laid size grow by a quarter and a text that only just fitted may not.
// Approve, Reject, Restore and the quote commands wait for a record to act on, as the toolbar's
// commands do, instead of answering an empty list with an error box.
TEST(EmptyListCommandsTest, CommandsOnARecordAreDisabledOnEveryEmptyList)
{
    const Walked w = walk(text::Language::English);
    EXPECT_GT(w.screens, 80);
    EXPECT_TRUE(w.standing.isEmpty()) << w.standing.join(u'\n').toStdString();
}

class CutTextsTest : public testing::TestWithParam<text::Language> {};

TEST_P(CutTextsTest, EveryCaptionComboAndColumnOfAScreenOrDialogShowsItsWholeText)
{
    const Walked w = walk(GetParam());
    EXPECT_GT(w.screens, 80);
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    if (!scale.isEmpty()) {
        EXPECT_DOUBLE_EQ(w.pixelRatio, scale.toDouble()) << "the desktop's scale";
    }
    EXPECT_TRUE(w.cut.isEmpty()) << w.cut.size() << " cut texts:\n" << w.cut.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, CutTextsTest, testing::Values(text::Language::English, text::Language::Chinese),
                         [](const testing::TestParamInfo<text::Language>& info) {
                             return std::string(info.param == text::Language::Chinese ? "Chinese" : "English");
                         });

} // namespace
} // namespace qv::client::test
