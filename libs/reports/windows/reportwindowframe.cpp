// The frame's handlers follow the controls' events: the page box shows a page and re-applies the
// zoom, the zoom box accepts 10 to 400 and falls back to its tag, a resize fits the display book.
#include "reportwindowframe.h"

#include "mdldrawtable.h"
#include "mdltoolproc.h"
#include "reportstate.h"

#include "proxy/datacenter.h"
#include "messageboxport.h"
#include "stringtable.h"

#include "sql/lexer.h"

#include <QDate>
#include <QLocale>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace qv::reports {

DisplayOptions listDisplayOptions()
{
    return {{59, 0}, {15, 0}, {14, 0}, {63, 1}, {112, 1}, {1446, 0}, {67, 0}, {1, 0},  {72, 0}, {26, 1},
            {23, 1}, {24, 0}, {27, 1}, {75, 1}, {21, 1},  {22, 0},   {64, 1}, {16, 0}, {6, 2},  {25, 2}};
}

DisplayOptions templateDisplayOptions()
{
    // Building on the list set keeps both sets the same except for option 75: a change made above
    // reaches the template windows too, and the order of the options stays.
    DisplayOptions options = listDisplayOptions();
    for (DisplayOption& option : options)
        if (option.id == kSheetSettingN)
            option.value = 0;
    return options;
}

namespace {

// GetReport on the DataCenter the report entry was given.
class DataCenterReportPort final : public ReportDataPort {
public:
    qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        // The DataCenter is looked up again on every call, so a changed one is used at once. The
        // lookup also refreshes what lastError() reports, which is why it comes before the
        // request.
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->GetReport(groups, detail, reportName, frameName, condition, orderBy) : -1;
    }
    qint32 OpenRecordset(Recordset& rows, const QString& frameName, const QString& condition) override
    {
        proxy::DataCenter* dc = m_calls.session();
        return dc ? dc->OpenRecordset(rows, frameName, {}, condition) : -1;
    }
    ErrorInfo lastError() override { return m_calls.lastError(); }

private:
    ReportDataCenterCalls m_calls;
};

// The static is built on first use and handed out by reference, so setReportDataPort can assign
// through it and reportDataPort can test it. An empty pointer means no port is installed.
std::shared_ptr<ReportDataPort>& installedPort()
{
    static std::shared_ptr<ReportDataPort> s_port;
    return s_port;
}

// The whole-number part of the number a text starts with (Val): "150%" 150, "33.9" 33, "x" 0.
qint32 leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    // Eleven characters hold a sign and ten digits, enough for any 32-bit value and too few to
    // overflow 64 bits. "99999999999" is then clamped to 2147483647. The lower bound is
    // -2147483647, so a result can always be negated.
    const qlonglong v = m.captured(1).left(11).toLongLong(&ok);
    return ok ? qint32(std::clamp<qlonglong>(v, -2147483647LL, 2147483647LL)) : 0;
}

// Toolbar positions 1 to 13: an empty key is a separator.
constexpr const char* kToolbarKeys[13] = {"",        "KeySaveTo", "", "KeyPrint", "KeyPringSetup",
                                          "",        "KeyMail",   "", "KeyFirst", "KeyPrevious",
                                          "KeyNext", "KeyLast",   ""};
// The button pictures: the desktop theme's, else the style's own.
struct ToolbarIcon {
    const char* theme;
    QStyle::StandardPixmap fallback;
};
// Read by the same index as kToolbarKeys: a button moved or added in one array must be moved or
// added in the other. The separators' entries only hold the place and are not read.
constexpr ToolbarIcon kToolbarIcons[13] = {{"", QStyle::SP_CustomBase},
                                           {"document-save", QStyle::SP_DialogSaveButton},
                                           {"", QStyle::SP_CustomBase},
                                           {"document-print", QStyle::SP_FileDialogContentsView},
                                           {"document-properties", QStyle::SP_FileDialogDetailedView},
                                           {"", QStyle::SP_CustomBase},
                                           {"mail-send", QStyle::SP_FileLinkIcon},
                                           {"", QStyle::SP_CustomBase},
                                           {"go-first", QStyle::SP_MediaSkipBackward},
                                           {"go-previous", QStyle::SP_ArrowLeft},
                                           {"go-next", QStyle::SP_ArrowRight},
                                           {"go-last", QStyle::SP_MediaSkipForward},
                                           {"", QStyle::SP_CustomBase}};

} // namespace

