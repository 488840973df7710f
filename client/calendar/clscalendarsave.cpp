// The save of the calendar's current row. Every repeat decision reads the group's stored row by key
// inside the save's own transaction, so a group that another session shortened, moved or extended
// since the period was read is cut or split from its present dates, not from the copy on screen.
// A whole group goes with DeleteEx, so its attachments and their stored files go with it. The
// message to the user an appointment was entered for goes only after the commit succeeded.
#include "clscalendar.h"

#include "calendarperiod.h"
#include "calendartexts.h"

#include "activityrights.h"
#include "rulefields.h"
#include "workamounts.h"

#include "clsfields.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "repeatrule.h"
#include "sqlliteral.h"

#include "messageboxport.h"

#include <QStringList>

namespace qv::calendar {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using records::Failed;
using records::Refused;
using records::Saved;
using T = CalendarTexts;

namespace {

const QString kSaveTable = QStringLiteral("TBLACTIVITY");
const QString kSaveSource = QStringLiteral("m_SaveCalendarToDB");
const QString kSaveKey = QStringLiteral("F_ACTID");

// The columns the assigner decides on an appointment assigned to the user, in the order checked.
constexpr const char* kGuardedColumns[] = {"F_ACTNAME", "F_ACTPETIME", "F_ACTPSTIME", "F_ACTTYPE"};

QString dayLiteral(const std::optional<QDate>& day)
{
    return day && day->isValid() ? u'\'' + day->toString(QStringLiteral("MM/dd/yyyy")) + u'\'' : QStringLiteral("Null");
}

// What a step of the save answers: kGoOn, or the save's failed answer a (1 or 2) as -a - 1.
constexpr qint32 kGoOn = -1;

} // namespace

// The stored dates and frequency of a repeat group.
struct ClsCalendar::StoredGroup {
    QDate start;
    QDate end;
    std::optional<repeatrule::RepeatRule> rule;

    // The first occurrence after day; none for a group without a step.
    [[nodiscard]] std::optional<QDate> nextAfter(const QDate& day) const
    {
        if (!rule)
            return std::nullopt;
        const QList<QDate> next =
            rule->occurrences(start, QDate(9999, 12, 31), day.addDays(1), day.addDays(1).addDays(400));
        return next.isEmpty() ? std::nullopt : std::optional<QDate>(next.first());
    }
};

class ClsCalendar::Save {
public:
    Save(ClsCalendar& owner, SaveTransaction& save)
        : m_owner(owner), m_ds(owner.CalendarRecordset), m_save(save), m_server(save.server()),
          m_me(save.session().UserID)
    {
    }

    qint32 addNew(QString& notifyLogin)
    {
        qint32 shown = 0;
        if (const qint32 stop = shownUser(shown); stop != kGoOn)
            return stop;
        std::optional<QString> plan;
        std::optional<QString> real;
        if (!currentLoads(plan, real))
            return failedQuietly();
        if (const qint32 stop = insert(calendarValuesList(), *plan, *real, shown); stop != kGoOn)
            return stop;
        if (shown != m_me)
            notifyLogin = m_owner.GetLoginName(-1);
        return kGoOn;
    }

