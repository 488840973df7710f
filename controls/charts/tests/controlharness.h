// What the chart-control tests share: a recording message-box port, the language set per test, a
// text cell and the comparison of a picture with its golden one.
#pragma once

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "variant.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace qv::charts::testing {

struct ControlTestScope {
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scoped{port};

    explicit ControlTestScope(qv::text::Language language = qv::text::Language::English)
    {
        qv::text::setLanguageOverride(language);
    }
    ~ControlTestScope() { qv::text::setLanguageOverride(std::nullopt); }

    [[nodiscard]] QStringList titles() const
    {
        QStringList t;
        for (const auto& r : port->records())
            t.append(r.request.title);
        return t;
    }
};

// A text cell of a chart's rows.
inline qv::Variant textValue(const char* utf8)
{
    return qv::Variant::fromString(QString::fromUtf8(utf8));
}

// Share of pixels that differ clearly (any channel by more than 64 of 255).
inline double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 64 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 64
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 64)
                ++differing;
        }
    }
    return double(differing) / (double(x.width()) * x.height());
}

// Compares picture with the golden file name (QUORVEL_UPDATE_GOLDEN=1 rewrites it; look at it
// before committing); QUORVEL_SCREENSHOT_DIR receives a copy.
inline void expectGolden(const QImage& picture, const QString& name)
{
    const QString shots = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        picture.save(QDir(shots).filePath(name));
    const QDir golden(QStringLiteral(QUORVEL_CHART_GOLDEN_DIR));
    if (qEnvironmentVariableIntValue("QUORVEL_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(picture.save(golden.filePath(name)));
        return;
    }
    const QImage expected(golden.filePath(name));
    ASSERT_FALSE(expected.isNull()) << "no golden picture " << name.toStdString();
    EXPECT_LT(differingShare(picture, expected), 0.004) << name.toStdString();
}

} // namespace qv::charts::testing
