// The column-set save: in one transaction the column tree (when it came from the defaults or
// changed), every title's default list and the start-up title through update-only writes with the
// ids taken from one read of the button dictionaries, and every default query. Each step is named
// in the progress window, whose range follows the number of steps. The start-up title is marked
// again whenever the column rows were rewritten, since the rewrite cleared every flag.
#include "slimbuild.h"

#include "frmoption.h"
#include "frmsaveprogress.h"
#include "mdlprocess.h"
#include "optionrecords.h"
#include "optionstate.h"
#include "optiontexts.h"
#include "storesql.h"

#include "language.h"
#include "messageboxport.h"
#include "stringtable.h"

#include <QComboBox>
#include <QTabWidget>

#include <optional>
#include <tuple>

namespace qv::options {
namespace {

constexpr quint32 kNameNotFound = err::ComponentBase + 1;
const QString kStartupSource = QStringLiteral("SaveValsStartupToSvr");

// The build's own table, a whole one like the option library's, with a Traditional Chinese version
// read under a Traditional Chinese locale.
QString columnSetText(int number)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("SlimOptn"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("SlimOptn"), text::Language::Chinese);
    static const text::StringTable s_traditional =
        text::StringTable::load(QStringLiteral("SlimOptn"), text::Language::TraditionalChinese);
    switch (text::currentLanguage(text::TableSet::WithTraditional)) {
    case text::Language::Chinese:
        return s_chinese.text(number);
    case text::Language::TraditionalChinese:
        return s_traditional.text(number);
    default:
        return s_english.text(number);
    }
}

// The button dictionaries as read once per save.
struct ButtonIds {
    QList<std::pair<qint32, QString>> titles;                // id, name
    QList<std::tuple<qint32, qint32, QString>> lists;        // title id, list id, name
};

Result<ButtonIds> ReadButtonIDs(OptionDataCenter& dc)
{
    ButtonIds ids;
    const Result<Recordset> titles = storesql::openServer(dc, QStringLiteral("Select F_HBUTTONID,F_HBUTTONNAME From SYSTBLHBUTTON "));
    if (!titles.ok())
        return titles.error();
    if (titles.value().recordCount() == 0)
        return ErrorInfo{kNameNotFound, kStartupSource, QStringLiteral("Don't Find HBUTTONID")};
    for (int row = 0; row < titles.value().recordCount(); ++row)
        ids.titles << std::pair{storesql::longOf(titles.value().value(row, 0)).valueOr(0), storesql::textOf(titles.value().value(row, 1))};
    const Result<Recordset> lists =
        storesql::openServer(dc, QStringLiteral("Select F_HBUTTONID,F_VBUTTONID,F_VBUTTONNAME From SYSTBLVBUTTON "));
    if (!lists.ok())
        return lists.error();
    if (lists.value().recordCount() == 0)
        return ErrorInfo{kNameNotFound, kStartupSource, QStringLiteral("Don't Find VBUTTONID")};
    const Recordset& l = lists.value();
    for (int row = 0; row < l.recordCount(); ++row)
        ids.lists << std::tuple{storesql::longOf(l.value(row, 0)).valueOr(0), storesql::longOf(l.value(row, 1)).valueOr(0),
                                storesql::textOf(l.value(row, 2))};
    return ids;
}

// The ids of a title and of a list under it (exact names); an empty name needs no id, a name
// without one is the "Don't Find" error.
Result<std::pair<qint32, qint32>> FindButtonIDs(const ButtonIds& ids, const QString& title, const QString& list)
{
    std::optional<qint32> h;
    for (const auto& [id, name] : ids.titles) {
        if (name == title) {
            h = id;
            break;
        }
    }
    if (!title.isEmpty() && !h)
        return ErrorInfo{kNameNotFound, kStartupSource, QStringLiteral("Don't Find HBUTTONID")};
    std::optional<qint32> v;
    for (const auto& [titleId, id, name] : ids.lists) {
        if (h && titleId == *h && name == list)
            v = id;
    }
    if (!list.isEmpty() && !v)
        return ErrorInfo{kNameNotFound, kStartupSource, QStringLiteral("Don't Find VBUTTONID")};
    return std::pair{h.value_or(0), v.value_or(0)};
}

Status update(OptionDataCenter& dc, const QString& table, const QString& set, const QString& condition)
{
    if (dc.Update(table, set, QString(), condition) < 0)
        return dc.ErrInfo();
    return {};
}

// Default lists and the start-up title, updating the rows the column tree holds.
Status writeStartup(OptionDataCenter& dc, frmOption& dialog, bool columnsRewritten)
{
    const Result<ButtonIds> ids = ReadButtonIDs(dc);
    if (!ids.ok())
        return ids.error();
    const auto user = [&dc]() { return storesql::userLiteral(dc); };
    if (const clsMainOptionStartups* entries = dialog.startupRecords()) {
        for (const auto& entry : entries->records()) {
            const Result<std::pair<qint32, qint32>> found = FindButtonIDs(ids.value(), entry->ColumnName, entry->DefaultListName);
            if (!found.ok())
                return found.error();
            if (entry->ColumnName.isEmpty())
                continue;
            const Result<QString> u = user();
            if (!u.ok())
                return u.error();
            const QString title = QStringLiteral(" And F_HBUTTONID=") + storesql::numberLiteral(found.value().first);
            if (const Status s = update(dc, QStringLiteral("T_PVBUTTON"), QStringLiteral("F_ISPRIMARY=0"),
                                        QStringLiteral("F_UID=") + u.value() + title);
                !s.ok())
                return s;
            if (entry->DefaultListName.isEmpty())
                continue;
            if (const Status s = update(dc, QStringLiteral("T_PVBUTTON"), QStringLiteral("F_ISPRIMARY=1"),
                                        QStringLiteral("F_UID=") + u.value() + QStringLiteral(" And F_VBUTTONID=")
                                            + storesql::numberLiteral(found.value().second) + title);
                !s.ok())
                return s;
        }
    }
    // The choice stands for the loaded title at its position; "<None>" (position 0) for none.
    const int chosenAt = dialog.cboStartup()->currentIndex();
    QString chosen;
    if (chosenAt > 0 && dialog.loadedStartupRecords()) {
        const auto record = dialog.loadedStartupRecords()->item(Variant::fromLong(chosenAt));
        if (record.ok())
            chosen = record.value()->ColumnName;
    }
    if (dialog.cboStartup()->currentText() == currentOptionValues().DefaultTitle && !columnsRewritten)
        return {};
    const Result<std::pair<qint32, qint32>> found = FindButtonIDs(ids.value(), chosen, QString());
    if (!found.ok())
        return found.error();
    const Result<QString> u = user();
    if (!u.ok())
        return u.error();
    if (const Status s = update(dc, QStringLiteral("T_PHBUTTON"), QStringLiteral("F_ISPRIMARY=0"), QStringLiteral("F_UID=") + u.value());
        !s.ok())
        return s;
    if (chosen.isEmpty())
        return {};
    return update(dc, QStringLiteral("T_PHBUTTON"), QStringLiteral("F_ISPRIMARY=1"),
                  QStringLiteral("F_UID=") + u.value() + QStringLiteral(" And F_HBUTTONID=") + storesql::numberLiteral(found.value().first));
}

qint16 saveColumnSet(frmOption& dialog)
{
    OptionDataCenter* dc = currentOptionValues().DataCenter;
    if (!dc) {
        MdlProcess::ShowErrorMessage(ErrorInfo::make(91, QStringLiteral("Object variable not set"), QStringLiteral("Save")));
        dialog.failSave();
        return -1;
    }
    frmSaveProgress* progress = dialog.progress();
    // A step per column record, the start-up step, the default-query step and the commit.
    if (progress)
        progress->setSteps(dialog.columnRecords().Count() + 3);
    const auto step = [progress](const QString& name) {
        if (progress)
            progress->ProgressNext(name);
    };
    if (dc->BeginTrans() < 0) {
        MdlProcess::ShowErrorMessage(dc->ErrInfo());
        dialog.failSave();
        return -1;
    }
    bool rewritten = false;
    if (dialog.WriteColumnsValue(*dc, rewritten, step) == -1) {
        dialog.failSave();
        return -1;
    }
    if (!rewritten && progress)
        progress->ProgressMutilNext(QString());
    step(optionText(2123));
    if (const Status s = writeStartup(*dc, dialog, rewritten); !s.ok()) {
        if (dc->InTransaction())
            (void)dc->RollbackTrans();
        MdlProcess::ShowErrorMessage(storesql::withSource(s.error(), kStartupSource));
        dialog.failSave();
        return -1;
    }
    step(optionText(2105));
    if (dialog.WriteDefaultQueryValue(*dc) == -1) {
        dialog.failSave();
        return -1;
    }
    if (dc->CommitTrans() < 0) {
        MdlProcess::ShowErrorMessage(dc->ErrInfo());
        dialog.failSave();
        return -1;
    }
    step(QString());
    dialog.closeProgress();
    setOptionResult(1);
    (void)ui::messageBoxPort()->information(QStringLiteral("ColumnSet"), optionText(2200));
    dialog.accept();
    return 0;
}

class ColumnSetBuild final : public OptionBuild {
public:
    QString text(int number) const override { return columnSetText(number); }
    QString caption() const override { return columnSetText(2001); }
    int openingPage() const override { return frmOption::Startup; }
    QList<Loader> loaders() const override
    {
        return {&frmOption::PrepareLoad, &frmOption::LoadExpenseReportValue, &frmOption::LoadStartupValue,
                &frmOption::LoadDefaultQueryValue, &frmOption::LoadColumnsValue};
    }
    void cashChecked(frmOption& dialog, bool acceptable) const override
    {
        for (int tab : {frmOption::General, frmOption::AppearanceTab, frmOption::Calendar, frmOption::Expense})
            dialog.SSTab1()->setTabEnabled(tab, false);
        for (int tab : {frmOption::Startup, frmOption::DefaultQuery, frmOption::Column})
            dialog.SSTab1()->setTabEnabled(tab, acceptable);
    }
    qint16 save(frmOption& dialog) const override { return saveColumnSet(dialog); }
    bool reportsCancel() const override { return true; }
};

} // namespace

const OptionBuild& columnSetBuild()
{
    static const ColumnSetBuild s_build;
    return s_build;
}

} // namespace qv::options