    qint32 remove()
    {
        const QString key = m_ds.GetDeleteValue(kSaveKey).displayText();
        if (!isFlagSet(m_ds.GetDeleteValue(QStringLiteral("F_ACTNEEDREPT"))))
            return deleteGroup(key);
        StoredGroup group;
        if (const qint32 stop = readGroup(key, group); stop != kGoOn)
            return stop;
        const std::optional<QDate> occurrence = dayOf(m_ds.GetDeleteValue(QStringLiteral("F_ACTESDATE")));
        if (!occurrence)
            return failLocal(ErrorInfo::make(err::InvalidUse, {}, kSaveSource));
        if (m_owner.DeleteMode != activities::RepeatDeletePort::kThisOccurrence) {
            // This and every later occurrence.
            if (*occurrence <= group.start)
                return deleteGroup(key);
            if (*occurrence > group.end)
                return kGoOn;
            return endGroup(key, occurrence->addDays(-1));
        }
        // Only this occurrence; one the group no longer holds is gone already.
        if (*occurrence < group.start || *occurrence > group.end)
            return kGoOn;
        if (group.start == group.end)
            return deleteGroup(key);
        if (*occurrence == group.start) {
            const std::optional<QDate> next = group.nextAfter(*occurrence);
            if (!next || *next > group.end)
                return deleteGroup(key);
            return update(key, QStringLiteral("F_ACTESDATE=") + dayLiteral(next));
        }
        if (*occurrence == group.end)
            return endGroup(key, group.end.addDays(-1));
        // Inside: the group ends before it and a new group carries the later occurrences.
        if (const qint32 stop = endGroup(key, occurrence->addDays(-1)); stop != kGoOn)
            return stop;
        const std::optional<QDate> next = group.nextAfter(*occurrence);
        if (!next)
            return kGoOn;
        qint32 shown = 0;
        if (const qint32 stop = shownUser(shown); stop != kGoOn)
            return stop;
        std::optional<QString> plan;
        std::optional<QString> real;
        if (!loads(m_ds.GetDeleteValue(QStringLiteral("F_ACTPLANLOAD")),
                   m_ds.GetDeleteValue(QStringLiteral("F_ACTREALLOAD")), plan, real))
            return failedQuietly();
        QString values;
        if (!deletedLaterValuesList(*next, group.end, values))
            return failLocal(ErrorInfo::make(err::TypeMismatch, {}, kSaveSource));
        return insert(values, *plan, *real, shown);
    }

    qint32 modify()
    {
        if (!activities::CanModifyActivity(m_ds, m_me)) {
            for (const char* name : kGuardedColumns) {
                const QString column = QLatin1String(name);
                if (!fieldOf(m_ds, column)
                    || !client::IsValueChanged(m_ds.GetModifyValue(column), valueOf(m_ds, column)))
                    continue;
                m_save.rollBack();
                const QString text = u'\'' + activities::detail::displayName(m_ds, column) + T::text(T::CannotModify);
                m_save.session().ShowDCenterError(kSaveSource, ErrorInfo{kGuardedColumnChanged, kSaveSource, text});
                return -Refused - 1;
            }
        }
        std::optional<QString> plan;
        std::optional<QString> real;
        if (!currentLoads(plan, real))
            return failedQuietly();
        const QString key = m_ds.GetModifyValue(kSaveKey).displayText();
        const QString set = calendarSetList() + QStringLiteral(",F_ACTPLANLOAD=") + *plan
            + QStringLiteral(",F_ACTREALLOAD=") + *real;
        if (!isFlagSet(m_ds.GetModifyValue(QStringLiteral("F_ACTNEEDREPT"))))
            return update(key, set);
        StoredGroup group;
        if (const qint32 stop = readGroup(key, group); stop != kGoOn)
            return stop;
        const std::optional<QDate> before = dayOf(m_ds.GetModifyValue(QStringLiteral("F_ACTESDATE")));
        if (!before)
            return failLocal(ErrorInfo::make(err::InvalidUse, {}, kSaveSource));
        // The first occurrence changes the whole group.
        if (*before <= group.start)
            return update(key, set);
        // A later one starts a new group with the edit; the old group ends the day before.
        qint32 shown = 0;
        if (const qint32 stop = shownUser(shown); stop != kGoOn)
            return stop;
        if (const qint32 stop = insert(calendarValuesList(), *plan, *real, shown); stop != kGoOn)
            return stop;
        return endGroup(key, before->addDays(-1));
    }

private:
    // 1 (the edit kept) after a failure that has shown its own message.
    qint32 failedQuietly()
    {
        m_save.rollBack();
        return -Failed - 1;
    }
    qint32 failLocal(const ErrorInfo& error)
    {
        m_save.rollBack();
        m_save.session().ShowDCenterError(kSaveSource, error);
        return -Failed - 1;
    }
    qint32 failCall() { return -m_save.failCall() - 1; }

