// FrmCategoriesPersonalCategories: the category set-up screen. The category list above (two thirds
// of the height) and the values of its current category below; the screen keeps no data: the
// grids show the first category controller's and the value controller's data sources. The type is
// shown in the user's language only. Leaving a grid saves its record; unloading closes the value
// list and fetches the category list again, which stays open.
#pragma once

#include "childform.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}

namespace qv::categories {

class ClsCategoriesCategory;
class ClsCategoryValues;

class FrmCategoriesPersonalCategories : public screens::ChildForm {
    Q_OBJECT
public:
    // Registers the screen over the controllers (not owned); null removes it.
    static void registerScreen(ClsCategoriesCategory* categories, ClsCategoryValues* values);
    // The same screen for the column bar's public categories, over the second category controller,
    // registered as "FrmCategoriesPublicCategories"; null removes it.
    static void registerPublicScreen(ClsCategoriesCategory* categories, ClsCategoryValues* values);

    FrmCategoriesPersonalCategories(ClsCategoriesCategory* categories, ClsCategoryValues* values,
                                    QWidget* parent = nullptr);
    FrmCategoriesPersonalCategories(const QString& formName, ClsCategoriesCategory* categories,
                                    ClsCategoryValues* values, QWidget* parent = nullptr);
    ~FrmCategoriesPersonalCategories() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_categoriesGrid; }
    [[nodiscard]] grid::Grid* Grid2() const { return m_valuesGrid; }

    // The places (twips) of the two grids in a window of w x h twips at x, y twips per pixel; none
    // when the window is 50 pixels wide or high or smaller.
    struct Layout {
        QRectF categories;
        QRectF values;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GridEvents;
    void layoutControls();

    ClsCategoriesCategory* m_categories = nullptr;
    ClsCategoryValues* m_values = nullptr;
    grid::Grid* m_categoriesGrid = nullptr;
    grid::Grid* m_valuesGrid = nullptr;
    std::unique_ptr<GridEvents> m_categoriesEvents;
    std::unique_ptr<GridEvents> m_valuesEvents;
    bool m_bound = false;
};

} // namespace qv::categories
