// Row 2 of FieldMap (the assignment of each column) outlives the records shown, so the mapping is
// made once for the whole file; row 1 only ever holds the record last split.
#include "frmmapfile.h"

#include "clserror.h"
#include "dialoglook.h"
#include "fieldtitles.h"
#include "importfile.h"
#include "importrun.h"
#include "importsession.h"
#include "importtexts.h"
#include "twipsscale.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace qv::import {

namespace {

// The line over the sales fields names the kind of record the file goes into.
int targetTextOf(const QString& importType)
{
    if (importType == u"Account")
        return 191;
    if (importType == u"Product")
        return 192;
    if (importType == u"Price")
        return 193;
    // Contacts get this text, and so does any type not named above.
    return 187;
}

} // namespace

FrmMapfile::FrmMapfile(ImportSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmMapfile"));
    build();
    // A constructor cannot refuse to open the dialog, so load reports a file without data lines
    // through CloseMappingDialog, which the caller checks before showing it.
    load();
}

void FrmMapfile::build()
{
    auto label = [this](int l, int t, int w, int h) {
        auto* lab = placedTwips<QLabel>(this, l, t, w, h);
        return lab;
    };
    labFile = label(120, 240, 1335, 255);
    labFilePath = label(1560, 240, 4575, 375);
    labFilePath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labLinKman = label(120, 480, 3375, 255);
    labData = label(120, 840, 1935, 375);
    labName = label(2400, 840, 2055, 375);
    labSelect = label(4680, 840, 1815, 255);
    for (QLabel* l : {labData, labName})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setColumnCount(2);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeTwips(ListView1, 120, 1200, 4335, 2400);
    List1 = placedTwips<QListWidget>(this, 4680, 1200, 1935, 2400);

    labRecord = label(120, 3650, 735, 255);
    labRecordNumber = label(960, 3650, 615, 255);
    labSum = label(1680, 3650, 495, 255);
    labRecordSet = label(2280, 3650, 615, 255);
    lblProcess = label(3600, 3650, 2775, 255);
    lblProcess->setText(QStringLiteral("Process "));
    lblProcess->hide();

    auto button = [this](int l, int t, int w, int h) {
        auto* b = placedTwips<QPushButton>(this, l, t, w, h);
        // Push buttons in a QDialog are auto-default, so Enter would press one of them; here a
        // button has to be chosen deliberately.
        b->setAutoDefault(false);
        return b;
    };
    cmmPrevious = button(120, 3950, 1935, 375);
    cmmNext = button(2520, 3950, 1935, 375);
    cmmOK = button(4680, 3950, 930, 375);
    cmmCancel = button(5685, 3950, 930, 375);
    fixClientSize(this, 6690, 4395);

    connect(cmmPrevious, &QPushButton::clicked, this, [this] { cmmPrevious_Click(); });
    connect(cmmNext, &QPushButton::clicked, this, [this] { cmmNext_Click(); });
    connect(cmmOK, &QPushButton::clicked, this, [this] { cmmOK_Click(); });
    connect(cmmCancel, &QPushButton::clicked, this, [this] { cmmCancel_Click(); });
    // A row chosen with the keyboard is as good as one clicked: the field goes where the mark is.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        // Clearing the list reports a null item, which is skipped so that m_selectedRow survives a
        // rebuild. Tree rows count from 0 and m_selectedRow from 1, hence the + 1.
        if (item)
            ListView1_ItemClick(ListView1->indexOfTopLevelItem(item) + 1);
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { List1_DblClick(List1->row(item)); });
}

