// The Start-up and Default query pages. Items stand for records by position (and a list's or a
// query's name rides along as item data), so titles, lists or queries that share a caption never
// stand for each other. Filling a list passes no handler; selecting in it from code runs the handler
// as a user's choice does. Places are walked as the places the rows hold, so a far-off bound costs
// nothing.
#include "frmoption.h"

#include "columnstorage.h"
#include "defaultquerystorage.h"
#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optionstate.h"
#include "optiontexts.h"
#include "startupstorage.h"
#include "storesql.h"

#include "db/connection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>

namespace qv::options {
namespace {

using storesql::textOf;

// The width follows a fixed thirty characters instead of the items, so a long title or query name
// does not widen the page.
QComboBox* newStartupList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumContentsLength(30);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QString cell(const Recordset& rs, int row, const char* column)
{
    // A column the rows do not have reads as empty text, the same as an empty cell, so callers
    // cannot tell the two apart.
    const int index = rs.fieldIndex(QString::fromLatin1(column));
    return index < 0 ? QString() : textOf(rs.value(row, index));
}

// The rows whose place lies within the bounds, by place; rows of one place keep their order.
QList<int> rowsByPlace(const Recordset& rs, qint32 least, qint32 greatest, const std::function<bool(int)>& keep)
{
    // Without a DefaultOrder column every row counts as having no place, and the result is empty.
    const int orderColumn = rs.fieldIndex(u"DefaultOrder");
    QList<std::pair<qint32, int>> placed;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const Variant order = orderColumn < 0 ? Variant() : rs.value(row, orderColumn);
        if (order.isMissing() || !keep(row))
            continue;
        const Result<qint32> place = order.toLong();
        // Both bounds are included. A place that does not convert to a number drops its row
        // without an error, and a least above the greatest gives no rows.
        if (place.ok() && place.value() >= least && place.value() <= greatest)
            placed << std::pair{place.value(), row};
    }
    // Only the places are compared, and the stable sort keeps equal ones in row order. Rows 0, 1,
    // 2 with the places 3, 1, 3 come out as 1, 0, 2.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<int> rows;
    for (const auto& [place, row] : placed)
        rows << row;
    return rows;
}

// Positions count from 1, as the callers' "+ 1" on a list index shows. The pointer returned is
// shared with the collection, so writing through it changes the collection's own record. A missing
// collection or a failed lookup gives null, which callers must test.
template <class Records>
std::shared_ptr<typename Records::Item::element_type> recordAt(const Records* records, int position)
{
    if (!records)
        return {};
    const auto found = records->item(Variant::fromLong(position));
    return found.ok() ? found.value() : nullptr;
}

} // namespace

// ---- building

void frmOption::buildStartupPage(QWidget* page)
{
    auto* lblStartup = new QLabel(page);
    m_cboStartup = newStartupList(page, "cboStartup");
    lblStartup->setBuddy(m_cboStartup);
    auto* frame = new QGroupBox(page);
    auto* lblScreen = new QLabel(frame);
    auto* lblDefault = new QLabel(frame);
    m_cboStartupScreen = newStartupList(frame, "cboStartupScreen");
    m_cboDefaultStartup = newStartupList(frame, "cboDefaultStartup");
    lblScreen->setBuddy(m_cboStartupScreen);
    lblDefault->setBuddy(m_cboDefaultStartup);
    auto* frameLayout = new QVBoxLayout(frame);
    for (QWidget* w : std::initializer_list<QWidget*>{lblScreen, m_cboStartupScreen, lblDefault, m_cboDefaultStartup})
        frameLayout->addWidget(w);
    m_captioned << std::pair<QWidget*, int>{lblStartup, 2121} << std::pair<QWidget*, int>{frame, 2120}
                << std::pair<QWidget*, int>{lblScreen, 2122} << std::pair<QWidget*, int>{lblDefault, 2123};
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblStartup);
    layout->addWidget(m_cboStartup);
    layout->addSpacing(12);
    layout->addWidget(frame);
    layout->addStretch();
    // Clearing a list and setting it to no selection report index -1, which is not a choice and is
    // dropped here. m_cboStartup needs no handler, since its selection is read when saving.
    connect(m_cboStartupScreen, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboStartupScreen_Click();
    });
    connect(m_cboDefaultStartup, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboDefaultStartup_Click();
    });
}

