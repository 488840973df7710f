// The rights are those of the categories in the public range (module 9, scope 5): new (2), delete
// (4) and update (5); the values may be changed only by a user who may update categories.
#include "frmcategoriespersonalcategories.h"

#include "clscategoriescategory.h"
#include "clscategoryvalues.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "grid.h"
#include "gridlistener.h"
#include "language.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QResizeEvent>

namespace qv::categories {

namespace {

// Runs a screen of two grids, the categories above and the values of the current category below,
// registered under two names over whichever controllers the caller passes. loadData ties the value
// controller to this screen's category controller, opens both lists, takes away the editing the
// user has no right to, and only then binds the grids and sets m_bound. Each grid has its own
// GridEvents listener, which saves the record before the focus leaves. The command methods act on
// the grid that has the focus, and only while m_bound is set.
const QString kSetUpFormName = QStringLiteral("FrmCategoriesPersonalCategories");
const QString kPublicFormName = QStringLiteral("FrmCategoriesPublicCategories");
constexpr qint32 kCategoryModule = 9; // categories
constexpr qint32 kPublicScope = 5;  // the public range

// A grid's record is saved before the focus leaves it; with a pop-up open it may not leave.
bool refuseLeaving(grid::Grid& grid)
{
    // True means the focus must stay. With a pop-up open the first test already decides, so Save
    // is not called and the record stays pending; otherwise a true answer from Save refuses.
    return !screens::MdlProcessForm::PopFrms().isEmpty() || grid.Save();
}

} // namespace

// The events of one grid; the category grid's typed texts and buttons go to its controller.
class FrmCategoriesPersonalCategories::GridEvents : public grid::GridListener {
public:
    // The grid comes as a reference to the form's pointer member, so each event reads the member
    // as it is then. The controller may be null, as it is for the value grid, whose typed texts
    // and buttons then do nothing.
    GridEvents(FrmCategoriesPersonalCategories& form, grid::Grid*& grid, ClsCategoriesCategory* controller)
        : m_form(form), m_grid(grid), m_controller(controller)
    {}
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        if (!m_controller)
            return;
        QWidget* main = screens::MdlProcessForm::mainWindow();
        m_controller->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        // Names the window that was passed to TextEvents as the parent. Without a controller the
        // early return above leaves this and the other output parameters as they came.
        ParentForm = main;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_controller)
            m_controller->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_grid); }
    // Overwrites Cancel in both directions: false when the record was saved, true when the focus
    // must stay.
    void ExitFocus(bool& Cancel) override { Cancel = refuseLeaving(*m_grid); }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_grid); }

private:
    FrmCategoriesPersonalCategories& m_form;
    grid::Grid*& m_grid;
    ClsCategoriesCategory* m_controller;
};

void FrmCategoriesPersonalCategories::registerScreen(ClsCategoriesCategory* categories, ClsCategoryValues* values)
{
    // The screen needs both controllers, so one missing is enough to withdraw it, along with any
    // factory registered before.
    if (!categories || !values) {
        screens::ScreenRegistry::instance().remove(kSetUpFormName);
        return;
    }
    // The factory holds bare pointers, so both controllers must outlive the registration and every
    // form built from it.
    screens::ScreenRegistry::instance().add(kSetUpFormName, [categories, values] {
        return std::make_unique<FrmCategoriesPersonalCategories>(categories, values);
    });
}

void FrmCategoriesPersonalCategories::registerPublicScreen(ClsCategoriesCategory* categories, ClsCategoryValues* values)
{
    if (!categories || !values) {
        screens::ScreenRegistry::instance().remove(kPublicFormName);
        return;
    }
    // Uses the constructor that takes a name, so the form carries the public name while the rest
    // of its behaviour is the same. Which categories it shows depends solely on the controller
    // passed here.
    screens::ScreenRegistry::instance().add(kPublicFormName, [categories, values] {
        return std::make_unique<FrmCategoriesPersonalCategories>(kPublicFormName, categories, values);
    });
}

