// The statistics load, the grid's commands and the saves; the record creation follows below.
#include "clsforcasts.h"

#include "clsforcastschat.h"
#include "forecaststexts.h"

#include "datevalue.h"
#include "forecastchart.h"
#include "grid.h"
#include "mdldatacenter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "messageboxport.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace qv::forecasts {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using records::Failed;
using records::Refused;
using records::Saved;

namespace {

// The name under which the list's titles are read and its scope is declared; both have to use the
// same one.
const QString kView = QStringLiteral("ForcastStat");
const QString kKey = QStringLiteral("F_OFCSID");
const QString kSaveSource = QStringLiteral("m_SaveForcastToDB");
const QString kAddSource = QStringLiteral("AddForcastRecord");

QString num(qint32 n)
{
    return QString::number(n);
}

// A failure of a server read or write: the session's error, to be shown by the catcher.
struct ServerFailure {
    ErrorInfo error;
};

// Takes the session's error as it stands at this moment, so it has to be called right after the
// failing call and before another one on the session.
[[noreturn]] void raiseServerError(client::MdlDataCenter& dc)
{
    throw ServerFailure{dc.DataCenter().ErrInfo().error()};
}

// Hands back a filled recordset or leaves by ServerFailure, so a caller needs no check of its own
// but must stand inside a try that catches it.
Recordset readOrRaise(client::MdlDataCenter& dc, const QString& text)
{
    Recordset rs;
    if (dc.DCenterOpenRecordsetByString(rs, text) != 0)
        raiseServerError(dc);
    return rs;
}

// An empty source falls back to the one the error carries.
void showError(const QString& source, const ErrorInfo& error)
{
    showErrorBox(source.isEmpty() ? error.source : source, qint32(error.number), error.description);
}

// The server's day as 'yyyy-mm-dd'; a clock that cannot be read is a failure.
QString serverDay(client::MdlDataCenter& dc)
{
    const Variant now = dc.GetSysDateTime();
    const auto day = now.toDate();
    if (!day.ok())
        raiseServerError(dc);
    // The fixed pattern makes the text independent of the system's locale, which matters because
    // it is put into SQL as it is.
    return dates::toDate(day.value()).toString(QStringLiteral("yyyy-MM-dd"));
}

// The number after the key's letter; none when the rest is no number.
std::optional<qint32> nodeNumber(const QString& key)
{
    // "T12" gives 12, "M-1" gives -1, while "T" and an empty key give none because nothing is left
    // to convert.
    bool ok = false;
    const qint32 n = key.mid(1).toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

} // namespace

// Passes the recordset's events on to the controller. The Cancel flag and the answer travel by
// reference, so what the controller sets is what the recordset sees.
class ClsForcasts::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsForcasts& owner) : m_owner(owner) {}
    void DeleteRecordBefore(bool& Cancel) override { m_owner.EventForcastStat_DeleteRecordBefore(Cancel); }
    void NewRecordBefore(bool& Cancel) override { m_owner.EventForcastStat_NewRecordBefore(Cancel); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { m_owner.EventForcastStat_UserUpdateRecord(answer); }

private:
    ClsForcasts& m_owner;
};

ClsForcasts::ClsForcasts() : m_events(std::make_unique<Events>(*this))
{
    // The statistics rows are built by the controller itself (no list id).
    declare({.sources = {{&ForcastStat, {}, {}}},
             .keyField = kKey,
             .scopes = {{0, kView, false, 0}},
             .remembersRow = false});
    // The recordset keeps a plain pointer to the listener, which is why the destructor takes it
    // off again before m_events is released.
    ForcastStat.addListener(m_events.get());
    // An empty text means that no particular row is wanted after loading; AddForcastRecord puts
    // the new record's key here.
    IDValue = Variant::fromString(QString());
}

// Closes the rows first and removes the listener last, both while the events object still exists.
ClsForcasts::~ClsForcasts()
{
    MyCloseRecordset();
    ForcastStat.removeListener(m_events.get());
}

// Periods count from 1. Slot 0 holds a filler 0, and an index outside the list answers 0 as well,
// so 0 means no period.
qint32 ClsForcasts::ForcastDetailItem(qint32 i) const
{
    return i >= 0 && i < qint32(m_detail.size()) ? m_detail.at(i) : 0;
}

// The mode lives in four places: the member, the period columns, the recordset's flags and the
// grid's. The member is set first because MyOpenRecordset builds new columns from it. Before a
// load there are no period columns and the loop does nothing.
void ClsForcasts::setGridEditMode(bool value)
{
    m_gridEditMode = value;
    for (qint32 i = 1; i < qint32(m_detail.size()); ++i) {
        if (ClsFields* f = fieldOf(ForcastStat, num(m_detail.at(i)))) {
            f->Edit = value;
            f->Copy = value;
        }
    }
    ForcastStat.EditAddNew = ForcastStat.EditModify = ForcastStat.EditDelete = ForcastStat.EditCopy = value;
    if (FSGrid) {
        FSGrid->setEditAddNew(value);
        FSGrid->setEditModify(value);
        FSGrid->setEditDelete(value);
        FSGrid->setEditCopy(value);
    }
}

// Selects the headers of the current member, value kind and period kind. A user 7 with amounts by
// quarter gives "Where F_UID = 7 And F_UTYPE = 1 And F_OFCSDATATYPE = 1 And F_OFCSDURATYPE = 2 ".
// The company is looked up under -1, the id its headers are inserted with. The closing blank lets
// callers append an Order By.
QString ClsForcasts::memberCondition() const
{
    const QString member = ForcastStatType == 3 ? QStringLiteral("Where F_UID = -1 ")
                                                : QStringLiteral("Where F_UID = ") + num(ForcastHostID) + u' ';
    return member + QStringLiteral("And F_UTYPE = ") + num(ForcastStatType) + QStringLiteral(" And F_OFCSDATATYPE = ")
           + num(DestinationType) + QStringLiteral(" And F_OFCSDURATYPE = ") + num(StatIntervalType) + u' ';
}

