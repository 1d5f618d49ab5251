#pragma once
// A table of a writer profile (ascii_table_profiles.h) read as a load command reads it and compared
// with what it was made of: shared by the load test of the profiles and the text readers benchmark
// (no GoogleTest here).

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <memory>
#include <string>

#include "../common/ascii_table_profiles.h"
#include "formats/kinds/file_kinds.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "formats/text_tables/table_reading.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/load_dispatch.h"
#include "platform/forms/modal.h"

namespace lqtest {

// Writes the table to `path` and reads it as a load command reads a ".CSV" file, the read options
// answered with the table's unit, then empties the multi-spectrum buffer. Says where the read
// differs from the table: a refusal, spectra that miss the buffer, their points, comments and
// parameters (DifferenceFromBuffer), what the status line `statusLine` says, or numbers of the
// table's rows neither placed nor said. Empty when the table reads as it was made.
inline std::string ReadAndCompare(const MadeTable& table, const QString& path, QLabel& statusLine) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(table.bytes) != table.bytes.size())
        return "file not written";
    f.close();
    auto dialog = std::make_shared<std::string>();
    lq::QueueModalScript([wavenumbers = table.wavenumbers, dialog](QDialog& d) {
        auto* options = qobject_cast<lq::Form100*>(&d);
        if (options == nullptr) {
            *dialog = "another dialog than the read options: " + d.windowTitle().toStdString();
            d.reject();
            return;
        }
        (wavenumbers ? options->Option2 : options->Option1)->setChecked(true);
        options->Command1->click();
    });
    lq::FileXUnit = 0;
    lq::FileSpectrumKind = 1;
    statusLine.clear();
    lq::SpectrumRecord record;
    const lq::FileRead read = lq::ReadSpectrumFile(path, lq::FileKindOfExtension(QStringLiteral(".CSV")), record);
    std::string difference = *dialog;
    if (difference.empty() && read.result != lq::kReadDone) difference = "refused";
    if (difference.empty() && !read.toBuffer) difference = "read, but not into the multi-spectrum buffer";
    if (difference.empty()) difference = DifferenceFromBuffer(table);
    if (difference.empty() && statusLine.text() != table.status)
        difference = "status line \"" + statusLine.text().toStdString() + "\", made \"" + table.status.toStdString() + "\"";
    lq::EmptyMultiReadBuffer();
    // Every number of the table's rows is placed in a spectrum or said.
    if (difference.empty()) {
        const lq::TableNumbers n = lq::ReadTable(table.bytes, lq::kMostTableSpectra).numbers;
        if (n.read != n.placed + n.said)
            difference = "numbers read " + std::to_string(n.read) + ", placed " + std::to_string(n.placed) +
                         ", said " + std::to_string(n.said);
    }
    return difference;
}

}  // namespace lqtest