proxy::DataCenter* ReportDataCenterCalls::session()
{
    // m_missing remembers what this call saw, so that a later lastError() can tell a missing
    // DataCenter from an error the DataCenter itself left.
    proxy::DataCenter* dc = reportState().ReportDataCenter;
    m_missing = dc == nullptr;
    return dc;
}

Result<ReportDataCenterCalls::User> ReportDataCenterCalls::user()
{
    proxy::DataCenter* dc = session();
    if (!dc)
        return lastError();
    // The steps stop at the first failure. Without a personal information object the error comes
    // from the DataCenter, while a failed UID or TEAMID brings its own error.
    const std::shared_ptr<proxy::PersonalInformation> me = dc->MyInfo();
    if (!me)
        return lastError();
    const Result<qint32> uid = me->UID();
    if (!uid)
        return uid.error();
    const Result<qint32> team = me->TEAMID();
    if (!team)
        return team.error();
    return User{uid.value(), team.value()};
}

ErrorInfo ReportDataCenterCalls::lastError() const
{
    proxy::DataCenter* dc = reportState().ReportDataCenter;
    // m_missing is the finding of the last session() call, so a DataCenter set after a failed call
    // does not hide that failure. The null test covers one that has gone since, before it is
    // dereferenced below.
    if (m_missing || !dc)
        return ErrorInfo{quint32(-1), QStringLiteral("View Report"), windowText(3021)};
    proxy::ErrorInformation& e = dc->ErrInfo();
    return ErrorInfo{quint32(e.Number()), e.Source(), e.Description()};
}

ErrorInfo portFailure(ErrorInfo error)
{
    // Callers turn this error into a failed Status. A port that answered below 0 but left no error
    // would otherwise look like success, so the number becomes 4294967295 while source and
    // description stay as they were.
    if (!error.isError())
        error.number = quint32(-1);
    return error;
}

// Not pure, so a port that serves only GetReport need not override it. This body sets no error
// itself; the caller gets one from the port's lastError().
qint32 ReportDataPort::OpenRecordset(Recordset&, const QString&, const QString&)
{
    return -1;
}

ReportDataPort& reportDataPort()
{
    static DataCenterReportPort s_dataCenterPort;
    // The caller receives a plain reference, and an installed port lives only as long as a
    // shared_ptr holds it. The port must therefore not be replaced while a report is still
    // fetching through it.
    if (const std::shared_ptr<ReportDataPort>& port = installedPort())
        return *port;
    return s_dataCenterPort;
}

QString titledHeading(const QString& name, const QString& variant)
{
    // The name "Sales" with the variant " (Ann)" gives "Sales (Ann)", while "by Month" is joined
    // to it through text 3026 with both parts trimmed. A variant of blanks alone counts as none.
    // Once shown is not empty, variant.front() below is valid too.
    const QString shown = variant.trimmed();
    if (shown.isEmpty())
        return name;
    // A variant that brings its own opening (" (Ann)", a bracketed owner) follows the name as it is.
    if (variant.front().isSpace() || shown.front() == u'(' || shown.front() == u'\uFF08')
        return name + variant;
    return windowText(3026, {name.trimmed(), shown});
}

void setReportDataPort(std::shared_ptr<ReportDataPort> port)
{
    installedPort() = std::move(port);
}

