// ClsProduct: the controller of the product catalogue, one instance from start-up to shut-down. It
// owns the product data source the Products screen binds, fills it from the products frame (own and
// competitors' products with their template, unit, line and company), checks typed values, asks
// before a deletion and saves every change of a product in one server transaction (the records
// base's list controller). The server
// refuses to delete a product a price list, an opportunity or a document line names; its reason is
// shown and the product stays.
#pragma once

#include "listcontroller.h"

#include <QObject>

#include <memory>

namespace qv::products {

class ClsProduct : public QObject, public records::ListController {
    Q_OBJECT
public:
    explicit ClsProduct(QObject* parent = nullptr);
    ~ClsProduct() override;

    // The product data source (its events are handled here): one list, every product. The
    // template (type) and line pick their keys by name from their tables, a typed name is looked up
    // there; the description opens the text pop-up.
    datasource::ClsRecordset ProductsRecordset;

    // The save of the current product by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveProductsToDB();
    // Whether the server deletes the current stored product (tried and rolled back; a refusal is
    // reported).
    [[nodiscard]] bool serverWouldDelete();
    // The type's button with no type made yet tells how one is made (typing its name) rather than
    // open an empty list; every other button as the list's.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

private:
    class Events;

    [[nodiscard]] const fieldevents::FieldEvents* fieldTable() const override;
    [[nodiscard]] qint32 saveList() override { return m_SaveProductsToDB(); }
    // Names the type of the product's typed type name and unit in F_PRDTID, made when new. A type is
    // a name with its unit shared by every product of both, so a type picked by name keeps its unit.
    [[nodiscard]] qint32 keepTemplate(SaveTransaction& save);
    // Names the line of the typed line name, made under the product's type when no line has it (run
    // after keepTemplate); a name typed again names that line, so no name is made twice.
    [[nodiscard]] qint32 keepLine(SaveTransaction& save);

    std::unique_ptr<Events> m_events;
};

} // namespace qv::products
