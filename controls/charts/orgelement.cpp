// Texts are measured on a picture whose resolution follows the twips per pixel, the same the boxes
// are painted on, so a text measures what it draws. Every rounding is half to even.
#include "orgelement.h"

#include "chartpropertybag.h"
#include "fontmap.h"
#include "olecolor.h"
#include "pipelinefunnel.h"
#include "variant.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <map>
#include <utility>

namespace qv::charts {

namespace {

// Keeps a box's texts, fonts and geometry in twips and turns them into pixels only when drawing. A
// setter stores its value, measures the labels it touched and, except for the font name and the
// colours, ends in ReDraw, which centres the labels and derives the separator from their sizes.
// The order matters: fonts come first, then measure, then ReDraw, because each step reads what the
// one before it left behind. GetWidth and GetHeight work from the same font set but do not change
// the box. paint draws the stored layout as it stands, and GetImage runs paint on a picture.
const QString kOrgDefaultFontName = QStringLiteral("MS Sans Serif");
constexpr float kDefaultFontSize = 8;
constexpr double kOrgTwipsPerInch = 1440;

// Follows the floating-point rounding mode, by default to nearest with ties to even: 2.5 gives 2
// and 3.5 gives 4, where qRound would give 3 for the first.
double roundTwips(double v)
{
    return std::nearbyint(v);
}

// A picture at the resolution of px, py twips per pixel.
QImage pictureAt(QSize size, double px, double py)
{
    // The pixels start uninitialised. Measuring reads only the resolution, and paint fills the
    // whole box before it draws anything else.
    QImage image(size, QImage::Format_RGB32);
    // Twips per pixel become dots per metre: 15 gives 1440 / 15 = 96 dots per inch, and 96 /
    // 0.0254 rounds to 3780.
    image.setDotsPerMeterX(qRound(kOrgTwipsPerInch / px / 0.0254));
    image.setDotsPerMeterY(qRound(kOrgTwipsPerInch / py / 0.0254));
    return image;
}

const QImage& measuringDevice(double px, double py)
{
    // One single-pixel picture per resolution, kept until the program ends. Map entries do not
    // move when others are added, so a reference handed out earlier stays valid.
    static std::map<std::pair<double, double>, QImage> devices;
    auto it = devices.find({px, py});
    if (it == devices.end())
        it = devices.emplace(std::pair{px, py}, pictureAt(QSize(1, 1), px, py)).first;
    return it->second;
}

} // namespace

// Fonts and the metrics made from them for one device, built together and never changed
// afterwards. setFonts replaces the whole set, so a copy of the box that still holds the old one
// is not affected.
struct OrgElement::Fonts {
    QFont measuring;
    QFont name;
    QFont text;
    QFontMetricsF measuringMetrics;
    QFontMetricsF nameMetrics;
    QFontMetricsF textMetrics;

