// The sheet is the port: the pop-up owns it through the port and the widget tree alike, and the port
// passes the sheet's events on in the pop-up's terms.
#include "currencysheethook.h"

#include "currencysheet.h"
#include "currencysheetport.h"

namespace qv::client {

namespace {

// The sheet's listener interface is a private base, so the events come back to this same object
// while code outside the class cannot use it as a sheet listener.
class HostedCurrencySheet : public sheets::CurrencySheet, public popups::CurrencySheetPort, private sheets::SheetListener {
public:
    explicit HostedCurrencySheet(QWidget* parent) : sheets::CurrencySheet(parent) { addListener(this); }
    // Bases are destroyed in reverse order, the listener base before the sheet. Without this
    // removal the sheet would still hold a pointer to a dead listener during its own teardown.
    ~HostedCurrencySheet() override { removeListener(this); }

    QWidget* widget() override { return this; }
    void setListener(popups::CurrencySheetListener* listener) override { m_listener = listener; }
    bool ReadTitlesInformation(const Recordset& viewTitles, const QString& columnsName,
                               const QString& otherCondition) override
    {
        return SheetTitles().ReadTitlesInformation(viewTitles, columnsName, otherCondition);
    }
    QString CaptionName() const override
    {
        auto* self = const_cast<HostedCurrencySheet*>(this);
        const Variant caption = self->SheetTitles().CaptionName;
        // A missing caption is answered as an empty string, so the pop-up needs no test for it.
        return caption.isMissing() ? QString() : caption.displayText();
    }
    // This and the next three overrides share their names with the sheet's own methods. The
    // qualified call is what reaches the sheet; an unqualified one would call the override again
    // without end.
    void setSheetRecordset(datasource::ClsRecordset* dataSource) override { sheets::CurrencySheet::setSheetRecordset(dataSource); }
    void setEditModify(bool editModify) override { sheets::CurrencySheet::setEditModify(editModify); }
    void InitDisplay() override { (void)sheets::CurrencySheet::InitDisplay(); }
    bool SaveField() override { return sheets::CurrencySheet::SaveField(); }

private:
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        if (m_listener == nullptr)
            return;
        // The listener works on a local copy, so a change it makes to the text ends here. The
        // rectangle, the cancel flag and the other arguments are the sheet's own variables, passed
        // through.
        QString text = TextValue;
        m_listener->Text(FieldName, text, Rect, Cancel, User, Frm, Mode, ParentForm);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_listener != nullptr)
            m_listener->Button(FieldName, Rect);
    }
    void Resize() override
    {
        if (m_listener != nullptr)
            m_listener->Resize();
    }
    // The focus leaving the sheet lets the pop-up close the pop-ups it opened.
    void ExitFocus(bool&) override
    {
        if (m_listener != nullptr)
            m_listener->LostFocus();
    }

    // Not owned, and null until the pop-up sets it; each event handler tests it first and drops
    // the event when there is none.
    popups::CurrencySheetListener* m_listener = nullptr;
};

} // namespace

void installCurrencySheet()
{
    popups::setCurrencySheetFactory([](QWidget* parent) { return new HostedCurrencySheet(parent); });
}

} // namespace qv::client