QString windowText(int number, const QStringList& args)
{
    // Both tables are loaded once, at the first call, and the language is asked for at every call,
    // so a change of language takes effect without loading again.
    static const text::StringTable s_english =
        text::StringTable::load(QStringLiteral("ReportWindows"), text::Language::English);
    static const text::StringTable s_chinese =
        text::StringTable::load(QStringLiteral("ReportWindows"), text::Language::Chinese);
    QString text = (text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
    // Fills %1 to %9, each wherever it occurs in the text; arguments past the ninth are ignored.
    for (qsizetype i = 0; i < args.size() && i < 9; ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), args.at(i));
    return text;
}

ReportWindowFrame::ReportWindowFrame(const FrameValues& values, QWidget* parent)
    : QDialog(parent),
      m_values(values),
      m_style(new ReportBook(this)),
      m_work(new ReportBook(this)),
      m_display(new ReportView(this)),
      m_toolbar(new QToolBar(this)),
      m_pageBox(new QComboBox(this)),
      m_zoomBox(new QComboBox(this))
{
    // Only a caption for the time before load(), which sets text 1007.
    setWindowTitle(QStringLiteral("报表浏览器"));
    Qt::WindowFlags flags = windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint;
    setWindowFlags(flags | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(values.sizableBorder);

    // 10395 x 360 twips at 0,0, as designed (15 twips a pixel at 96 dpi).
    m_toolbar->setGeometry(0, 0, 693, 24);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 0; i < 13; ++i) {
        if (*kToolbarKeys[i] == '\0') {
            m_toolbar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(kToolbarKeys[i]);
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(kToolbarIcons[i].theme),
                                            style()->standardIcon(kToolbarIcons[i].fallback));
        QAction* action = m_toolbar->addAction(icon, key);
        action->setObjectName(key);
        action->setData(key);
        connect(action, &QAction::triggered, this, [this, key] { toolbarClick(key); });
    }

    m_pageBox->setEditable(false);
    // In pixels this is left 224, top 2, width 54 and height 21, on top of the toolbar's strip.
    m_pageBox->setGeometry(3360 / 15, 30 / 15, 810 / 15, 315 / 15);
    // activated fires for the user's choice only, not for setCurrentIndex. That is why finishPages
    // has to call pageBoxClick itself after choosing page 1.
    connect(m_pageBox, &QComboBox::activated, this, [this](int) { pageBoxClick(); });

    m_zoomBox->setEditable(true);
    // Without NoInsert, Enter would add each typed zoom to the list.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->addItems({QStringLiteral("300"), QStringLiteral("250"), QStringLiteral("200"), QStringLiteral("150"),
                         QStringLiteral("125"), QStringLiteral("100"), QStringLiteral("75"), QStringLiteral("50"),
                         QStringLiteral("25")});
    m_zoomBox->setCurrentIndex(-1);
    m_zoomBox->setEditText(QStringLiteral("100%"));
    // The default 4230 gives left 282 and top 2; any other value sits at the top edge, so 4200
    // gives left 280 and top 0.
    m_zoomBox->setGeometry(values.zoomBoxLeft / 15, (values.zoomBoxLeft == 4230 ? 30 : 0) / 15, 885 / 15, 315 / 15);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int) { zoomBoxClick(); });
    // A typed zoom is taken as typed: no completion from the list ("10" is not "100").
    m_zoomBox->setCompleter(nullptr);
    // The box is its line's focus proxy: keys and the focus reach the box first, which hands them
    // to the line without its filters, so both are watched.
    m_zoomBox->installEventFilter(this);
    m_zoomBox->lineEdit()->installEventFilter(this);

    if (values.statusBar) {
        m_statusBar = new QStatusBar(this);
        m_statusBar->setSizeGripEnabled(false);
    }
    // The boxes are siblings of the toolbar, not its children, and lie over it. They must be
    // raised after it or it would cover them.
    m_toolbar->raise();
    m_pageBox->raise();
    m_zoomBox->raise();
}

