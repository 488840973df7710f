// An in-memory data server for the tests: TBLFILE rows by key, the long-data transfer over them,
// a log of every call, and failures on request (a call name fails from its n-th use on).
#pragma once

#include "docbundle/docbundleserver.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace qv::docbundle::testing {

struct FileRow {
    QString name;
    QString type;
    QByteArray data;
    qint32 size = 0;
};

class FakeBundleServer final : public DocBundleServer, public LongDataField {
public:
    // --- DocBundleServer
    Result<QString> NewGUID() override
    {
        log << "NewGUID";
        return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++m_keys, 12, 10, QLatin1Char('0'));
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        log << "Open " + query;
        if (fails("Open"))
            return -1;
        QList<FieldInfo> fields;
        for (const char* name : {"F_FILEID", "FILE__NAME", "FILE__SIZE", "FILE__TYPE"})
            fields.append(FieldInfo{QString::fromLatin1(name), VarType::Empty});
        rs = Recordset(fields);
        const QString key = keyOf(query);
        if (files.contains(key)) {
            const FileRow& row = files[key];
            (void)rs.appendRow({Variant::fromString(key), Variant::fromString(row.name), Variant::fromLong(row.size),
                                Variant::fromString(row.type)});
        }
        return 0;
    }
    qint32 Insert(const QString& table, const QString& fields, const QString& values, const QString& guid) override
    {
        log << QStringLiteral("Insert %1 (%2) VALUES (%3) %4").arg(table, fields, values, guid);
        if (fails("Insert"))
            return -1;
        static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
        QStringList parts;
        for (auto it = literal.globalMatch(values); it.hasNext();)
            parts << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
        files[guid] = FileRow{parts.value(1), parts.value(2), {}, 0};
        return 0;
    }
    qint32 Update(const QString& table, const QString& set, const QString& from, const QString& condition) override
    {
        log << QStringLiteral("Update %1 SET %2 FROM '%3' WHERE %4").arg(table, set, from, condition);
        return fails("Update") ? -1 : 0;
    }
    qint32 Delete(const QString& table, const QString& condition) override
    {
        log << QStringLiteral("Delete %1 WHERE %2").arg(table, condition);
        if (fails("Delete"))
            return -1;
        files.remove(keyOf(condition));
        return 0;
    }
    ErrorInfo ErrInfo() override { return error; }
    LongDataField* FileField() override { return this; }

    // --- LongDataField
    qint32 InitLoading(const QString& table, const QString& id, const QString& field, qint32 blockSize) override
    {
        log << QStringLiteral("InitLoading %1 %2 %3 %4").arg(table, id, field).arg(blockSize);
        if (fails("InitLoading") || !files.contains(id))
            return -1;
        m_loading = files[id].data;
        m_loaded = 0;
        m_block = blockSize;
        return static_cast<qint32>(m_loading.size());
    }
    qint32 Load(QByteArray& buffer) override
    {
        log << "Load";
        if (fails("Load"))
            return -1;
        buffer = m_loading.mid(m_loaded, m_block);
        m_loaded += buffer.size();
        return static_cast<qint32>(buffer.size());
    }
    qint32 AbortLoading() override
    {
        log << "AbortLoading";
        return 0;
    }
    qint32 InitSaving(const QString& table, const QString& id, const QString& field) override
    {
        log << QStringLiteral("InitSaving %1 %2 %3").arg(table, id, field);
        if (fails("InitSaving") || !files.contains(id))
            return -1;
        m_savingId = id;
        files[id].data.clear();
        files[id].size = 0;
        return 0;
    }
    qint32 Save(const QByteArray& buffer, qint32 bytes) override
    {
        log << QStringLiteral("Save %1").arg(bytes);
        if (fails("Save"))
            return -1;
        files[m_savingId].data.append(buffer.left(bytes));
        return bytes;
    }
    qint32 SubmitSaving() override
    {
        log << "SubmitSaving";
        if (fails("SubmitSaving"))
            return -1;
        files[m_savingId].size = static_cast<qint32>(files[m_savingId].data.size());
        return 0;
    }
    qint32 AbortSaving() override
    {
        log << "AbortSaving";
        if (files.contains(m_savingId)) {
            files[m_savingId].data.clear();
            files[m_savingId].size = 0;
        }
        return 0;
    }
    qint32 Duplicate(const QString& table, const QString& field, const QString& source, const QString& target) override
    {
        log << QStringLiteral("Duplicate %1 %2 %3 %4").arg(table, field, source, target);
        if (fails("Duplicate"))
            return -1;
        files[target].data = files[source].data;
        files[target].size = files[source].size;
        return 0;
    }

    // A stored file of this many bytes (values 0..250 repeating).
    QString store(const QString& name, const QString& type, qint32 size)
    {
        const QString key = QStringLiteral("{F0000000-0000-0000-0000-%1}").arg(++m_stored, 12, 10, QLatin1Char('0'));
        QByteArray data(size, Qt::Uninitialized);
        for (qint32 i = 0; i < size; ++i)
            data[i] = static_cast<char>(i % 251);
        files[key] = FileRow{name, type, data, size};
        return key;
    }
    QStringList callsStartingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& call : log)
            if (call.startsWith(prefix))
                out << call;
        return out;
    }

    QMap<QString, FileRow> files;
    QStringList log;
    QHash<QString, int> failFrom; // call name -> fails from this use on (1 = the first)
    ErrorInfo error{0x80040E21u, QStringLiteral("QUORVEL Sales System - Data Server"), QStringLiteral("server says no")};

private:
    bool fails(const char* call)
    {
        const QString name = QString::fromLatin1(call);
        const int use = ++m_uses[name];
        return failFrom.contains(name) && use >= failFrom[name];
    }
    static QString keyOf(const QString& text)
    {
        static const QRegularExpression key(QStringLiteral("F_FILEID = '((?:[^']|'')*)'"));
        return key.match(text).captured(1);
    }

    int m_keys = 0;
    int m_stored = 0;
    QHash<QString, int> m_uses;
    QByteArray m_loading;
    qsizetype m_loaded = 0;
    qint32 m_block = 0;
    QString m_savingId;
};

} // namespace qv::docbundle::testing