// Builds the grid's source by hand: one row per stored statistic and one column for each period
// that occurs in them. Answers 0, or -1 on failure without showing anything. Type, host and both
// kinds must be set before the call, as all the queries depend on them.
qint16 ClsForcasts::MyOpenRecordset(std::optional<qint32>)
{
    (void)ForcastStat.CloseDataSource();
    (void)ForcastStat.Clear();
    // The filler at index 0 makes the periods count from 1, and every loop over the list starts
    // there.
    m_detail = {0};
    if (prepare(ForcastStat, kView))
        return -1;
    // A copied row keeps the date and revision it is stored with.
    for (const char* name : {"F_OFCSDATE", "F_REVISION"})
        if (ClsFields* f = fieldOf(ForcastStat, QString::fromLatin1(name)))
            f->Copy = true;
    client::MdlDataCenter* dc = session();
    if (!dc)
        return -1;
    try {
        // Value kind 1 means amounts of money; otherwise the cells are counts. The column type,
        // the amount column read and the currency sign all follow from it.
        const bool value = DestinationType == 1;
        if (value) {
            ClsFields* sign = ForcastStat.Add(QStringLiteral("CurSymbol"));
            if (!sign)
                return -1;
            sign->FieldType = Enum_FieldType::F_Text;
            sign->DefinedSize = 8;
            sign->Copy = true;
        }
        const QString condition = memberCondition();
        // Statistics need not cover the same periods. If one holds 202701 and 202702 and another
        // 202702 and 202703, there are three columns and each row leaves one of them empty.
        const Recordset keys = readOrRaise(*dc, QStringLiteral("Select Distinct b.F_OFCSDURATION From TBLOPPFCSTAT a "
                                                               "Inner Join TBLOFCSITEM b On a.F_OFCSID = b.F_OFCSID ")
                                                    + condition + QStringLiteral("Order By b.F_OFCSDURATION ASC"));
        for (int row = 0; row < keys.recordCount(); ++row) {
            const auto key = keys.value(row, 0).toLong();
            if (key.ok())
                m_detail.append(key.value());
        }
        for (qint32 i = 1; i < qint32(m_detail.size()); ++i) {
            // The column's name is the period number as text. Items, titles and the save find the
            // column by that name again, so it must stay the plain number.
            ClsFields* f = ForcastStat.Add(num(m_detail.at(i)));
            if (!f)
                return -1;
            if (value) {
                f->FieldType = Enum_FieldType::F_Currency;
                f->SymbolName = QStringLiteral("CurSymbol");
            } else {
                f->FieldType = Enum_FieldType::F_Numeral;
                f->NumType = datasource::Enum_NumType::N_Integer;
            }
            f->DefinedSize = 4;
            f->Edit = m_gridEditMode;
            f->Copy = m_gridEditMode;
            // A statistic without an item for this period has to keep an empty cell, which is
            // different from a 0.
            f->EnableNull = true;
        }
        const Recordset records =
            readOrRaise(*dc, QStringLiteral("Select F_OFCSID, F_OFCSDATE, F_REVISION, MRMPSN_LOGINNAME, F_MRMTIME, "
                                            "F_MDFCOUNT, CREATOR_LOGINNAME, F_CREATTIME From VW_OPPFCSTAT ")
                                 + condition + QStringLiteral("Order By F_OFCSDATE ASC, F_REVISION ASC"));
        // The values are read by position, so this order must match the select list above, and the
        // column numbers tested in the loop below count in it too.
        static const QStringList columns{QStringLiteral("F_OFCSID"),          QStringLiteral("F_OFCSDATE"),
                                         QStringLiteral("F_REVISION"),        QStringLiteral("MRMPSN_LOGINNAME"),
                                         QStringLiteral("F_MRMTIME"),         QStringLiteral("F_MDFCOUNT"),
                                         QStringLiteral("CREATOR_LOGINNAME"), QStringLiteral("F_CREATTIME")};
        // The rows are read into memory first; the data source is sized once.
        QList<QList<Variant>> read;
        for (int row = 0; row < records.recordCount(); ++row) {
            QList<Variant> values;
            for (int col = 0; col < columns.size(); ++col) {
                // Missing names (columns 3 and 6) become an empty text and a missing change count
                // (column 5) becomes 0. Columns 0 to 2 and the two times stay as they were read.
                Variant v = records.value(row, col);
                // A time never set stays empty: day 0 would show as 1899-12-30.
                if (v.isMissing() && col >= 3 && col != 4 && col != 7)
                    v = col == 5 ? Variant::fromLong(0) : Variant::fromString(QString());
                values.append(v);
            }
            read.append(values);
        }
        // Rows count from 1 in the data source and from 0 in the list, hence the i - 1 below.
        ForcastStat.setRows(qint32(read.size()));
        const QString sign = dc->SelfCurrencySign;
        const QString valueColumn = value ? QStringLiteral("F_REVENUE") : QStringLiteral("F_OPPCOUNT");
        for (qint32 i = 1; i <= qint32(read.size()); ++i) {
            const QList<Variant>& values = read.at(i - 1);
            for (int col = 0; col < columns.size(); ++col) {
                if (ClsFields* f = fieldOf(ForcastStat, columns.at(col)))
                    (void)f->SetValue(values.at(col), i);
            }
            // One query per statistic fetches its items, matched to the columns by period and not
            // by position, since a statistic may lack some periods.
            const Recordset items =
                readOrRaise(*dc, QStringLiteral("Select F_OFCSDURATION, ") + valueColumn
                                     + QStringLiteral(" From TBLOFCSITEM Where F_OFCSID = ")
                                     + sqlliteral::quoteText(values.at(0).displayText())
                                     + QStringLiteral(" Order By F_OFCSDURATION ASC"));
            for (int row = 0; row < items.recordCount(); ++row) {
                // An item can exist with its amount null, for instance when only the other value
                // column was filled; its cell stays empty.
                const Variant amount = items.value(row, 1);
                if (amount.isMissing())
                    continue;
                ClsFields* f = fieldOf(ForcastStat, items.value(row, 0).displayText());
                if (!f)
                    continue;
                if (value) {
                    (void)f->SetSymbol(Variant::fromString(sign), i);
                    const auto c = amount.toCurrency();
                    if (c.ok())
                        (void)f->SetValue(Variant::fromCurrency(c.value()), i);
                } else {
                    const auto n = amount.toLong();
                    if (n.ok())
                        (void)f->SetValue(Variant::fromLong(n.value()), i);
                }
            }
            if (value)
                if (ClsFields* f = fieldOf(ForcastStat, QStringLiteral("CurSymbol")))
                    (void)f->SetValue(Variant::fromString(sign), i);
            (void)ForcastStat.SetEdit(true, i);
        }
        ForcastStat.EditAddNew = ForcastStat.EditModify = ForcastStat.EditDelete = ForcastStat.EditCopy =
            m_gridEditMode;
        // Goes back to the row the caller wants, such as the record just created. If its key is
        // not among the rows, the position is left alone.
        const QString wanted = IDValue.isMissing() ? QString() : IDValue.displayText();
        if (!wanted.isEmpty()) {
            for (qint32 i = 1; i <= ForcastStat.Rows(); ++i) {
                if (valueOf(ForcastStat, kKey, i).displayText() == wanted) {
                    ForcastStat.setAbsolutePosition(i);
                    break;
                }
            }
        }
        return 0;
    } catch (const ServerFailure&) {
        // The error is not shown here; the caller learns of it from the -1 alone.
        return -1;
    }
}

