// SFText, the field text box every sheet places for a field it shows as text: two borderless inner
// boxes, a single-line one (0) and a multi-line one (1), of which the style shows one; a one-pixel
// frame drawn around it (BorderColor while the field has the focus, sunken or none otherwise); a
// locked box coloured as the active border while the user is in it (or always, when its host asks:
// lockShownUnfocused); and the inner boxes' events passed on under one numbering through SFTextListener.
//
// Properties are Qt properties under their system names. Those of the active box (colours, font,
// text, selection, lock, password character) address the box the style shows. Sizes are kept in
// twips (the sheets lay their fields out in twips), never below 3 twips a side. Colours are the
// system's colour numbers (0x00BBGGRR, 0x800000nn for system colours).
#pragma once

#include "sftextlistener.h"
#include "sheetcolors.h"

#include "propertybag.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace qv::sheets {

class SFText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(qint32 Style READ Style WRITE setStyle)
    Q_PROPERTY(qint32 Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setBoxEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setBoxFont)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(qint32 Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)

public:
    explicit SFText(QWidget* parent = nullptr);
    ~SFText() override;

    // The column name of the bound field.
    QString Tag;

    void addListener(SFTextListener* listener);
    void removeListener(SFTextListener* listener);

    // The active inner box: the window the sheets address with edit commands and measure for pop-ups.
    [[nodiscard]] QWidget* hwnd() const;
    [[nodiscard]] qint32 activeBox() const { return m_active; }
    [[nodiscard]] QLineEdit* singleLineBox() const { return m_box0; }
    [[nodiscard]] QPlainTextEdit* multiLineBox() const { return m_box1; }

    [[nodiscard]] quint32 BorderColor() const { return m_borderColor; }
    // Shows at the next drawing of the frame.
    void setBorderColor(quint32 value);
    [[nodiscard]] qint32 Style() const { return m_style; }
    // 0 single line, 1 multi-line, 2 multi-line with a vertical scroll bar; the text moves to the box
    // shown. Any other value is stored and changes nothing.
    void setStyle(qint32 value);
    [[nodiscard]] qint32 Appearance() const { return m_appearance; }
    void setAppearance(qint32 value);

    [[nodiscard]] quint32 BackColor() const;
    void setBackColor(quint32 value);
    [[nodiscard]] quint32 ForeColor() const;
    void setForeColor(quint32 value);
    [[nodiscard]] bool Enabled() const;
    void setBoxEnabled(bool value);
    [[nodiscard]] QFont Font() const;
    void setBoxFont(const QFont& value);
    [[nodiscard]] qint16 BorderStyle() const;
    void setBorderStyle(qint16 value);
    [[nodiscard]] QString Text() const;
    void setText(const QString& value);
    [[nodiscard]] qint32 SelLength() const;
    void setSelLength(qint32 value);
    [[nodiscard]] qint32 SelStart() const;
    void setSelStart(qint32 value);
    [[nodiscard]] QString SelText() const;
    void setSelText(const QString& value);
    [[nodiscard]] qint32 Alignment() const;
    void setAlignment(qint32 value);
    [[nodiscard]] bool Locked() const;
    // Locks the active box; it turns the active-border colour when it holds the keyboard focus.
    void setLocked(bool value);
    // Whether a locked box shows the active-border colour also while the user is elsewhere, so that a
    // box taking no keystrokes looks so before it is entered. A host's choice, never saved; off in a
    // new control.
    [[nodiscard]] bool lockShownUnfocused() const { return m_lockShownUnfocused; }
    void setLockShownUnfocused(bool value);
    [[nodiscard]] QString PasswordChar() const;
    void setPasswordChar(const QString& value);

    // Repaints the active box.
    void Refresh();

    [[nodiscard]] bool hasFieldFocus() const { return m_hasFocus; }
    // Whether the click that brings the focus into the box, or the first click after the keyboard
    // brought it, selects the whole text as the entry does, so that a value typed then replaces the
    // one shown (a number or a date, never spliced into its shown form). A drag or a double click
    // keeps its own selection, and later clicks place the caret. A host's choice, never saved; off
    // in a new control.
    [[nodiscard]] bool selectAllOnClick() const { return m_selectAllOnClick; }
    void setSelectAllOnClick(bool value) { m_selectAllOnClick = value; }

    // Whether Tab stops at the field: a locked field, which nobody can change there, is passed by
    // Tab and Shift+Tab (a click still enters it, to read or copy its text), unless it is changed
    // through a button of its own (F4 in it opens that), which setTabStopWhenLocked says.
    [[nodiscard]] bool tabStop() const { return (m_typable && !Locked()) || m_tabStopWhenLocked; }
    void setTabStopWhenLocked(bool value);
    // Whether the field takes typing when entered: a sheet that shows no record says no, though it
    // shows its fields unlocked; Tab passes them then.
    void setTypable(bool value);

    // Size and place in twips; a side below 3 twips becomes 3.
    void setTwipsGeometry(const QRect& twips);
    [[nodiscard]] QRect twipsGeometry() const { return m_twips; }

    // The frame the control draws now: the colour of each line (left, top, right, bottom), none when
    // the frame area is cleared.
    struct FrameLines {
        std::optional<std::array<quint32, 4>> lines;
        friend bool operator==(const FrameLines&, const FrameLines&) = default;
    };
    [[nodiscard]] FrameLines frameLines() const;

    // A newly placed control; loading and saving its properties.
    void InitProperties();
    void ReadProperties(const qv::controls::PropertyBag& bag);
    void WriteProperties(qv::controls::PropertyBag& bag) const;

    // The font a property left at its default takes: the host's.
    [[nodiscard]] QFont ambientFont() const;