    qint32 shownUser(qint32& shown)
    {
        bool ok = false;
        shown = m_owner.GetUserID(-1).toInt(&ok);
        if (ok)
            return kGoOn;
        return failLocal(ErrorInfo::make(err::InvalidUse, QStringLiteral("No calendar user is chosen."), kSaveSource));
    }

    // A work load as a value of the lists: "Null" or its whole minutes; none after the message of
    // a text that does not read.
    [[nodiscard]] std::optional<QString> load(const Variant& text) const
    {
        const activities::WorkAmounts amounts(m_owner.setup(), *m_owner.m_port);
        const Result<Variant> minutes = amounts.TextToWorkAmount(text, QString());
        if (!minutes.ok())
            return std::nullopt;
        if (minutes.value().isMissing())
            return QStringLiteral("Null");
        const Result<qint32> whole = minutes.value().toLong();
        return whole.ok() ? std::optional<QString>(QString::number(whole.value())) : std::nullopt;
    }
    bool loads(const Variant& planText, const Variant& realText, std::optional<QString>& plan,
               std::optional<QString>& real) const
    {
        plan = load(planText);
        real = plan ? load(realText) : std::nullopt;
        return plan && real;
    }
    bool currentLoads(std::optional<QString>& plan, std::optional<QString>& real) const
    {
        return loads(valueOf(m_ds, QStringLiteral("F_ACTPLANLOAD")), valueOf(m_ds, QStringLiteral("F_ACTREALLOAD")),
                     plan, real);
    }

    // Start date, end date, then the saved columns of the current row.
    QString calendarValuesList()
    {
        QString text = dayLiteral(dayOf(valueOf(m_ds, QStringLiteral("F_ACTESDATE")))) + u','
            + dayLiteral(dayOf(valueOf(m_ds, QStringLiteral("F_ACTREPTEDATE"))));
        if (const QString saved = client::GetValuesList(m_ds); !saved.isEmpty())
            text += u',' + saved;
        return text;
    }
    QString calendarSetList()
    {
        QString text = QStringLiteral("F_ACTREPTEDATE=") + dayLiteral(dayOf(valueOf(m_ds, QStringLiteral("F_ACTREPTEDATE"))))
            + QStringLiteral(",F_ACTESDATE=") + dayLiteral(dayOf(valueOf(m_ds, QStringLiteral("F_ACTESDATE"))));
        if (const QString saved = client::GetSetList(m_ds); !saved.isEmpty())
            text += u',' + saved;
        return text;
    }
    // The group that carries on after a deleted occurrence: from start to end, with the deleted
    // row's saved columns (the same columns, in the same order, as GetFieldsList).
    bool deletedLaterValuesList(const QDate& start, const QDate& end, QString& text)
    {
        QStringList parts{dayLiteral(start), dayLiteral(end)};
        for (ClsFields* field : m_ds.NewEnum()) {
            if (!field || !field->SaveToDB)
                continue;
            if (field->FieldType == Enum_FieldType::F_AutoCoding || field->FieldType == Enum_FieldType::F_Locked) {
                ui::messageBoxPort()->information(QStringLiteral("t_ValuesList"), QStringLiteral("不能保存该列的值"));
                continue;
            }
            parts << sqlliteral::sqlLiteral(m_ds.GetDeleteValue(field->Name), field->FieldType,
                                            sqlliteral::dateFormatOf(field->DateType));
        }
        text = parts.join(u',');
        return true;
    }

