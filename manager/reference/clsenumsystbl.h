// ClsEnumSysTbl: the data side of the reference tables screen. It owns the screen's one data source
// (rsSaleSysTbl) and knows the current node: one of the two roots (a read-only contents page), an
// enumeration table described by the cache, or the serial-number prefixes. For a node it answers the
// user's rights and the grid's columns, defines the data source's fields and reads the rows; when
// the data source saves, it writes the pending addition, change or deletion of one row with one
// statement by the table's kind, or the changed prefix, and reports a failure through the manager's
// reporter (the row then stays as typed). No widget is used here, so its tests need no display.
#pragma once

#include "clsrecordsetlistener.h"
#include "datasourceenums.h"
#include "enumtableinfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qv {
class Recordset;
class Variant;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {

class ReferenceDataPort;
class RightsPort;

class ClsEnumSysTbl : private datasource::ClsRecordsetListener {
public:
    // The keys of the three fixed nodes.
    static const QString kEnumRoot;
    static const QString kOtherRoot;
    static const QString kPrefixNode;

    enum class NodeKind { Root, Table, Prefixes };
    // The longest number prefix: the user id follows it in a number's head of 17 characters.
    static constexpr int kMaxSerialPrefix = 8;

    // What the grid may offer on a node.
    struct Rights {
        bool addNew = false;
        bool modify = false;
        bool remove = false;
        friend bool operator==(const Rights&, const Rights&) = default;
    };

    // One grid column of a node: the field, its caption, its width and whether its cell has a button.
    struct Column {
        QString name;
        QString caption;
        qint16 width = 100;
        bool button = false;
        friend bool operator==(const Column&, const Column&) = default;
    };

    // The data port and the user's rights are the session's (not owned, they outlive this object).
    ClsEnumSysTbl(ReferenceDataPort& data, std::shared_ptr<RightsPort> rights, const EnumTableCache& cache);
    ~ClsEnumSysTbl() override;

    [[nodiscard]] datasource::ClsRecordset& rsSaleSysTbl() const { return *m_source; }

    // The kind of the node of that key (a key the cache does not hold is a table only with an entry).
    [[nodiscard]] static NodeKind kindOf(const QString& key);
    // The user's rights on a node: the own-company right (type 17, public range) of each operation;
    // the prefixes change only, the roots nothing. A right that cannot be read is not given.
    [[nodiscard]] Rights rightsOf(const QString& key) const;

    // Makes the node current (entry: the cache's entry number of a table node, else 0), empties the
    // data source and defines the node's fields; answers the grid's columns. The rows are read when
    // the data source is initialised (DataSourceInitUser).
    QList<Column> prepareNode(const QString& key, qint32 entry);
    [[nodiscard]] const QString& currentKey() const { return m_currentKey; }
    [[nodiscard]] qint32 currentEntry() const { return m_currentEntry; }
    // The described table of the current node; null on the roots and the prefixes.
    [[nodiscard]] const TEnumTableInfo* currentTable() const;

    // Reads the current node's rows into the data source's recordset: 0, or -1 after a report (the
    // node then shows no rows).
    qint32 queryRows();

    // The saves of the current node, by the data source's edit status.
    [[nodiscard]] datasource::Enum_EditRecord TransactEnumRecord();
    [[nodiscard]] datasource::Enum_EditRecord TransactSNPrefixRecord();

    // Asks before a row is taken out (default: text 145 in a box with OK and Cancel).
    void setConfirmDelete(std::function<bool()> confirm) { m_confirmDelete = std::move(confirm); }

private:
    struct Failure;

    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DeleteRecordBefore(bool& Cancel) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    [[nodiscard]] Recordset contentsPage() const;
    void defineFields(const QList<Column>& shown, const QStringList& allFields);
    [[nodiscard]] Variant current(const QString& field) const;
    void saveGeneral(const TEnumTableInfo& table);
    void saveIndustry(const TEnumTableInfo& table);
    void saveExpenseType();
    [[nodiscard]] QString deleteCondition(const TEnumTableInfo& table) const;
    [[nodiscard]] QString rowCondition(const TEnumTableInfo& table) const;
    [[nodiscard]] qint64 lookUp(const QString& statement, const QString& column, bool report, const QString& name);
    void readBackIndex(const QString& table, const QString& indexField);
    void insert(const QString& table, const QString& fields, const QString& values);
    void update(const QString& table, const QString& setList, const QString& condition);
    void remove(const QString& table, const QString& condition);

    ReferenceDataPort& m_data;
    std::shared_ptr<RightsPort> m_rights;
    const EnumTableCache& m_cache;
    std::unique_ptr<datasource::ClsRecordset> m_source;
    QString m_currentKey;
    qint32 m_currentEntry = 0;
    std::function<bool()> m_confirmDelete;
};

} // namespace qv::manager
