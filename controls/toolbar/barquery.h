// BarQuery: the query toolbar, a caption and a drop-down list of the current screen's saved queries,
// each with a picture. A pick by the user raises selectChange(item, key) unless NotActiveSelect is
// set; the host can show an entry as chosen, or none, without any signal, and read back the shown
// text or the chosen key. Keys are stored with the prefix "ImageCombo" and handed out without it.
#pragma once

#include "result.h"

#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;

namespace qv::toolbar {

class BarQuery : public QWidget {
    Q_OBJECT
    // Look properties under their own names, which the screen style sets by name.
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QString ListFontName READ listFontName WRITE setListFontName)
    Q_PROPERTY(double ListFontSize READ listFontSize WRITE setListFontSize)
public:
    enum class ValueOption { Item = 0, Key = 1 };

    explicit BarQuery(QWidget* parent = nullptr);

    [[nodiscard]] bool notActiveSelect() const { return m_notActiveSelect; }
    void setNotActiveSelect(bool on) { m_notActiveSelect = on; }
    [[nodiscard]] bool isSelect() const { return m_isSelect; }
    void setIsSelect(bool on) { m_isSelect = on; }
    // IsSelect as the host stores it with its window ("IsSelect", false when missing).
    [[nodiscard]] QVariantMap saveProperties() const { return {{QStringLiteral("IsSelect"), m_isSelect}}; }
    void loadProperties(const QVariantMap& stored) { m_isSelect = stored.value(QStringLiteral("IsSelect"), false).toBool(); }

    // Removes every entry, empties the shown text and the chosen key.
    void clear();
    // Appends an entry; a key the list already has fails with the duplicate-key error.
    [[nodiscard]] qv::Status addItem(const QString& item = {}, const QString& key = {});
    // A text chooses every entry with that text in turn (the last stays chosen); a whole number n
    // chooses entry n when 1 <= n <= count and otherwise shows none; any other kind changes nothing.
    void selectItem(const QVariant& item);
    // Shows no entry as chosen; the entries stay.
    void clearSelect();
    // The shown text (Item) or the chosen key without its prefix (any other option).
    [[nodiscard]] QString value(ValueOption option) const;
    [[nodiscard]] int count() const;

    [[nodiscard]] QString fontName() const;
    void setFontName(const QString& name);
    [[nodiscard]] double fontSize() const;
    void setFontSize(double points);
    [[nodiscard]] QString listFontName() const;
    void setListFontName(const QString& name);
    [[nodiscard]] double listFontSize() const;
    void setListFontSize(double points);

    [[nodiscard]] QComboBox* list() const { return m_list; }
    [[nodiscard]] QLabel* caption() const { return m_label; }

signals:
    void selectChange(const QString& item, const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userPicked(int index);
    void choose(int index);

    QLabel* m_label = nullptr;
    QComboBox* m_list = nullptr;
    QString m_currentKey;
    bool m_notActiveSelect = false;
    bool m_isSelect = false;
};

} // namespace qv::toolbar