    Fonts(const QFont& m, const QFont& n, const QFont& t, const QPaintDevice* device)
        : measuring(m), name(n), text(t), measuringMetrics(m, device), nameMetrics(n, device), textMetrics(t, device)
    {
    }
};

OrgElement::OrgElement(double px, double py) : m_px(px), m_py(py), m_fontName(kOrgDefaultFontName)
{
    // Must come before setFonts, which reads m_bold to make the name's font.
    m_chinese = chineseTexts();
    m_bold = !m_chinese;
    setFonts(m_fontName, m_labelSize);
    // A single blank is what two empty names join to outside Chinese. The labels get the sizes of
    // the default label size here, although m_fontSize is still 0 and they stay hidden.
    m_name.caption = QStringLiteral(" ");
    measure(m_name, true);
    measure(m_job, false);
    measure(m_phone, false);
    ReDraw();
}

// Replaces the font set only. The label rectangles still have the old fonts' sizes until the
// caller measures them again.
void OrgElement::setFonts(const QString& name, double labelSize)
{
    const QPaintDevice* device = &measuringDevice(m_px, m_py);
    const QFont measuring = qv::ui::mapFont(name, labelSize);
    QFont nameFont = qv::ui::mapFont(name, labelSize, m_bold);
    nameFont.setUnderline(true);
    // Job title and phone print in the measuring font itself; the name alone has its own,
    // underlined and possibly bold.
    m_fonts = std::make_shared<const Fonts>(measuring, nameFont, measuring, device);
}

QFont OrgElement::nameFont() const
{
    return m_fonts->name;
}

QFont OrgElement::textFont() const
{
    return m_fonts->text;
}

void OrgElement::measure(Label& label, bool name) const
{
    // An auto-sized label is whole pixels: its text's advance, one line high.
    const QFontMetricsF& fm = name ? m_fonts->nameMetrics : m_fonts->textMetrics;
    // The small subtraction absorbs floating-point noise before rounding up: 42.0000000001 stays
    // 42 pixels, while 42.3 becomes 43, or 645 twips at 15 per pixel. An empty caption has no
    // width but keeps its line height, so the labels under it do not shift.
    const double w = label.caption.isEmpty() ? 0 : std::ceil(fm.horizontalAdvance(label.caption) - 1e-6);
    const double h = std::ceil(fm.height() - 1e-6);
    label.rect.setSize(QSizeF(w * m_px, h * m_py));
}

void OrgElement::setFontName(const QString& name)
{
    m_fontName = name;
    setFonts(name, m_labelSize);
    measure(m_name, true);
    measure(m_job, false);
    measure(m_phone, false);
}

void OrgElement::setFontSize(float size)
{
    m_fontSize = size;
    if (size > 0) {
        // The font set is rebuilt only for a new size. Going from 8 to 0 and back to 8 keeps the
        // set, still shared with the other copies of the box.
        if (double(size) != m_labelSize) {
            m_labelSize = size;
            setFonts(m_fontName, m_labelSize);
            measure(m_name, true);
            measure(m_job, false);
            measure(m_phone, false);
        }
        m_name.visible = m_job.visible = m_phone.visible = true;
    } else {
        m_name.visible = m_job.visible = m_phone.visible = false;
    }
    ReDraw();
}

void OrgElement::setF_WorkPhone(const QString& text)
{
    m_phone.caption = text;
    measure(m_phone, false);
    ReDraw();
}

void OrgElement::setF_JobTitle(const QString& text)
{
    m_job.caption = text;
    measure(m_job, false);
    ReDraw();
}

void OrgElement::setF_FirstName(const QString& text)
{
    m_firstName = text;
    applyNameCaption();
    applyNameVisibility();
    ReDraw();
}

void OrgElement::setF_LastName(const QString& text)
{
    m_lastName = text;
    applyNameCaption();
    applyNameVisibility();
    ReDraw();
}

void OrgElement::setTexts(const QString& first, const QString& last, const QString& job, const QString& phone)
{
    m_firstName = first;
    m_lastName = last;
    applyNameCaption();
    applyNameVisibility();
    m_job.caption = job;
    measure(m_job, false);
    m_phone.caption = phone;
    measure(m_phone, false);
    ReDraw();
}

void OrgElement::applyNameCaption()
{
    m_name.caption = joinedName(m_firstName, m_lastName);
    measure(m_name, true);
}

// The blank stays when one part is empty: "Ann" and "" give "Ann " unless the box is Chinese.
QString OrgElement::joinedName(const QString& first, const QString& last) const
{
    return m_chinese ? first + last : first + QLatin1Char(' ') + last;
}

// Looks at the two parts, not the caption, because two empty parts can still join to a blank.
void OrgElement::applyNameVisibility()
{
    m_name.visible = m_fontSize > 0 && !(m_firstName.isEmpty() && m_lastName.isEmpty());
}

qint32 OrgElement::GetWidth() const
{
    return naturalWidth(m_name.caption, m_job.caption, m_phone.caption);
}

// Hidden or not, the three texts count alike, and only the font size switches them off. A widest
// advance of 73.4 pixels at 15 twips gives 1101, plus 300 for the margins, so 1401; at font size 0
// the 300 remain.
qint32 OrgElement::naturalWidth(const QString& name, const QString& job, const QString& phone) const
{
    double widest = 0;
    if (m_fontSize > 0) {
        const QFontMetricsF& fm = m_fonts->measuringMetrics;
        for (const QString* t : {&name, &job, &phone})
            widest = std::max(widest, fm.horizontalAdvance(*t) * m_px);
        widest = roundTwips(widest);
    }
    return qint32(roundTwips(widest + 20 * m_px));
}

qint32 OrgElement::naturalWidthOf(const QString& first, const QString& last, const QString& job,
                                  const QString& phone) const
{
    return naturalWidth(joinedName(first, last), job, phone);
}

qint32 OrgElement::GetHeight() const
{
    if (!(m_fontSize > 0))
        return qint32(roundTwips(19 * m_py));
    return qint32(roundTwips(19 * m_py + 3 * m_fonts->measuringMetrics.height() * m_py));
}

void OrgElement::ReDraw()
{
    const double W = m_rect.width();
    const double nameH = m_name.rect.height();
    // Each top builds on the label above, so the three are placed in this order. In a box that has
    // no width yet, a label with text gets a negative left until a later layout.
    m_name.rect.moveTo((W - m_name.rect.width()) / 2, 5 * m_py);
    m_job.rect.moveTo((W - m_job.rect.width()) / 2, m_name.rect.top() + nameH + 5 * m_py);
    m_phone.rect.moveTo((W - m_phone.rect.width()) / 2, m_job.rect.top() + m_job.rect.height() + 4 * m_py);

    // The span of the widest text; on equal lefts the earlier text wins.
    double left = roundTwips(m_name.rect.left());
    // All labels are centred in the same width, so the smallest left belongs to the widest text.
    double right = roundTwips(m_name.rect.left() + m_name.rect.width());
    for (const Label* l : {&m_job, &m_phone}) {
        if (l->rect.left() < left) {
            left = roundTwips(l->rect.left());
            right = roundTwips(l->rect.left() + l->rect.width());
        }
    }
    // Half way through the 5-pixel gap under the name: a name from 75 to 270 and a job title at
    // 345 put the line at 307.5.
    const double y = (m_name.rect.top() + nameH + m_job.rect.top()) / 2;
    m_line = QLineF(left, y, right, y);
    if (!(m_fontSize > 0)) {
        // A thumbnail keeps no text, and the labels keep their last font's sizes: laid out by them,
        // the separator would fall below the box. It crosses the box a third of the way down,
        // within the side margins.
        const double thumbY = roundTwips(m_rect.height() / 3);
        // An empty box of 300 x 285 twips gets a line from 75 to 225 at height 95. The maximum
        // keeps the right end from passing left of the start in a box narrower than 10 pixels.
        m_line = QLineF(roundTwips(5 * m_px), thumbY, std::max(roundTwips(5 * m_px), roundTwips(W - 5 * m_px)), thumbY);
    }
}

void OrgElement::move(double left, double top)
{
    // Labels and separator are relative to the box, so moving it needs no new layout.
    m_rect.moveTo(left, top);
}

void OrgElement::resize(double width, double height)
{
    m_rect.setSize(QSizeF(width, height));
    // A thumbnail's separator follows the box's own size.
    if (width != GetWidth() || height != GetHeight() || !(m_fontSize > 0))
        ReDraw();
}

bool OrgElement::onNameLink(QPointF point) const
{
    return m_fontSize > 0 && m_name.visible && m_name.rect.contains(point);
}

void OrgElement::paint(QPainter& painter, QPointF origin) const
{
    // Rounded exactly as in GetImage, so the picture and the painted box cover the same pixels.
    const double wPx = std::nearbyint(m_rect.width() / m_px);
    const double hPx = std::nearbyint(m_rect.height() / m_py);
    if (wPx <= 0 || hPx <= 0)
        return;
    painter.save();
    // Comes before the clip, so that the clip and all later coordinates count from the box's
    // corner.
    painter.translate(origin);
    painter.setClipRect(QRectF(0, 0, wPx, hPx), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, 0, wPx, hPx), qv::ui::oleToColor(m_background));
    if (m_fontSize > 0) {
        const auto print = [&](const Label& l, const QFont& font, const QFontMetricsF& fm, quint32 color) {
            painter.setFont(font);
            painter.setPen(qv::ui::oleToColor(color));
            // drawText takes the baseline, not the top, hence the ascent. It is already in pixels,
            // while the label's place has to be converted from twips.
            painter.drawText(QPointF(l.rect.left() / m_px, l.rect.top() / m_py + fm.ascent()), l.caption);
        };
        print(m_name, m_fonts->name, m_fonts->nameMetrics, m_linkColor);
        print(m_job, m_fonts->text, m_fonts->textMetrics, m_titleColor);
        print(m_phone, m_fonts->text, m_fonts->textMetrics, m_titleColor);
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(m_line.x1() / m_px, m_line.y1() / m_py), QPointF(m_line.x2() / m_px, m_line.y2() / m_py));
    // The frame's last pixel lies inside the box.
    painter.setPen(QPen(qv::ui::oleToColor(qv::ui::syscolor::WindowText), 0));
    // A brush left set by the container would make drawRect fill over the texts.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, wPx - 1, hPx - 1));
    painter.restore();
}