void frmOption::buildDefaultQueryPage(QWidget* page)
{
    auto* frame = new QGroupBox(page);
    auto* lblScreen = new QLabel(frame);
    auto* lblQuery = new QLabel(frame);
    m_cboQueryScreen = newStartupList(frame, "cboQueryScreen");
    m_cboDefaultQuery = newStartupList(frame, "cboDefaultQuery");
    lblScreen->setBuddy(m_cboQueryScreen);
    lblQuery->setBuddy(m_cboDefaultQuery);
    auto* frameLayout = new QVBoxLayout(frame);
    for (QWidget* w : std::initializer_list<QWidget*>{lblScreen, m_cboQueryScreen, lblQuery, m_cboDefaultQuery})
        frameLayout->addWidget(w);
    m_captioned << std::pair<QWidget*, int>{frame, 2124} << std::pair<QWidget*, int>{lblScreen, 2125}
                << std::pair<QWidget*, int>{lblQuery, 2126};
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch();
    connect(m_cboQueryScreen, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboQueryScreen_Click();
    });
    // Index 0 passes this test on purpose: it is the empty entry, and picking it takes the default
    // query away from the screen.
    connect(m_cboDefaultQuery, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboDefaultQuery_Click();
    });
}

// ---- Start-up page

void frmOption::releaseStartup()
{
    // The two collections go together. WriteStartupValue takes a missing m_clsmainoptionStartup as
    // nothing to write, so a failed load leaves the stored start-up choices alone.
    m_clsmainoptionStartupName.reset();
    m_clsmainoptionStartup.reset();
}