ReportWindowFrame::~ReportWindowFrame()
{
    // For a window destroyed without passing through done(). After done() the flag is set, so the
    // data is not released a second time.
    if (!m_released)
        mdlToolProc::ReleaseReportData();
}

void ReportWindowFrame::showModal()
{
    load();
    exec();
}

void ReportWindowFrame::load()
{
    ReportState& state = reportState();
    // The state must be reset before BuildReport runs, because the routine fills the page list and
    // current row that finishPages reads. Windows with pages of fixed length pass height 0, as
    // they are not cut by height.
    state.beginReport(m_values.fixedLengthPages ? 0 : m_values.pageHeight);
    // These members are public working copies. Taking them from the window's values at each load
    // undoes whatever an earlier layout changed.
    DisplayPageWidth = m_values.displayPageWidth;
    DisplayPageHeight = m_values.displayPageHeight;
    ReportColumns = m_values.reportColumns;
    m_released = false;
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowTitle(windowText(1007));
    if (m_values.hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    BuildReport();
    // Clears the whole cursor stack, whether or not the hourglass was set here, so a pointer left
    // by BuildReport goes as well. After reportFailure the stack is already empty and the loop
    // does nothing.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void ReportWindowFrame::pageBoxClick()
{
    // An empty page box gives 0: CurrentPage becomes 0, pageSheet answers 0 and the display book
    // stays on its sheet.
    const qint32 n = leadingNumber(m_pageBox->currentText());
    reportState().CurrentPage = n;
    // pageSheet may first lay the page's rows on the shared last sheet, so it has to be asked
    // every time, even if the sheet number turns out the same.
    if (const int sheet = pageSheet(n); sheet > 0)
        (void)displayBook().setSheet(sheet);
    // Comes after the change of sheet, so that the zoom and the move to cell (1, 1) apply to the
    // page now shown.
    zoomBoxClick();
}

void ReportWindowFrame::zoomBoxClick()
{
    // With the tag at "100%", typing "150" sets the zoom and makes tag and text "150%". Typing
    // "500" or "abc" (read as 0) fails the range and puts "100%" back.
    const qint32 v = leadingNumber(m_zoomBox->currentText());
    if (v >= kMinZoom && v <= kMaxZoom) {
        ReportBook& book = displayBook();
        (void)book.SetActiveCell(1, 1);
        book.ShowActiveCell();
        (void)book.setZoom(v);
        // The tag is read back from the book instead of from the typed number, so the box shows
        // the zoom the book really has.
        m_zoomTag = QString::number(book.Zoom()) + u'%';
        m_zoomBox->setEditText(m_zoomTag);
    } else {
        m_zoomBox->setEditText(m_zoomTag);
    }
    m_zoomBox->lineEdit()->selectAll();
    // Read again because the text may have been replaced above: after a refused entry this is the
    // last accepted zoom, not the refused one.
    const qint32 zoom = leadingNumber(m_zoomBox->currentText());
    // Here the display is fitted to the new zoom but the state keeps its old one, which a later
    // resize uses unless the window always fits at 100.
    if (m_values.keepZoomPercent) {
        fitDisplay(zoom);
        return;
    }
    reportState().ZoomPercent = zoom;
    fitDisplay(zoom);
}

void ReportWindowFrame::zoomBoxGotFocus()
{
    // The text present when the focus arrives becomes the fallback for whatever is typed next.
    m_zoomTag = m_zoomBox->currentText();
}

qint32 ReportWindowFrame::zoomBoxKeyPress(qint32 keyAscii)
{
    // Enter applies the zoom first and then goes through the same filter as the other keys, whose
    // answer decides whether the box sees it.
    if (keyAscii == 13)
        zoomBoxClick();
    return mdlDrawTable::FilterKeyAscii(QStringLiteral("0123456789"), keyAscii, true);
}

void ReportWindowFrame::toolbarClick(const QString& key)
{
    mdlToolProc::DoReportToolbarAction(key, *m_work, *m_pageBox);
}

bool ReportWindowFrame::sheetSettingN(int sheet) const
{
    if (sheet < 1 || sheet > m_sheetOptions.size())
        return false;
    for (const DisplayOption& option : m_sheetOptions.at(sheet - 1))
        if (option.id == kSheetSettingN)
            return option.value != 0;
    return false;
}

void ReportWindowFrame::beginBuild()
{
    // The layout routine must then append the first work-book row of each page; finishPages adds
    // the closing entry.
    reportState().PageBreaks.clear();
    DetailOffset = 0;
}

Status ReportWindowFrame::fetchReport(Recordset& groups, Recordset& detail)
{
    const ReportState& state = reportState();
    ReportDataPort& port = reportDataPort();
    // The port starts from empty recordsets, whatever the caller's objects held before.
    groups = Recordset();
    detail = Recordset();
    if (port.GetReport(groups, detail, state.ReportName, state.FrameName, state.ReportCondition, state.ReportSortOrder)
        < 0) {
        return portFailure(port.lastError());
    }
    return {};
}

void ReportWindowFrame::finishPages(const DisplayOptions& options)
{
    ReportState& state = reportState();
    // The work book prints on the page its style book was designed for (landscape for the lists),
    // so that a report page of rows fills one printed page; its paper and footer stay the work book's.
    {
        BookPageSetup setup = m_work->PageSetup();
        const BookPageSetup& designed = m_style->PageSetup();
        // The setup is applied only when orientation or a margin differs, so books that already
        // agree are left alone.
        if (setup.orientation != designed.orientation || setup.marginLeft != designed.marginLeft
            || setup.marginTop != designed.marginTop || setup.marginRight != designed.marginRight
            || setup.marginBottom != designed.marginBottom) {
            setup.orientation = designed.orientation;
            setup.marginLeft = designed.marginLeft;
            setup.marginTop = designed.marginTop;
            setup.marginRight = designed.marginRight;
            setup.marginBottom = designed.marginBottom;
            (void)m_work->ApplyPageSetup(setup);
        }
    }
    // CurrentRow must be the row after the last one written. Breaks 1 and 31 with CurrentRow 61
    // become 1, 31, 61: two pages, rows 1 to 30 and 31 to 60. If the layout recorded no page, the
    // single entry gives 0 pages.
    state.PageBreaks.append(state.CurrentRow);
    const qsizetype count = state.PageBreaks.size();
    const int pages = int(count - 1);
    ReportBook& display = displayBook();
    // The display book starts with three sheets, as the other books do.
    while (display.SheetCount() < 3)
        (void)display.InsertSheets(display.SheetCount() + 1, 1);
    // A book holds at most kMaxSheets sheets: the pages past the last sheet but one share that last
    // sheet, which takes a page's rows when the page is shown.
    const int wanted = std::min<int>(pages + 2, kMaxSheets);
    // Five pages want 7 sheets, so a book of three gets four more, inserted at position 2.
    if (wanted > display.SheetCount())
        (void)display.InsertSheets(2, wanted - display.SheetCount());
    // Kept beyond this call because pageSheet lays the later pages on the shared sheet only when
    // they are asked for.
    m_pageOptions = options;
    m_sheetOptions.clear();
    // With kMaxSheets pages, pages 1 to kMaxSheets - 1 get their own sheets now and the last page
    // waits for the last sheet, which is left free here.
    m_eagerPages = pages + 2 <= kMaxSheets ? pages : kMaxSheets - 1;
    for (int k = 1; k <= m_eagerPages; ++k)
        layPageSheet(k, k);
    (void)display.setSheet(1);
    m_pageBox->clear();
    for (int k = 1; k <= pages; ++k)
        m_pageBox->addItem(QString::number(k));
    // A report without pages returns before pageBoxClick, so neither CurrentPage nor the zoom is
    // touched.
    if (m_pageBox->count() < 1) {
        m_pageBox->setEnabled(false);
        return;
    }
    m_pageBox->setEnabled(true);
    m_pageBox->setCurrentIndex(0);
    pageBoxClick();
}

int ReportWindowFrame::pageSheet(int page)
{
    // The closing entry is not a page. An empty list gives -1, so every page number is refused
    // until finishPages has run.
    const int pages = int(reportState().PageBreaks.size()) - 1;
    if (page < 1 || page > pages)
        return 0;
    if (page <= m_eagerPages)
        return page;
    // The shared sheet is filled again only when it holds another page, so choosing the same page
    // twice copies nothing.
    if (m_spareSheetPage != page)
        layPageSheet(page, kMaxSheets);
    return kMaxSheets;
}

void ReportWindowFrame::layPageSheet(int page, int sheet)
{
    const ReportState& state = reportState();
    ReportBook& display = displayBook();
    (void)display.setSheet(sheet);
    // Grows the list until index sheet - 1 exists, as the assignment below needs.
    while (m_sheetOptions.size() < sheet)
        m_sheetOptions.append(DisplayOptions{});
    m_sheetOptions[sheet - 1] = m_pageOptions;
    const qint32 columns = ReportColumns;
    const qint32 first = state.PageBreaks.at(page - 1);
    // With breaks 31 and 61 this is 30 rows: work-book rows 31 to 60 go to display rows 1 to 30.
    // The row count is then taken through 0, so that the shared sheet does not keep rows of the
    // page it held before.
    const qint32 rows = state.PageBreaks.at(page) - first;
    (void)display.setRowCount(0);
    (void)display.setColumnCount(columns);
    (void)display.setRowCount(rows);
    if (rows > 0)
        mdlDrawTable::CopyBookRange(display, *m_work, 1, 1, rows, columns, m_work->BookHandle(), first, 1,
                                    first + rows - 1, columns);
    // Only the shared sheet is tracked; a page with a sheet of its own is never laid again by
    // pageSheet.
    if (sheet == kMaxSheets)
        m_spareSheetPage = page;
    if (m_values.fixedLengthPages)
        return;
    const qint64 sum = mdlDrawTable::SumRowHeights(1, rows, display);
    // With a page height of 8500 and rows adding up to 8000, one extra row of 500 fills the page.
    // An exact fit gets a filler of height 0, and a page that is already too tall gets none.
    if (sum <= state.PageHeight) {
        (void)display.setRowCount(rows + 1);
        (void)display.setRowHeight(rows + 1, qint32(state.PageHeight - sum));
    }
}

void ReportWindowFrame::reportFailure(const ErrorInfo& error)
{
    // The wait pointer must go before the message box opens, since the user has to answer it while
    // load() is still running.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (error.source == QLatin1String(kMonitorSource) || error.source == QLatin1String(kSystemMonitorSource)) {
        (void)displayBook().setCellText(1, 1, error.source + u' ' + error.description);
        return;
    }
    ui::messageBoxPort()->show(
        ui::MessageBoxRequest{error.source, error.description, ui::MessageIcon::None, ui::MessageButtons::Ok, 0});
}

void ReportWindowFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mdlToolProc::ShowToolbarTips(*m_toolbar);
}