FrmCategoriesPersonalCategories::FrmCategoriesPersonalCategories(ClsCategoriesCategory* categories,
                                                                 ClsCategoryValues* values, QWidget* parent)
    : FrmCategoriesPersonalCategories(kSetUpFormName, categories, values, parent)
{}

FrmCategoriesPersonalCategories::FrmCategoriesPersonalCategories(const QString& formName,
                                                                 ClsCategoriesCategory* categories,
                                                                 ClsCategoryValues* values, QWidget* parent)
    : screens::ChildForm(formName, parent), m_categories(categories), m_values(values)
{
    setWindowTitle(formName);
    // Designed at 9600 x 6000 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(6000));
    // Loops over the addresses of the two members, so both grids are created and set up alike. The
    // editing switches are not touched here; loadData narrows them once the user's rights can be
    // asked.
    for (grid::Grid** g : {&m_categoriesGrid, &m_valuesGrid}) {
        *g = new grid::Grid(this);
        (*g)->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
        (*g)->setEnableSum(false);
        (*g)->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        (*g)->setFontSize(8.25F);
        (*g)->setUserCommandsFontSize(8.25F);
        (*g)->setUserCommandsWidth(840);
    }
    m_categoriesGrid->setObjectName(QStringLiteral("Grid1"));
    m_valuesGrid->setObjectName(QStringLiteral("Grid2"));
    // The listeners are made after the grids and before addListener, which takes plain pointers;
    // the form keeps ownership.
    m_categoriesEvents = std::make_unique<GridEvents>(*this, m_categoriesGrid, m_categories);
    m_valuesEvents = std::make_unique<GridEvents>(*this, m_valuesGrid, nullptr);
    m_categoriesGrid->addListener(m_categoriesEvents.get());
    m_valuesGrid->addListener(m_valuesEvents.get());
    // The categories save before their values.
    addContentControl(QStringLiteral("Grid1"), m_categoriesGrid, m_categoriesGrid);
    addContentControl(QStringLiteral("Grid2"), m_valuesGrid, m_valuesGrid);
    // The resize at the top came before the grids existed, so they are placed once here.
    layoutControls();
}

FrmCategoriesPersonalCategories::~FrmCategoriesPersonalCategories()
{
    // Called from a destructor, this runs this class's own unbindData. The listeners are taken off
    // while the grids still exist, because the event objects die with the members and the grids
    // only later, as child widgets.
    unbindData();
    m_categoriesGrid->removeListener(m_categoriesEvents.get());
    m_valuesGrid->removeListener(m_valuesEvents.get());
}

std::optional<FrmCategoriesPersonalCategories::Layout> FrmCategoriesPersonalCategories::layoutOf(double w, double h,
                                                                                               double x, double y)
{
    // A window of exactly 50 pixels is already too small.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    // For the design size of 9600 x 6000 twips at 15 per pixel the margins and gap take 225 of the
    // height. The categories get 5775 * 2 / 3 = 3850, and the values start at 75 + 3850 + 75 =
    // 4000 with the remaining 1925.
    l.categories = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) * 2 / 3);
    l.values = QRectF(5 * x, l.categories.top() + l.categories.height() + 5 * y, w - 10 * x,
                      h - 15 * y - l.categories.height());
    return l;
}

void FrmCategoriesPersonalCategories::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    const auto l = layoutOf(width() * x, height() * y, x, y);
    // No layout leaves both grids where they were.
    if (!l)
        return;
    m_categoriesGrid->setGeometry(records::recordscreens::pixelsOf(l->categories, x, y));
    m_valuesGrid->setGeometry(records::recordscreens::pixelsOf(l->values, x, y));
}

void FrmCategoriesPersonalCategories::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

qv::Status FrmCategoriesPersonalCategories::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_categoriesGrid, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_valuesGrid, Style::ScreenGrid);
    // Pairs each grid with the name of its title set, which is also the error text when reading it
    // fails. The first failure ends the load step.
    for (const auto& [grid, titles] : {std::pair{m_categoriesGrid, QStringLiteral("CategoriesPersonalCategories")},
                                       std::pair{m_valuesGrid, QStringLiteral("CategoryValues")}}) {
        if (grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), titles))
            return qv::ErrorInfo{0, formName(), titles};
    }
    return {};
}

