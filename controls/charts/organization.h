// The organisation chart: the reporting tree of the people in a data source, one person box under
// the box of the person named as superior, joined by connector lines (orgtree.h). The host names the
// columns (key, superior's key, name parts, job title, work phone, level of influence) and hears two
// events: Jump, when a name is clicked (deferred by a 20 ms timer, the last click winning), and
// SwitchCommand, from the switch button beside the caption. The chart rebuilds on the data source's
// init, refresh, re-query and save events and whenever it is shown.
//
// The canvas lies in a viewport that clips it, with two scroll bars counting in pixels (32-bit);
// the canvas is painted from the layout on demand, so a tree wider than any picture scrolls and
// prints. The menu zooms the box fonts (10 to 100 %), fits the tree to the viewport, or shows the
// tree's shape alone in thumbnail mode.
#pragma once

#include "chartframe.h"
#include "orgtree.h"

#include <QPointer>
#include <QTimer>

class QScrollBar;

namespace qv::charts {

class OrgViewport;

class Organization : public ChartFrame {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Hyper_Link READ hyperLinkColor WRITE setColor_Hyper_Link)

public:
    explicit Organization(QWidget* parent = nullptr);
    ~Organization() override;

    // The column names (stored texts; a change takes effect at the next rebuild).
    [[nodiscard]] QString F_MainID() const { return m_columns.mainId; }
    void setF_MainID(const QString& name) { m_columns.mainId = name; }
    [[nodiscard]] QString F_ParentID() const { return m_columns.parentId; }
    void setF_ParentID(const QString& name) { m_columns.parentId = name; }
    [[nodiscard]] QString F_FirstName() const { return m_columns.firstName; }
    void setF_FirstName(const QString& name) { m_columns.firstName = name; }
    [[nodiscard]] QString F_LastName() const { return m_columns.lastName; }
    void setF_LastName(const QString& name) { m_columns.lastName = name; }
    [[nodiscard]] QString F_JobTitle() const { return m_columns.jobTitle; }
    void setF_JobTitle(const QString& name) { m_columns.jobTitle = name; }
    [[nodiscard]] QString F_WorkPhone() const { return m_columns.workPhone; }
    void setF_WorkPhone(const QString& name) { m_columns.workPhone = name; }
    [[nodiscard]] QString F_LevelOfInfluence() const { return m_columns.levelOfInfluence; }
    void setF_LevelOfInfluence(const QString& name) { m_columns.levelOfInfluence = name; }

    // "True" while the switch button shows, else "False".
    [[nodiscard]] QString EnableSwitch() const;
    // Shows or hides the switch button from a truth value given as text ("True", "False", a
    // number); any other text fails with a type mismatch and changes nothing.
    Status setEnableSwitch(const QString& value);

    [[nodiscard]] quint32 hyperLinkColor() const { return quint32(Color_Hyper_Link); }
    // The name colour of every box, at once.
    void setColor_Hyper_Link(quint32 color);
    void ApplyColor(const QString& name) override;

    // The box template's font name; the box font size at 100 % (0 gives boxes without texts).
    [[nodiscard]] QString FontName() const override;
    void setFontName(const QString& name) override;
    [[nodiscard]] double FontSize() const override { return m_fontSize; }
    void setFontSize(double size) override;

    // Rebuilds the chart; False when built, True after a reported failure.
    bool DisplayChartInit() override;
    bool BuildOrgChart() { return DisplayChartInit(); }
    // Measures the tree at the current zoom into TreeWidth and TreeHeight, placing nothing.
    Status MeasureOrgChart();

    // The zoom of the box fonts: 0 (thumbnail mode) or 10 to 100.
    [[nodiscard]] qint16 ZoomPercent() const { return m_zoomPercent; }
    // The menu's zoom items: 0 thumbnail mode, 10 ... 100 the fixed factors, -1 Zoom to Fit.
    void chooseZoom(int item);
    [[nodiscard]] QAction* zoomAction(int item) const;
    // The item carrying the check mark (as chooseZoom counts them).
    [[nodiscard]] int checkedZoom() const;

    [[nodiscard]] qint64 TreeWidth() const { return m_extent.treeWidth; }
    [[nodiscard]] qint64 TreeHeight() const { return m_extent.treeHeight; }
    [[nodiscard]] const OrgLayout& layout() const { return m_layout; }
    [[nodiscard]] const OrgElement& templateBox() const { return m_template; }
    // The canvas's place in the viewport and its size, twips.
    [[nodiscard]] QRectF canvasRect() const;

    // Lays the children out for the present size (the caption band, switch button, viewport and
    // scroll bars).
    void ReSize();

    // A name click on box index (as the box reports it); the Jump follows at the timer's tick.
    void boxJumped(qint32 index);
    // A right press on a box, the viewport or the canvas.
    void ShowChartMenu(const QPoint& globalPos);

    [[nodiscard]] OrgViewport* viewport() const { return m_viewport; }
    [[nodiscard]] QScrollBar* horizontalBar() const { return m_hBar; }
    [[nodiscard]] QScrollBar* verticalBar() const { return m_vBar; }
    [[nodiscard]] QToolButton* switchButton() const { return m_switch; }
    [[nodiscard]] QTimer* jumpTimer() const { return &m_timer; }
    // The twips per pixel across and down.
    [[nodiscard]] double px() const { return m_px; }
    [[nodiscard]] double py() const { return m_py; }

Q_SIGNALS:
    void Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel);
    void SwitchCommand();

protected:
    [[nodiscard]] QImage chartPicture() const override;
    [[nodiscard]] Status printChart(QPrinter& printer) const override;
    [[nodiscard]] bool switchVisible() const override;
    void clickSwitch() override;
    [[nodiscard]] QString storedText(const QString& key) const override;
    void restoreText(const QString& key, const QString& value) override;
    void relayout() override { ReSize(); }
    [[nodiscard]] bool hasDisplayColsNumber() const override { return false; }
    void layoutHeader(int) override {}

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void clearZoomChecks();
    void tick();
    // The viewport or the canvas changed size: scroll ranges or centring, then the layout.
    void canvasResized();
    void setCanvasSize(double width, double height);
    void moveCanvas(double left, double top);
    void report(const ErrorInfo& error) const;
    bool build(Result<OrgData> data);

    double m_px;
    double m_py;
    OrgColumns m_columns;
    float m_fontSize = 8;
    qint16 m_zoomPercent = 100;
    OrgElement m_template;
    OrgLayout m_layout;
    OrgExtent m_extent;
    quint64 m_generation = 0;
    qint32 m_jumpBoxIndex = 0;
    quint64 m_jumpGeneration = 0;
    mutable QTimer m_timer;
    OrgViewport* m_viewport = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QToolButton* m_switch = nullptr;
    bool m_switchShown = true;
    QList<QPair<int, QAction*>> m_zoomItems;
    QMenu* m_zoomMenu = nullptr;
    int m_resizeDepth = 0;
};

} // namespace qv::charts