void ReportWindowFrame::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The dialog has no layout to place its children, so the bar is put along the bottom 17 pixels
    // by hand at every resize.
    if (m_statusBar)
        m_statusBar->setGeometry(0, height() - 17, width(), 17);
    fitDisplay(m_values.fitAt100OnResize ? 100 : reportState().ZoomPercent);
}

void ReportWindowFrame::done(int result)
{
    // Accepting, rejecting and closing a QDialog all end here. The flag set next keeps the
    // destructor from releasing the data again.
    mdlToolProc::ReleaseReportData();
    m_released = true;
    QDialog::done(result);
}

bool ReportWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_zoomBox || watched == m_zoomBox->lineEdit()) {
        // Only noted, not consumed: the event goes on to the base class, so the box still takes
        // the focus.
        if (event->type() == QEvent::FocusIn)
            zoomBoxGotFocus();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            qint32 ascii = 0;
            // Both Enter keys and Backspace are mapped by key code, because their text is not
            // printable and would otherwise fall through to the last branch.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                ascii = 13;
            else if (key->key() == Qt::Key_Backspace)
                ascii = 8;
            else if (!key->text().isEmpty() && key->text().at(0).isPrint())
                ascii = key->text().at(0).unicode();
            else
                return false; // moving keys work as the box makes them
            // A filter answer of 0 means the key is dropped: returning true stops the event before
            // it reaches the box. Any other answer lets the key through unchanged.
            return zoomBoxKeyPress(ascii) == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReportWindowFrame::fitDisplay(qint32 zoom)
{
    // The members are 0 until load() has run, and a resize can come earlier; the window's own
    // values serve then.
    qint32 width = DisplayPageWidth > 0 ? DisplayPageWidth : m_values.displayPageWidth;
    qint32 height = DisplayPageHeight > 0 ? DisplayPageHeight : m_values.displayPageHeight;
    // Catches a zoom from the state that lies outside 10 to 400; the zoom box passes on only
    // accepted values.
    if (zoom < kMinZoom || zoom > kMaxZoom)
        zoom = 100;
    (void)mdlDrawTable::FitDisplayBook(*this, *m_display, *m_work, width, height, zoom);
}

namespace {

std::optional<double> frameCellNumber(const QString& text)
{
    bool ok = false;
    // The user's locale goes first, and its reading wins where both would fit: "1,234" is 1234 in
    // an English locale and 1.234 in a German one. The C locale then takes point decimals the
    // user's locale refuses.
    double v = QLocale().toDouble(text, &ok);
    if (!ok)
        v = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QDate frameCellDate(const QString& text)
{
    // Ten characters are the length of yyyy-MM-dd, so "2024-03-05 14:30" is read by its day. The
    // locale's short format is tried on the whole text, and if that fails too the date returned is
    // invalid.
    const QString day = text.trimmed().left(10);
    QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        date = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    return date;
}

// "hh:mm" or "hh:mm:ss" as seconds since midnight.
std::optional<int> frameCellSeconds(const QString& text)
{
    static const QRegularExpression time(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
    const QRegularExpressionMatch m = time.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // "9:05" gives 9 x 3600 + 5 x 60 = 32700. The pattern admits any two digits, so the ranges are
    // checked afterwards: "24:00" and "10:75" are refused.
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int sec = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || min > 59 || sec > 59)
        return std::nullopt;
    return h * 3600 + min * 60 + sec;
}

} // namespace

Status setReportCell(ReportBook& book, qint32 row, qint32 col, const QString& text, CellKind kind)
{
    // A case returns as soon as its text reads as its kind; every break leads to the plain text
    // cell at the end, so unreadable or empty input is still shown as it came.
    switch (kind) {
    case CellKind::Number:
        if (const std::optional<double> v = text.isEmpty() ? std::nullopt : frameCellNumber(text))
            return book.setCellNumber(row, col, text, *v, {});
        break;
    case CellKind::Amount: {
        // "$1,234.50" splits into the sign "$" and the number 1234.5, and the cell keeps the full
        // text. A minus sign starts the number too, so in "-$5" nothing comes before it, "-$5"
        // does not convert, and the cell stays text.
        const qsizetype digits = text.indexOf(QRegularExpression(QStringLiteral("[-0-9]")));
        if (digits < 0)
            break;
        const QString sign = text.left(digits);
        // The reports group thousands with commas and mark decimals with a point in both languages.
        QString number = text.mid(digits);
        number.remove(u',');
        bool ok = false;
        const double v = QLocale::c().toDouble(number, &ok);
        if (ok)
            return book.setCellNumber(row, col, text, v, ReportBook::amountFormatCode(sign.trimmed()));
        break;
    }
    case CellKind::Percent:
        // A share already shown as "12.50%" keeps its text.
        if (text.endsWith(u'%')) {
            // "12.50%" is stored as 0.125, the same value the fraction "0.125" gets below, so both
            // forms add up alike in a workbook.
            if (const std::optional<double> v = frameCellNumber(text.chopped(1)))
                return book.setCellNumber(row, col, text, *v / 100.0, QStringLiteral("0.00%"));
            break;
        }
        if (const std::optional<double> v = text.isEmpty() ? std::nullopt : frameCellNumber(text))
            return book.setCellNumber(row, col, percentText(text), *v, QStringLiteral("0.00%"));
        break;
    case CellKind::Date:
        if (const QDate date = text.isEmpty() ? QDate() : frameCellDate(text); date.isValid())
            return book.setCellDate(row, col, date, text);
        break;
    case CellKind::DateTime: {
        // A day and its time of day: the serial day plus the day's fraction.
        const QString trimmed = text.trimmed();
        const qsizetype gap = trimmed.indexOf(QRegularExpression(QStringLiteral("[ T]")));
        // A day without a time is handled as a Date, which also accepts the locale's short format.
        // With a time, only an ISO day is read.
        if (gap < 0)
            return setReportCell(book, row, col, text, CellKind::Date);
        const QDate date = QDate::fromString(trimmed.left(gap), Qt::ISODate);
        const std::optional<int> seconds = frameCellSeconds(trimmed.mid(gap + 1));
        // "2024-03-05 06:00" is stored as the serial day plus 21600 / 86400 = 0.25. If either half
        // does not read, the whole text stays text instead of losing its time.
        if (date.isValid() && seconds)
            return book.setCellNumber(row, col, text, ReportBook::daySerial(date) + *seconds / 86400.0,
                                      QStringLiteral("yyyy-mm-dd hh:mm"));
        break;
    }
    case CellKind::Time:
        if (const std::optional<int> seconds = frameCellSeconds(text))
            return book.setCellNumber(row, col, text, *seconds / 86400.0, QStringLiteral("hh:mm"));
        break;
    case CellKind::Text:
        break;
    }
    // percentText returns an empty or non-numeric text unchanged, so this call cannot spoil a
    // percent that failed to read above.
    return book.setCellText(row, col, kind == CellKind::Percent && !text.endsWith(u'%') ? percentText(text) : text);
}

QString percentText(const QString& value)
{
    if (value.isEmpty())
        return value;
    bool ok = false;
    double v = QLocale().toDouble(value, &ok);
    if (!ok)
        v = QLocale::c().toDouble(value, &ok);
    if (!ok)
        return value;
    QLocale locale;
    // The fraction 12.5 shows as "1250.00%", without a thousands mark.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v * 100.0, 'f', 2) + u'%';
}

QString qualifyBracketedNames(const QString& condition, const QString& qualifier)
{
    if (condition.isEmpty())
        return condition;
    const auto tokens = sql::Lexer::tokenize(condition);
    // The condition goes back unchanged when it cannot be split into tokens, never half rewritten.
    if (!tokens)
        return condition;
    QString out;
    // The index of the first character not yet copied. Text between names is copied from the
    // condition itself, so spacing, operators and literals survive: "[A] = 1 AND [B] = '[C]'" with
    // "T." gives "T.A = 1 AND T.B = '[C]'".
    qsizetype at = 0;
    for (const sql::Token& token : tokens.value()) {
        // The test for the bracket leaves alone identifiers quoted in another way, and the
        // position check before it keeps at() within the text.
        if (token.kind != sql::TokenKind::Identifier || !token.quoted || token.position >= condition.size()
            || condition.at(token.position) != u'[')
            continue;
        out += condition.mid(at, token.position - at);
        out += qualifier + token.value;
        at = token.position + token.length;
    }
    // The rest after the last name; when nothing was bracketed, this is the whole condition.
    out += condition.mid(at);
    return out;
}

} // namespace qv::reports