qint16 frmOption::LoadStartupValue()
{
    const bool chinese = isChineseWord(optionText(0));
    const CurrentOptionValues& v = currentOptionValues();
    m_clsmainoptionStartupName = std::make_unique<clsMainOptionStartups>();
    if (!v.BaseConn || !v.DataCenter) {
        MdlProcess::ShowErrorMessage(ErrorInfo::make(91, QStringLiteral("Object variable not set"), QStringLiteral("LoadStartupValue")));
        releaseStartup();
        return -1;
    }
    // The user's own choices when the server has a title with a default list, else the defaults.
    MdlPublicFunction::StartupOffer offer;
    if (MdlPublicFunction::GetSvrValStartup(*v.BaseConn, *v.DataCenter, offer) == -1 || offer.Titles.recordCount() == 0
        || offer.Lists.recordCount() == 0) {
        // A failure of the first call is not the end of the load; only when the defaults cannot be
        // read either does the page give up.
        if (MdlPublicFunction::GetDefValStartup(*v.BaseConn, offer) == -1) {
            releaseStartup();
            return -1;
        }
    }
    const char* captionColumn = chinese ? "TitleNameChinese" : "TitleNameEnglish";
    {
        // Unblocked, the first item added would become current and run cboStartupScreen_Click
        // before m_clsmainoptionStartup has been built for these titles.
        const QSignalBlocker startup(m_cboStartup);
        const QSignalBlocker screen(m_cboStartupScreen);
        const QSignalBlocker lists(m_cboDefaultStartup);
        m_cboStartup->clear();
        m_cboStartupScreen->clear();
        m_cboDefaultStartup->clear();
        // This extra first entry shifts m_cboStartup by one against m_cboStartupScreen. The third
        // title is index 3 here, index 2 in the screen list and record 3 in the collections, which
        // is why one index is used as it is and the other with 1 added.
        m_cboStartup->addItem(optionText(2110));
        // Of several titles at one place only the first is offered.
        QSet<qint32> placesTaken;
        const Recordset& titles = offer.Titles;
        const int orderColumn = titles.fieldIndex(u"DefaultOrder");
        for (int row : rowsByPlace(titles, offer.MinTitleOrder, offer.MaxTitleOrder, [](int) { return true; })) {
            // The conversion needs no test: rowsByPlace returns only rows whose place converted,
            // and none at all without the column.
            const qint32 place = titles.value(row, orderColumn).toLong().value();
            if (placesTaken.contains(place))
                continue;
            placesTaken.insert(place);
            // The caption goes into both lists and the record into the collection in the same
            // pass. Skipping one of the three would make later positions point at the wrong title.
            const QString caption = cell(titles, row, captionColumn);
            m_cboStartup->addItem(caption);
            m_cboStartupScreen->addItem(caption);
            (void)m_clsmainoptionStartupName->Add(cell(titles, row, "TitleName"), cell(titles, row, "DefaultList"), caption);
        }
        // The first item added became current by itself. With no selection, the user's first pick
        // is a change even when it is item 0, and the handler runs.
        m_cboStartupScreen->setCurrentIndex(-1);
    }
    m_clsmainoptionStartup = std::make_unique<clsMainOptionStartups>();
    // The working records are built anew from the texts, so what the user changes in
    // m_clsmainoptionStartup does not reach m_clsmainoptionStartupName.
    for (const auto& r : m_clsmainoptionStartupName->records())
        (void)m_clsmainoptionStartup->Add(r->ColumnName, r->DefaultListName, r->ColumnCaption);
    // The lists of all titles are kept with their bounds, because cboStartupScreen_Click filters
    // them again for each title chosen.
    m_rsStartupLists = offer.Lists;
    m_MinStartupListOrder = offer.MinListOrder;
    m_MaxStartupListOrder = offer.MaxListOrder;

    m_LoadedDefaultTitle = v.DefaultTitle;
    // Unset and empty differ: empty means that no start-up title was stored, unset that the stored
    // one was not found. WriteStartupValue writes the title in the unset case even if the user
    // changed nothing.
    m_LoadedStartupTitleName.reset();
    const QSignalBlocker startup(m_cboStartup);
    if (m_LoadedDefaultTitle.isEmpty()) {
        m_cboStartup->setCurrentIndex(0);
        m_LoadedStartupTitleName = QString();
        return 0;
    }
    // The stored title is a caption, so it is looked up by text, and of titles sharing a caption
    // the first is selected. If none matches, the list is left without a selection.
    const int at = m_cboStartup->findText(m_LoadedDefaultTitle);
    m_cboStartup->setCurrentIndex(at);
    // SaveStartupValue stores the shown text, so the caption of the first entry can itself come
    // back as the stored title. It has to count as no title.
    if (at == 0)
        m_LoadedStartupTitleName = QString();
    else if (const auto loaded = recordAt(m_clsmainoptionStartupName.get(), at))
        m_LoadedStartupTitleName = loaded->ColumnName;
    return 0;
}

void frmOption::cboStartupScreen_Click()
{
    // The working collection is read, so a default list picked earlier appears again when the user
    // returns to this title.
    const auto record = recordAt(m_clsmainoptionStartup.get(), m_cboStartupScreen->currentIndex() + 1);
    const QString titleName = record ? record->ColumnName : QString();
    const QString defaultList = record ? record->DefaultListName : QString();
    const char* captionColumn = isChineseWord(optionText(0)) ? "ListNameChinese" : "ListNameEnglish";
    int defaultAt = -1;
    {
        const QSignalBlocker blocked(m_cboDefaultStartup);
        m_cboDefaultStartup->clear();
        const auto ofTitle = [&](int row) { return cell(m_rsStartupLists, row, "TitleName") == titleName; };
        for (int row : rowsByPlace(m_rsStartupLists, m_MinStartupListOrder, m_MaxStartupListOrder, ofTitle)) {
            const QString caption = cell(m_rsStartupLists, row, captionColumn);
            // Rows without a caption are left out, so an item's position is not its row. The list
            // name therefore travels as item data, and defaultAt counts items.
            if (caption.isEmpty())
                continue;
            const QString listName = cell(m_rsStartupLists, row, "ListName");
            m_cboDefaultStartup->addItem(caption, listName);
            // An empty list name never counts as the default, and of several rows with the same
            // name the first is taken.
            if (!listName.isEmpty() && listName == defaultList && defaultAt < 0)
                defaultAt = m_cboDefaultStartup->count() - 1;
        }
        // Without this the list would already stand at item 0, and selecting a default found there
        // would be no change and raise no signal.
        m_cboDefaultStartup->setCurrentIndex(-1);
    }
    // This runs outside the blocked scope, so cboDefaultStartup_Click runs and writes the same
    // list name back to the record.
    if (!defaultList.isEmpty() && defaultAt >= 0)
        m_cboDefaultStartup->setCurrentIndex(defaultAt);
}