// Drops the rows together with the columns, because the period columns differ from one load to the
// next. The period list itself is renewed by the next open.
void ClsForcasts::MyCloseRecordset()
{
    (void)ForcastStat.CloseDataSource();
    (void)ForcastStat.Clear();
    State = 0;
}

// Turns a period key into a heading. In English, 202703 of kind 1 gives "March 2027" and 202731 of
// kind 2 gives "No.1 Quarter 2027". Kind 3 takes the year alone, whatever the language. Keys under
// six digits, unknown kinds, and months or quarters in another language give an empty text.
QString ClsForcasts::GetDurationCaption(qint32 key, qint32 kind)
{
    const QString s = num(key);
    if (s.size() < 6)
        return {};
    const QString language = ForecastsTexts::text(ForecastsTexts::Language).toUpper();
    const bool chinese = language == QLatin1String("CHINESE");
    const bool english = language == QLatin1String("ENGLISH");
    const QString year = s.left(4);
    switch (kind) {
    case 1:
        // A leading zero of the month is dropped: 202703 takes the last digit, 202711 the last
        // two.
        if (chinese)
            return year + ForecastsTexts::text(ForecastsTexts::YearSign) + (s.at(4) == u'0' ? s.right(1) : s.right(2))
                   + ForecastsTexts::text(ForecastsTexts::MonthSign);
        if (english) {
            const int month = s.right(2).toInt();
            if (month < 1 || month > 12)
                return {};
            // Fixed English names, whatever the system's locale.
            return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat) + u' ' + year;
        }
        return {};
    case 2:
        if (chinese)
            return year + QStringLiteral("年第") + s.right(1) + QStringLiteral("季度");
        // The key adds 30 and the quarter to the year, so its last digit is the quarter.
        if (english)
            return QStringLiteral("No.") + s.right(1) + QStringLiteral(" Quarter ") + year;
        return {};
    case 3: return year + ForecastsTexts::text(ForecastsTexts::YearSign);
    default: return {};
    }
}

// Works from the period list, so MyOpenRecordset has to run first. The fixed titles are read in
// before the period titles are added, and clearing at the start keeps a second call from doubling
// them.
qint16 ClsForcasts::GetForcastStatGridTitles()
{
    if (!FSGrid)
        return -1;
    (void)FSGrid->GridTitles().Clear();
    if (FSGrid->GridTitles().ReadTitlesInformation(popups::viewTitles(), kView))
        return -1;
    for (qint32 i = 1; i < qint32(m_detail.size()); ++i) {
        // The title bears the column's name, the plain period number; only DisplayName carries the
        // readable caption.
        auto title = FSGrid->GridTitles().Add(num(m_detail.at(i)));
        if (!title)
            return -1;
        title->DisplayName = GetDurationCaption(m_detail.at(i), StatIntervalType);
        // Wide enough for the whole caption ("No.1 Quarter 2027"), never narrower than before.
        const int wanted = QFontMetrics(FSGrid->font()).horizontalAdvance(title->DisplayName) + 16;
        // The width is the caption's in the grid's font plus 16, but at least 100: a caption of 70
        // gets 100, one of 120 gets 136.
        title->Width = qint16(std::max(100, wanted));
    }
    return 0;
}

// Sets the captions and commands again after every load, since they depend on the current kinds.
// The command names are compared in UserCommandEvents and the list texts in ListCommandEvents, so
// a change here needs the same change there.
void ClsForcasts::InitForcastStatGrid()
{
    if (!FSGrid)
        return;
    using T = ForecastsTexts;
    const QString caption = T::text(T::GridCaption) + QStringLiteral(" - ");
    switch (StatIntervalType) {
    case 1: FSGrid->setCaption(caption + T::text(T::MonthName)); break;
    case 2: FSGrid->setCaption(caption + T::text(T::QuarterName)); break;
    case 3: FSGrid->setCaption(caption + T::text(T::YearName)); break;
    default: break;
    }
    FSGrid->setListCaption(T::text(T::ValueListCaption));
    FSGrid->ListCommandClear();
    FSGrid->ListCommandAdd(T::text(T::Forecast));
    FSGrid->ListCommandAdd(T::text(T::OpportunityQuantity));
    // The list counts from 0 in the order just added, and the value kinds from 1: kind 2, the
    // quantity, selects entry 1.
    if (DestinationType == 1 || DestinationType == 2)
        FSGrid->ListSelect(Variant::fromLong(DestinationType - 1));
    FSGrid->setUserCommandsAutoSize(true);
    (void)FSGrid->GridUserCommands().Clear();
    (void)FSGrid->GridUserCommands().Add(QStringLiteral("Month"), T::text(T::MonthCommand), controls::UserCommandStyle(0));
    (void)FSGrid->GridUserCommands().Add(QStringLiteral("Quarter"), T::text(T::QuarterCommand),
                                         controls::UserCommandStyle(0));
    (void)FSGrid->GridUserCommands().Add(QStringLiteral("Year"), T::text(T::YearCommand), controls::UserCommandStyle(0));
    FSGrid->setEditAddNew(m_gridEditMode);
    FSGrid->setEditModify(m_gridEditMode);
    FSGrid->setEditDelete(m_gridEditMode);
    FSGrid->setEditCopy(m_gridEditMode);
}

