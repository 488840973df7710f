// The options dialog's records and their ordered collections: the Column page's rows of the column
// tree, the Default query page's screens with their default queries and the Start-up page's titles.
// The dialog keeps each kind twice, as loaded and as a working copy of the same count and order.
// A collection holds the records themselves: a record changed through what Add or Item answered is
// changed inside the collection. Positions count from 1; keys are optional and compared without
// regard to letter case. A position or key it does not hold is error 9 or 5, a key already used 457.
#pragma once

#include "keyedcollection.h"

#include "errorinfo.h"
#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::options {

// The collections' error of number, with its standard text and this library as source.
[[nodiscard]] ErrorInfo optionCollectionError(quint32 number, const QString& description);

struct clsMainOptionColumn {
    QString TitleName;
    qint32 TitleID = 0;
    QString TitleCaption;
    bool TitleVisible = false;
    qint32 TitlePos = 0;
    QString ListName;
    qint32 ListID = 0;
    QString ListCaption;
    bool ListVisible = false;
    bool DefaultVisible = false;
    qint32 ListPos = 0;
    QString ListSonName;
    qint32 ListSonID = 0;
    QString ListSonCaption;
    bool ListSonVisible = false;
    qint32 ListSonPos = 0;

    friend bool operator==(const clsMainOptionColumn&, const clsMainOptionColumn&) = default;
};

struct clsMainOptionQuery {
    qint32 TitleID = 0;
    qint32 ListID = 0;
    QString DefaultQueryID; // empty: the screen has no default query
    QString DefaultQueryName;

    friend bool operator==(const clsMainOptionQuery&, const clsMainOptionQuery&) = default;
};

struct clsMainOptionStartup {
    QString ColumnName;
    QString DefaultListName; // empty: none
    QString ColumnCaption;

    friend bool operator==(const clsMainOptionStartup&, const clsMainOptionStartup&) = default;
};

template<class Record>
class OptionRecords {
public:
    using Item = std::shared_ptr<Record>;

    // The record at a position from 1 or under a key.
    [[nodiscard]] Result<Item> item(const Variant& vntIndexKey) const { return m_list.item(vntIndexKey); }
    [[nodiscard]] qint32 Count() const { return m_list.count(); }
    // Removes that record; the records behind it move up one position.
    [[nodiscard]] Status Remove(const Variant& vntIndexKey) { return m_list.remove(vntIndexKey); }
    // The records in order (what a for-each walks).
    [[nodiscard]] QList<Item> records() const { return m_list.items(); }

protected:
    [[nodiscard]] Result<Item> append(Record record, const QString& sKey)
    {
        auto made = std::make_shared<Record>(std::move(record));
        if (const Status s = m_list.append(sKey, made); !s.ok())
            return s.error();
        return made;
    }

private:
    controls::KeyedCollection<Record, &optionCollectionError> m_list;
};

class clsMainOptionColumns : public OptionRecords<clsMainOptionColumn> {
public:
    [[nodiscard]] Result<Item> Add(const QString& TitleName, qint32 TitleID, const QString& ListName, qint32 ListID,
                                   const QString& ListSonName, qint32 ListSonID, const QString& TitleCaption,
                                   const QString& ListCaption, const QString& ListSonCaption, bool TitleVisible,
                                   qint32 TitlePos, bool ListVisible, bool DefaultVisible, qint32 ListPos,
                                   bool ListSonVisible, qint32 ListSonPos, const QString& sKey = {});
};

class clsMainOptionQuerys : public OptionRecords<clsMainOptionQuery> {
public:
    [[nodiscard]] Result<Item> Add(qint32 TitleID, qint32 ListID, const QString& DefaultQueryID,
                                   const QString& DefaultQueryName, const QString& sKey = {});
};

class clsMainOptionStartups : public OptionRecords<clsMainOptionStartup> {
public:
    [[nodiscard]] Result<Item> Add(const QString& ColumnName, const QString& DefaultListName,
                                   const QString& ColumnCaption, const QString& sKey = {});
};

} // namespace qv::options
