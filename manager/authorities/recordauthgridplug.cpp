// The user twin on the user authorities screen: a lower-grid unit over the screen's gridUserAAuth,
// its user list and sessions. The screen swaps the grids on "ShowUserQuota" itself.
#include "recordauthgrid.h"

#include "frmglobalmain.h"
#include "frmusermauth.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "grid.h"

namespace qv::manager::authorities {
namespace {

// Adapts the user screen to a RecordAuthGrid in its user form. The constructor gathers the grid,
// data center, rights, an optional writer and a few callbacks into a host, builds the unit from
// it, and the overrides then forward to that unit. The registration function gives the screen a
// factory, through which it gets the unit as a LowerGrid. The callbacks refer to the screen, so
// the unit must not be used after the screen is gone.
class UserRecordAuthGrid final : public LowerGrid {
public:
    UserRecordAuthGrid(frmUserMAuth& screen, grid::Grid& grid)
    {
        proxy::ManagingCenter* center = nullptr;
        if (frmGlobalMain* main = screen.mainWindow(); main && main->session().g_ManagingCenter)
            center = main->session().g_ManagingCenter->managingCenter();
        // Without a main window or a managing center the writer stays null, and the host receives
        // that null.
        if (center)
            m_writer = recordAuthorityWriterOver(*center);
        RecordAuthGridHost host;
        host.grid = &grid;
        host.data = &screen.dataCenter();
        host.writer = m_writer.get();
        host.rights = screen.block().session().rights;
        // Evaluated at each call, so the owner follows the list's current row; no list, no rows or
        // no F_UID field gives an empty Variant.
        host.owner = [&screen]() -> Variant {
            datasource::ClsRecordset* list = screen.rsSaleUserList();
            if (list == nullptr || list->Rows() < 1)
                return {};
            const datasource::ClsFields* uid = list->Item(QStringLiteral("F_UID"));
            return uid ? uid->GetValue(0) : Variant();
        };
        host.savePendingEdits = [&screen] { return screen.SavePendingEdits(); };
        host.commandState = [&screen](grid::Grid* g) {
            if (frmGlobalMain* main = screen.mainWindow(); main && g)
                main->UpdateCommandState(g);
        };
        host.window = &screen;
        m_unit = std::make_unique<RecordAuthGrid>(AuthTwin::User, std::move(host));
    }
    void SetUp() override { m_unit->InitAAuthGrid(); }
    [[nodiscard]] datasource::ClsRecordset* DataSource() const override { return m_unit->recordset(); }
    void Reload() override { m_unit->Reload(); }

private:
    // Declared before m_unit, whose host holds a raw pointer to it: members are destroyed in
    // reverse order, so the unit goes first.
    std::unique_ptr<RecordAuthorityWriter> m_writer;
    std::unique_ptr<RecordAuthGrid> m_unit;
};

} // namespace

void registerUserRecordAuthGrid()
{
    frmUserMAuth::plugRecordGrid([](frmUserMAuth& screen, grid::Grid& grid) -> std::unique_ptr<LowerGrid> {
        return std::make_unique<UserRecordAuthGrid>(screen, grid);
    });
}

} // namespace qv::manager::authorities