// The shared path for each change of member, kind or record. The grid is closed and detached
// before the recordset is torn down, as it would otherwise point at columns that vanish, and it is
// attached again only after the reload.
void ClsForcasts::reloadAfterSave(const std::function<void()>& change, bool closeChart)
{
    if (FSGrid) {
        (void)FSGrid->CloseGrid();
        FSGrid->setGridRecordset(nullptr);
    }
    // Runs between detaching and loading: the open below reads the fields a change sets, including
    // IDValue, and the grid never sees them half changed.
    if (change)
        change();
    if (closeChart && m_chat)
        m_chat->MyCloseRecordset();
    (void)MyOpenRecordset();
    if (FSGrid) {
        // The recordset goes in first, then titles and commands, and the display is built last
        // from all of them.
        FSGrid->setGridRecordset(&ForcastStat);
        (void)GetForcastStatGridTitles();
        InitForcastStatGrid();
        FSGrid->InitDisplay();
    }
}

// Stores a pending edit while the grid still has the old columns; after the change the edited
// cells would no longer exist.
void ClsForcasts::reload(const std::function<void()>& change, bool save)
{
    if (save && FSGrid)
        (void)FSGrid->Save();
    reloadAfterSave(change, false);
}

// An unknown name, or the kind already shown, causes no reload, so clicking the active command
// costs no queries.
void ClsForcasts::UserCommandEvents(const QString& Name)
{
    qint32 kind = 0;
    if (Name == QLatin1String("Month"))
        kind = 1;
    else if (Name == QLatin1String("Quarter"))
        kind = 2;
    else if (Name == QLatin1String("Year"))
        kind = 3;
    if (kind == 0 || kind == StatIntervalType)
        return;
    reload([this, kind] { StatIntervalType = kind; });
}

// The entry arrives as its displayed text and is compared with the same texts the list was filled
// from, so it works in each language.
void ClsForcasts::ListCommandEvents(const QString& Value)
{
    qint32 kind = 0;
    if (Value == ForecastsTexts::text(ForecastsTexts::Forecast))
        kind = 1;
    else if (Value == ForecastsTexts::text(ForecastsTexts::OpportunityQuantity))
        kind = 2;
    if (kind == 0 || kind == DestinationType)
        return;
    reload([this, kind] { DestinationType = kind; });
}

// Cuts at the first bracket and keeps what stands before it, the blank included: "Sales (3)" gives
// "Sales ". A text without a bracket is returned whole.
QString ClsForcasts::nodeCaption(const QString& text)
{
    const qsizetype open = text.indexOf(u'(');
    return open < 0 ? text : text.left(open);
}

// Moves grid and visible chart to the clicked node. The pending edit is saved first, while the
// fields still describe the old member; a bad key is refused before anything else changes.
void ClsForcasts::TreeNodeClick(const ForecastTreeNode& SelNode)
{
    if (FSGrid)
        (void)FSGrid->Save();
    const QChar letter = SelNode.Key.isEmpty() ? QChar() : SelNode.Key.at(0);
    const std::optional<qint32> number = nodeNumber(SelNode.Key);
    // "T12" means type 2 with id 12. C stands for 3, M for 1, and another letter gives 0, which
    // keeps the member and only takes over the edit mode.
    const qint32 kind = letter == u'C' ? 3 : letter == u'T' ? 2 : letter == u'M' ? 1 : 0;
    if (kind != 0 && !number) {
        showErrorBox(QStringLiteral("TreeNodeClick"), 13, QStringLiteral("Type mismatch"));
        return;
    }
    reloadAfterSave(
        [&] {
            if (kind != 0) {
                ForcastStatType = kind;
                ForcastHostID = *number;
            }
            // At this point the old columns are still there. The ones that follow take the mode
            // from the member this call sets.
            setGridEditMode(SelNode.Tag);
        },
        false);
    // A hidden chart is not refreshed here; SwitchCommand loads it afresh when it is brought up.
    if (m_chat && m_chat->FSChart && m_chat->FSChart->isVisible()) {
        m_chat->flgChartFromTree = true;
        m_chat->MyCloseRecordset();
        (void)m_chat->MyOpenRecordset();
        m_chat->FSChart->setMemberCaption(nodeCaption(SelNode.Text));
    }
}

// Replaces the grid by the chart, loading the chart for the current member and kinds before it is
// shown.
void ClsForcasts::SwitchCommand(const ForecastTreeNode& MbrNode)
{
    if (!m_chat)
        return;
    m_chat->flgChartFromTree = false;
    m_chat->MyCloseRecordset();
    (void)m_chat->MyOpenRecordset();
    charts::ForecastChart* chart = m_chat->FSChart;
    // Comes before the grid is hidden, so without a chart the grid stays on screen.
    if (!chart)
        return;
    using T = ForecastsTexts;
    chart->setMemberCaption(nodeCaption(MbrNode.Text));
    chart->setDestinationCaption(DestinationType == 1 ? T::text(T::Forecast) : T::text(T::OpportunityQuantity));
    chart->setForecastCaption(StatIntervalType == 1   ? T::text(T::MonthCommand)
                              : StatIntervalType == 2 ? T::text(T::QuarterCommand)
                                                      : T::text(T::YearCommand));
    if (FSGrid)
        FSGrid->setVisible(false);
    chart->setVisible(true);
    chart->setFocus();
}

// Only the answer No cancels; otherwise the flag stays as it was passed in.
void ClsForcasts::EventForcastStat_DeleteRecordBefore(bool& Cancel)
{
    // 4 (Yes, No) + 64 (information icon).
    if (ui::messageBoxPort()->showStyle(ForecastsTexts::text(ForecastsTexts::DeleteQuestion), 68,
                                        ForecastsTexts::text(ForecastsTexts::Delete))
        == ui::MessageAnswer::No)
        Cancel = true;
}

// A new record is not typed into the grid. It is computed and stored by AddForcastRecord, and the
// reload then shows it. The recordset's own new row is therefore cancelled in every case, or a
// blank one would appear beside it.
void ClsForcasts::EventForcastStat_NewRecordBefore(bool& Cancel)
{
    reload([this] { (void)AddForcastRecord(); });
    Cancel = true;
}

void ClsForcasts::EventForcastStat_UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The answer is cast by its number, so the values of Saved, Refused and Failed must stay in
    // step with Enum_EditRecord.
    Update_Succeed = Enum_EditRecord(m_SaveForcastToDB());
}