void frmOption::cboDefaultStartup_Click()
{
    const auto record = recordAt(m_clsmainoptionStartup.get(), m_cboStartupScreen->currentIndex() + 1);
    if (!record)
        return;
    // The change stays in the working collection until WriteStartupValue sends it.
    record->DefaultListName = m_cboDefaultStartup->currentData().toString();
}

void frmOption::SaveStartupValue()
{
    currentOptionValues().DefaultTitle = m_cboStartup->currentText();
}

qint16 frmOption::WriteStartupValue(OptionDataCenter& dc, bool columnsRewritten)
{
    // The page was not loaded, or its load failed. That counts as success, so the rest of a save
    // can go on.
    if (!m_clsmainoptionStartup)
        return 0;
    // Every title is sent with its default list, changed or not. The first failure ends the method
    // before the start-up title is written. The flag tells the two uses of the call apart: false
    // for a title's list, true below for the start-up title.
    for (const auto& r : m_clsmainoptionStartup->records()) {
        if (MdlPublicFunction::SaveValsStartupToSvr(dc, false, QString(), r->ColumnName, r->DefaultListName) == -1)
            return -1;
    }
    // "<None>", or no choice: no start-up title.
    const auto chosen = recordAt(m_clsmainoptionStartup.get(), m_cboStartup->currentIndex());
    // The index is used without adding 1, because entry 0 is "<None>": index 2 is record 2. An
    // empty name stands for no start-up title.
    const QString chosenName = m_cboStartup->currentIndex() > 0 && chosen ? chosen->ColumnName : QString();
    // The title is written when it changed, or when this save rewrote the column tree, which
    // cleared every start-up flag.
    if (m_LoadedStartupTitleName && *m_LoadedStartupTitleName == chosenName && !columnsRewritten)
        return 0;
    // An unset m_LoadedStartupTitleName also leads here, since there is then no known earlier
    // title to compare with.
    return MdlPublicFunction::SaveValsStartupToSvr(dc, true, chosenName, QString(), QString());
}

// ---- Default query page

