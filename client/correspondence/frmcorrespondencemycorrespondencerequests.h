// FrmCorrespondenceMyCorrespondenceRequests: the signed-in user's correspondence requests (Grid1,
// the upper third) above the recipients of the current one (Grid2, the lower two thirds). Grid1's
// user commands edit the request's document ("Edit") and preview or print its merge ("View",
// "Print"); the request action menu is shown while Grid1 has the focus. Recipients come only from
// the contact picker (Grid2's New adds no blank row); an e-mail column's link writes to that address.
#pragma once

#include "childform.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}

namespace qv::correspondence {

class ClsCorrespondence;
class ClsCorrRecipients;

class FrmCorrespondenceMyCorrespondenceRequests : public screens::ChildForm {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FrmCorrespondenceMyCorrespondenceRequests";
    static constexpr const char* kActionMenu = "Mnu_CorrespondenceActions";

    // Registers the screen over both controllers (not owned); a null one removes it.
    static void registerScreen(ClsCorrespondence* requests, ClsCorrRecipients* recipients);

    FrmCorrespondenceMyCorrespondenceRequests(ClsCorrespondence* requests, ClsCorrRecipients* recipients,
                                              QWidget* parent = nullptr);
    ~FrmCorrespondenceMyCorrespondenceRequests() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid1; }
    [[nodiscard]] grid::Grid* Grid2() const { return m_grid2; }

    // The grids' places (twips): 5 pixels in, a third and two thirds of the height less the margins;
    // none unless the screen is wider and higher than 50 pixels.
    struct Layout {
        QRectF grid1;
        QRectF grid2;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;
    // An item of the request action menu, on the current request, only while Grid1 is the active
    // control and its edit is saved.
    void Correspondence(const QString& menuName);
    // The contact picker adding recipients (pick-or-new with the contact new-right).
    void AddContact();

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class RequestEvents;
    class RecipientEvents;
    void layoutControls();
    void showActionMenu(bool visible);
    // Whether Grid1 is the active control with nothing left unsaved.
    [[nodiscard]] bool requestSaved();
    // The MailView arguments of a merge menu item.
    [[nodiscard]] static std::optional<std::pair<qint32, qint32>> mergeOfMenu(const QString& menuName);

    ClsCorrespondence* m_requests = nullptr;
    ClsCorrRecipients* m_recipients = nullptr;
    grid::Grid* m_grid1 = nullptr;
    grid::Grid* m_grid2 = nullptr;
    std::unique_ptr<RequestEvents> m_events1;
    std::unique_ptr<RecipientEvents> m_events2;
};

} // namespace qv::correspondence
