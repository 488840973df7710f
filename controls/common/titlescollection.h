// What the grid's and the sheet's title collections share: titles in the order of adding, keyed by
// name (letter case not counted), the look-ups between field and display names, and how a failure is
// reported (the control's error box titled with the operation, or its not-found message). Each control adds its own Add and its reading of the local title table.
#pragma once

#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::controls {

// ShowError(operation, error) shows the control's error box; ShowNotFound(operation, searched) its
// not-found message.
template<class Title, class List, void (*ShowError)(const QString&, const qv::ErrorInfo&),
         void (*ShowNotFound)(const QString&, const QString&)>
class TitlesCollection {
public:
    // One collection per owner: copies would share the items behind each other's back.
    TitlesCollection() = default;
    TitlesCollection(const TitlesCollection&) = delete;
    TitlesCollection& operator=(const TitlesCollection&) = delete;

    // The title under a name or at a position from 1; nullptr when absent (no report).
    [[nodiscard]] std::shared_ptr<Title> Item(const qv::Variant& TitleName) const { return m_titles.find(TitleName); }
    [[nodiscard]] qint32 Count() const { return m_titles.count(); }
    // False: removed; True: no such title (box "Remove").
    bool Remove(const qv::Variant& vntIndexKey)
    {
        const qv::Status removed = m_titles.remove(vntIndexKey);
        if (removed.ok())
            return false;
        ShowError(QStringLiteral("Remove"), removed.error());
        return true;
    }
    // Removes every title, first to last; False.
    bool Clear()
    {
        while (m_titles.count() > 0)
            m_titles.removeFirst();
        return false;
    }
    [[nodiscard]] QList<std::shared_ptr<Title>> NewEnum() const { return m_titles.items(); }

    // The DisplayName of the first title whose Name equals FieldName, or the Name of the first whose
    // DisplayName equals DisplayName (letter case not counted); "" after the not-found message.
    [[nodiscard]] QString GetFieldDisplayName(const QString& FieldName) const
    {
        for (const auto& title : m_titles.items()) {
            if (title->Name.compare(FieldName, Qt::CaseInsensitive) == 0)
                return title->DisplayName;
        }
        ShowNotFound(QStringLiteral("GetFieldDisplayName"), FieldName);
        return {};
    }
    [[nodiscard]] QString GetFieldName(const QString& DisplayName) const
    {
        for (const auto& title : m_titles.items()) {
            if (title->DisplayName.compare(DisplayName, Qt::CaseInsensitive) == 0)
                return title->Name;
        }
        ShowNotFound(QStringLiteral("GetFieldName"), DisplayName);
        return {};
    }

protected:
    // Appends a prepared title under its name; a name already used: box "Add", nullptr, unchanged.
    std::shared_ptr<Title> append(std::shared_ptr<Title> title)
    {
        const qv::Status added = m_titles.append(title->Name, title);
        if (!added.ok()) {
            ShowError(QStringLiteral("Add"), added.error());
            return nullptr;
        }
        return title;
    }

    List m_titles;
};

} // namespace qv::controls
