// SFCheck, the drawn check box every sheet places for a yes/no field: a square of 13 by 13 pixels with
// a one-pixel frame (BorderColor while it has the focus, sunken or invisible otherwise) and inside it
// a tick (Value 1), a checkerboard (Value 2 in three-state mode) or nothing. A click or the space bar
// toggles the value, or cycles it through three states, and raises Click; a locked box keeps its value.
//
// The drawing is kept: what is drawn stays on the control's surface image until it is drawn over or
// cleared, so a paint request only shows the image. Colours are the system's colour numbers.
#pragma once

#include "sfchecklistener.h"
#include "sheetcolors.h"

#include "propertybag.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

namespace qv::sheets {

class SFCheck : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(qint32 EditMode READ EditMode WRITE setEditMode)
    Q_PROPERTY(qint32 Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setBoxEnabled)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)

public:
    // The side of the square in pixels.
    static constexpr int kSide = 13;

    explicit SFCheck(QWidget* parent = nullptr);
    ~SFCheck() override;

    // The column name of the bound field.
    QString Tag;

    void addListener(SFCheckListener* listener);
    void removeListener(SFCheckListener* listener);

    [[nodiscard]] qint32 Value() const { return m_value; }
    // Stores, reports and draws the mark; raises no event.
    void setValue(qint32 value);
    [[nodiscard]] qint32 EditMode() const { return m_editMode; }
    // 1: the user cycles 0, 1, 2; any other value: the user toggles between 0 and 1.
    void setEditMode(qint32 value);
    [[nodiscard]] qint32 Appearance() const { return m_appearance; }
    void setAppearance(qint32 value);
    [[nodiscard]] bool Enabled() const { return isEnabled(); }
    void setBoxEnabled(bool value);
    [[nodiscard]] quint32 BorderColor() const { return m_borderColor; }
    void setBorderColor(quint32 value);
    [[nodiscard]] bool Locked() const { return m_locked; }
    void setLocked(bool value);

    // The user's change: the next value by the edit mode (none when locked), then Click.
    void ToggleValue();

    // Place in twips; the size is always 13 by 13 pixels.
    void setTwipsGeometry(const QRect& twips);
    [[nodiscard]] QRect twipsGeometry() const { return m_twips; }

    // What the control shows: its kept drawing, and the colour it clears to now.
    [[nodiscard]] const QImage& surface() const { return m_surface; }
    [[nodiscard]] quint32 surfaceColor() const { return m_surfaceColor; }

    // The two 7 by 7 pictures: the tick and the third state's checkerboard.
    [[nodiscard]] static const QImage& tickPicture();
    [[nodiscard]] static const QImage& thirdStatePicture();

    void InitProperties();
    void ReadProperties(const qv::controls::PropertyBag& bag);
    void WriteProperties(qv::controls::PropertyBag& bag) const;

Q_SIGNALS:
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DrawMark();
    void drawFocusFrame();
    void drawRestingFrame();
    void setSurfaceColor(quint32 ole);
    void onResize();
    void userChange();
    template<class F>
    void raise(F&& f);
    void report(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

    qint32 m_value = 0;
    qint32 m_editMode = 0;
    qint32 m_appearance = 1;
    quint32 m_borderColor = kDefaultFrameColor;
    bool m_locked = false;
    quint32 m_surfaceColor = kWindowBackground;
    QImage m_surface;
    QRect m_twips;
    QList<SFCheckListener*> m_listeners;
};

} // namespace qv::sheets
