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

// Content and size are separate because an upload fills the data block by block, while the size is
// set only when the upload is submitted.
struct FileRow {
    QString name;
    QString type;
    QByteArray data;
    qint32 size = 0;
};

// Stands in for both the data server and its long-data field, so record calls and block transfers
// work on the same maps. SQL text is not run: regular expressions pick keys and values out of it,
// so a change in how the callers write their statements may need a change here. Calls are logged
// before they can fail, which means that failed ones show up in the log too.
class FakeBundleServer final : public DocBundleServer, public LongDataField {
public:
    // --- DocBundleServer
    Result<QString> NewGUID() override
    {
        log << "NewGUID";
        // The counter is padded to twelve digits, so the first key ends in 000000000001. Keys are
        // predictable and don't repeat within one server.
        return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++m_keys, 12, 10, QLatin1Char('0'));
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        log << "Open " + query;
        if (fails("Open"))
            return -1;
        // Queries on the node view have their own columns and filter; any other query is taken as
        // a lookup of one file by its key.
        if (query.contains("VW_CDNODE"))
            return openNodes(rs, query);
        QList<FieldInfo> fields;
        for (const char* name : {"F_FILEID", "FILE__NAME", "FILE__SIZE", "FILE__TYPE"})
            fields.append(FieldInfo{QString::fromLatin1(name), VarType::Empty});
        rs = Recordset(fields);
        const QString key = keyOf(query);
        // An unknown key is not an error: the caller gets 0 and a recordset that has its columns
        // but no row.
        if (files.contains(key)) {
            const FileRow& row = files[key];
            (void)rs.appendRow({Variant::fromString(key), Variant::fromString(row.name), Variant::fromLong(row.size),
                                Variant::fromString(row.type)});
        }
        return 0;
    }
    // The row is stored under the guid argument, whatever key the values text holds.
    qint32 Insert(const QString& table, const QString& fields, const QString& values, const QString& guid) override
    {
        log << QStringLiteral("Insert %1 (%2) VALUES (%3) %4").arg(table, fields, values, guid);
        if (fails("Insert"))
            return -1;
        if (table == "TBLCDNODE") {
            // Columns and values are paired by position. The column list must be separated by
            // exactly a comma and a space, or the names would not match those that openNodes looks
            // up.
            const QStringList columns = fields.split(", ");
            const QList<Variant> parsed = tokens(values);
            QHash<QString, Variant> row;
            for (int i = 0; i < columns.size(); ++i)
                row[columns[i]] = parsed.value(i);
            nodes[guid] = row;
            return 0;
        }
        // Only quoted literals are collected, so numbers and NULL don't count as positions. A
        // doubled quote stays inside its literal: 'O''Neil' is one match and becomes O'Neil.
        static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
        QStringList parts;
        for (auto it = literal.globalMatch(values); it.hasNext();)
            parts << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
        // The second and third literals are the name and the type. The content stays empty until
        // InitSaving, Save and SubmitSaving have run for this key.
        files[guid] = FileRow{parts.value(1), parts.value(2), {}, 0};
        return 0;
    }
    // Only node rows are changed, and only in the columns named in the SET text. For other tables
    // the call is logged and reported as done, with no effect on the stored rows.
    qint32 Update(const QString& table, const QString& set, const QString& from, const QString& condition) override
    {
        log << QStringLiteral("Update %1 SET %2 FROM '%3' WHERE %4").arg(table, set, from, condition);
        if (fails("Update"))
            return -1;
        if (table == "TBLCDNODE") {
            // A quoted value is matched as a whole together with its column, so text inside it
            // that looks like another assignment is not taken for one.
            static const QRegularExpression pair(QStringLiteral("(\\w+) = ('(?:[^']|'')*'|NULL|-?\\d+)"));
            const QString key = nodeKeyOf(condition);
            for (auto it = pair.globalMatch(set); it.hasNext();) {
                const auto m = it.next();
                nodes[key][m.captured(1)] = tokens(m.captured(2)).value(0);
            }
        }
        return 0;
    }
    // Removes at most the one row whose key stands in the condition. A key that isn't stored still
    // gives 0, and a node's children are not removed with it.
    qint32 Delete(const QString& table, const QString& condition) override
    {
        log << QStringLiteral("Delete %1 WHERE %2").arg(table, condition);
        if (fails("Delete"))
            return -1;
        if (table == "TBLCDNODE")
            nodes.remove(nodeKeyOf(condition));
        else
            files.remove(keyOf(condition));
        return 0;
    }
    bool InTransaction() override { return m_inTransaction; }
    // Keeps a copy of both maps for RollbackTrans. There is one copy only, so transactions don't
    // nest, and a second BeginTrans would replace the state to return to.
    qint32 BeginTrans() override
    {
        log << "BeginTrans";
        m_inTransaction = true;
        m_beforeTransaction = files;
        m_nodesBefore = nodes;
        return 0;
    }
    qint32 CommitTrans() override
    {
        log << "CommitTrans";
        m_inTransaction = false;
        return 0;
    }
    // Puts back the rows of both tables, including file content uploaded since BeginTrans. The log
    // and the use counts are not rolled back, so a test can still see what was tried.
    qint32 RollbackTrans() override
    {
        log << "RollbackTrans";
        m_inTransaction = false;
        files = m_beforeTransaction;
        nodes = m_nodesBefore;
        return 0;
    }
    // The same error is returned whichever call failed; tests compare its description to see that
    // it reaches the caller.
    ErrorInfo ErrInfo() override { return error; }
    // The pointer is to the server itself, so it is valid only as long as the server is.
    LongDataField* FileField() override { return this; }

    // --- LongDataField
    qint32 InitLoading(const QString& table, const QString& id, const QString& field, qint32 blockSize) override
    {
        log << QStringLiteral("InitLoading %1 %2 %3 %4").arg(table, id, field).arg(blockSize);
        // The failure check stands first so that the use is counted even when the row is missing.
        if (fails("InitLoading") || !files.contains(id))
            return -1;
        // The download reads from its own copy, so a later change to the row doesn't alter a
        // transfer that is under way.
        m_loading = files[id].data;
        m_loaded = 0;
        m_block = blockSize;
        return static_cast<qint32>(m_loading.size());
    }
    // Hands out the next block and returns its length. With 9000 bytes and a block size of 4096
    // the calls return 4096, 4096, 808 and then 0.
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
    // The row must exist already, so the insert has to come before the upload. Old content is
    // dropped at once, and only a rollback brings it back.
    qint32 InitSaving(const QString& table, const QString& id, const QString& field) override
    {
        log << QStringLiteral("InitSaving %1 %2 %3").arg(table, id, field);
        if (fails("InitSaving") || !files.contains(id))
            return -1;
        // Save, SubmitSaving and AbortSaving get no key and work on this one, so only one upload
        // can be open at a time.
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
        // Only the first bytes of the buffer count, so a caller may pass a buffer longer than its
        // last block.
        files[m_savingId].data.append(buffer.left(bytes));
        return bytes;
    }
    qint32 SubmitSaving() override
    {
        log << "SubmitSaving";
        if (fails("SubmitSaving"))
            return -1;
        // The size is taken from what has arrived, so until this call a row being uploaded shows
        // size 0.
        files[m_savingId].size = static_cast<qint32>(files[m_savingId].data.size());
        return 0;
    }
    qint32 AbortSaving() override
    {
        log << "AbortSaving";
        // The row may be gone by now, for instance after a rollback. Without this check the index
        // operator would create an empty one. An existing row stays but loses its content.
        if (files.contains(m_savingId)) {
            files[m_savingId].data.clear();
            files[m_savingId].size = 0;
        }
        return 0;
    }
    // Copies content and size only; the target keeps its own name and type.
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
        // These keys start with F and have a counter of their own, so they can't clash with those
        // from NewGUID.
        const QString key = QStringLiteral("{F0000000-0000-0000-0000-%1}").arg(++m_stored, 12, 10, QLatin1Char('0'));
        QByteArray data(size, Qt::Uninitialized);
        for (qint32 i = 0; i < size; ++i)
            data[i] = static_cast<char>(i % 251);
        files[key] = FileRow{name, type, data, size};
        return key;
    }
    // Matches come in call order. Entries start with the call name and most go on with the table,
    // so a prefix such as "Insert TBLCDNODE" narrows the list to one table.
    QStringList callsStartingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& call : log)
            if (call.startsWith(prefix))
                out << call;
        return out;
    }

    QMap<QString, FileRow> files;
    // The map is ordered by key, and openNodes returns rows in that order.
    QMap<QString, QHash<QString, Variant>> nodes; // TBLCDNODE rows by key, column -> value
    QStringList log;
    QHash<QString, int> failFrom; // call name -> fails from this use on (1 = the first)
    ErrorInfo error{0x80040E21u, QStringLiteral("QUORVEL Sales System - Data Server"), QStringLiteral("server says no")};