QImage OrgElement::GetImage() const
{
    const int wPx = int(std::nearbyint(m_rect.width() / m_px));
    const int hPx = int(std::nearbyint(m_rect.height() / m_py));
    if (wPx <= 0 || hPx <= 0)
        return {};
    QImage image = pictureAt(QSize(wPx, hPx), m_px, m_py);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    paint(painter, QPointF(0, 0));
    return image;
}

void OrgElement::WriteProperties(ChartPropertyBag& bag) const
{
    const auto colour = [&bag](const char* key, quint32 value, quint32 def) {
        // The signed cast keeps the bits, so 0x80000005 is stored as -2147483643 and the cast in
        // ReadProperties restores it. A value equal to its default may be left out, so the
        // defaults here and there must stay the same.
        bag.WriteProperty(QString::fromLatin1(key), Variant::fromLong(qint32(value)), Variant::fromLong(qint32(def)));
    };
    const auto text = [&bag](const char* key, const QString& value) {
        bag.WriteProperty(QString::fromLatin1(key), Variant::fromString(value), Variant::fromString(QString()));
    };
    colour("Color_Background", m_background, kOrgBoxBackground);
    colour("Color_Hyper_Link", m_linkColor, kOrgBoxHyperLink);
    colour("Color_Title_Text", m_titleColor, 0);
    text("F_FirstName", m_firstName);
    text("F_LastName", m_lastName);
    text("F_JobTitle", m_job.caption);
    text("F_WorkPhone", m_phone.caption);
    bag.WriteProperty(QStringLiteral("FontSize"), Variant::fromSingle(m_fontSize), Variant::fromSingle(kDefaultFontSize));
    bag.WriteProperty(QStringLiteral("FontName"), Variant::fromString(m_fontName),
                      Variant::fromString(kOrgDefaultFontName));
}

