// The settings live in the shared state rather than the instance, as the windows read them there.
#include "clssynoutlook.h"

#include "syncstores.h"
#include "synctexts.h"

#include <cmath>

namespace qv::sync {

namespace {

// Made on first use, so a port can be set even while other static objects are still being built.
SyncDialogPort& dialogPort()
{
    static SyncDialogPort s_port;
    return s_port;
}

// Drops the date and the seconds: 08:45:30 on any day becomes 08:45 on the zero date, so two times
// compare by the clock alone.
QDateTime timeOfDay(const QDateTime& t)
{
    return QDateTime(ClsSynOutlook::zeroDate(), QTime(t.time().hour(), t.time().minute()));
}

} // namespace

SynState& synState()
{
    static SynState s_state;
    return s_state;
}

void setSyncDialogPort(SyncDialogPort port)
{
    dialogPort() = std::move(port);
}

ClsSynOutlook::ClsSynOutlook()
{
    // Only the settings are reset; the store, the DataCenter, the connection string and the
    // review's answers stay as they are.
    SynState& s = synState();
    s.CalendarStartTime = QDateTime(zeroDate(), QTime(6, 0));
    s.CalendarEndTime = QDateTime(zeroDate(), QTime(17, 30));
    s.AlarmMinutes = 20;
    // Text 0 names the language of the loaded texts and so decides the font.
    if (syncText(0) != u"Chinese") {
        s.SynFontName = QStringLiteral("Arial");
        s.SynFontSize = 8;
    } else {
        s.SynFontName = QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93"); // 宋体
        s.SynFontSize = 9;
    }
    s.Font = SynFont{s.SynFontName, double(s.SynFontSize)};
}

QDateTime ClsSynOutlook::CalendarStartTime() const { return synState().CalendarStartTime; }
void ClsSynOutlook::setCalendarStartTime(const QDateTime& t) { synState().CalendarStartTime = timeOfDay(t); }
QDateTime ClsSynOutlook::CalendarEndTime() const { return synState().CalendarEndTime; }
void ClsSynOutlook::setCalendarEndTime(const QDateTime& t) { synState().CalendarEndTime = timeOfDay(t); }
qint32 ClsSynOutlook::CalendarPreviewAlarmTime() const { return synState().AlarmMinutes; }
void ClsSynOutlook::setCalendarPreviewAlarmTime(qint32 minutes) { synState().AlarmMinutes = minutes; }
QString ClsSynOutlook::FontName() const { return synState().SynFontName; }

void ClsSynOutlook::setFontName(const QString& name)
{
    // The name is held twice, here and in Font; both change together, or readers of the two would
    // disagree.
    synState().SynFontName = name;
    synState().Font.name = name;
}

qint32 ClsSynOutlook::FontSize() const { return synState().SynFontSize; }

void ClsSynOutlook::setFontSize(qint32 size)
{
    synState().SynFontSize = size;
    synState().Font.size = size;
}

SynFont ClsSynOutlook::Font() const { return synState().Font; }

void ClsSynOutlook::setFont(const std::optional<SynFont>& font)
{
    if (!font) {
        return;
    }
    SynState& s = synState();
    // Font keeps the exact size while SynFontSize gets the whole one: 8.5 is stored as 8.5 and 8,
    // 9.5 as 9.5 and 10.
    s.Font = *font;
    s.SynFontName = font->name;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    s.SynFontSize = static_cast<qint32>(std::nearbyint(font->size));
}

qint16 ClsSynOutlook::SynLoad(proxy::DataCenter* DTC, const QString& CnnString, QString* error)
{
    // Checked before the shared state is touched, so a refused call changes nothing in it.
    if (CnnString.isEmpty() || !DTC) {
        return -1;
    }
    SynState& s = synState();
    s.SynDataCenter = DTC;
    QString openError;
    std::unique_ptr<ItemStore> store = SyncStores().openDefault(&openError);
    if (!store) {
        if (error) *error = openError;
        return -1;
    }
    s.SynStore = std::move(store);
    s.LocalCnnString = CnnString;
    if (dialogPort()) {
        dialogPort()(s);
    }
    // The window's close releases the session and the store.
    s.SynDataCenter = nullptr;
    // Gives up this reference; the store itself goes once nobody else shares it.
    s.SynStore.reset();
    return 0;
}

} // namespace qv::sync
