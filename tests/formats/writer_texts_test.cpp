// The texts each code page 932 writer of spectra names before it writes (the ASCII table of one
// slot, the batch table, the JCAMP-DX file): every text it writes, with the place the user meets it
// in, and no text it leaves out, so that the warning before the save names exactly the characters
// the file writes as "?".

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "formats/text_tables/ascii_writers.h"
#include "formats/jcamp/jcamp_writer.h"
#include "formats/reading/state.h"
#include "reader_test_support.h"
#include "writer_test_support.h"

using namespace lq;

namespace {

// A text field of a spectrum, and a text for it that the file writes with a "?": its tag, then a
// character without a form in the code page.
struct Field {
    QString SpectrumRecord::*text;
    SpectrumText name;
    const char* tag;
};
const Field kFields[] = {
    {&SpectrumRecord::Comment, SpectrumText::Comment, "qc"},
    {&SpectrumRecord::DateText, SpectrumText::Date, "qd"},
    {&SpectrumRecord::ScanSpeed, SpectrumText::ScanSpeed, "qs"},
    {&SpectrumRecord::Response, SpectrumText::Response, "qr"},
    {&SpectrumRecord::Sensitivity, SpectrumText::Sensitivity, "qe"},
    {&SpectrumRecord::FilePath, SpectrumText::FilePath, "qf"},
};

QString Lost(int slot, const Field& f) {
    return QString::fromLatin1(f.tag) + QString::number(slot) + QString::fromUtf8("\u00E9");
}

class WriterTexts : public lqtest::ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        FileXUnit = 0;
        BatchSelection.fill(0);
        BatchSaveStart = 400;
        BatchSaveEnd = 401;
        BatchSaveStep = 1;
    }
    void TearDown() override {
        BatchSelection.fill(0);
        BatchSaveStart = BatchSaveEnd = BatchSaveStep = 0;
        ReaderTest::TearDown();
    }
    QTemporaryDir dir_;
};

TEST_F(WriterTexts, EveryWriterNamesExactlyTheTextsItWrites) {
    for (const int slot : {0, 3, 7}) {
        lqtest::SetSlotRow(static_cast<int16_t>(slot), {{400, 0.5f}, {401, 0.6f}});
        for (const Field& f : kFields) SpectrumSlots[slot].*f.text = Lost(slot, f);
    }
    BatchSelection[3] = 1;
    BatchSelection[7] = 1;
    const QString path = dir_.filePath(QStringLiteral("out.txt"));
    const struct {
        const char* name;
        std::function<int16_t()> write;
        std::function<std::vector<StoredText>()> texts;
    } writers[] = {
        {"ASCII table of one slot", [&] { return WriteDataAscii(path, 3); }, [] { return AsciiTexts(3); }},
        {"batch ASCII table", [&] { return WriteDataAsciiBatch(path); }, [] { return AsciiBatchTexts(); }},
        {"JCAMP-DX file", [&] { return WriteDataDX(path, 3); }, [] { return JcampTexts(3); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        ASSERT_EQ(w.write(), 0);
        const QByteArray bytes = lqtest::FileBytes(path);
        const std::vector<StoredText> texts = w.texts();
        for (const int slot : {0, 3, 7}) {
            for (const Field& f : kFields) {
                SCOPED_TRACE(Lost(slot, f).toStdString());
                const QByteArray written = Lost(slot, f).toLatin1().replace('\xE9', '?');
                const bool inFile = bytes.contains(written);
                const auto named = std::find_if(texts.begin(), texts.end(), [&](const StoredText& t) {
                    return t.text.contains(Lost(slot, f));
                });
                EXPECT_EQ(named != texts.end(), inFile);
                if (named != texts.end()) {
                    EXPECT_EQ(named->place, SpectrumTextPlace(slot, f.name));
                }
            }
        }
    }
}

}  // namespace
