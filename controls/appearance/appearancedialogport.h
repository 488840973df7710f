// The colour and font dialogs of the scheme editor, behind a port so that tests answer them without
// a modal window. An empty answer is a cancelled dialog.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QWidget;

namespace qv::appearance {

struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

class AppearanceDialogPort {
public:
    virtual ~AppearanceDialogPort() = default;
    // The chosen colour as a fixed colour number (0x00BBGGRR), starting from initial when given.
    [[nodiscard]] virtual std::optional<quint32> chooseColor(QWidget* parent, std::optional<quint32> initial) = 0;
    // The chosen font starting from initial; flags are the dialog's option bits (screen fonts 1,
    // effects 256, the font must exist 65536).
    [[nodiscard]] virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial, int flags) = 0;
};

// The real dialogs (QColorDialog, QFontDialog).
class QtAppearanceDialogPort : public AppearanceDialogPort {
public:
    std::optional<quint32> chooseColor(QWidget* parent, std::optional<quint32> initial) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial, int flags) override;
};

} // namespace qv::appearance
