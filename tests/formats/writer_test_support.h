#pragma once
// What the writer tests share: slots whose primary display rows are set point by point, and the
// lines of a written file.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <utility>
#include <vector>

#include "base/text/cp932.h"
#include "core/state.h"

namespace lqtest {

// Slot `slot` holds these (x, y) as its raw points and as its primary display row.
inline void SetSlotRow(int16_t slot, const std::vector<std::pair<float, float>>& points,
                       int16_t kind = lq::kKindAbsorption) {
    lq::SpectrumRecord& r = lq::SpectrumSlots[slot];
    r = lq::SpectrumRecord{};
    const auto n = static_cast<int32_t>(points.size());
    r.DisplayData.Reset(n);
    for (int32_t i = 0; i < n; ++i) {
        const auto [x, y] = points[static_cast<size_t>(i)];
        r.Points.push_back({x, y, y});
        for (int row : {lq::DisplayTable::kPrimaryRow, lq::DisplayTable::kSecondaryRow}) {
            r.DisplayData.Ys(row)[i] = y;
            r.DisplayData.Zs(row)[i] = y;
        }
    }
    r.PointCount = n;
    r.DataKind = kind;
    r.Loaded = 1;
    r.Shown = 1;
}

// The bytes of a file.
inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The lines of a file written with CR LF line ends (the last line ends with one too).
inline QStringList CrLfLines(const QString& path) {
    QString text = lq::cp932::Decode(FileBytes(path));
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n"))) << path.toStdString();
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

}  // namespace lqtest
