// Controls for the screen-style tests: each declares exactly the look properties of one kind of
// control and writes every assignment it receives into a shared log, in the order received.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace qv::dialogs::test {

class StyleProbe : public QWidget {
    Q_OBJECT
public:
    explicit StyleProbe(QStringList* log, QWidget* parent = nullptr) : QWidget(parent), m_log(log) {}

protected:
    void note(const char* name, const QString& value)
    {
        const QString prefix = objectName().isEmpty() ? QString() : objectName() + QLatin1Char('.');
        m_log->append(prefix + QString::fromLatin1(name) + QLatin1Char('=') + value);
    }
    static QString shown(quint32 v) { return QString::number(v, 16); }
    static QString shown(float v) { return QString::number(double(v)); }
    static QString shown(double v) { return QString::number(v); }
    static QString shown(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString shown(const QString& v) { return v; }
    static QString shown(const QFont& v) { return QStringLiteral("font(%1%2)").arg(v.pointSizeF()).arg(v.bold() ? " bold" : ""); }

private:
    QStringList* m_log;
};
class GridProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Alternating_Background READ Color_Alternating_Background WRITE setColor_Alternating_Background)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Chevron READ Color_Chevron WRITE setColor_Chevron)
    Q_PROPERTY(quint32 Color_Hyper_Link READ Color_Hyper_Link WRITE setColor_Hyper_Link)
    Q_PROPERTY(quint32 Color_Locked_Background READ Color_Locked_Background WRITE setColor_Locked_Background)
    Q_PROPERTY(quint32 Color_Normal_Text READ Color_Normal_Text WRITE setColor_Normal_Text)
    Q_PROPERTY(quint32 Color_Row_Selection READ Color_Row_Selection WRITE setColor_Row_Selection)
    Q_PROPERTY(quint32 Color_s_Multi_Row_Selection READ Color_s_Multi_Row_Selection WRITE setColor_s_Multi_Row_Selection)
    Q_PROPERTY(quint32 Color_Title READ Color_Title WRITE setColor_Title)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString PopFormFontName READ PopFormFontName WRITE setPopFormFontName)
    Q_PROPERTY(float PopFormFontSize READ PopFormFontSize WRITE setPopFormFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString UserCommandsFontName READ UserCommandsFontName WRITE setUserCommandsFontName)
    Q_PROPERTY(float UserCommandsFontSize READ UserCommandsFontSize WRITE setUserCommandsFontSize)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 Color_Alternating_Background() const { return m_Color_Alternating_Background; }
    void setColor_Alternating_Background(quint32 v)
    {
        m_Color_Alternating_Background = v;
        note("Color_Alternating_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Background() const { return m_Color_Background; }
    void setColor_Background(quint32 v)
    {
        m_Color_Background = v;
        note("Color_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Caption() const { return m_Color_Caption; }
    void setColor_Caption(quint32 v)
    {
        m_Color_Caption = v;
        note("Color_Caption", shown(v));
    }
    [[nodiscard]] quint32 Color_Chevron() const { return m_Color_Chevron; }
    void setColor_Chevron(quint32 v)
    {
        m_Color_Chevron = v;
        note("Color_Chevron", shown(v));
    }
    [[nodiscard]] quint32 Color_Hyper_Link() const { return m_Color_Hyper_Link; }
    void setColor_Hyper_Link(quint32 v)
    {
        m_Color_Hyper_Link = v;
        note("Color_Hyper_Link", shown(v));
    }
    [[nodiscard]] quint32 Color_Locked_Background() const { return m_Color_Locked_Background; }
    void setColor_Locked_Background(quint32 v)
    {
        m_Color_Locked_Background = v;
        note("Color_Locked_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Normal_Text() const { return m_Color_Normal_Text; }
    void setColor_Normal_Text(quint32 v)
    {
        m_Color_Normal_Text = v;
        note("Color_Normal_Text", shown(v));
    }
    [[nodiscard]] quint32 Color_Row_Selection() const { return m_Color_Row_Selection; }
    void setColor_Row_Selection(quint32 v)
    {
        m_Color_Row_Selection = v;
        note("Color_Row_Selection", shown(v));
    }
    [[nodiscard]] quint32 Color_s_Multi_Row_Selection() const { return m_Color_s_Multi_Row_Selection; }
    void setColor_s_Multi_Row_Selection(quint32 v)
    {
        m_Color_s_Multi_Row_Selection = v;
        note("Color_s_Multi_Row_Selection", shown(v));
    }
    [[nodiscard]] quint32 Color_Title() const { return m_Color_Title; }
    void setColor_Title(quint32 v)
    {
        m_Color_Title = v;
        note("Color_Title", shown(v));
    }
    [[nodiscard]] quint32 Color_Title_Text() const { return m_Color_Title_Text; }
    void setColor_Title_Text(quint32 v)
    {
        m_Color_Title_Text = v;
        note("Color_Title_Text", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] float FontSize() const { return m_FontSize; }
    void setFontSize(float v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }
    [[nodiscard]] QString PopFormFontName() const { return m_PopFormFontName; }
    void setPopFormFontName(const QString& v)
    {
        m_PopFormFontName = v;
        note("PopFormFontName", shown(v));
    }
    [[nodiscard]] float PopFormFontSize() const { return m_PopFormFontSize; }
    void setPopFormFontSize(float v)
    {
        m_PopFormFontSize = v;
        note("PopFormFontSize", shown(v));
    }
    [[nodiscard]] QFont CaptionFont() const { return m_CaptionFont; }
    void setCaptionFont(const QFont& v)
    {
        m_CaptionFont = v;
        note("CaptionFont", shown(v));
    }
    [[nodiscard]] QString UserCommandsFontName() const { return m_UserCommandsFontName; }
    void setUserCommandsFontName(const QString& v)
    {
        m_UserCommandsFontName = v;
        note("UserCommandsFontName", shown(v));
    }
    [[nodiscard]] float UserCommandsFontSize() const { return m_UserCommandsFontSize; }
    void setUserCommandsFontSize(float v)
    {
        m_UserCommandsFontSize = v;
        note("UserCommandsFontSize", shown(v));
    }

private:
    quint32 m_Color_Alternating_Background{};
    quint32 m_Color_Background{};
    quint32 m_Color_Caption{};
    quint32 m_Color_Chevron{};
    quint32 m_Color_Hyper_Link{};
    quint32 m_Color_Locked_Background{};
    quint32 m_Color_Normal_Text{};
    quint32 m_Color_Row_Selection{};
    quint32 m_Color_s_Multi_Row_Selection{};
    quint32 m_Color_Title{};
    quint32 m_Color_Title_Text{};
    QString m_FontName;
    float m_FontSize{};
    QString m_PopFormFontName;
    float m_PopFormFontSize{};
    QFont m_CaptionFont;
    QString m_UserCommandsFontName;
    float m_UserCommandsFontSize{};
};

class DayViewProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Alternating_Background READ Color_Alternating_Background WRITE setColor_Alternating_Background)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Chevron READ Color_Chevron WRITE setColor_Chevron)
    Q_PROPERTY(quint32 Color_Hyper_Link READ Color_Hyper_Link WRITE setColor_Hyper_Link)
    Q_PROPERTY(quint32 Color_Locked_Background READ Color_Locked_Background WRITE setColor_Locked_Background)
    Q_PROPERTY(quint32 Color_Normal_Text READ Color_Normal_Text WRITE setColor_Normal_Text)
    Q_PROPERTY(quint32 Color_Row_Selection READ Color_Row_Selection WRITE setColor_Row_Selection)
    Q_PROPERTY(quint32 Color_s_Multi_Row_Selection READ Color_s_Multi_Row_Selection WRITE setColor_s_Multi_Row_Selection)
    Q_PROPERTY(quint32 Color_Title READ Color_Title WRITE setColor_Title)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 Color_Alternating_Background() const { return m_Color_Alternating_Background; }
    void setColor_Alternating_Background(quint32 v)
    {
        m_Color_Alternating_Background = v;
        note("Color_Alternating_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Background() const { return m_Color_Background; }
    void setColor_Background(quint32 v)
    {
        m_Color_Background = v;
        note("Color_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Caption() const { return m_Color_Caption; }
    void setColor_Caption(quint32 v)
    {
        m_Color_Caption = v;
        note("Color_Caption", shown(v));
    }
    [[nodiscard]] quint32 Color_Chevron() const { return m_Color_Chevron; }
    void setColor_Chevron(quint32 v)
    {
        m_Color_Chevron = v;
        note("Color_Chevron", shown(v));
    }
    [[nodiscard]] quint32 Color_Hyper_Link() const { return m_Color_Hyper_Link; }
    void setColor_Hyper_Link(quint32 v)
    {
        m_Color_Hyper_Link = v;
        note("Color_Hyper_Link", shown(v));
    }
    [[nodiscard]] quint32 Color_Locked_Background() const { return m_Color_Locked_Background; }
    void setColor_Locked_Background(quint32 v)
    {
        m_Color_Locked_Background = v;
        note("Color_Locked_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Normal_Text() const { return m_Color_Normal_Text; }
    void setColor_Normal_Text(quint32 v)
    {
        m_Color_Normal_Text = v;
        note("Color_Normal_Text", shown(v));
    }
    [[nodiscard]] quint32 Color_Row_Selection() const { return m_Color_Row_Selection; }
    void setColor_Row_Selection(quint32 v)
    {
        m_Color_Row_Selection = v;
        note("Color_Row_Selection", shown(v));
    }
    [[nodiscard]] quint32 Color_s_Multi_Row_Selection() const { return m_Color_s_Multi_Row_Selection; }
    void setColor_s_Multi_Row_Selection(quint32 v)
    {
        m_Color_s_Multi_Row_Selection = v;
        note("Color_s_Multi_Row_Selection", shown(v));
    }
    [[nodiscard]] quint32 Color_Title() const { return m_Color_Title; }
    void setColor_Title(quint32 v)
    {
        m_Color_Title = v;
        note("Color_Title", shown(v));
    }
    [[nodiscard]] quint32 Color_Title_Text() const { return m_Color_Title_Text; }
    void setColor_Title_Text(quint32 v)
    {
        m_Color_Title_Text = v;
        note("Color_Title_Text", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] float FontSize() const { return m_FontSize; }
    void setFontSize(float v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }
    [[nodiscard]] QFont CaptionFont() const { return m_CaptionFont; }
    void setCaptionFont(const QFont& v)
    {
        m_CaptionFont = v;
        note("CaptionFont", shown(v));
    }

private:
    quint32 m_Color_Alternating_Background{};
    quint32 m_Color_Background{};
    quint32 m_Color_Caption{};
    quint32 m_Color_Chevron{};
    quint32 m_Color_Hyper_Link{};
    quint32 m_Color_Locked_Background{};
    quint32 m_Color_Normal_Text{};
    quint32 m_Color_Row_Selection{};
    quint32 m_Color_s_Multi_Row_Selection{};
    quint32 m_Color_Title{};
    quint32 m_Color_Title_Text{};
    QString m_FontName;
    float m_FontSize{};
    QFont m_CaptionFont;
};

class SheetProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Active READ Color_Active WRITE setColor_Active)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 Color_Background() const { return m_Color_Background; }
    void setColor_Background(quint32 v)
    {
        m_Color_Background = v;
        note("Color_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Caption() const { return m_Color_Caption; }
    void setColor_Caption(quint32 v)
    {
        m_Color_Caption = v;
        note("Color_Caption", shown(v));
    }
    [[nodiscard]] quint32 Color_Active() const { return m_Color_Active; }
    void setColor_Active(quint32 v)
    {
        m_Color_Active = v;
        note("Color_Active", shown(v));
    }
    [[nodiscard]] quint32 Color_Title_Text() const { return m_Color_Title_Text; }
    void setColor_Title_Text(quint32 v)
    {
        m_Color_Title_Text = v;
        note("Color_Title_Text", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] float FontSize() const { return m_FontSize; }
    void setFontSize(float v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }
    [[nodiscard]] QFont CaptionFont() const { return m_CaptionFont; }
    void setCaptionFont(const QFont& v)
    {
        m_CaptionFont = v;
        note("CaptionFont", shown(v));
    }

private:
    quint32 m_Color_Background{};
    quint32 m_Color_Caption{};
    quint32 m_Color_Active{};
    quint32 m_Color_Title_Text{};
    QString m_FontName;
    float m_FontSize{};
    QFont m_CaptionFont;
};

class AppointmentSheetProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Active READ Color_Active WRITE setColor_Active)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 Color_Background() const { return m_Color_Background; }
    void setColor_Background(quint32 v)
    {
        m_Color_Background = v;
        note("Color_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Caption() const { return m_Color_Caption; }
    void setColor_Caption(quint32 v)
    {
        m_Color_Caption = v;
        note("Color_Caption", shown(v));
    }
    [[nodiscard]] quint32 Color_Active() const { return m_Color_Active; }
    void setColor_Active(quint32 v)
    {
        m_Color_Active = v;
        note("Color_Active", shown(v));
    }
    [[nodiscard]] quint32 Color_Title_Text() const { return m_Color_Title_Text; }
    void setColor_Title_Text(quint32 v)
    {
        m_Color_Title_Text = v;
        note("Color_Title_Text", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] float FontSize() const { return m_FontSize; }
    void setFontSize(float v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }

private:
    quint32 m_Color_Background{};
    quint32 m_Color_Caption{};
    quint32 m_Color_Active{};
    quint32 m_Color_Title_Text{};
    QString m_FontName;
    float m_FontSize{};
};

class ChartProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 Color_Background() const { return m_Color_Background; }
    void setColor_Background(quint32 v)
    {
        m_Color_Background = v;
        note("Color_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Caption() const { return m_Color_Caption; }
    void setColor_Caption(quint32 v)
    {
        m_Color_Caption = v;
        note("Color_Caption", shown(v));
    }
    [[nodiscard]] quint32 Color_Title_Text() const { return m_Color_Title_Text; }
    void setColor_Title_Text(quint32 v)
    {
        m_Color_Title_Text = v;
        note("Color_Title_Text", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] double FontSize() const { return m_FontSize; }
    void setFontSize(double v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }
    [[nodiscard]] QFont CaptionFont() const { return m_CaptionFont; }
    void setCaptionFont(const QFont& v)
    {
        m_CaptionFont = v;
        note("CaptionFont", shown(v));
    }

private:
    quint32 m_Color_Background{};
    quint32 m_Color_Caption{};
    quint32 m_Color_Title_Text{};
    QString m_FontName;
    double m_FontSize{};
    QFont m_CaptionFont;
};

class TreeProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] QFont CaptionFont() const { return m_CaptionFont; }
    void setCaptionFont(const QFont& v)
    {
        m_CaptionFont = v;
        note("CaptionFont", shown(v));
    }
    [[nodiscard]] quint32 Color_Background() const { return m_Color_Background; }
    void setColor_Background(quint32 v)
    {
        m_Color_Background = v;
        note("Color_Background", shown(v));
    }
    [[nodiscard]] quint32 Color_Caption() const { return m_Color_Caption; }
    void setColor_Caption(quint32 v)
    {
        m_Color_Caption = v;
        note("Color_Caption", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] float FontSize() const { return m_FontSize; }
    void setFontSize(float v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }

private:
    QFont m_CaptionFont;
    quint32 m_Color_Background{};
    quint32 m_Color_Caption{};
    QString m_FontName;
    float m_FontSize{};
};

class ColumnBarTitleProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 ColorTitleBackground READ ColorTitleBackground WRITE setColorTitleBackground)
    Q_PROPERTY(quint32 ColorTitleActive READ ColorTitleActive WRITE setColorTitleActive)
    Q_PROPERTY(quint32 ColorTitleBorder READ ColorTitleBorder WRITE setColorTitleBorder)
    Q_PROPERTY(quint32 ColorFocus READ ColorFocus WRITE setColorFocus)
    Q_PROPERTY(quint32 ColorTitleText READ ColorTitleText WRITE setColorTitleText)
    Q_PROPERTY(bool FontBoldTitle READ FontBoldTitle WRITE setFontBoldTitle)
    Q_PROPERTY(QString FontNameTitle READ FontNameTitle WRITE setFontNameTitle)
    Q_PROPERTY(double FontSizeTitle READ FontSizeTitle WRITE setFontSizeTitle)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 ColorTitleBackground() const { return m_ColorTitleBackground; }
    void setColorTitleBackground(quint32 v)
    {
        m_ColorTitleBackground = v;
        note("ColorTitleBackground", shown(v));
    }
    [[nodiscard]] quint32 ColorTitleActive() const { return m_ColorTitleActive; }
    void setColorTitleActive(quint32 v)
    {
        m_ColorTitleActive = v;
        note("ColorTitleActive", shown(v));
    }
    [[nodiscard]] quint32 ColorTitleBorder() const { return m_ColorTitleBorder; }
    void setColorTitleBorder(quint32 v)
    {
        m_ColorTitleBorder = v;
        note("ColorTitleBorder", shown(v));
    }
    [[nodiscard]] quint32 ColorFocus() const { return m_ColorFocus; }
    void setColorFocus(quint32 v)
    {
        m_ColorFocus = v;
        note("ColorFocus", shown(v));
    }
    [[nodiscard]] quint32 ColorTitleText() const { return m_ColorTitleText; }
    void setColorTitleText(quint32 v)
    {
        m_ColorTitleText = v;
        note("ColorTitleText", shown(v));
    }
    [[nodiscard]] bool FontBoldTitle() const { return m_FontBoldTitle; }
    void setFontBoldTitle(bool v)
    {
        m_FontBoldTitle = v;
        note("FontBoldTitle", shown(v));
    }
    [[nodiscard]] QString FontNameTitle() const { return m_FontNameTitle; }
    void setFontNameTitle(const QString& v)
    {
        m_FontNameTitle = v;
        note("FontNameTitle", shown(v));
    }
    [[nodiscard]] double FontSizeTitle() const { return m_FontSizeTitle; }
    void setFontSizeTitle(double v)
    {
        m_FontSizeTitle = v;
        note("FontSizeTitle", shown(v));
    }

private:
    quint32 m_ColorTitleBackground{};
    quint32 m_ColorTitleActive{};
    quint32 m_ColorTitleBorder{};
    quint32 m_ColorFocus{};
    quint32 m_ColorTitleText{};
    bool m_FontBoldTitle{};
    QString m_FontNameTitle;
    double m_FontSizeTitle{};
};

class BarProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString ListFontName READ ListFontName WRITE setListFontName)
    Q_PROPERTY(double ListFontSize READ ListFontSize WRITE setListFontSize)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] double FontSize() const { return m_FontSize; }
    void setFontSize(double v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }
    [[nodiscard]] QString ListFontName() const { return m_ListFontName; }
    void setListFontName(const QString& v)
    {
        m_ListFontName = v;
        note("ListFontName", shown(v));
    }
    [[nodiscard]] double ListFontSize() const { return m_ListFontSize; }
    void setListFontSize(double v)
    {
        m_ListFontSize = v;
        note("ListFontSize", shown(v));
    }

private:
    QString m_FontName;
    double m_FontSize{};
    QString m_ListFontName;
    double m_ListFontSize{};
};

class ControlProbe : public StyleProbe {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
public:
    using StyleProbe::StyleProbe;
    [[nodiscard]] quint32 BackColor() const { return m_BackColor; }
    void setBackColor(quint32 v)
    {
        m_BackColor = v;
        note("BackColor", shown(v));
    }
    [[nodiscard]] QString FontName() const { return m_FontName; }
    void setFontName(const QString& v)
    {
        m_FontName = v;
        note("FontName", shown(v));
    }
    [[nodiscard]] double FontSize() const { return m_FontSize; }
    void setFontSize(double v)
    {
        m_FontSize = v;
        note("FontSize", shown(v));
    }

private:
    quint32 m_BackColor{};
    QString m_FontName;
    double m_FontSize{};
};

} // namespace qv::dialogs::test
