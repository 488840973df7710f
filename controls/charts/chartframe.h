// The frame every chart control of the library draws in: a caption tab at the top left inside a
// border, a chart-type list and a zoom button at the top right, the chart view filling the rest, the
// value label, a one-item popup menu (copy the chart as a bitmap), printing, the look properties,
// the stored properties, focus colouring and the screen commands. Each control (field charts,
// source chart, forecast chart) derives from it and fills the chart in DisplayChartInit.
//
// Sizes inside the frame are counted in multiples of the border's line width (2 pixels). The look
// properties are Qt properties under their own names, so a screen's style code can set them by name.
#pragma once

#include "chartdrawing.h"
#include "chartlabelbinding.h"
#include "chartpropertybag.h"
#include "chartview.h"
#include "clsrecordsetlistener.h"
#include "result.h"
#include "valuelabel.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QPrinter;
class QToolButton;

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::charts {

enum Enum_GetControlStatus : int { U_No = 0, U_Yes = 1, U_Err = 2 };
enum Enum_ZoomMode : int { Zoomin = 0, ZoomOut = 1 };

// The kinds of frame: the field charts (with the source and forecast charts), and the sales
// pipeline, organisation and business charts, whose frames differ from it and among themselves.
enum class ChartKind { Field, SalesPipeline, Organization, Business };

// Data-source events a control redraws on.
enum DataEvent : unsigned {
    OnDataSourceInit = 1,
    OnDataSourceRefresh = 2,
    OnUserEvent = 4,
    OnExecuteQueryAfter = 8,
    OnUpdateRecordAfter = 16,
};

// What a kind of frame differs in.
struct FrameForm {
    QStringList events;       // the frame's events by their identifiers, from 1
    unsigned boundEvents = 0; // DataEvent flags
    // "Refresh": the status from the data source's EditStatus (U_No while it holds no rows) and the
    // command reloading it; refused otherwise.
    bool refreshes = false;
    int menuText = 160;      // the copy item's text number
    QStringList storedKeys;  // stored properties in the order written
};
[[nodiscard]] const FrameForm& frameForm(ChartKind kind);

// Look colours of a new control.
inline constexpr quint32 kDefaultColorCaption = 12277026;    // a medium blue
inline constexpr quint32 kDefaultColorBackground = 15658734; // light grey
inline constexpr quint32 kActiveBorderColor = 0x8000000Au;   // the system colour of the active border
inline constexpr quint32 kDefaultColorHyperLink = 0xCC6633;    // names shown as links

class ChartFrame : public QWidget, public qv::datasource::ClsRecordsetListener {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    // Border line width in pixels.
    static constexpr int BW = 2;

    ~ChartFrame() override;

    // The class name of the control ("AccountType", "Source", "Forecast", ...).
    [[nodiscard]] QString chartClass() const { return m_class; }

    [[nodiscard]] ChartKind kind() const { return m_kind; }
    // The frame's events by identifier (1 = ChartStatusChange ...).
    [[nodiscard]] QStringList eventNames() const { return frameForm(m_kind).events; }

    qint32 Color_Hyper_Link = 0; // kept for the host; no effect but in the organisation chart

    [[nodiscard]] qv::datasource::ClsRecordset* ChartRecordset() const { return m_recordset; }
    // Binds the data source and receives its events from now on; draws nothing by itself.
    void setChartRecordset(qv::datasource::ClsRecordset* recordset);

    [[nodiscard]] virtual QString FontName() const;
    // Every child but the caption takes the font name (or size).
    virtual void setFontName(const QString& name);
    [[nodiscard]] virtual double FontSize() const;
    virtual void setFontSize(double size);

    [[nodiscard]] quint32 Color_Caption() const { return m_colorCaption; }
    void setColor_Caption(quint32 color);
    [[nodiscard]] quint32 Color_Title_Text() const { return m_colorTitleText; }
    void setColor_Title_Text(quint32 color);
    [[nodiscard]] quint32 Color_Background() const { return m_colorBackground; }
    void setColor_Background(quint32 color);
    // Applies one look colour by its property name ("" applies all three).
    virtual void ApplyColor(const QString& name);

    [[nodiscard]] QFont CaptionFont() const;
    // Takes the font; the caption is fitted again at the next resize or caption change.
    void setCaptionFont(const QFont& font);
    [[nodiscard]] QString Caption() const;
    void setCaption(const QString& caption);

    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }

    // Periods shown at a time (1 to 12 when set here; a stored value is taken as it stands).
    [[nodiscard]] qint32 DisplayColsNumber() const { return m_displayColsNumber; }
    virtual void setDisplayColsNumber(qint32 n);

    // Prints the chart on the default printer; False when printed, True after an error (shown).
    bool ChartsPrint();
    // The same on a printer of the caller's choice.
    bool printOn(QPrinter& printer);
    // Puts the chart's picture on the clipboard as a bitmap; an error is shown.
    Status CopyAsBitmap();

    [[nodiscard]] Enum_GetControlStatus GetControlStatus(const QString& StatusString) const;
    // "Print" prints and answers False; any other word is refused in a box and answers True.
    bool ControlCommand(const QString& CommandString);

    // Refills the chart from the data source; False when drawn, True after a reported failure.
    virtual bool DisplayChartInit() = 0;

    // Data-source events; each kind redraws on those its form binds (the field charts on init,
    // refresh and UserEvent, the source and forecast charts on UserEvent only).
    void DataSourceInit() override;
    void DataSourceRefresh() override;
    void UserEvent() override;
    void ExecuteQueryAfter() override;
    void UpdateRecordAfter() override;

    // Stored properties.
    virtual void WriteProperties(ChartPropertyBag& bag) const;
    virtual void ReadProperties(const ChartPropertyBag& bag);

    // Focus handling (also driven by the application's focus changes).
    void focusEntered();
    void focusLeft();
    // A right press on the control's surface or caption: focus, then the menu when the focus moved in.
    bool ShowPopupMenu(const QPoint& globalPos);
    // Clicks the zoom button.
    void clickZoom();

    // Parts, for the controls, the hosts' tests and the preview.
    [[nodiscard]] ChartView* chartView() const { return m_view; }
    [[nodiscard]] ValueLabel* valueLabel() const { return m_label; }
    [[nodiscard]] ChartLabelBinding* binding() const { return m_binding; }
    [[nodiscard]] QComboBox* typeList() const { return m_type; }
    [[nodiscard]] QToolButton* zoomButton() const { return m_zoom; }
    [[nodiscard]] QLabel* captionLabel() const { return m_caption; }
    [[nodiscard]] QLabel* captionSpace() const { return m_captionSpace; }
    [[nodiscard]] QMenu* popupMenu() const { return m_menu; }
    [[nodiscard]] QString zoomTag() const { return m_zoomTag; }
    [[nodiscard]] QColor borderColor() const { return m_borderColor; }

Q_SIGNALS:
    void ChartStatusChange();
    void ExitFocus(bool& Cancel);
    void EnterFocus();
    void Zoom(int& ZoomMode);

protected:
    // chartClass names the class; newCaption is a new control's caption; bagCaption the default of
    // the stored "Caption"; typeTexts the chart-type list's text numbers.
    ChartFrame(const QString& chartClass, const QString& newCaption, const QString& bagCaption,
               const QList<int>& typeTexts, QWidget* parent);

    // Makes this a frame of another kind than the field charts' (menu text, events, stored keys,
    // status and commands follow its form).
    void setKind(ChartKind kind);
    // The picture copied and printed; the default draws the chart view.
    [[nodiscard]] virtual QImage chartPicture() const;
    [[nodiscard]] virtual Status printChart(QPrinter& printer) const;
    // The switch button of the organisation chart: whether it shows, and a click on it.
    [[nodiscard]] virtual bool switchVisible() const { return true; }
    virtual void clickSwitch() {}
    // Stored texts of a control's own ("Symbol", the column names).
    [[nodiscard]] virtual QString storedText(const QString& key) const;
    virtual void restoreText(const QString& key, const QString& value);
    // Lays the control out again after its properties were read (the organisation chart).
    virtual void relayout() {}

    // The widget whose font FontName and FontSize read.
    [[nodiscard]] virtual QWidget* fontSource() const;
    [[nodiscard]] virtual bool hasDisplayColsNumber() const { return true; }
    // Extra stored keys: after "Caption", and before "ChartRecordset".
    virtual void writeCaptions(ChartPropertyBag&) const {}
    virtual void readCaptions(const ChartPropertyBag&) {}
    virtual void writeBeforeRecordset(ChartPropertyBag&) const {}
    virtual void readBeforeRecordset(const ChartPropertyBag&) {}
    // Places the caption-bar controls after the caption tab is placed; the default puts the zoom
    // button at the right, margin pixels from the edge, and the type list margin pixels before it.
    virtual void layoutHeader(int margin);
    // Places the chart in the area under the caption (pixels of the control).
    virtual void placeChart(const QRect& area);
    // Spaces on either side of the caption in the first measuring of a resize.
    [[nodiscard]] virtual int resizeCaptionPad() const { return 3; }

    [[nodiscard]] virtual bool redrawsOnInitAndRefresh() const { return true; }

    // Fits the caption tab to its text with pad spaces either side (its size; place unchanged).
    void measureCaption(int pad = 3);
    // Puts the strip and the caption tab at the top left, as fitted.
    void placeCaption();
    // A label of the caption bar showing text as it stands, sized to it.
    [[nodiscard]] QLabel* addHeaderLabel(const QString& text);
    // Top that centres a widget of height h on the caption tab.
    [[nodiscard]] int centredTop(int h) const;
    // The look DrawChart needs, for a chart type.
    [[nodiscard]] ChartLook chartLook(std::optional<int> type) const;
    // Clears the chart.
    void clearChart();
    // The display of the field charts and the source chart (fieldchart.cpp): one series (in a pie,
    // one slice) per row of the data source, named from groupColumn with the values of valueColumn,
    // in the type the list shows; a data source without rows clears the chart. Answers as
    // DisplayChartInit does.
    bool displayRowsPerValue(const QString& groupColumn, const QString& valueColumn);
    // Reports a failure of DisplayChartInit.
    static void reportDisplayError(const ErrorInfo& error);
    void setCaptionsOfNewControl();
    // A right press on w opens the popup menu as on the caption.
    void watchForMenu(QWidget* w);

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_bagCaption;

private:
    [[nodiscard]] bool binds(DataEvent event) const;
    void writeKey(ChartPropertyBag& bag, const QString& key) const;
    void readFormProperties(const ChartPropertyBag& bag);
    void setCaptionColours(bool focused);
    // Changes the font of every child but the caption (and the menu), then lays the caption bar out
    // again for the new size of its labels.
    void applyToChildFonts(const std::function<void(QFont&)>& change);

    QString m_class;
    ChartKind m_kind = ChartKind::Field;
    QAction* m_copy = nullptr;
    QPointer<QLabel> m_caption;
    QPointer<QLabel> m_captionSpace;
    QComboBox* m_type = nullptr;
    QToolButton* m_zoom = nullptr;
    ChartView* m_view = nullptr;
    ValueLabel* m_label = nullptr;
    ChartLabelBinding* m_binding = nullptr;
    QMenu* m_menu = nullptr;
    QIcon m_image1;
    QIcon m_image2;
    QString m_zoomTag = QStringLiteral("0");
    QSize m_captionText; // the measured caption text with its padding, pixels
    qv::datasource::ClsRecordset* m_recordset = nullptr;
    bool m_subscribed = false;
    qint32 m_displayColsNumber = 8;
    quint32 m_colorCaption = kDefaultColorCaption;
    quint32 m_colorTitleText = 0;
    quint32 m_colorBackground = kDefaultColorBackground;
    QColor m_borderColor;
    bool m_hasFocus = false;
    QString m_fontName;
};

} // namespace qv::charts
