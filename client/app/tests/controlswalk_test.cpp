// The grid and sheet controls on every screen the column bar opens, record tabs included, through
// the whole program as the first user of an empty installation:
// - Alt with a letter that reached a text field (no access key took it) types nothing into it;
// - Tab walks a sheet's fields in reading order and stops only at fields the user can change there
//   (or change through their own button);
// - a number, amount or date cell of a grid, when it is entered and on the first click into it,
//   has its value selected whole, so that typing replaces it.
// Boxes a screen shows while it opens are closed, so the walk never waits on one.
#include "clientnavigation.h"
#include "clientprogram.h"
#include "newuserhome.h"

#include "clscolumnlist.h"
#include "clscolumns.h"
#include "clscolumntitle.h"
#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "errorreporter.h"
#include "frmmain.h"
#include "grid.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "recordsheet.h"
#include "scopedmessageboxport.h"
#include "sftext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <iostream>

namespace qv::client::test {
namespace {

using datasource::Enum_FieldType;

struct WalkCounts {
    int sheets = 0;
    int sheetStops = 0;
    int textFields = 0;
    int grids = 0;
    int valueCells = 0;
};

// The text a field's editor holds now.
QString editorText(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    return {};
}

// Alt+Q as it reaches a focused field when no access key took it; the field's text must not change.
void altLetterTypesNothing(const QString& place, QWidget* field, QStringList& problems)
{
    field->setFocus(Qt::OtherFocusReason);
    QWidget* box = QApplication::focusWidget();
    if (box == nullptr || (qobject_cast<QLineEdit*>(box) == nullptr && qobject_cast<QPlainTextEdit*>(box) == nullptr))
        return;
    const QString before = editorText(box);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
    QApplication::sendEvent(box, &release);
    if (editorText(box) != before)
        problems << place + QStringLiteral(": Alt+Q typed into ") + field->objectName() + QStringLiteral(" \"") + editorText(box) + u'"';
}

bool hasShownButton(const sheets::RecordSheet& sheet, const QString& tag)
{
    for (const QPushButton* button : sheet.fieldButtons()) {
        if (button->property("Tag").toString() == tag && !button->isHidden())
            return true;
    }
    return false;
}

// The sheet's fields Tab stops at, from the first in reading order on: each after the one before it
// (further down, or on the same row further right) until Tab comes back to the first.
void tabWalksInReadingOrder(const QString& place, sheets::RecordSheet& sheet, WalkCounts& counts, QStringList& problems)
{
    QList<sheets::SFText*> stops;
    for (sheets::SFText* field : sheet.textFields()) {
        if (field->isVisible() && field->isEnabled() && field->Enabled() && field->tabStop())
            stops.append(field);
    }
    if (stops.size() < 2)
        return;
    ++counts.sheets;
    const auto at = [&sheet](const QWidget* w) { return w->mapTo(&sheet, QPoint(0, 0)); };
    const int sameRow = std::max(4, stops.first()->height() / 2);
    const auto before = [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = at(a);
        const QPoint pb = at(b);
        return std::abs(pa.y() - pb.y()) <= sameRow ? pa.x() < pb.x() : pa.y() < pb.y();
    };
    std::sort(stops.begin(), stops.end(), [&](const QWidget* a, const QWidget* b) { return before(a, b); });
    sheets::SFText* first = stops.first();
    first->setFocus(Qt::TabFocusReason);
    sheets::SFText* previous = first;
    QStringList visited{first->Tag};
    for (int step = 0; step < 3 * int(stops.size()); ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
        sheets::SFText* now = nullptr;
        for (sheets::SFText* field : sheet.textFields()) {
            QWidget* f = QApplication::focusWidget();
            if (f != nullptr && (f == field || field->isAncestorOf(f)))
                now = field;
        }
        if (now == nullptr) {
            if (QApplication::focusWidget() == nullptr || !sheet.isAncestorOf(QApplication::focusWidget()))
                break; // Tab left the sheet (a sheet without traps hands it on)
            continue;  // a check box or a record button: Tab goes on from it
        }
        if (now == first)
            break;
        ++counts.sheetStops;
        visited << now->Tag;
        if (now->Locked() && !hasShownButton(sheet, now->Tag))
            problems << place + QStringLiteral(": Tab stopped at the read-only field ") + now->Tag;
        if (!before(previous, now))
            problems << place + QStringLiteral(": Tab went from ") + previous->Tag + QStringLiteral(" back to ") + now->Tag;
        previous = now;
    }
    for (sheets::SFText* stop : std::as_const(stops)) {
        if (!visited.contains(stop->Tag))
            problems << place + QStringLiteral(": Tab never reached ") + stop->Tag + QStringLiteral(" (visited ") + visited.join(u',') + u')';
    }
}

// Each number, amount or date column of the grid's current row: entered, its value is selected
// whole, and the first click into it keeps it so.
void valueCellsSelectTheirValue(const QString& place, grid::Grid& grid, WalkCounts& counts, QStringList& problems)
{
    datasource::ClsRecordset* rs = grid.GridRecordset();
    if (rs == nullptr || rs->Locked() || rs->EditStatus() == datasource::Enum_EditStatus::E_Nothing)
        return;
    // Only lists with rows: a new row made here would be the walk's own data.
    if (rs->Rows() <= 0)
        return;
    ++counts.grids;
    const QStringList columns = grid.layoutState().DisplayColumns;
    for (qint32 place1 = 1; place1 <= qint32(columns.size()); ++place1) {
        datasource::ClsFields* field = rs->Item(columns.at(place1 - 1));
        if (field == nullptr || !field->Edit)
            continue;
        const Enum_FieldType type = field->FieldType;
        if (type != Enum_FieldType::F_Numeral && type != Enum_FieldType::F_Currency && type != Enum_FieldType::F_Date)
            continue;
        if (grid.GridTitles().Item(Variant::fromString(field->Name)) && grid.GridTitles().Item(Variant::fromString(field->Name))->MultiLine)
            continue;
        grid.TxtValueHide();
        grid.layoutState().CurrentColumn = place1;
        grid.ShowCurrentColumn(false);
        grid.Action(0);
        grid.TxtValueShow(true);
        QLineEdit* editor = grid.Txt_Value0();
        if (!grid.editorVisible() || editor->isReadOnly() || editor->text().isEmpty())
            continue;
        ++counts.valueCells;
        const QString what = place + u' ' + grid.objectName() + u'.' + field->Name;
        if (editor->selectedText() != editor->text())
            problems << what + QStringLiteral(": entering the cell did not select its value");
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(std::max(1, editor->width() - 2), editor->height() / 2));
        if (editor->selectedText() != editor->text())
            problems << what + QStringLiteral(": the first click dropped the selection");
    }
    grid.TxtValueHide();
}

TEST(ControlsWalkTest, GridAndSheetKeysOnEveryScreen)
{
    text::setLanguageOverride(text::Language::English);
    const NewUserHome home;
    ASSERT_TRUE(home.ok());

    QStringList problems;
    QStringList boxes;
    WalkCounts counts;
    QString current;
    ClientProgramHooks hooks;
    hooks.currencyPicker = [](FrmMainCurrency& window) { pickCurrency(window, QStringLiteral("EUR")); };
    hooks.mainWindowShown = [&](shell::FrmMain& window) {
        auto* navigation = window.findChild<ClientNavigation*>();
        auto done = [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); };
        if (!navigation) {
            problems << QStringLiteral("no navigation");
            return done();
        }
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&boxes, &current] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                boxes << current + QStringLiteral(": ") + modal->windowTitle();
                modal->close();
            }
        });
        closer.start(50);
        for (const auto& title : window.columns().titles()) {
            for (const auto& list : title->items()) {
                current = title->titleName + u'/' + list->listName;
                (void)navigation->OpenColumnBarItem(title->titleName, list->listName);
                QApplication::processEvents();
                if (window.activeScreen() == nullptr)
                    continue;
                QWidget* screen = &window;
                for (sheets::RecordSheet* sheet : screen->findChildren<sheets::RecordSheet*>()) {
                    if (!sheet->isVisible())
                        continue;
                    tabWalksInReadingOrder(current, *sheet, counts, problems);
                    for (sheets::SFText* field : sheet->textFields()) {
                        if (!field->isVisible() || field->Locked())
                            continue;
                        ++counts.textFields;
                        altLetterTypesNothing(current, field, problems);
                    }
                }
                for (grid::Grid* grid : screen->findChildren<grid::Grid*>()) {
                    if (grid->isVisible())
                        valueCellsSelectTheirValue(current, *grid, counts, problems);
                }
            }
        }
        closer.stop();
        done();
    };
    dialogs::ErrorReporter::instance().setBoxRunner([&boxes, &current](QDialog& box) { boxes << current + QStringLiteral(": ") + box.windowTitle(); });
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    {
        const ui::ScopedMessageBoxPort scope(recorded);
        EXPECT_EQ(runClientProgram(hooks), 0);
    }
    dialogs::ErrorReporter::instance().setBoxRunner({});
    for (const QString& box : std::as_const(boxes))
        std::cout << "[ note ] a box was shown: " << box.toStdString() << '\n';
    std::cout << "[ note ] sheets walked by Tab " << counts.sheets << ", Tab stops " << counts.sheetStops
              << ", text fields given Alt+Q " << counts.textFields << ", grids with rows " << counts.grids
              << ", number and date cells entered " << counts.valueCells << '\n';
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    // The walk reached the sheets and their fields.
    EXPECT_GT(counts.sheets, 5);
    EXPECT_GT(counts.textFields, 50);
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::client::test