void FrmMapfile::load()
{
    // Both lists are filled to kMaxColumns with empty texts, so later code can write by index
    // without growing them. An empty name marks a column that no record has reached yet.
    m_values = QStringList(kMaxColumns);
    m_names = QStringList(kMaxColumns);
    labFilePath->setText(m_session.ImportFilePath);

    // Entry 0 must be the "ignore" text, as List1_DblClick tests for it by position. The titles
    // follow in index order, so entry 1 is index 102 for each of the three types.
    List1->addItem(importText(132));
    const auto [first, last] = titleRangeOf(m_session.CurrentImportType);
    for (int index = first; index <= last; ++index)
        List1->addItem(m_session.FieldTitles.value(index));

    applyDialogFont(this, m_session);
    applyDialogBackColor(this, m_session);
    for (QLabel* l : {labFile, labFilePath, labLinKman, labData, labName, labSelect, labRecord, labRecordNumber, labSum,
                      labRecordSet, lblProcess})
        applyDialogBackColor(l, m_session);

    setWindowTitle(importText(194));
    labFile->setText(importText(157));
    labLinKman->setText(importText(targetTextOf(m_session.CurrentImportType)));
    labData->setText(importText(158));
    labName->setText(importText(159));
    labSelect->setText(importText(160));
    labRecord->setText(importText(167));
    labSum->setText(importText(168));
    cmmPrevious->setText(importText(161));
    cmmNext->setText(importText(162));
    cmmOK->setText(importText(154));
    cmmCancel->setText(importText(155));
    layHeaders();

    // Set to 0 before the read, so a file that cannot be read or holds no records leaves no count
    // from an earlier import, and Next finds no line to go to.
    m_session.TotalRecordCount = 0;
    auto read = readImportFile(m_session.ImportFilePath, m_session.delimiter());
    if (!read.ok()) {
        m_session.ErrorDisplay().ShowError(importText(181), 0, read.error().description);
        return;
    }
    if (read.value().records.isEmpty()) {
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(904, {m_session.ImportFilePath}));
        return;
    }
    // Moves the lines out of the result, which is not used again afterwards.
    m_fileLines = std::move(read).value().records;
    m_session.TotalRecordCount = qint32(m_fileLines.size());

    const qint32 f = m_session.firstDataLine();
    m_displayedLine = f;
    // A file with only its line of field names has nothing to import. The flag is set instead of
    // closing here, because the dialog is still under construction and not yet shown.
    if (m_session.FirstLineIsFieldName != 0 && m_session.TotalRecordCount == 1) {
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(135));
        m_session.CloseMappingDialog = true;
        return;
    }
    m_session.CurrentLine = FileLine(f);
    m_tooManyFields = false;
    // split empties the text it is given, so it works on a copy and CurrentLine keeps the whole
    // line.
    QString workLine = m_session.CurrentLine;
    chkMap0(workLine);
    if (m_tooManyFields) {
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(184));
        return;
    }
    labRecordNumber->setText(QStringLiteral("1"));
    // Counts data lines only: with 10 lines in the file and the first data line at 2, it shows 10
    // - 2 + 1 = 9.
    labRecordSet->setText(QString::number(m_session.TotalRecordCount - f + 1));
}

// Lines count from 1. A number outside the file gives an empty text, which split reports as an
// error.
QString FrmMapfile::FileLine(qint32 number) const
{
    return number >= 1 && number <= m_fileLines.size() ? m_fileLines.at(number - 1) : QString();
}

// Rows and columns count from 1: row 1 is the cell of the record last split, row 2 the field
// assigned to that column. Anything else gives an empty text.
QString FrmMapfile::FieldMap(int row, int column) const
{
    if (column < 1 || column > kMaxColumns)
        return {};
    return row == 1 ? m_values.at(column - 1) : row == 2 ? m_names.at(column - 1) : QString();
}

void FrmMapfile::layHeaders()
{
    ListView1->clear();
    ListView1->setHeaderLabels({importText(158), importText(908)});
    const ui::TwipsScale scale;
    ListView1->header()->resizeSection(0, scale.toPixelsX(2167));
    ListView1->header()->resizeSection(1, scale.toPixelsX(2167));
}

void FrmMapfile::chkMap0(QString& m_strRecords)
{
    split(m_strRecords, true);
}

// Splits exactly as chkMap0 does, but leaves the list and its selection alone; only m_values,
// m_names and m_columnCount change.
void FrmMapfile::chkMap1(QString& m_strRecords)
{
    split(m_strRecords, false);
}

