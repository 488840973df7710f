// Stand-ins for the system manager's two sessions and the signed-in user: answers chosen by the
// test, every call written to one shared log, and the message boxes recorded instead of shown.
#pragma once

#include "sessionports.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "recordset.h"

#include <QStringList>

#include <ostream>

#include <functional>
#include <map>
#include <memory>

// Texts print as text in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qv::manager::testing {

struct FakeRights final : RightsPort {
    qint32 modules = 0;
    qint32 ownCompany = 3; // the answer of PermissionOn(17, 16, 1)
    qint32 uid = 0;
    mutable QStringList* log = nullptr;
    Result<qint32> ModuleAuthorities() const override { return modules; }
    Result<qint32> UID() const override { return uid; }
    Result<qint32> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const override
    {
        if (log)
            *log << QStringLiteral("PermissionOn(%1, %2, %3)").arg(ERType).arg(AccessRange).arg(Operation);
        return ERType == 17 && AccessRange == 16 && Operation == 1 ? ownCompany : 0;
    }
};

// A session object: Login answers `login`, Logout marks it out; each call logged with the name.
template <class Base>
struct FakeSession : Base {
    FakeSession(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    qint32 Login() override
    {
        m_log << m_name + QStringLiteral(".Login");
        m_loggedIn = login >= 0;
        return login;
    }
    // Answers loginAs when the test set it, else as Login does.
    qint32 LoginAs(const QString& LoginName, const QString& Password) override
    {
        m_log << m_name + QStringLiteral(".LoginAs(%1, %2)").arg(LoginName, Password);
        const qint32 answer = loginAs ? loginAs(LoginName, Password) : login;
        m_loggedIn = answer >= 0;
        return answer;
    }
    qint32 Logout() override
    {
        m_log << m_name + QStringLiteral(".Logout");
        m_loggedIn = false;
        return 0;
    }
    bool Logined() override { return m_loggedIn; }
    ErrorInfo errInfo() override { return error; }

    qint32 login = 0;
    std::function<qint32(const QString& LoginName, const QString& Password)> loginAs;
    ErrorInfo error;

protected:
    QString m_name;
    QStringList& m_log;
    bool m_loggedIn = false;
};

using FakeManaging = FakeSession<ManagingPort>;

// A data session whose reads answer the recordsets the test put under their statements (a missing
// statement fails with `error`) and whose updates are logged and answered with `updateAnswer`.
struct FakeData final : FakeSession<DataPort> {
    FakeData(QStringList& log) : FakeSession<DataPort>(QStringLiteral("DataCenter"), log) {}
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        m_log << QStringLiteral("read ") + vQueryString;
        const auto found = reads.find(vQueryString);
        if (found == reads.end())
            return -1;
        vRecordset = found->second;
        return 0;
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        m_log << QStringLiteral("Update %1 | %2 | %3 | %4").arg(TableName, SetList, FromSrc, Condition);
        if (updateAnswer < 0)
            error = updateError;
        return updateAnswer;
    }
    // Held for a password change (a one-time password signed in): no MyInfo until it is changed.
    std::shared_ptr<RightsPort> MyInfo() override
    {
        if (mustChange) {
            error = ErrorInfo{0x800402CBu, QStringLiteral("DataCenter"),
                              QStringLiteral("The password must be changed before anything else.")};
            return nullptr;
        }
        return rights;
    }
    qint32 ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                               bool AskAtLogin) override
    {
        m_log << QStringLiteral("ChangeLoginSettings(%1, %2, %3)")
                     .arg(OldPassword, NewPassword.value_or(QStringLiteral("<none>")))
                     .arg(AskAtLogin);
        if (!NewPassword)
            return -1;
        mustChange = false;
        return 0;
    }
    bool mustChange = false;
    qint32 RecordReferenced(const QString& TableName, const QString& RecordID) override
    {
        m_log << QStringLiteral("RecordReferenced %1 %2").arg(TableName, RecordID);
        return referencedAnswer;
    }

    std::map<QString, Recordset> reads;
    // The answer of RecordReferenced.
    qint32 referencedAnswer = 0;
    qint32 updateAnswer = 0;
    ErrorInfo updateError;
    std::shared_ptr<FakeRights> rights = std::make_shared<FakeRights>();
};

// A recordset of text columns (a value "NULL" is Null, a number-looking value of an *IDX or
// *COUNT column a Long).
inline Recordset rowsOf(const QStringList& columns, const QList<QStringList>& rows)
{
    QList<FieldInfo> fields;
    for (const QString& c : columns) {
        const bool number = c.endsWith(u"IDX") || c.endsWith(u"COUNT") || c.endsWith(u"TYPE");
        fields << FieldInfo{c, number ? VarType::Long : VarType::String, 64, true};
    }
    Recordset rs(fields);
    for (const QStringList& row : rows) {
        QList<Variant> values;
        for (int i = 0; i < row.size(); ++i) {
            if (row[i] == u"NULL")
                values << Variant::null();
            else if (fields[i].type == VarType::Long)
                values << Variant::fromLong(row[i].toInt());
            else
                values << Variant::fromString(row[i]);
        }
        (void)rs.appendRow(values);
    }
    return rs;
}

// One box as the error reporter filled it.
struct ShownBox {
    QString kind; // "error" or "information"
    QString caption;
    QString titleLine;
    QString description;
};

// Records the reporter's boxes while it lives; whileOpen runs inside the first box's "modal loop".
class BoxRecorder {
public:
    BoxRecorder()
    {
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            if (whileOpen) {
                auto nested = std::move(whileOpen);
                whileOpen = nullptr;
                nested();
            }
            ShownBox s;
            s.caption = box.windowTitle();
            if (auto* err = qobject_cast<dialogs::FrmShowErr*>(&box)) {
                s.kind = QStringLiteral("error");
                s.titleLine = err->titleLine();
                s.description = err->description();
            } else if (auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box)) {
                s.kind = QStringLiteral("information");
                s.description = info->description();
            }
            shown << s;
        });
    }
    ~BoxRecorder()
    {
        dialogs::ErrorReporter::instance().setBoxRunner({});
        dialogs::ErrorReporter::instance().setWording(dialogs::ErrorReporter::Wording::Client);
    }
    QList<ShownBox> shown;
    std::function<void()> whileOpen;
};

} // namespace qv::manager::testing
