// Texts here are the preview's own, in the language AdminDesk runs in; the product's screens take
// theirs from the string tables.
#include "popuppreview.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "frmpopdate.h"
#include "globalproperty.h"
#include "mdlprocess.h"

#include "clsfields.h"
#include "grid.h"
#include "proxy/managingcenter.h"
#include "poplaunchers.h"
#include "sqlliteral.h"
#include "proxy/sysusers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::manager {

using datasource::Enum_DateType;
using datasource::Enum_EditRecord;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

namespace {

// The language is asked at the moment of the call and the result is a plain string, so a text
// already set on a widget does not follow a later change of language.
QString tr2(const char* english, const char* chinese)
{
    return AdminTexts::isChinese() ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
}

// The same seven names as in the table of defineFields. The two lists are kept in step by hand: a
// field added there needs its column here.
constexpr const char* kColumns = "F_UID, F_ULOGINNAME, F_UPREFIX, F_TEAMID, TEAM_NAME, F_UDUTY, F_BIRTHDAY";

} // namespace

// The order matters: the fields and titles are defined first, then the data source and the grid
// are joined, and load comes last, because it fills the rows through DataSourceInitUser and so
// needs the listener in place.
PopupPreview::PopupPreview(frmGlobalMain& main, qint32 uid, QWidget* parent)
    : QWidget(parent), m_main(main), m_uid(uid)
{
    setObjectName(QStringLiteral("PopupPreview"));
    setWindowTitle(tr2("Pop-up preview", "弹出编辑器预览"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr2("Prefix list:", "称谓列表：")));
    m_prefixList = new QComboBox;
    m_prefixList->setObjectName(QStringLiteral("PrefixList"));
    m_prefixList->addItems({tr2("text list", "文本列表"), tr2("grey list", "灰色列表")});
    bar->addWidget(m_prefixList);
    bar->addStretch();
    auto* saveButton = new QPushButton(tr2("Save", "保存"));
    saveButton->setObjectName(QStringLiteral("Save"));
    bar->addWidget(saveButton);
    layout->addLayout(bar);
    m_grid = std::make_unique<grid::Grid>();
    m_grid->setObjectName(QStringLiteral("Grid"));
    // The layout makes this widget the grid's parent, yet m_grid still owns it. Members are
    // destroyed before the QWidget base, so the grid has left the parent's child list by the time
    // the base deletes its children.
    layout->addWidget(m_grid.get(), 1);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("Status"));
    layout->addWidget(m_status);
    resize(900, 220);

    defineFields();
    m_rows.addListener(this);
    m_grid->setGridRecordset(&m_rows);
    m_grid->addListener(this);
    m_grid->InitDisplay();
    load();
    connect(saveButton, &QPushButton::clicked, this, &PopupPreview::save);
}

PopupPreview::~PopupPreview()
{
    // Unhooked here while the grid, the rows and this listener are all still whole; afterwards the
    // members go in reverse order, the grid before the rows it displayed.
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    m_rows.removeListener(this);
}

void PopupPreview::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The program is set not to quit with its last window, so this signal is what ends it when the
    // preview is closed; main connects it queued, which lets the close event finish first.
    emit closed();
}

void PopupPreview::defineFields()
{
    struct Column {
        const char* name;
        Enum_FieldType type;
        const char* english;
        const char* chinese;
        qint16 width; // 0: not shown
        bool edit;
        bool button;
    };
    // F_TEAMID has no column of its own and is still editable: the team pop-up is handed it
    // together with TEAM_NAME, and setList writes the id and not the name.
    const Column columns[] = {
        {"F_UID", Enum_FieldType::F_Numeral, "ID", "编号", 50, false, false},
        {"F_ULOGINNAME", Enum_FieldType::F_Text, "Login", "登录名", 120, false, false},
        {"F_UPREFIX", Enum_FieldType::F_Text, "Prefix", "称谓", 110, true, true},
        {"F_TEAMID", Enum_FieldType::F_Numeral, "Team ID", "部门编号", 0, true, false},
        {"TEAM_NAME", Enum_FieldType::F_Text, "Team", "部门", 160, true, true},
        {"F_UDUTY", Enum_FieldType::F_Text, "Duty", "职责", 220, true, true},
        {"F_BIRTHDAY", Enum_FieldType::F_Date, "Birthday", "生日", 120, true, true},
    };
    for (const Column& c : columns) {
        datasource::ClsFields* f = m_rows.Add(QLatin1String(c.name));
        f->FieldType = c.type;
        f->NumType = Enum_NumType::N_Integer;
        f->DateType = Enum_DateType::D_YMD;
        f->IsData = true;
        f->Edit = c.edit;
        f->DefinedSize = 255;
        f->DisplayName = tr2(c.english, c.chinese);
        // A field of width 0 stays in the data source, where setList can read it, but gets no
        // title in the grid.
        if (c.width == 0)
            continue;
        const auto title = m_grid->GridTitles().Add(QLatin1String(c.name));
        title->Width = c.width;
        title->DisplayName = f->DisplayName;
        title->DisplayCommand = c.button;
        title->CommandDisplayMode = QLatin1String(c.name) == QLatin1String("F_UDUTY") ? 1 : 0;
    }
}

void PopupPreview::load()
{
    (void)m_rows.InitDataSource();
    // Success is judged by the rows now held. The user id is read after the load because
    // DataSourceInitUser may have chosen it: started with 0 and a first user of 3, the text says
    // that user 3 was read.
    m_status->setText(m_rows.Rows() > 0 ? tr2("User %1 read.", "已读取用户 %1。").arg(m_uid)
                                        : tr2("No user to show.", "没有可显示的用户。"));
}

