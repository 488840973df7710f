// Test helpers of the calendar controls: a fixture with English texts, the C locale and a recording
// message-box port; listeners that log the events of a box or a cell as short texts; a drag port that
// records the drag instead of running it.
#pragma once

#include "calendardrag.h"
#include "element.h"
#include "everyday.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QLocale>
#include <QMimeData>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace qv::calendar::testing {

class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() : m_scopedPort(boxes)
    {
        qv::text::setLanguageOverride(qv::text::Language::English);
        QLocale::setDefault(QLocale::c());
    }
    ~CalendarTest() override { qv::text::setLanguageOverride(qv::text::Language::English); }

    // "title|text" of every box shown so far.
    QStringList shownBoxes() const
    {
        QStringList shown;
        for (const auto& record : boxes->records())
            shown << record.request.title + QLatin1Char('|') + record.request.text;
        return shown;
    }

    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();

private:
    qv::ui::ScopedMessageBoxPort m_scopedPort;
};

class RecordingDragPort : public DragPort {
public:
    std::unique_ptr<QMimeData> data;
    Qt::DropActions allowed;
    int drags = 0;
    std::function<void(const QMimeData&)> whileDragging; // a drop made during the drag

    Qt::DropAction startDrag(QMimeData* started, Qt::DropActions actions) override
    {
        data.reset(started);
        allowed = actions;
        ++drags;
        if (whileDragging)
            whileDragging(*data);
        return Qt::CopyAction;
    }
};

// A host of boxes that logs their events; marks answered with pictures of the given widths.
class BoxLog : public ElementListener {
public:
    QStringList events;
    QPixmap repeatMark;   // null: no picture for the repeat mark
    QPixmap alarmMark;
    int markWidth = 180;  // twips
    int markHeight = 180;

    QStringList take() { return std::exchange(events, {}); }

    void MouseDown(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) override
    {
        events << QStringLiteral("MouseDown %1 %2").arg(Button).arg(box.AbsolutePosition);
    }
    void MouseMove(Element&, qint16& Button, qint16&, float&, float&) override
    {
        events << QStringLiteral("MouseMove %1").arg(Button);
    }
    void MouseUp(Element&, qint16& Button, qint16&, float&, float&) override
    {
        events << QStringLiteral("MouseUp %1").arg(Button);
    }
    void Click(Element&) override { events << QStringLiteral("Click"); }
    void DblClick(Element&) override { events << QStringLiteral("DblClick"); }
    void TextStatusChange(Element& box) override
    {
        events << QStringLiteral("TextStatusChange %1").arg(box.selected() ? "selected" : "unselected");
    }
    void GetRepeatPicture(Element&, QPixmap& Picture, qint32& Width, qint32& Height) override
    {
        events << QStringLiteral("GetRepeatPicture");
        answer(repeatMark, Picture, Width, Height);
    }
    void GetAlarmPicture(Element&, QPixmap& Picture, qint32& Width, qint32& Height) override
    {
        events << QStringLiteral("GetAlarmPicture");
        answer(alarmMark, Picture, Width, Height);
    }
    void FocusRequested(Element&) override { events << QStringLiteral("focus"); }

private:
    void answer(const QPixmap& mark, QPixmap& Picture, qint32& Width, qint32& Height) const
    {
        if (mark.isNull())
            return;
        Picture = mark;
        Width = markWidth;
        Height = markHeight;
    }
};

// A view of cells that logs their events and answers the pictures.
class CellLog : public EveryDayListener {
public:
    QStringList events;
    QPixmap arrow = QPixmap(11, 7);

    QStringList take() { return std::exchange(events, {}); }

    void MouseDown(EveryDay&, qint16& Button, qint16&, float&, float&, qint32 AbsolutePosition) override
    {
        events << QStringLiteral("MouseDown %1 %2").arg(Button).arg(AbsolutePosition);
    }
    void Click(EveryDay&, qint32 AbsolutePosition) override { events << QStringLiteral("Click %1").arg(AbsolutePosition); }
    void DblClick(EveryDay&, qint32 AbsolutePosition) override
    {
        events << QStringLiteral("DblClick %1").arg(AbsolutePosition);
    }
    void DayStatusChange(EveryDay&) override { events << QStringLiteral("DayStatusChange"); }
    void OLEStartDrag(EveryDay&) override { events << QStringLiteral("OLEStartDrag"); }
    void OLECompleteDrag(EveryDay&) override { events << QStringLiteral("OLECompleteDrag"); }
    void GetUpPicture(EveryDay&, QPixmap& Picture) override { Picture = arrow; }
    void GetDownPicture(EveryDay&, QPixmap& Picture) override { Picture = arrow; }
    void FocusRequested(EveryDay&) override { events << QStringLiteral("focus"); }
};

} // namespace qv::calendar::testing
