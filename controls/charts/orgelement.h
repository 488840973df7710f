// One person box of the organisation chart: the name as a link, under it the job title and under
// that the work phone, each centred, a separator under the name and a one-pixel frame. A box is
// element state, not a widget: its rectangle and its label places are twips, and the chart paints
// it with paint() (GetImage renders the same into a picture of the box's size).
//
// The three labels size themselves to their texts in their own fonts; a font size of 0 hides them
// and keeps the sizes the labels had in their last font, so a box in thumbnail mode shows its frame
// alone at the size of an empty box (20 x 19 pixels). Fonts and their metrics are shared between
// copies of a box, so loading thousands of boxes from the template measures with one font set; the
// user's language (Chinese joins the name without a blank and shows it regular) is taken once, when
// the box is made, as copies share it too.
#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

namespace qv::charts {

class ChartPropertyBag;

inline constexpr quint32 kOrgBoxBackground = 0xEEEEEE;
inline constexpr quint32 kOrgBoxHyperLink = 0xCC6633;

class OrgElement {
public:
    // A label's caption, place (twips, relative to the box) and visibility.
    struct Label {
        QString caption;
        QRectF rect;
        bool visible = false;
    };

    // px, py: the screen's twips per pixel across and down. The name is bold unless the user's
    // language is Chinese, chosen here once.
    explicit OrgElement(double px = 15, double py = 15);

    [[nodiscard]] QString FontName() const { return m_fontName; }
    // Names the measuring font and the labels' fonts; no new layout.
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    // Above 0 sizes the fonts and shows the labels; 0 or below hides them; then lays out.
    void setFontSize(float size);
    [[nodiscard]] QString F_WorkPhone() const { return m_phone.caption; }
    void setF_WorkPhone(const QString& text);
    [[nodiscard]] QString F_JobTitle() const { return m_job.caption; }
    void setF_JobTitle(const QString& text);
    [[nodiscard]] QString F_FirstName() const { return m_firstName; }
    void setF_FirstName(const QString& text);
    [[nodiscard]] QString F_LastName() const { return m_lastName; }
    void setF_LastName(const QString& text);
    // Sets all four texts with one layout (what the chart does for every person).
    void setTexts(const QString& first, const QString& last, const QString& job, const QString& phone);
    [[nodiscard]] quint32 Color_Title_Text() const { return m_titleColor; }
    // The colour of the job title and the work phone.
    void setColor_Title_Text(quint32 color) { m_titleColor = color; }
    [[nodiscard]] quint32 Color_Background() const { return m_background; }
    void setColor_Background(quint32 color) { m_background = color; }
    [[nodiscard]] quint32 Color_Hyper_Link() const { return m_linkColor; }
    void setColor_Hyper_Link(quint32 color) { m_linkColor = color; }

    // The natural size in twips: the widest text in the measuring font + 20 pixels, and 19 pixels
    // + three name lines (the bare margins at font size 0).
    [[nodiscard]] qint32 GetWidth() const;
    [[nodiscard]] qint32 GetHeight() const;
    // GetWidth as it would be with these four texts, the box unchanged (the height does not
    // depend on the texts).
    [[nodiscard]] qint32 naturalWidthOf(const QString& first, const QString& last, const QString& job,
                                        const QString& phone) const;
    // The box as a picture of its size in pixels; null when it cannot be drawn.
    [[nodiscard]] QImage GetImage() const;
    // Draws the box with its top left at origin (pixels of the painter), clipped to the box.
    void paint(QPainter& painter, QPointF origin) const;

    // What the container gives every hosted box: index (0 the template), tag, place and size in
    // twips, visibility.
    qint32 Index = 0;
    QString Tag;
    bool Visible = false;
    [[nodiscard]] QRectF rect() const { return m_rect; }
    void move(double left, double top);
    // A new size lays the texts out again unless it is the natural size.
    void resize(double width, double height);

    [[nodiscard]] const Label& nameLabel() const { return m_name; }
    [[nodiscard]] const Label& jobTitleLabel() const { return m_job; }
    [[nodiscard]] const Label& workPhoneLabel() const { return m_phone; }
    // The separator (twips, relative to the box) and the frame's outline corners.
    [[nodiscard]] QLineF separator() const { return m_line; }
    [[nodiscard]] bool nameIsBold() const { return m_bold; }
    [[nodiscard]] QFont nameFont() const;
    [[nodiscard]] QFont textFont() const;
    // True when the point (twips relative to the box) lies on the visible name link.
    [[nodiscard]] bool onNameLink(QPointF point) const;

    // Stored properties, each left out when it holds its default.
    void WriteProperties(ChartPropertyBag& bag) const;
    void ReadProperties(const ChartPropertyBag& bag);

private:
    struct Fonts;

    void setFonts(const QString& name, double labelSize);
    void measure(Label& label, bool name) const;
    [[nodiscard]] QString joinedName(const QString& first, const QString& last) const;
    [[nodiscard]] qint32 naturalWidth(const QString& name, const QString& job, const QString& phone) const;
    void applyNameCaption();
    void applyNameVisibility();
    void ReDraw();

    double m_px;
    double m_py;
    QString m_fontName;
    float m_fontSize = 0;
    double m_labelSize = 8; // the labels' font size: the last size above 0
    bool m_chinese = false; // the user's language when the box was made
    bool m_bold = true;
    std::shared_ptr<const Fonts> m_fonts;
    QString m_firstName;
    QString m_lastName;
    Label m_name;
    Label m_job;
    Label m_phone;
    QLineF m_line;
    QRectF m_rect;
    quint32 m_titleColor = 0;
    quint32 m_background = kOrgBoxBackground;
    quint32 m_linkColor = kOrgBoxHyperLink;
};

} // namespace qv::charts
