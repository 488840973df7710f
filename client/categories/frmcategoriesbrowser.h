// The category browsers FrmCategoriesOpportunity, FrmCategoriesAccount and FrmCategoriesContact:
// one screen class over a table of differences. The records-by-category list in a grid above the
// kind's record sheet, both bound to the list; nothing is edited or saved here (Save answers 0),
// the screen browses, queries and jumps. Unloading records the place (with the row's category
// name) and closes the list.
#pragma once

#include "childform.h"
#include "gridlistener.h"

#include <QRectF>
#include <QSize>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::categories {

class ClsCategoriesRecords;

class FrmCategoriesBrowser : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    struct Kind {
        QString formName{};
        QString controller{}; // the records-by-category instance
        QString sheet{};      // the sheet kind, its titles and its control's name without "1"
        bool sheetCaption = false;
        bool validates = false; // the grid keeps the focus while a typed value was not stored
        QSize design{};
    };
    [[nodiscard]] static const QList<Kind>& kinds();
    [[nodiscard]] static const Kind* kindOf(const QString& formName);
    // Registers the three screens over their controllers (lookup by instance name; none: removed).
    static void registerScreens(const std::function<ClsCategoriesRecords*(const QString&)>& lookup);

    FrmCategoriesBrowser(const Kind& kind, ClsCategoriesRecords* controller, QWidget* parent = nullptr);
    ~FrmCategoriesBrowser() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    [[nodiscard]] sheets::RecordSheet* Sheet() const { return m_sheet; }

    // The grid two thirds of the height left by 15 pixels, the sheet the rest, 5-pixel margins and
    // gap; none at 50 pixels or less either way.
    struct Layout {
        QRectF grid;
        QRectF sheet;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int Save() override { return 0; }
    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void ChangenSelectedRecordset() override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    void layoutControls();

    Kind m_kind;
    ClsCategoriesRecords* m_controller = nullptr;
    grid::Grid* m_grid = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    bool m_bound = false;
};

} // namespace qv::categories