// Numbers above 0x80040200 up to and including 0x8004FFFF count as a refusal: 0x80040201 is
// Refused, 0x80040200 itself is Failed.
qint32 ClsForcasts::saveAnswerOf(quint32 number)
{
    return number > 0x80040200u && number <= 0x8004FFFFu ? Refused : Failed;
}

// Writes the current row according to its edit status, with header and items in one transaction.
// Every path ends either in save->fail or in save->commit, and what these return is the answer. A
// row that fails halfway must not leave a header without its items.
qint32 ClsForcasts::m_SaveForcastToDB()
{
    auto save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = ForcastStat;
    const bool value = DestinationType == 1;
    // A revision that is empty or no number is written as 0, so the SQL text stays complete.
    const auto revisionText = [&]() {
        const auto r = valueOf(ds, QStringLiteral("F_REVISION")).toLong();
        return num(r.ok() ? r.value() : 0);
    };
    // The period values of the row that are neither empty nor null.
    const auto writeItems = [&](const QString& key) -> qint32 {
        // Inserts the items only. Saved means the caller still has to commit; any other answer has
        // already gone through save->fail and is simply returned.
        for (qint32 i = 1; i < qint32(m_detail.size()); ++i) {
            const Variant cell = valueOf(ds, num(m_detail.at(i)));
            // An empty cell writes no item. In a modified row, whose old items are deleted first,
            // clearing a cell thus removes its period.
            if (cell.isMissing() || (cell.isString() && cell.displayText().isEmpty()))
                continue;
            QString amount;
            // The text fills two columns, F_REVENUE and F_OPPCOUNT, so exactly one is a number and
            // the other NULL: a count of 3 becomes "NULL, 3".
            if (value) {
                const auto c = cell.toCurrency();
                if (!c.ok())
                    return save->fail(Failed);
                amount = c.value().toString() + QStringLiteral(", NULL");
            } else {
                const auto n = cell.toLong();
                if (!n.ok())
                    return save->fail(Failed);
                amount = QStringLiteral("NULL, ") + num(n.value());
            }
            if (server.Insert(QStringLiteral("TBLOFCSITEM"), QStringLiteral("F_OFCSID, F_OFCSDURATION, F_REVENUE, F_OPPCOUNT"),
                              sqlliteral::quoteText(key) + QStringLiteral(", ") + num(m_detail.at(i)) + QStringLiteral(", ")
                                  + amount,
                              QString())
                != 0)
                return save->fail(saveAnswerOf(sessionErrorNumber()));
        }
        return Saved;
    };
    return save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_Copy: {
            // The key is needed before the first insert, as the header and all its items carry it.
            auto guid = server.NewGUID();
            if (!guid.ok())
                return save->fail(Failed);
            const QString key = guid.value();
            const auto day = valueOf(ds, QStringLiteral("F_OFCSDATE")).toDate();
            const QString dayText = day.ok() ? dates::toDate(day.value()).toString(QStringLiteral("yyyy-MM-dd")) : QString();
            // The values follow the order of the column list in the insert below. The company is
            // stored under -1, as memberCondition expects.
            const QString values = sqlliteral::quoteText(key) + QStringLiteral(", ")
                                   + num(ForcastStatType == 3 ? -1 : ForcastHostID) + QStringLiteral(", ")
                                   + num(ForcastStatType) + QStringLiteral(", ") + num(DestinationType)
                                   + QStringLiteral(", ") + num(StatIntervalType) + QStringLiteral(", ")
                                   + sqlliteral::quoteText(dayText) + QStringLiteral(", ") + revisionText();
            // The copy's own header failing is reported under the routine's name whatever it was.
            if (server.Insert(QStringLiteral("TBLOPPFCSTAT"),
                              QStringLiteral("F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, "
                                             "F_REVISION"),
                              values, key)
                != 0)
                return save->fail(Failed);
            // The copied row still holds the key of its source; it takes the new one so that later
            // edits reach the copy.
            if (ClsFields* f = fieldOf(ds, kKey))
                (void)f->SetValue(Variant::fromString(key));
            if (const qint32 a = writeItems(key); a != Saved)
                return a;
            return save->commit();
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            const QString condition =
                QStringLiteral("F_OFCSID = ") + sqlliteral::quoteText(ds.GetDeleteValue(kKey).displayText());
            // The items go before the header, since they refer to it by F_OFCSID. Both deletes
            // share one condition.
            if (server.Delete(QStringLiteral("TBLOFCSITEM"), condition) != 0)
                return save->fail(saveAnswerOf(sessionErrorNumber()));
            if (server.Delete(QStringLiteral("TBLOPPFCSTAT"), condition) != 0)
                return save->fail(saveAnswerOf(sessionErrorNumber()));
            return save->commit();
        }
        case Enum_EditStatus::E_Modify: {
            // Of the header only the revision is written; member, kinds and date stay as stored.
            const QString key = valueOf(ds, kKey).displayText();
            const QString condition = QStringLiteral("F_OFCSID = ") + sqlliteral::quoteText(key);
            if (server.Update(QStringLiteral("TBLOPPFCSTAT"), QStringLiteral("F_REVISION = ") + revisionText(), QString(),
                              condition)
                != 0)
                return save->fail(saveAnswerOf(sessionErrorNumber()));
            // The items are replaced as a whole. Without this delete, unchanged periods would be
            // inserted a second time and cleared cells would keep their old item.
            if (server.Delete(QStringLiteral("TBLOFCSITEM"), condition) != 0)
                return save->fail(saveAnswerOf(sessionErrorNumber()));
            if (const qint32 a = writeItems(key); a != Saved)
                return a;
            return save->commit();
        }
        // Other statuses have nothing to write, and the empty transaction is still closed by its
        // commit.
        default: return save->commit();
        }
    });
}

// ---- record creation

