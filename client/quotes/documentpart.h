// DocumentPart: what the controllers of a sales document's parts share (its lines, its terms): the
// list follows the document list named by setHost and reads the rows of the document current there
// again whenever it moves (one scope, its rows the master's); while the document is locked (approved)
// a change is refused with text 231 before the server is asked, which refuses it anyway.
#pragma once

#include "recordcontroller.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qv::quotes {

class DocumentPart : public QObject, public records::RecordController {
public:
    ~DocumentPart() override;
    DocumentPart(const DocumentPart&) = delete;
    DocumentPart& operator=(const DocumentPart&) = delete;

    // The document list followed (not owned; none: no rows).
    void setHost(datasource::ClsRecordset* host);
    // The document key of the host's current row; empty without one.
    [[nodiscard]] QString documentKey() const;

    // EntityController. Scope 1 (0 counts as 1): the rows of the host's current document; the
    // definitions are read at the first opening.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override { closeSources(); }

protected:
    // hostKeyField: the document key in the host's rows; keyField: the key of a part's row.
    DocumentPart(QString hostKeyField, QString keyField, QObject* parent);

    // Whether the host document is locked (approved): said, and true.
    [[nodiscard]] bool refusesLocked();
    [[nodiscard]] QString masterKey() const override { return documentKey(); }
    // The document list followed; none when unset.
    [[nodiscard]] datasource::ClsRecordset* host() const { return m_host; }

private:
    class HostEvents;

    QString m_hostKeyField;
    QString m_keyField;
    std::unique_ptr<HostEvents> m_hostEvents;
    datasource::ClsRecordset* m_host = nullptr;
};

} // namespace qv::quotes
