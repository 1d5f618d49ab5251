// How long the RTF renderer takes to measure and then draw a text into a bitmap: the help text
// on the markup codes, and one paragraph of 5,000 characters without a line break; to measure a
// paragraph broken at every character; and how long the readers of RTF take over 20,000 Japanese
// characters in a font entry that writes no character set, with few and with many fonts installed;
// how long the rich-text box takes to load RTF of mixed fonts; and how long the one reader of RTF
// takes over the text without a character set, each beside a reference.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>

#include "base/text/cp932.h"
#include "bench_app.h"
#include "bench_ratio.h"
#include "core/state.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/rtf_tokens.h"
#include "synthetic_rtf.h"

namespace {

lq::FontRecord BaseFont() {
    lq::FontRecord font;
    font.Name = lq::JapaneseFontName;
    font.Size = 10;
    font.Charset = lq::kShiftJisCharset;
    return font;
}

// The help text, which the build copies beside the programs.
QString HelpText() {
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Textformat.rtf"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return lq::cp932::Decode(file.readAll());
}

QString LongParagraph() {
    QString text = QStringLiteral("\\< ");
    const QString piece =
        QStringLiteral("Absorbance 吸光度 at 500 nm, \\b1 bold\\b0  and \\i1 italic\\i0 ; ");
    while (text.size() < 5000) text += piece;
    return lq::AssembleMarkupRtf(text + QStringLiteral("\\>"), BaseFont(), 0);
}

void MeasureThenDraw(benchmark::State& state, const QString& rtf) {
    lqbench::StartApp();
    if (rtf.isEmpty()) {
        state.SkipWithError("no text");
        return;
    }
    const lq::FontRecord font = BaseFont();
    const float scale = 96.0f / 72.0f;
    QImage image(2000, 1200, QImage::Format_RGB32);
    lq::PainterSurface dc(image);
    for (auto _ : state) {
        float width = 0, height = 0;
        lq::DrawRtfText(dc, 0, 0, rtf, 0, 0, 0, width, height, font, scale);
        lq::DrawRtfText(dc, 1, 0, rtf, 0, 0, 0, width, height, font, scale);
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * rtf.size());
}

void BM_HelpText(benchmark::State& state) {
    lqbench::StartApp();
    MeasureThenDraw(state, HelpText());
}
void BM_LongParagraph(benchmark::State& state) {
    lqbench::StartApp();
    MeasureThenDraw(state, LongParagraph());
}
// The layout alone of one paragraph of n characters, each wider than the wrap limit, so that every
// character begins a line of its own: measured on the recording surface, whose measuring costs
// next to nothing. The time per character should not grow with n.
void BM_BrokenAtEveryCharacter(benchmark::State& state) {
    lqbench::StartApp();
    const int n = int(state.range(0));
    QString body;
    for (int i = 0; i < n; ++i) body += QChar(u'a' + i % 26);
    const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\pard ") + body +
                        QStringLiteral("\\par }");
    const lq::FontRecord font = BaseFont();
    float lines = 0;
    for (auto _ : state) {
        lq::RecordingSurface dc;
        float width = 0, height = 0;
        lq::DrawRtfText(dc, 0, 0, rtf, 0, 0, 0, width, height, font, 250000);
        lines = height / (font.Size * 250000 * 1.1f);
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * n);
}

// 20,000 Japanese characters as "\'xx" escapes in an entry without "\fcharset" whose face is not
// installed, read into markup and into a rich-text box, with `fonts` faces in the program's font
// table (the machine's faces and names added to them). The time should not grow with the fonts.
void BM_EntryWithoutCharset(benchmark::State& state) {
    lqbench::StartApp();
    std::vector<lq::ScreenFont> fonts = lq::ScreenFonts();
    for (int k = 0; static_cast<int64_t>(fonts.size()) < state.range(0); ++k)
        fonts.push_back({QStringLiteral("Added Face %1").arg(k), lq::kAnsiCharset});
    lq::InitPrintTablesFrom(fonts);
    QString body;
    const QByteArray bytes = lq::cp932::Encode(QStringLiteral("吸光度の測定値"));
    while (body.size() < 20000 * 8) {
        for (const char b : bytes) body += QStringLiteral("\\'%1").arg(static_cast<uint8_t>(b), 2, 16, QLatin1Char('0'));
    }
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil Gothic Not Installed;}}"
                                       "\\viewkind4\\uc1\\pard\\f0\\fs20 ") +
                        body + QStringLiteral("\\par }");
    lq::RichTextBox box;
    qsizetype read = 0;
    for (auto _ : state) {
        lq::FontRecord font = BaseFont();
        read = lq::RtfToMarkup(rtf, font, 0).size();
        box.SetTextRTF(rtf);
        read = std::min(read, box.Text().size());
    }
    state.counters["fonts"] = static_cast<double>(fonts.size());
    state.counters["characters"] = static_cast<double>(read);
    state.SetItemsProcessed(state.iterations() * 20000);
    lq::InitPrintTables();
}