qv::Status FrmCategoriesPersonalCategories::loadData()
{
    // Must come before the values are opened, since it tells the value controller whose current
    // category to follow. The value controller can serve more than one category controller, so
    // this is repeated at each load.
    if (m_values)
        m_values->showFor(m_categories);
    // The order of the tests matters: the values are opened only once the categories are open,
    // because they depend on the current category.
    if (!m_categories || !m_values || m_categories->MyOpenRecordset() != 0 || m_values->MyOpenRecordset() != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    const bool update = popups::havePermission(kCategoryModule, kPublicScope, 5);
    // Rights only switch editing off here; nothing is switched on. A user with new (2) but not
    // update (5) can still add and copy categories, but loses modifying them and gets a value grid
    // with all four switches off.
    if (!popups::havePermission(kCategoryModule, kPublicScope, 2)) {
        m_categoriesGrid->setEditAddNew(false);
        m_categoriesGrid->setEditCopy(false);
    }
    if (!popups::havePermission(kCategoryModule, kPublicScope, 4))
        m_categoriesGrid->setEditDelete(false);
    // Values have no rights of their own: even adding or deleting one counts as updating its
    // category.
    if (!update) {
        m_categoriesGrid->setEditModify(false);
        m_valuesGrid->setEditAddNew(false);
        m_valuesGrid->setEditCopy(false);
        m_valuesGrid->setEditDelete(false);
        m_valuesGrid->setEditModify(false);
    }
    m_categoriesGrid->setGridRecordset(&m_categories->CategoriesCategory);
    m_valuesGrid->setGridRecordset(&m_values->CategoriesValuesRecordset);
    m_bound = true;
    // The type in the user's language only.
    (void)m_categoriesGrid->GridTitles().Remove(Variant::fromString(
        text::currentLanguage() == text::Language::Chinese ? QStringLiteral("CATTYPE_ENAME")
                                                           : QStringLiteral("CATTYPE_CNAME")));
    // The displays start once both grids are bound and the title of the other language's type
    // column is gone.
    m_categoriesGrid->InitDisplay();
    m_valuesGrid->InitDisplay();
    return {};
}

void FrmCategoriesPersonalCategories::unbindData()
{
    // Unloading and the destructor may both come here; setting null a second time changes nothing.
    if (m_categoriesGrid)
        m_categoriesGrid->setGridRecordset(nullptr);
    if (m_valuesGrid)
        m_valuesGrid->setGridRecordset(nullptr);
    m_bound = false;
}

void FrmCategoriesPersonalCategories::exitRecordsets()
{
    // The value list closes; the category list is fetched again and stays open.
    if (m_values)
        m_values->MyCloseRecordset();
    // This method returns nothing, so a failed fetch cannot be reported from here and the answer
    // is dropped.
    if (m_categories)
        (void)m_categories->MyOpenRecordset();
}

int FrmCategoriesPersonalCategories::GetControlStatus(const QString& command)
{
    // Both lists must be bound, even though the answer concerns just the grid that has the focus.
    if (!m_bound || !m_categoriesGrid->GridRecordset() || !m_valuesGrid->GridRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->widget)
        return 0;
    // At most one grid can match the active control; with the focus elsewhere the answer is 0.
    for (grid::Grid* g : {m_categoriesGrid, m_valuesGrid}) {
        if (active->widget == g)
            return records::recordscreens::decide(g->GetControlStatus(command), command, g->GridRecordset(), true,
                                                  false, true);
    }
    return 0;
}

void FrmCategoriesPersonalCategories::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !m_bound)
        return;
    for (grid::Grid* g : {m_categoriesGrid, m_valuesGrid}) {
        // The command goes to the focused grid's own recordset, so a command given in the value
        // grid does not act on the category list.
        if (active->widget == g) {
            records::recordscreens::carryOut(active, g->GridRecordset(), command);
            return;
        }
    }
}

} // namespace qv::categories
