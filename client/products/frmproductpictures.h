// FrmProductPictures: a product's pictures. The product's sheet on top shows the product current in
// the catalogue's controller (opened as it is, so the list the user came from keeps its record);
// below it the product image control shows one picture of that product and opens its picture-file
// list, where pictures are added from a file, opened into the control and removed. The files go
// through the file store of the signed-in session; the server decides who may read and change them.
// The list is read-only for a user without the right to change products.
#pragma once

#include "childform.h"

#include <memory>

namespace qv::other {
class ProductImage;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::products {

class ClsProduct;

class FrmProductPictures : public screens::ChildForm {
    Q_OBJECT
public:
    // Names the screen over product (not owned); none removes it.
    static void registerScreen(ClsProduct* product);

    explicit FrmProductPictures(ClsProduct* product, QWidget* parent = nullptr);
    ~FrmProductPictures() override;

    [[nodiscard]] sheets::RecordSheet* Sheet() const { return m_sheet; }
    [[nodiscard]] other::ProductImage* ProductImage1() const { return m_image; }

    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    class ImageContent;
    void layoutControls();

    ClsProduct* m_product = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    other::ProductImage* m_image = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    std::unique_ptr<ImageContent> m_imageContent;
    bool m_bound = false;
};

} // namespace qv::products