private:
    // Each call counts as a use, whether or not a failure is set. With failFrom["Insert"] = 3 the
    // first two inserts pass and each later one fails. Clearing failFrom stops the failures but
    // doesn't reset the counts, so a number set later must include the uses so far.
    bool fails(const char* call)
    {
        const QString name = QString::fromLatin1(call);
        const int use = ++m_uses[name];
        return failFrom.contains(name) && use >= failFrom[name];
    }
    // Splits a list of SQL values into typed ones: 'O''Neil', NULL, -5 gives the text O'Neil, a
    // null and the number -5.
    static QList<Variant> tokens(const QString& text)
    {
        // The quoted form comes first and is matched whole, so NULL or digits inside quotes stay
        // text.
        static const QRegularExpression token(QStringLiteral("'((?:[^']|'')*)'|(NULL)|(-?\\d+)"));
        QList<Variant> out;
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(2).isEmpty())
                out << Variant::null();
            else if (!m.captured(3).isEmpty())
                out << Variant::fromLong(m.captured(3).toInt());
            else
                out << Variant::fromString(m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")));
        }
        return out;
    }
    // Takes the first comparison with either the node's own key or its parent's key; the caller
    // has to know which one it was. The result is empty if there is none.
    static QString nodeKeyOf(const QString& text)
    {
        static const QRegularExpression key(QStringLiteral("F_(?:P?NODEID) = '((?:[^']|'')*)'"));
        return key.match(text).captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    qint32 openNodes(Recordset& rs, const QString& query)
    {
        const QString key = nodeKeyOf(query);
        if (query.contains("COUNT(*)")) {
            rs = Recordset({FieldInfo{"F_COUNT", VarType::Empty}});
            int count = 0;
            // Roots have a null parent, so the string test keeps them out of the count.
            for (const auto& row : nodes)
                count += row.value("F_PNODEID").isString() && row.value("F_PNODEID").stringRef() == key;
            (void)rs.appendRow({Variant::fromLong(count)});
            return 0;
        }
        // All these columns are returned whatever the query selects.
        const QStringList columns = {"F_NODEID", "F_PNODEID", "F_NODESIDX", "F_NODENAME", "F_COMMENT", "F_MASK", "F_TAG",
                                     "F_FILEID", "F_CREATORID", "CREATOR_LOGINNAME", "CREATOR_SURNAME", "CREATOR_GIVENNAME",
                                     "F_CREATTIME", "F_MRMPSNID", "MRMPSN_LOGINNAME", "MRMPSN_SURNAME", "MRMPSN_GIVENNAME",
                                     "F_MRMTIME", "F_MDFCOUNT", "FILE__NAME", "FILE__SIZE", "FILE__TYPE"};
        QList<FieldInfo> fields;
        for (const QString& c : columns)
            fields.append(FieldInfo{c, VarType::Empty});
        rs = Recordset(fields);
        // The mere mention of the parent column switches to the search for children, so a query
        // for a single node must not contain that name.
        const bool byParent = query.contains("F_PNODEID");
        // Rows come in key order and any ORDER BY is ignored, so the reader has to place children
        // by their stored sequence number.
        for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) {
            const Variant match = byParent ? it.value().value("F_PNODEID") : Variant::fromString(it.key());
            if (!match.isString() || match.stringRef() != key)
                continue;
            QList<Variant> row;
            const Variant fileId = it.value().value("F_FILEID");
            const FileRow file = fileId.isString() ? files.value(fileId.stringRef()) : FileRow{};
            for (const QString& c : columns) {
                // A stored value wins over the defaults below, which lets a test plant any column
                // by writing to nodes directly.
                if (it.value().contains(c))
                    row << it.value().value(c);
                else if (c == "CREATOR_LOGINNAME")
                    row << Variant::fromString("li");
                else if (c == "CREATOR_SURNAME")
                    row << Variant::fromString("Li");
                else if (c == "CREATOR_GIVENNAME")
                    row << Variant::fromString("Hua");
                else if (c == "F_CREATTIME")
                    row << Variant::fromDate(46000.5);
                else if (c == "F_MDFCOUNT")
                    row << Variant::fromLong(0);
                else if (c == "FILE__NAME")
                    row << (fileId.isString() ? Variant::fromString(file.name) : Variant::null());
                else if (c == "FILE__SIZE")
                    row << (fileId.isString() ? Variant::fromLong(file.size) : Variant::null());
                else if (c == "FILE__TYPE")
                    row << (fileId.isString() ? Variant::fromString(file.type) : Variant::null());
                else
                    row << Variant::null();
            }
            (void)rs.appendRow(row);
        }
        return 0;
    }
    static QString keyOf(const QString& text)
    {
        static const QRegularExpression key(QStringLiteral("F_FILEID = '((?:[^']|'')*)'"));
        return key.match(text).captured(1);
    }

    bool m_inTransaction = false;
    QMap<QString, FileRow> m_beforeTransaction;
    QMap<QString, QHash<QString, Variant>> m_nodesBefore;
    int m_keys = 0;
    int m_stored = 0;
    QHash<QString, int> m_uses;
    QByteArray m_loading;
    // Position of the next block in m_loading; InitLoading sets it back to 0.
    qsizetype m_loaded = 0;
    qint32 m_block = 0;
    QString m_savingId;
};

} // namespace qv::docbundle::testing
