// FrmPopCurrency: a small titled window beside an amount field that hosts the currency sheet on the
// field's data source, so that the amount and its currency are edited together. The sheet writes
// the fields; the events of its own fields go to the controller that opened the pop-up. Enter or
// Esc in a field writes it and closes the window, as any other close does. A value the sheet cannot
// write keeps the window open; a failure while loading closes it again.
#pragma once

#include "currencysheetport.h"
#include "popupform.h"

#include <memory>

namespace qv::popups {

class FrmPopCurrency : public PopupForm, private CurrencySheetListener {
    Q_OBJECT
public:
    explicit FrmPopCurrency(QWidget* parent = nullptr);
    ~FrmPopCurrency() override;

    // The hosted sheet, or null when none could be made.
    [[nodiscard]] CurrencySheetPort* sheet() const { return m_sheet.get(); }
    // Writes the field being edited and closes, so that a save run from the pop-up saves it.
    bool commitPending() override;

protected:
    void Form_Load() override;
    bool queryUnload(bool fromCode) override;
    void unloadForm() override;
    // Enter and Esc in a field of the sheet write it and close the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Load steps after registering; false when one failed.
    bool loadSheet();
    [[nodiscard]] PopupEventsHandler* handler() const;

    void Text(const QString& FieldName, QString& TextValue, const controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, const controls::Rect& Rect) override;
    void Resize() override;
    void LostFocus() override;

    std::unique_ptr<CurrencySheetPort> m_sheet;
};

} // namespace qv::popups