namespace {

// The period key of an opportunity's close date: yyyymm, yyyy30 + quarter or yyyy00.
QString periodKeyOf(qint32 periodKind)
{
    // For a close date in May 2027 the month key is 202705. The quarter key is 202732, because (5
    // + 2) / 3 is 2 in whole numbers, and the year key is 202700. GetDurationCaption takes the
    // keys apart again, so both must change together.
    static const QString monthKey =
        QStringLiteral("DatePart(Year,a.F_OPPCLSDATE) * 100 + DatePart(Month,a.F_OPPCLSDATE)");
    static const QString quarterKey = QStringLiteral(
        "DatePart(Year,a.F_OPPCLSDATE) * 100 + 30 + Convert(Int,(DatePart(Month,a.F_OPPCLSDATE)+2)/3)");
    static const QString yearKey = QStringLiteral("DatePart(Year,a.F_OPPCLSDATE) * 100");
    return periodKind == 1 ? monthKey : periodKind == 2 ? quarterKey : yearKey;
}

// The member's forecast opportunities closing in the window: from the first day of the period two
// before the server's current one. extra is one more condition, ending in "And ".
QString forecastSource(qint32 memberKind, qint32 host, qint32 periodKind, const QString& extra)
{
    // Opportunities know their owner but not his team, so only the team form joins the users, and
    // its condition below uses b.
    QString text = memberKind == 2 ? QStringLiteral("From VW_OPPORTUNITY a inner join TblUser b On a.PRIM_ID = b.F_UID ")
                                   : QStringLiteral("From VW_OPPORTUNITY a ");
    // The view has a row per member of an opportunity's access list: only the primary owner's
    // row counts, with his forecast, so that each opportunity is counted once.
    const QString forecast = QStringLiteral(" And a.FORE_SIGNAL = 1 And a.ACL_ISPRIMARY = 1 And ");
    if (memberKind == 1)
        text += QStringLiteral("Where a.PRIM_ID = ") + num(host) + forecast;
    else if (memberKind == 2)
        text += QStringLiteral("Where b.F_TEAMID = ") + num(host) + forecast;
    else
        text += QStringLiteral("Where a.FORE_SIGNAL = 1 And a.ACL_ISPRIMARY = 1 And ");
    // The condition so far ends in "And " and the window follows directly, so an extra condition
    // fits in between and an empty one changes nothing.
    text += extra;
    // With the server's date in May 2027, months start at 2027-03-01. For quarters May gives 2 * 3
    // - 2 = 4, so April, and two quarters back is 2026-10-01. Years start at 2025-01-01. There is
    // no upper end, so all later close dates count too.
    if (periodKind == 1)
        text += QStringLiteral(
            "a.F_OPPCLSDATE >= DateAdd( Month, -2, CAST( CAST( DATEPART( YEAR, GETDATE() ) AS VARCHAR(4) ) + '-' + "
            "CAST( DATEPART( MONTH, GETDATE() ) AS VARCHAR(2) ) + '-01 00:00:00' AS DATETIME ) ) ");
    else if (periodKind == 2)
        text += QStringLiteral(
            "a.F_OPPCLSDATE >= DateAdd( Quarter, -2, CAST( CAST( DATEPART( YEAR, GETDATE() ) AS VARCHAR(4) ) + '-' + "
            "CAST( CAST( ( CAST( DATEPART( MONTH, GETDATE() ) AS INT ) + 2 ) / 3 AS INT ) * 3 - 2  AS VARCHAR(2) ) + "
            "'-01 00:00:00' AS DATETIME ) ) ");
    else
        text += QStringLiteral("a.F_OPPCLSDATE >= DateAdd( Year, -2, CAST( CAST( DATEPART( YEAR, GETDATE() ) AS "
                               "VARCHAR(4) ) + '-01-01 00:00:00' AS DATETIME ) ) ");
    return text;
}

} // namespace

// Gives one row per period, or per period and stage, with the sum of the values for kind 1 and the
// number of opportunities otherwise. The value comes first and the period second; AddForcastRecord
// reads them by position, so a new column belongs after them.
QString ClsForcasts::periodQuery(qint32 memberKind, qint32 host, qint32 valueKind, qint32 periodKind, bool byStage)
{
    const QString periodKey = periodKeyOf(periodKind);
    QString text = QStringLiteral("Select ");
    text += valueKind == 1 ? QStringLiteral("Sum(a.FORE_VALUE_X) As F_FORCASTVALUE, ")
                                 : QStringLiteral("COUNT(*) As F_FORCASTVALUE, ");
    text += periodKey + QStringLiteral(" As F_FORCASTDATE ");
    if (byStage)
        text += QStringLiteral(", a.F_SSTAGEIDX ");
    text += forecastSource(memberKind, host, periodKind, QString());
    // The key expression is repeated because T-SQL does not accept a column alias in Group By,
    // though it does in Order By.
    text += QStringLiteral("Group By ") + periodKey + (byStage ? QStringLiteral(", a.F_SSTAGEIDX ") : QStringLiteral(" "));
    text += QStringLiteral("Order By F_FORCASTDATE ASC");

    return text;
}

// Shares its source with periodQuery, so it counts among the very opportunities a new statistic
// would be built from.
QString ClsForcasts::withoutProbabilityQuery(qint32 memberKind, qint32 host, qint32 periodKind)
{
    return QStringLiteral("Select COUNT(*) As F_COUNT ")
           + forecastSource(memberKind, host, periodKind, QStringLiteral("a.FORE_PROBABILITY Is Null And "));
}

// Uses the member and period kind now selected. No session and a failed read come back as errors;
// an empty result or an unreadable count is 0.
Result<qint32> ClsForcasts::withoutProbability() const
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return ErrorInfo{0, QStringLiteral("withoutProbability"), QStringLiteral("There is no session.")};
    Recordset rs;
    if (dc->DCenterOpenRecordsetByString(rs, withoutProbabilityQuery(ForcastStatType, ForcastHostID, StatIntervalType)) != 0)
        return dc->DataCenter().ErrInfo().error();
    if (rs.recordCount() < 1)
        return 0;
    const auto n = rs.value(0, 0).toLong();
    return n.ok() ? n.value() : 0;
}

