// Stand-ins for the reference tables screen's tests: a data port whose reads answer the recordsets
// the test put under their statements and whose writes are logged, a signed-in user with chosen
// own-company rights, and a cache of table descriptions filled from rows.
#pragma once

#include "enumtableinfo.h"
#include "referenceport.h"
#include "sessionports.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "recordset.h"

#include <QStringList>

#include <map>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qv::manager::testing {

struct FakePort final : ReferenceDataPort {
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        log << QStringLiteral("read ") + vQueryString;
        const auto found = reads.find(vQueryString);
        if (found == reads.end()) {
            error = ErrorInfo{0x80040E14u, QStringLiteral("DataCenter.OpenRecordsetByString"), QStringLiteral("no such read")};
            return -1;
        }
        vRecordset = found->second;
        return 0;
    }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        return write(QStringLiteral("Insert %1 | %2 | %3 | %4").arg(TableName, FieldsList, ValuesList, GUID));
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        return write(QStringLiteral("Update %1 | %2 | %3 | %4").arg(TableName, SetList, FromSrc, Condition));
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        return write(QStringLiteral("Delete %1 | %2").arg(TableName, Condition));
    }
    ErrorInfo errInfo() override { return error; }

    // The writes of the log, in order.
    [[nodiscard]] QStringList writes() const
    {
        QStringList found;
        for (const QString& line : log)
            if (!line.startsWith(QLatin1String("read ")))
                found << line;
        return found;
    }

    qint32 write(const QString& line)
    {
        log << line;
        if (writeAnswer < 0)
            error = writeError;
        return writeAnswer;
    }

    QStringList log;
    std::map<QString, Recordset> reads;
    qint32 writeAnswer = 0;
    ErrorInfo writeError{0x800403A0u, QStringLiteral("DataCenter.Insert"), QStringLiteral("refused")};
    ErrorInfo error;
};

// The own-company rights (type 17, public range) by operation bit.
struct OwnCompanyRights final : RightsPort {
    qint32 allowed = 0xF;
    Result<qint32> ModuleAuthorities() const override { return 0; }
    Result<qint32> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const override
    {
        return ERType == 17 && AccessRange == 16 && (allowed & Operation) != 0 ? 3 : 2;
    }
};

// The reporter's boxes while it lives, recorded instead of shown.
class Boxes {
public:
    struct Box {
        QString caption;
        QString titleLine;
        QString description;
    };
    Boxes()
    {
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            Box b;
            b.caption = box.windowTitle();
            if (auto* err = qobject_cast<dialogs::FrmShowErr*>(&box)) {
                b.titleLine = err->titleLine();
                b.description = err->description();
            } else if (auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box)) {
                b.description = info->description();
            }
            shown << b;
        });
    }
    ~Boxes()
    {
        dialogs::ErrorReporter::instance().setBoxRunner({});
        dialogs::ErrorReporter::instance().setWording(dialogs::ErrorReporter::Wording::Client);
    }
    [[nodiscard]] QStringList descriptions() const
    {
        QStringList texts;
        for (const Box& b : shown)
            texts << b.description;
        return texts;
    }
    QList<Box> shown;
};

// A recordset whose columns named *IDX, F_UID or F_FIELDID hold whole numbers and the others texts
// (a value "NULL" is Null).
Recordset tableOf(const QStringList& columns, const QList<QStringList>& rows);

// One description: table, display name, kind and the field names (labels "Label n").
struct Described {
    QString table;
    QString entity;
    qint32 kind = 1;
    QStringList fields;
};

// A cache filled from the descriptions, in the order given (the test gives them by display name).
void fillCache(EnumTableCache& cache, const QList<Described>& tables);
// The entry number of a table in the cache; 0 when not there.
[[nodiscard]] qint32 entryOf(const EnumTableCache& cache, const QString& table);

} // namespace qv::manager::testing