// Loading RTF of mixed fonts into the rich-text box, beside the same characters in one font, plain
// text (the reference). The time should grow as the length does, and stay within twice the
// reference's.
void BM_BoxLoadMixedFonts(benchmark::State& state) {
    lqbench::StartApp();
    const QString rtf = lqbench::MixedFontsRtf(int(state.range(0)), 5);
    lq::RichTextBox box;
    for (auto _ : state) {
        box.SetTextRTF(rtf);
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_BoxLoadMixedFonts_Reference(benchmark::State& state) {
    lqbench::StartApp();
    const QString rtf = lqbench::MixedFontsRtf(int(state.range(0)), 1);
    lq::RichTextBox box;
    for (auto _ : state) {
        box.SetTextRTF(rtf);
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 20,000 Japanese characters as "\'xx" escapes in an entry without "\fcharset", read by the one
// reader of RTF into its tokens; beside a fixed scan of the same RTF (the reference), which turns
// its escapes into bytes and decodes them as code page 932 text.
QString WithoutCharsetRtf() {
    QString body;
    const QByteArray bytes = lq::cp932::Encode(QStringLiteral("吸光度の測定値"));
    while (body.size() < 20000 * 8)
        for (const char b : bytes) body += QStringLiteral("\\'%1").arg(static_cast<uint8_t>(b), 2, 16, QLatin1Char('0'));
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil Gothic Not Installed;}}"
                          "\\viewkind4\\uc1\\pard\\f0\\fs20 ") +
           body + QStringLiteral("\\par }");
}
void BM_ReadWithoutCharset(benchmark::State& state) {
    lqbench::StartApp();
    const QString rtf = WithoutCharsetRtf();
    for (auto _ : state) {
        const lq::rtf::Document d = lq::rtf::Read(rtf);
        benchmark::DoNotOptimize(d.Tokens.size());
    }
}
void BM_ReadWithoutCharset_Reference(benchmark::State& state) {
    lqbench::StartApp();
    const QString rtf = WithoutCharsetRtf();
    for (auto _ : state) {
        QByteArray bytes;
        bytes.reserve(rtf.size() / 4);
        for (qsizetype i = 0; i + 3 < rtf.size(); ++i)
            if (rtf[i] == u'\\' && rtf[i + 1] == u'\'') {
                bytes.append(static_cast<char>(QStringView(rtf).sliced(i + 2, 2).toUInt(nullptr, 16)));
                i += 3;
            }
        benchmark::DoNotOptimize(lq::cp932::Decode(bytes).size());
    }
}

BENCHMARK(BM_HelpText)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LongParagraph)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BrokenAtEveryCharacter)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxLoadMixedFonts)->RangeMultiplier(4)->Range(10000, 320000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxLoadMixedFonts_Reference)->RangeMultiplier(4)->Range(10000, 320000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWithoutCharset)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ReadWithoutCharset_Reference)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_EntryWithoutCharset)->Arg(36)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