qint16 frmOption::LoadDefaultQueryValue()
{
    const bool chinese = isChineseWord(optionText(0));
    const CurrentOptionValues& v = currentOptionValues();
    // The defaults are gathered in this collection first. m_clsmainoptionQuery is replaced only at
    // the end, so when the first load fails it stays empty and WriteDefaultQueryValue has nothing
    // to write.
    m_clsmainoptionQuerySaved = std::make_unique<clsMainOptionQuerys>();
    if (!v.BaseConn || !v.DataCenter) {
        MdlProcess::ShowErrorMessage(
            ErrorInfo::make(91, QStringLiteral("Object variable not set"), QStringLiteral("LoadDefaultQueryValue")));
        return -1;
    }
    Recordset screens;
    Recordset defaults;
    // The queries go straight into the member, because cboQueryScreen_Click picks from them each
    // time a screen is chosen.
    if (MdlPublicFunction::GetSvrValDefaultQuery(*v.DataCenter, *v.BaseConn, screens, m_rsQueries, defaults) == -1)
        return -1;
    const char* titleColumn = chinese ? "TitleLabel_C" : "TitleLabel_E";
    const char* listColumn = chinese ? "ListLabel_C" : "ListLabel_E";
    const QString separator = chinese ? QStringLiteral(" ") : QStringLiteral(" - ");
    {
        const QSignalBlocker screensBlocked(m_cboQueryScreen);
        const QSignalBlocker queriesBlocked(m_cboDefaultQuery);
        m_cboQueryScreen->clear();
        m_cboDefaultQuery->clear();
        for (int row = 0; row < screens.recordCount(); ++row) {
            const QString title = cell(screens, row, titleColumn);
            const QString list = cell(screens, row, listColumn);
            // The separator appears only between two texts. In English "Accounts" and "Calls" give
            // "Accounts - Calls", while a screen with only one of them shows that one alone.
            const QString text = title.isEmpty() ? list : list.isEmpty() ? title : title + separator + list;
            const qint32 titleId = screens.value(row, screens.fieldIndex(u"TitleID")).toLong().value();
            const qint32 listId = screens.value(row, screens.fieldIndex(u"ListID")).toLong().value();
            // Each screen adds one item and one record, so item n belongs to record n + 1. The
            // click handlers rely on this.
            m_cboQueryScreen->addItem(text, listId);
            (void)m_clsmainoptionQuerySaved->Add(titleId, listId, QString(), QString());
        }
        m_cboQueryScreen->setCurrentIndex(-1);
    }
    for (int row = 0; row < defaults.recordCount(); ++row) {
        const Variant queryId = defaults.value(row, defaults.fieldIndex(u"DefaultQueryID"));
        const Variant titleId = defaults.value(row, defaults.fieldIndex(u"TitleID"));
        const Variant listId = defaults.value(row, defaults.fieldIndex(u"ListID"));
        // A row lacking any of the three IDs names no usable default and is passed over; its
        // screen keeps an empty query.
        if (queryId.isMissing() || titleId.isMissing() || listId.isMissing())
            continue;
        const qint32 title = titleId.toLong().value();
        const qint32 list = listId.toLong().value();
        // A default belongs to the pair of title and list. A pair that is not among the screens is
        // dropped, and if several rows name the same pair the last one stays, as each overwrites
        // the same record.
        for (const auto& r : m_clsmainoptionQuerySaved->records()) {
            if (r->TitleID == title && r->ListID == list) {
                r->DefaultQueryID = queryId.displayText();
                r->DefaultQueryName = cell(defaults, row, "DefaultQueryName");
                break;
            }
        }
    }
    // The copy is made only now, after the defaults are filled in, so both collections start equal
    // and the user's changes go to this one alone.
    m_clsmainoptionQuery = std::make_unique<clsMainOptionQuerys>();
    for (const auto& r : m_clsmainoptionQuerySaved->records())
        (void)m_clsmainoptionQuery->Add(r->TitleID, r->ListID, r->DefaultQueryID, r->DefaultQueryName);
    return 0;
}

