// A logged-in session on a data server running in the test's process, with the information
// windows and message boxes recorded instead of shown.
#pragma once

#include "runningdatahost.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace qv::queries::test {

// Base of the query tests. A failed login fails SetUp, so a test body runs with a usable session.
// Members are destroyed in reverse order, so the session in m_dc goes before the host it came
// from.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_dc = m_host.session();
        ASSERT_TRUE(m_dc);
        ASSERT_EQ(m_dc->Login(), 0);
        // Keeps each box as "title|description"; a box that is not a FrmShowInfor leaves the part
        // after the bar empty.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            const auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box);
            m_shown << box.windowTitle() + QLatin1Char('|') + (info ? info->description() : QString());
        });
    }
    // The reporter is shared and outlives the test, so the runner that points at this fixture has
    // to be taken out here.
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }

    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_dc;
    QStringList m_shown;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

} // namespace qv::queries::test