    qint32 insert(const QString& datesAndValues, const QString& plan, const QString& real, qint32 shown)
    {
        const Result<QString> made = m_server.NewGUID();
        if (!made.ok())
            return failCall();
        const InsertForm form = insertForm(made.value(), datesAndValues, client::GetFieldsList(m_ds), plan, real,
                                           shown, m_me);
        if (m_server.Insert(kSaveTable, form.columns, form.values, made.value()) < 0)
            return failCall();
        return kGoOn;
    }
    qint32 update(const QString& key, const QString& set)
    {
        if (m_server.Update(kSaveTable, set, QString(), kSaveKey + u'=' + sqlliteral::quoteText(key)) < 0)
            return failCall();
        return kGoOn;
    }
    qint32 endGroup(const QString& key, const QDate& lastDay)
    {
        return update(key, QStringLiteral("F_ACTREPTEDATE=") + dayLiteral(lastDay));
    }
    qint32 deleteGroup(const QString& key)
    {
        if (m_server.DeleteEx(kSaveTable, kSaveKey + u'=' + sqlliteral::quoteText(key)) < 0)
            return failCall();
        return kGoOn;
    }
    qint32 readGroup(const QString& key, StoredGroup& group)
    {
        Recordset row;
        const QString select = QStringLiteral("SELECT F_ACTESDATE, F_ACTREPTEDATE, F_ACTREPTIDX FROM ") + kSaveTable
            + QStringLiteral(" WHERE ") + kSaveKey + u'=' + sqlliteral::quoteText(key);
        if (m_server.OpenRecordsetByString(row, select) < 0)
            return failCall();
        if (!row.isOpen() || row.recordCount() == 0)
            return failLocal(ErrorInfo::make(err::ComponentBase, T::text(T::NoLongerStored), kSaveSource));
        const std::optional<QDate> start = dayOf(row.value(0, 0));
        const std::optional<QDate> end = dayOf(row.value(0, 1));
        if (!start || !end)
            return failLocal(ErrorInfo::make(err::InvalidUse, {}, kSaveSource));
        group.start = *start;
        group.end = *end;
        group.rule = repeatrule::RepeatRule::fromCode(row.value(0, 2));
        return kGoOn;
    }

    ClsCalendar& m_owner;
    ClsRecordset& m_ds;
    SaveTransaction& m_save;
    proxy::DataCenter& m_server;
    qint32 m_me;
};

ClsCalendar::InsertForm ClsCalendar::insertForm(const QString& key, const QString& datesAndValues,
                                                const QString& savedColumns, const QString& planLoad,
                                                const QString& realLoad, qint32 shownUser, qint32 signedInUser)
{
    InsertForm form;
    form.columns = QStringLiteral("F_ACTID,F_ACTESDATE,F_ACTREPTEDATE");
    if (!savedColumns.isEmpty())
        form.columns += u',' + savedColumns;
    form.columns += QStringLiteral(",F_ACTPLANLOAD,F_ACTREALLOAD,F_ACTASSTYPEIDX");
    form.values = sqlliteral::quoteText(key) + u',' + datesAndValues + u',' + planLoad + u',' + realLoad;
    if (shownUser == signedInUser) {
        form.values += QStringLiteral(",1");
    } else {
        // Entered into another user's calendar: his, assigned by the signed-in user.
        form.columns += QStringLiteral(",F_ACTASSPSNID");
        form.values += QStringLiteral(",3,") + QString::number(signedInUser);
    }
    form.columns += QStringLiteral(",F_ACTORID");
    form.values += u',' + QString::number(shownUser);
    return form;
}

qint32 ClsCalendar::m_SaveCalendarToDB()
{
    using enum Enum_EditStatus;
    const Enum_EditStatus status = CalendarRecordset.EditStatus();
    // A new row deleted before it was saved, nothing pending, a query: nothing to write.
    if (status != E_AddNew && status != E_Copy && status != E_Modify && status != E_Delete)
        return Saved;
    std::optional<SaveTransaction> save = SaveTransaction::open(kSaveSource);
    if (!save)
        return Failed;
    Save steps(*this, *save);
    QString notifyLogin;
    const qint32 answer = save->run([&]() -> qint32 {
        qint32 step = kGoOn;
        switch (status) {
        case E_AddNew:
        case E_Copy: step = steps.addNew(notifyLogin); break;
        case E_Delete: step = steps.remove(); break;
        case E_Modify: step = steps.modify(); break;
        default: break;
        }
        if (step != kGoOn)
            return -step - 1;
        return save->commit();
    });
    // Only a stored appointment is announced; whether the message arrives does not change the save.
    if (answer == Saved && !notifyLogin.isEmpty())
        (void)save->server().SendNotification(notifyLogin, T::text(T::TaskAssigned));
    return answer;
}

} // namespace qv::calendar