// Computes a statistic for the current member and kinds and stores it as a new record. All reading
// is done before the transaction opens, which keeps it short. Failures are shown here, so a caller
// getting -1 should not report them again.
qint16 ClsForcasts::AddForcastRecord()
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return -1;
    proxy::DataCenter& server = dc->DataCenter();
    try {
        const QString text = periodQuery(ForcastStatType, ForcastHostID, DestinationType, StatIntervalType);

        // The value is already the text that goes into the insert, so the write loop need not know
        // whether it is money or a count.
        struct Item {
            qint32 key;
            QString value;
        };
        QList<Item> items;
        {
            const Recordset rs = readOrRaise(*dc, text);
            for (int row = 0; row < rs.recordCount(); ++row) {
                // Column 1 is the period and column 0 the value, in the order periodQuery selects
                // them. A row without a usable period is dropped.
                const auto key = rs.value(row, 1).toLong();
                if (!key.ok())
                    continue;
                const Variant v = rs.value(row, 0);
                QString amount;
                if (DestinationType == 1) {
                    // The sum is null when no opportunity of the period has a value; it is stored
                    // as 0, so the period still gets its column.
                    const auto c = v.isMissing() ? Result<Currency>(Currency()) : v.toCurrency();
                    amount = c.ok() ? c.value().toString() : QStringLiteral("0");
                } else {
                    const auto n = v.isMissing() ? Result<qint32>(0) : v.toLong();
                    amount = num(n.ok() ? n.value() : 0);
                }
                items.append({key.value(), amount});
            }
        }
        const QString memberKinds = QStringLiteral("And F_UID = ") + num(ForcastHostID) + QStringLiteral(" And F_UTYPE = ")
                                    + num(ForcastStatType) + QStringLiteral(" And F_OFCSDATATYPE = ")
                                    + num(DestinationType) + QStringLiteral(" And F_OFCSDURATYPE = ")
                                    + num(StatIntervalType);
        // Revisions count within a day. Max over no rows still returns one row holding null, which
        // leaves the 1; with revisions 1 and 2 stored, the new record gets 3.
        qint32 revision = 1;
        {
            const Recordset rs =
                readOrRaise(*dc, QStringLiteral("Select Max(F_REVISION) As F_MAXVER From TBLOPPFCSTAT Where F_OFCSDATE = '")
                                     + serverDay(*dc) + QStringLiteral("' ") + memberKinds);
            if (rs.recordCount() > 0) {
                const auto top = rs.value(0, 0).toLong();
                if (!rs.value(0, 0).isMissing() && top.ok())
                    revision = top.value() + 1;
            }
        }
        auto guid = server.NewGUID();
        if (!guid.ok())
            raiseServerError(*dc);
        const QString key = guid.value();
        const QString header = sqlliteral::quoteText(key) + QStringLiteral(", ")
                               + num(ForcastStatType == 3 ? -1 : ForcastHostID) + QStringLiteral(", ")
                               + num(ForcastStatType) + QStringLiteral(", ") + num(DestinationType) + QStringLiteral(", ")
                               + num(StatIntervalType) + QStringLiteral(", '") + serverDay(*dc) + QStringLiteral("', ")
                               + num(revision);
        // From here on a failure has to undo what was written. Raising is enough, as the handler
        // below rolls back an open transaction.
        if (server.BeginTrans() != 0)
            raiseServerError(*dc);
        if (server.Insert(QStringLiteral("TBLOPPFCSTAT"),
                          QStringLiteral("F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION"),
                          header, key)
            != 0)
            raiseServerError(*dc);
        // Only the column of the current value kind is named, so the other stays unset and
        // MyOpenRecordset reads the right one by the same kind.
        const QString fields = DestinationType == 1 ? QStringLiteral("F_OFCSID, F_OFCSDURATION, F_REVENUE")
                                                    : QStringLiteral("F_OFCSID, F_OFCSDURATION, F_OPPCOUNT");
        for (const Item& item : items) {
            if (server.Insert(QStringLiteral("TBLOFCSITEM"), fields,
                              sqlliteral::quoteText(key) + QStringLiteral(", ") + num(item.key) + QStringLiteral(", ")
                                  + item.value,
                              QString())
                != 0)
                raiseServerError(*dc);
        }
        if (server.CommitTrans() != 0)
            raiseServerError(*dc);
        // Set only after the commit, so the next load looks for a row that really exists.
        IDValue = Variant::fromString(key);
        return 0;
    } catch (const ServerFailure& failure) {
        // The check covers failures from before BeginTrans, when there is nothing to undo. The
        // rollback comes before the box, so no transaction stays open while the user reads; the
        // error was copied when it was thrown.
        if (server.InTransaction())
            (void)server.RollbackTrans();
        showError(failure.error.source.isEmpty() ? kAddSource : failure.error.source, failure.error);
        return -1;
    }
}