// The condition and order passed in are not used, since the row is fixed by m_uid. An early return
// leaves SFRecordset as it was.
void PopupPreview::DataSourceInitUser(const QString&, const QString&)
{
    DataPort* dc = m_main.session().g_DataCenter.get();
    if (!dc)
        return;
    Recordset rs;
    // The program passes 0 when --uid is absent or not a number. The first user found is kept in
    // m_uid, so the load after a save reads the same user again.
    if (m_uid <= 0) {
        if (dc->OpenRecordsetByString(rs, QStringLiteral("SELECT F_UID FROM VW_USER ORDER BY F_UID")) < 0
            || rs.recordCount() == 0)
            return;
        const Result<qint32> first = rs.value(0).toLong();
        m_uid = first.ok() ? first.value() : 0;
    }
    Recordset row;
    // The column list fills the first place and the id the second; for user 7 the statement ends
    // in "WHERE F_UID = 7".
    const QString sql = QStringLiteral("SELECT %1 FROM VW_USER WHERE F_UID = %2").arg(QLatin1String(kColumns)).arg(m_uid);
    if (dc->OpenRecordsetByString(row, sql) < 0) {
        const ErrorInfo e = dc->errInfo();
        MdlProcess::ReportError(e);
        return;
    }
    m_rows.SFRecordset = row;
}

// One branch for each column that defineFields gives a button. A further button column needs its
// own branch here, otherwise a click on it does nothing.
void PopupPreview::Button(const QString& FieldName, controls::Rect& Rect)
{
    const screens::PopRect anchor = screens::popRectOf(Rect);
    const Variant value = m_rows.Item(FieldName)->GetValue();
    if (FieldName == QLatin1String("F_UPREFIX")) {
        // Index 1 is the grey list, by the order in which the constructor adds the two entries.
        // The grey list asks for distinct prefixes, the text list for all of them in order.
        if (m_prefixList->currentIndex() == 1)
            (void)GlobalProperty::ShowPopListTextGray(&m_main, anchor, &m_rows, FieldName, value,
                                                      QStringLiteral("SELECT DISTINCT F_PREFIX FROM TUCNAMEPREFIX"),
                                                      QStringLiteral("F_PREFIX"));
        else
            (void)GlobalProperty::ShowPopListText(&m_main, anchor, &m_rows, FieldName, value,
                                                  QStringLiteral("SELECT F_PREFIX FROM TUCNAMEPREFIX ORDER BY F_PREFIX"),
                                                  QStringLiteral("F_PREFIX"));
    } else if (FieldName == QLatin1String("TEAM_NAME")) {
        (void)GlobalProperty::ShowPopListID(&m_main, anchor, &m_rows, QStringLiteral("F_TEAMID"), FieldName, value,
                                            QStringLiteral("SELECT F_TEAMID, F_TEAMNAME FROM TBLTEAM ORDER BY F_TEAMNAME"),
                                            QStringLiteral("F_TEAMID"), QStringLiteral("F_TEAMNAME"));
    } else if (FieldName == QLatin1String("F_UDUTY")) {
        (void)GlobalProperty::ShowPopText(&m_main, anchor, &m_rows, FieldName, value);
    } else if (FieldName == QLatin1String("F_BIRTHDAY")) {
        // Shown without an owner and placed by the caller's rule; it frees itself when it closes.
        auto* popup = new frmPopDate;
        // The pop-up learns which data source and field it serves, and gets its place, before it
        // is shown.
        popup->rsParent = &m_rows;
        popup->FieldName = FieldName;
        placePopDate(popup, anchor);
        popup->show();
        popup->activateWindow();
    }
}

// All four saved fields are listed whether they were changed or not, each written as a literal
// according to its field type. TEAM_NAME is left out because the team is stored through F_TEAMID.
QString PopupPreview::setList()
{
    QStringList parts;
    for (const char* name : {"F_UPREFIX", "F_TEAMID", "F_UDUTY", "F_BIRTHDAY"}) {
        datasource::ClsFields* f = m_rows.Item(QString::fromLatin1(name));
        parts << QLatin1String(name) + QStringLiteral(" = ")
                     + sqlliteral::sqlLiteral(f->GetValue(), f->FieldType, QStringLiteral("mm/dd/yyyy"));
    }
    return parts.join(QStringLiteral(", "));
}

void PopupPreview::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // Failure is the answer from the start, so each early return below counts as a failed save;
    // the last line alone turns it into success.
    Update_Succeed = Enum_EditRecord::E_Defeat;
    ManagingPort* managing = m_main.session().g_ManagingCenter.get();
    proxy::ManagingCenter* center = managing ? managing->managingCenter() : nullptr;
    std::shared_ptr<proxy::SysUsers> users = center ? center->Users() : nullptr;
    if (!users) {
        // The administrator port can exist without handing out a users object, and then its own
        // error is reported. With no port at all an empty error is reported.
        const ErrorInfo e = managing ? managing->errInfo() : ErrorInfo{};
        MdlProcess::ReportError(e);
        return;
    }
    const QString set = setList();
    if (users->Update(m_uid, set) != 0) {
        // The port is not null here: the users object could only be reached through it.
        const ErrorInfo e = managing->errInfo();
        MdlProcess::ReportError(e);
        return;
    }
    m_status->setText(tr2("Saved: %1", "已保存：%1").arg(set));
    Update_Succeed = Enum_EditRecord::E_Succeed;
}

void PopupPreview::save()
{
    if (m_grid->Save())
        return;
    // This leads to UserUpdateRecord, which sends the change and sets the status text. After a
    // failed save the rows are not read again, so the typed values stay in the grid.
    if (m_rows.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return;
    // Reading the row again overwrites the status line with the text of load, so the saved text is
    // kept aside and put back.
    const QString saved = m_status->text();
    load();
    m_status->setText(saved);
}

} // namespace qv::manager