void OrgElement::ReadProperties(const ChartPropertyBag& bag)
{
    const auto colour = [&bag](const char* key, quint32 def) {
        return quint32(
            bag.ReadProperty(QString::fromLatin1(key), Variant::fromLong(qint32(def))).toLong().valueOr(qint32(def)));
    };
    const auto text = [&bag](const char* key) {
        return bag.ReadProperty(QString::fromLatin1(key), Variant::fromString(QString())).displayText();
    };
    m_background = colour("Color_Background", kOrgBoxBackground);
    m_linkColor = colour("Color_Hyper_Link", kOrgBoxHyperLink);
    m_titleColor = colour("Color_Title_Text", 0);
    m_firstName = text("F_FirstName");
    m_lastName = text("F_LastName");
    applyNameCaption();
    m_job.caption = text("F_JobTitle");
    m_phone.caption = text("F_WorkPhone");
    m_fontName = bag.ReadProperty(QStringLiteral("FontName"), Variant::fromString(kOrgDefaultFontName)).displayText();
    // Needed even when the stored size is 0: the new font name then takes effect at the last label
    // size.
    setFonts(m_fontName, m_labelSize);
    m_fontSize = float(
        bag.ReadProperty(QStringLiteral("FontSize"), Variant::fromSingle(kDefaultFontSize)).toDouble().valueOr(kDefaultFontSize));
    if (m_fontSize > 0) {
        m_labelSize = m_fontSize;
        setFonts(m_fontName, m_labelSize);
    }
    m_name.visible = m_job.visible = m_phone.visible = m_fontSize > 0;
    // The font set is final only now. The name was measured above with the earlier fonts, so all
    // three labels are measured here before the layout.
    measure(m_name, true);
    measure(m_job, false);
    measure(m_phone, false);
    ReDraw();
}

} // namespace qv::charts
