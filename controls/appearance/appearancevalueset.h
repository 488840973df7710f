// AppearanceValueSet: the scheme editor. The user switches between default and own schemes, picks
// one, asks to save or delete it (each reported to the host through Click, which does the work), and
// edits the scheme one value at a time: a main item and an item from the tree's two lists, the value
// shown as a colour swatch or a font sample and changed through the colour or font dialog. A changed
// value goes at once into the shared scheme and out through the tree's ChangeItemValue, on which the
// preview repaints. The value lists give the scheme out as SQL column, value and assignment lists.
#pragma once

#include "appearancedialogport.h"
#include "appearancevaluesetlistener.h"
#include "clsappearance.h"
#include "clsappearances.h"
#include "clsitem.h"
#include "propertybag.h"
#include "recordset.h"
#include "variant.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::appearance {

class AppearanceValueSet : public QWidget, private ClsItemListener {
    Q_OBJECT
public:
    explicit AppearanceValueSet(QWidget* parent = nullptr);
    ~AppearanceValueSet() override;

    // The text of the scheme list at its last selection; the host reads it for "Scheme" and "Delete".
    QString SchemeName;

    // The control's font, spread to every contained control; the size reads as whole points.
    [[nodiscard]] qint32 FontSize() const;
    void setFontSize(qint32 points);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);

    // The item tree: set, it is listened to (a tree set before is no longer); no list fills until
    // the tree's InitItems.
    [[nodiscard]] std::shared_ptr<ClsItem> Item() const { return m_item; }
    void setItem(std::shared_ptr<ClsItem> item);
    // The scheme being edited; read while none is held, a new empty one is made and kept.
    [[nodiscard]] std::shared_ptr<clsAppearance> Appearance();
    void setAppearance(std::shared_ptr<clsAppearance> scheme);

    // ---- value lists
    // Appends a name to the scheme list in user-scheme mode; does nothing in default mode.
    void AddScheme(const QString& SchemeName);
    // name=value pairs of every tree item that names a field, joined by commas.
    [[nodiscard]] qv::Result<QString> GetListSetValue();
    // Extends ListNames and ListVlues with the column and value lists, in tree order.
    [[nodiscard]] qv::Status GetListAppearanceFldString(QString& ListNames, QString& ListVlues);
    // Refills the scheme list with the schemes' names in the language in use; answers false.
    [[nodiscard]] qv::Result<bool> LoadDefaultSchemes(const ClsAppearances& Schemes);
    // Refills the scheme list from the current row of RstScheme to its end; answers false.
    [[nodiscard]] qv::Result<bool> LoadUserSchemes(qv::Recordset& RstScheme);

    // ---- one value of the held scheme by field name (the editor's handlers use them)
    // The value as the scheme holds it; Empty after ShowMessage for a name that is no field.
    [[nodiscard]] qv::Variant GetAppearanceValue(const QString& name);
    // Stores value converted to the field's type; ShowMessage for a name that is no field; a value
    // that does not convert is the error and changes nothing.
    [[nodiscard]] qv::Status EditAppearanceValue(const QString& name, const qv::Variant& value);
    // The SQL text of a value given in its text form ("True"/"False" for a bold flag).
    [[nodiscard]] qv::Result<QString> GetFldValueString(const QString& name, const QString& value) const;

    // ---- host side
    void attachListener(AppearanceValueSetListener* listener);
    void detachListener(AppearanceValueSetListener* listener);
    void setDialogPort(std::shared_ptr<AppearanceDialogPort> port);
    // Stored form: "Item" is written; "Item" and "Appearance" are read.
    void readProperties(const qv::controls::PropertyBag& bag);
    void writeProperties(qv::controls::PropertyBag& bag) const;

    // ---- what the control shows (tests, the preview program)
    [[nodiscard]] QRadioButton* optDefaultScheme() const { return m_optDefaultScheme; }
    [[nodiscard]] QRadioButton* optUserScheme() const { return m_optUserScheme; }
    [[nodiscard]] QComboBox* cmbScheme() const { return m_cmbScheme; }
    [[nodiscard]] QComboBox* cmbMainItems() const { return m_cmbMainItems; }
    [[nodiscard]] QComboBox* cmbItems() const { return m_cmbItems; }
    [[nodiscard]] QPushButton* cmdSaveAs() const { return m_cmdSaveAs; }
    [[nodiscard]] QPushButton* cmdDelete() const { return m_cmdDelete; }
    [[nodiscard]] QPushButton* cmdColorSet() const { return m_cmdColorSet; }
    [[nodiscard]] QPushButton* cmdFontSet() const { return m_cmdFontSet; }
    [[nodiscard]] QLineEdit* txtFont() const { return m_txtFont; }
    [[nodiscard]] quint32 swatchColor() const { return m_swatchColor; }
    [[nodiscard]] FontChoice sampleFont() const { return m_sample; }
    [[nodiscard]] QString itemValueType() const { return m_itemValueType; }
    [[nodiscard]] qv::Variant itemValue() const { return m_itemValue; }

signals:
    // The host's stored form should be written again ("Font", "Item", "Appearance").
    void propertyChanged(const QString& name);

private:
    // Item tree events.
    void SelectMainItem(const QString& MainItemName) override;
    void SelectItem(const QString& ItemName) override;
    void ChangeItemValue(const QString& ItemName, const QString& ItemValue) override;
    void InitItems() override;
    void Refresh() override;
    void ChangeItemName(const QString& MainItemName, const QString& ItemName) override;

    // Handlers of the contained controls; a selection made in code runs them too.
    void onDefaultSchemeOn();
    void onUserSchemeOn();
    void onSchemeSelected();
    void onDeleteClicked();
    void onMainItemSelected();
    void onItemSelected();
    void onColorSetClicked();
    void onFontSetClicked();

    void attachTree(std::shared_ptr<ClsItem> item);
    void select(QComboBox* combo, int index);
    void setCaptions();
    void applyFont();
    void fitLabels();
    void paintSwatch(quint32 color);
    void showSample();
    void raiseClick(const QString& typeName);
    void raiseShowMessage(const QString& module, const QString& message);
    [[nodiscard]] qv::Status walkFields(const std::function<void(const QString&, const QString&)>& entry);

    QRadioButton* m_optDefaultScheme;
    QRadioButton* m_optUserScheme;
    QLabel* m_lblScheme;
    QComboBox* m_cmbScheme;
    QPushButton* m_cmdSaveAs;
    QPushButton* m_cmdDelete;
    QLabel* m_lblMainItems;
    QComboBox* m_cmbMainItems;
    QPushButton* m_cmdColorSet;
    QLabel* m_picSet;
    QLabel* m_lblItems;
    QComboBox* m_cmbItems;
    QPushButton* m_cmdFontSet;
    QLineEdit* m_txtFont;

    std::shared_ptr<ClsItem> m_item;
    std::shared_ptr<clsAppearance> m_appearance;
    std::shared_ptr<AppearanceDialogPort> m_dialogs;
    QList<AppearanceValueSetListener*> m_listeners;
    qv::Variant m_itemValue;
    QString m_itemValueType;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8.25;
    FontChoice m_sample;
    quint32 m_swatchColor = 0;
};

} // namespace qv::appearance

Q_DECLARE_METATYPE(std::shared_ptr<qv::appearance::ClsItem>)
Q_DECLARE_METATYPE(std::shared_ptr<qv::appearance::clsAppearance>)
