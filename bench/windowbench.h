#pragma once
// What the report window benchmarks set up before they measure: large blocks kept on the heap, an
// offscreen application unless the environment names a platform, the goal report, the rounds asked
// for (the first argument, at least 5, 5 by default) and every message box recorded instead of
// shown, so that a window that would have stopped on one is noticed.

#include "benchsupport.h"
#include "largeblocks.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QByteArray>

#include <algorithm>
#include <memory>

namespace qv::bench {

class WindowBench {
public:
    WindowBench(int& argc, char** argv, const char* name)
        : m_prepared(prepare()), m_app(argc, argv), goals(name),
          rounds(argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5),
          recorded(std::make_shared<ui::RecordingMessageBoxPort>()), m_boxes(recorded)
    {
    }

private:
    static bool prepare()
    {
        rpc::keepLargeBlocksOnHeap();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    bool m_prepared;
    QApplication m_app;

public:
    GoalReport goals;
    const int rounds;
    const std::shared_ptr<ui::RecordingMessageBoxPort> recorded;

private:
    ui::ScopedMessageBoxPort m_boxes;
};

} // namespace qv::bench