void frmOption::cboQueryScreen_Click()
{
    const auto record = recordAt(m_clsmainoptionQuery.get(), m_cboQueryScreen->currentIndex() + 1);
    if (!record)
        return;
    int chosenAt = -1;
    {
        const QSignalBlocker blocked(m_cboDefaultQuery);
        m_cboDefaultQuery->clear();
        // The empty entry lets the user remove a default: its text and its data are both empty,
        // and cboDefaultQuery_Click puts them into the record.
        m_cboDefaultQuery->addItem(QString(), QString());
        const int titleColumn = m_rsQueries.fieldIndex(u"TitleID");
        for (int row = 0; row < m_rsQueries.recordCount(); ++row) {
            const Result<qint32> title = storesql::longOf(m_rsQueries.value(row, titleColumn));
            const Variant name = m_rsQueries.value(row, m_rsQueries.fieldIndex(u"QueryName"));
            // Queries are filtered by title alone, so two screens of one title with different
            // lists offer the same queries. Rows with an unreadable title or no name are left out.
            if (!title.ok() || title.value() != record->TitleID || name.isNull())
                continue;
            m_cboDefaultQuery->addItem(name.displayText(), cell(m_rsQueries, row, "QueryID"));
            // The empty entry holds index 0, so a match is at 1 or later. Of equal names within
            // the title the first is selected.
            if (chosenAt < 0 && !record->DefaultQueryName.isEmpty() && name.displayText() == record->DefaultQueryName)
                chosenAt = m_cboDefaultQuery->count() - 1;
        }
        // Adding the first entry selected it. Without this reset the list would show the empty
        // entry as if chosen, even where the record's query was not found.
        m_cboDefaultQuery->setCurrentIndex(-1);
    }
    // The selection runs cboDefaultQuery_Click, which writes the name and ID of that entry to the
    // record. When nothing matched, the record keeps what it had.
    if (chosenAt >= 0)
        m_cboDefaultQuery->setCurrentIndex(chosenAt);
}

void frmOption::cboDefaultQuery_Click()
{
    const auto record = recordAt(m_clsmainoptionQuery.get(), m_cboQueryScreen->currentIndex() + 1);
    if (!record)
        return;
    // The query picked is the one of this screen's title, even where another title has one of the same name.
    record->DefaultQueryName = m_cboDefaultQuery->currentText();
    // Name and ID must change together: the name is what cboQueryScreen_Click looks for, the ID is
    // what WriteDefaultQueryValue sends.
    record->DefaultQueryID = m_cboDefaultQuery->currentData().toString();
}

qint16 frmOption::WriteDefaultQueryValue(OptionDataCenter& dc)
{
    if (!m_clsmainoptionQuery)
        return 0;
    // Every screen is sent, changed or not, and one without a default goes with an empty ID. The
    // first failure stops the rest.
    for (const auto& r : m_clsmainoptionQuery->records()) {
        if (MdlPublicFunction::SaveValDefaultQueryToSvr(dc, r->TitleID, r->ListID, r->DefaultQueryID) == -1)
            return -1;
    }
    return 0;
}

// ---- Column page: its records are written when the tree came from the defaults or a place or a
// visibility differs from what was loaded.

qint16 frmOption::WriteColumnsValue(OptionDataCenter& dc, bool& rewritten, const std::function<void(const QString&)>& step)
{
    // Set first, so that the returns for no change and for failure both report false. The caller
    // needs the answer for WriteStartupValue, so the columns have to be written before the
    // start-up title.
    rewritten = false;
    // A difference in count settles the matter here and also keeps the loop below from running, so
    // saved[i] is reached only when both collections have the same length.
    bool changed = ColumnsFromDefaults() || m_clsmainoptionColumn.Count() != m_clsmainoptionColumnSaved.Count();
    const auto working = m_clsmainoptionColumn.records();
    const auto saved = m_clsmainoptionColumnSaved.records();
    for (int i = 0; !changed && i < working.size(); ++i) {
        const clsMainOptionColumn& a = *working[i];
        const clsMainOptionColumn& b = *saved[i];
        // Records are compared by position and in these six fields only; a difference in any other
        // field does not cause a write. The loop ends at the first difference.
        changed = std::tie(a.ListPos, a.ListVisible, a.ListSonPos, a.ListSonVisible, a.TitlePos, a.TitleVisible)
                  != std::tie(b.ListPos, b.ListVisible, b.ListSonPos, b.ListSonVisible, b.TitlePos, b.TitleVisible);
    }
    if (!changed)
        return 0;
    // One difference is enough to send the whole collection, not just the records that changed.
    // The step callback is handed on for the duration of the write.
    if (MdlPublicFunction::SaveValsColumnsToSvr(dc, m_clsmainoptionColumn, step) == -1)
        return -1;
    rewritten = true;
    return 0;
}

} // namespace qv::options