// Takes the line apart into m_values and consumes it: after a split, line is empty. m_columnCount
// tells how many entries belong to this record.
void FrmMapfile::split(QString& line, bool show)
{
    if (show)
        layHeaders();
    if (line.isEmpty()) {
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(135));
        return;
    }
    const SplitColumns split = splitColumns(line, m_session.delimiter(), kMaxColumns);
    line.clear();
    m_columnCount = 0;
    for (const QString& value : split.columns) {
        ++m_columnCount;
        m_values[m_columnCount - 1] = value;
        // Only a column met for the first time gets "ignore". An assignment already made stays,
        // which is how a mapping chosen on one record holds for all the others.
        if (m_names.at(m_columnCount - 1).isEmpty())
            m_names[m_columnCount - 1] = importText(132);
        // The tree owns the new item through its parent argument, and clear() deletes it.
        if (show)
            new QTreeWidgetItem(ListView1, {value, QLatin1Char('<') + m_names.at(m_columnCount - 1) + QLatin1Char('>')});
    }
    // The columns up to the limit are already stored and listed at this point. The flag is only
    // raised here, and the message is left to load and showLine, which clear it before each split.
    if (split.tooManyFields) {
        m_tooManyFields = true;
        return;
    }
    if (show && m_columnCount > 0) {
        m_selectedRow = 1;
        // Makes the first row current, which also runs ListView1_ItemClick through the signal, so
        // a double-click on a field has a target at once.
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    }
}

// Lists the same record again with its new assignments, without splitting the line a second time.
// The selected row is restored afterwards, so the user stays on the column just assigned.
void FrmMapfile::rebuildList()
{
    layHeaders();
    for (int c = 1; c <= m_columnCount; ++c)
        new QTreeWidgetItem(ListView1, {m_values.at(c - 1), QLatin1Char('<') + m_names.at(c - 1) + QLatin1Char('>')});
    // topLevelItem answers null for a row that is not there, and then no row becomes current.
    if (QTreeWidgetItem* item = ListView1->topLevelItem(m_selectedRow - 1)) {
        ListView1->setCurrentItem(item);
        ListView1->scrollToItem(item);
    }
}

void FrmMapfile::ListView1_ItemClick(int position)
{
    m_selectedRow = position;
}

void FrmMapfile::List1_DblClick(int entry)
{
    // Nothing to assign to while no record is shown, or to a row the list does not hold.
    if (m_columnCount == 0 || m_selectedRow < 1 || m_selectedRow > m_columnCount || entry < 0 || entry >= List1->count())
        return;
    const QString ignore = importText(132);
    m_selectedField = entry == 0 ? ignore : List1->item(entry)->text();
    // Every column that holds an assignment is searched, also those past the record shown: a field
    // given to two columns would leave the run two values for one field.
    for (int c = 1; c <= kMaxColumns; ++c) {
        // With "Email" already on column 1, choosing it for column 3 shows the message and gives
        // column 3 "ignore"; column 1 keeps the field. "Ignore" itself may stand on any number of
        // columns, so finding it merely ends the search.
        if (!m_names.at(c - 1).isEmpty() && m_names.at(c - 1) == m_selectedField) {
            if (m_selectedField != ignore) {
                m_session.ErrorDisplay().ShowError(importText(181), 0, m_selectedField + importText(177));
                m_selectedField = ignore;
            }
            break;
        }
    }
    // Writes to m_names first, because rebuildList draws the assignments from there.
    m_names[m_selectedRow - 1] = m_selectedField;
    rebuildList();
}

void FrmMapfile::showLine(qint32 number)
{
    m_displayedLine = number;
    m_session.CurrentLine = FileLine(number);
    // Cleared before the split, since split only ever sets it; otherwise one overlong record would
    // make every later one look overlong.
    m_tooManyFields = false;
    QString workLine = m_session.CurrentLine;
    chkMap0(workLine);
    if (m_tooManyFields)
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(184));
    else
        labRecordNumber->setText(QString::number(m_displayedLine - m_session.firstDataLine() + 1));
}

void FrmMapfile::cmmPrevious_Click()
{
    // Stops at the first data line, so a line of field names cannot be reached as a record.
    if (m_displayedLine - 1 < m_session.firstDataLine())
        return;
    showLine(m_displayedLine - 1);
}

void FrmMapfile::cmmNext_Click()
{
    if (m_displayedLine + 1 > m_session.TotalRecordCount)
        return;
    showLine(m_displayedLine + 1);
}

void FrmMapfile::cmmOK_Click()
{
    runImport(*this, m_session);
}

void FrmMapfile::cmmCancel_Click()
{
    reject();
}

} // namespace qv::import