// Stores six records for one member, amounts and counts each by month, quarter and year. Each has
// its own transaction, so those before a failure remain. It overwrites the selection fields;
// transact keeps a copy of them for that reason.
qint16 ClsForcasts::AddMemberForcastRecords(qint32 kind, qint32 number)
{
    ForcastStatType = kind;
    ForcastHostID = number;
    static const int pairs[6][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    for (const auto& pair : pairs) {
        DestinationType = pair[0];
        StatIntervalType = pair[1];
        if (AddForcastRecord() != 0)
            return -1;
    }
    return 0;
}

// Creates the records for a tree node and, with all set, for everything below it. A team with
// three users then gets (1 + 3) * 6 = 24 records. The selection is put back and the grid reloaded
// once at the end, not for each record.
qint16 ClsForcasts::transact(const popups::ForecastNode& node, bool all)
{
    if (FSGrid)
        (void)FSGrid->Save();
    // AddMemberForcastRecords works through these four members, so the user's own selection is
    // kept aside.
    const qint32 kind0 = ForcastStatType, host0 = ForcastHostID, value0 = DestinationType, period0 = StatIntervalType;
    const QChar letter = node.Key.isEmpty() ? QChar() : node.Key.at(0);
    const std::optional<qint32> number = nodeNumber(node.Key);
    const bool known = letter == u'C' || letter == u'T' || letter == u'M';
    const QString source = all ? QStringLiteral("TransactWhenAddAllForcastRecord")
                               : QStringLiteral("TransactWhenAddSelfForcastRecord");
    // A node with another letter is no error: nothing is added for it and the grid is just
    // reloaded.
    if (known && !number) {
        showErrorBox(source, 13, QStringLiteral("Type mismatch"));
        return -1;
    }
    client::MdlDataCenter* dc = session();
    if (!dc)
        return -1;
    try {
        // Returns the ids as a list, so the query is finished before records are added for them.
        // Ids that are no number are left out.
        const auto ids = [dc](const QString& select) {
            const Recordset rs = readOrRaise(*dc, select);
            QList<qint32> list;
            for (int row = 0; row < rs.recordCount(); ++row) {
                const auto n = rs.value(row, 0).toLong();
                if (n.ok())
                    list.append(n.value());
            }
            return list;
        };
        // The team's own records come first, then those of its users; the first failure stops the
        // rest.
        const auto teamAndUsers = [&](qint32 team) -> bool {
            if (AddMemberForcastRecords(2, team) != 0)
                return false;
            for (qint32 uid : ids(QStringLiteral("Select F_UID From TBLUSER Where F_TEAMID = ") + num(team))) {
                if (AddMemberForcastRecords(1, uid) != 0)
                    return false;
            }
            return true;
        };
        if (letter == u'C') {
            if (AddMemberForcastRecords(3, *number) != 0)
                return -1;
            if (all) {
                for (qint32 team : ids(QStringLiteral("Select F_TEAMID From TBLTEAM Where F_TEAMID > 0"))) {
                    if (!teamAndUsers(team))
                        return -1;
                }
                // Users without a team are stored under team 0, which the loop above leaves out,
                // so they are picked up separately and nobody is counted twice.
                for (qint32 uid : ids(QStringLiteral("Select F_UID From TBLUSER Where F_UID > 0 And F_TEAMID = 0"))) {
                    if (AddMemberForcastRecords(1, uid) != 0)
                        return -1;
                }
            }
        } else if (letter == u'T') {
            // With all set the team's users are included; otherwise the team alone gets its six
            // records.
            if (all ? !teamAndUsers(*number) : AddMemberForcastRecords(2, *number) != 0)
                return -1;
        } else if (letter == u'M') {
            // A single user has nothing below him, so all makes no difference here.
            if (AddMemberForcastRecords(1, *number) != 0)
                return -1;
        }
    } catch (const ServerFailure& failure) {
        // Only the id queries can bring a failure this far. AddForcastRecord catches and shows its
        // own, so no error is shown twice.
        showError(source, failure.error);
        return -1;
    }
    // Restored before the reload, which reads these fields to decide what the grid shows.
    ForcastStatType = kind0;
    ForcastHostID = host0;
    DestinationType = value0;
    StatIntervalType = period0;
    // Nothing is left to change, but the chart's data is closed because the new records make it
    // out of date.
    reloadAfterSave({}, true);
    return 0;
}

qint16 ClsForcasts::TransactWhenAddSelfForcastRecord(const popups::ForecastNode& SelNode)
{
    return transact(SelNode, false);
}

qint16 ClsForcasts::TransactWhenAddAllForcastRecord(const popups::ForecastNode& SelNode)
{
    return transact(SelNode, true);
}

// Without a node nothing happens, and the answer is dropped because this form has no way to return
// it.
void ClsForcasts::TransactWhenAddSelfForcastRecord(const std::optional<popups::ForecastNode>& node)
{
    if (node)
        (void)transact(*node, false);
}

void ClsForcasts::TransactWhenAddAllForcastRecord(const std::optional<popups::ForecastNode>& node)
{
    if (node)
        (void)transact(*node, true);
}

} // namespace qv::forecasts

namespace qv::forecasts {

// Sets the forecast of each stage against its quota. Two queries are matched in memory by stage
// number: the quotas decide which rows exist and in which order, and the values only fill them.
Result<QList<ClsForcasts::StageRow>> ClsForcasts::stageRows() const
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return ErrorInfo{0, QStringLiteral("stageRows"), QStringLiteral("There is no session.")};
    const QString view = ForcastStatType == 3   ? QStringLiteral("VW_SALEQUOTA_COMPANY")
                         : ForcastStatType == 2 ? QStringLiteral("VW_SALEQUOTA_TEAM")
                                                : QStringLiteral("VW_SALEQUOTA_USER");
    // The company's view is read without a member condition; the team and user views hold many
    // members and need the id.
    const QString member = ForcastStatType == 3 ? QString() : QStringLiteral(" Where Q.F_UID = ") + num(ForcastHostID);
    Recordset quotas;
    if (dc->DCenterOpenRecordsetByString(
            quotas, QStringLiteral("Select Q.F_SSTAGEIDX, Q.SSTAGE_NAME, Q.F_QUOTA, M.F_SMETHODNAME From ") + view
                        + QStringLiteral(" Q Inner Join VW_SALEMETHOD M On M.F_SMETHODIDX = Q.F_SMETHODIDX") + member
                        + QStringLiteral(" Order By Q.F_SMETHODIDX, Q.SSTAGE_ORDER"))
        != 0)
        return dc->DataCenter().ErrInfo().error();
    Recordset values;
    if (dc->DCenterOpenRecordsetByString(
            values, periodQuery(ForcastStatType, ForcastHostID, DestinationType, StatIntervalType, true))
        != 0)
        return dc->DataCenter().ErrInfo().error();
    QList<StageRow> rows;
    // Holds positions and not pointers, because the list may move its rows while it grows.
    QHash<qint32, qsizetype> byStage;
    for (int row = 0; row < quotas.recordCount(); ++row) {
        StageRow r;
        r.stage = quotas.value(row, quotas.fieldIndex(QStringLiteral("SSTAGE_NAME"))).displayText();
        r.method = quotas.value(row, quotas.fieldIndex(QStringLiteral("F_SMETHODNAME"))).displayText();
        r.quota = quotas.value(row, quotas.fieldIndex(QStringLiteral("F_QUOTA")));
        const auto stage = quotas.value(row, quotas.fieldIndex(QStringLiteral("F_SSTAGEIDX"))).toLong();
        // The size before the append is the position the new row will get. A stage without a
        // readable number still gets its row, but no forecast can reach it.
        if (stage.ok())
            byStage.insert(stage.value(), rows.size());
        rows.append(r);
    }
    for (int row = 0; row < values.recordCount(); ++row) {
        const auto stage = values.value(row, values.fieldIndex(QStringLiteral("F_SSTAGEIDX"))).toLong();
        const auto period = values.value(row, values.fieldIndex(QStringLiteral("F_FORCASTDATE"))).toLong();
        const auto value = values.value(row, values.fieldIndex(QStringLiteral("F_FORCASTVALUE"))).toDouble();
        // Opportunities at no stage have no quota to stand against.
        if (!stage.ok() || !period.ok() || !value.ok() || !byStage.contains(stage.value()))
            continue;
        // Amounts are added up per period within the stage's row, so several result rows for the
        // same stage and period would be summed and not overwritten.
        rows[byStage.value(stage.value())].forecast[period.value()] += value.value();
    }
    return rows;
}

} // namespace qv::forecasts
