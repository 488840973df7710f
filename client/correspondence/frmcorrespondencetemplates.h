// The two template screens, one class: FrmCorrespondencePersonalTemplates (the signed-in user's
// personal templates) and FrmCorrespondencePublicTemplates (the public ones), each one grid over
// its instance of the template controller. What differs between them is a row of kinds(): the
// controller, the titles, the rights (module 7, scope 4 or 5), when the "New Word" command is offered, whether
// the close first lets the copy of a read-only list go, and whether the selection words stay on
// while the list holds nothing. The grid opens a template's document by its link, makes a new Word
// template by its user command and takes Word files dropped from outside (each a new template, in
// the order of the drop).
#pragma once

#include "childform.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}

namespace qv::correspondence {

class ClsCorrespondenceTemplate;

class FrmCorrespondenceTemplates : public screens::ChildForm {
    Q_OBJECT
public:
    struct Kind {
        QString formName;
        bool isPublic = false;
        // The grid's titles (ViewTitles key).
        QString titles;
        // The rights' scope of module 7.
        qint32 scope = 0;
        // "NewDocument" always, before the list opens (else only with the new-right, after).
        bool commandAlways = false;
        // Deleting and changing rows are the rights' (else the grid's defaults).
        bool rightsDecideChanges = false;
        // The close starts with the controller's DeleteOpenFile.
        bool closeDeletesOpenFile = false;
        // "Select All" and "Invert Selection" stay on while the list holds nothing.
        bool selectionAtNothing = false;
    };
    [[nodiscard]] static const QList<Kind>& kinds();
    [[nodiscard]] static const Kind* kindOf(const QString& formName);

    // Registers both screens over their controllers (not owned); a null one removes its screen.
    static void registerScreens(ClsCorrespondenceTemplate* personal, ClsCorrespondenceTemplate* publicList);

    FrmCorrespondenceTemplates(const Kind& kind, ClsCorrespondenceTemplate* controller, QWidget* parent = nullptr);
    ~FrmCorrespondenceTemplates() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    [[nodiscard]] const Kind& kind() const { return m_kind; }
    // The drag marker: "Drag" while a drag that started in the grid runs.
    [[nodiscard]] const QString& dragMarker() const { return m_dragMarker; }
    // The grid's place (twips): 5 pixels in on every side; none unless the screen is wider and
    // higher than 50 pixels.
    [[nodiscard]] static std::optional<QRectF> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;
    [[nodiscard]] bool RefuseUnload() override;
    // The drop of a file list on the grid.
    void dropFiles(const QStringList& paths);

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GridEvents;
    void layoutControls();
    void addNewDocumentCommand();
    static void reportPending();

    Kind m_kind;
    ClsCorrespondenceTemplate* m_controller = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<GridEvents> m_events;
    QString m_dragMarker;
};

} // namespace qv::correspondence