Q_SIGNALS:
    // A property changed; the host marks its layout changed.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QWidget* box(int index) const;
    [[nodiscard]] int boxOf(QObject* watched) const;
    void selectBox(qint32 style);
    void layoutBoxes();
    void applyBackColor(int index, quint32 ole);
    void applyForeColor(int index, quint32 ole);
    // The background a box's lock gives it, focused meaning the user is in that box.
    void applyLockColor(int index, bool focused);
    [[nodiscard]] bool boxLocked(int index) const;
    bool m_tabStopWhenLocked = false;
    bool m_typable = true;
    void applyTabStop();
    void onFocusChanged(QWidget* old, QWidget* now);
    void selectWhole();
    void report(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }
    // Box-level reads and writes, for loading into both boxes.
    void setBoxText(int index, const QString& text);
    [[nodiscard]] QString boxText(int index) const;
    void setBoxSelStart(int index, qint32 value);
    void setBoxSelLength(int index, qint32 value);
    void setBoxSelText(int index, const QString& value);
    [[nodiscard]] qint32 boxSelStart(int index) const;
    [[nodiscard]] qint32 boxSelLength(int index) const;
    void setBoxAlignment(int index, qint32 value);
    void setBoxBorderStyle(int index, qint16 value);
    bool forwardKey(int index, QKeyEvent* event);
    bool forwardMouse(int index, QObject* watched, QEvent* event);
    template<class F>
    void raise(F&& f);

    QLineEdit* m_box0 = nullptr;
    QPlainTextEdit* m_box1 = nullptr;
    qint32 m_appearance = 1;
    qint32 m_style = 0;
    qint32 m_active = 0;
    quint32 m_borderColor = kDefaultFrameColor;
    bool m_hasFocus = false;
    bool m_lockShownUnfocused = false;
    bool m_selectAllOnClick = false;
    bool m_entrySelected = false;   // the whole text is selected as the entry left it
    bool m_selectOnRelease = false; // a press that selectAllOnClick answers is under way
    std::array<quint32, 2> m_back{kWindowBackground, kWindowBackground};
    std::array<quint32, 2> m_fore{kWindowText, kWindowText};
    std::array<qint16, 2> m_borderStyle{0, 0};
    std::array<qint32, 2> m_alignment{0, 0};
    std::array<QString, 2> m_passwordChar;
    QRect m_twips;
    bool m_resending = false;
    QList<SFTextListener*> m_listeners;
};

} // namespace qv::sheets
