// The workspace reader. The file is decoded into a staging copy of everything it carries but the
// points, which starts as a copy of the current state without the slots' arrays (some stored values
// only replace the current one under a rule, and a text record without a place keeps its object).
// Every offset, length and count taken from the file is checked against the file, every index
// against its store, every text against its bound; only a file that decoded whole replaces the
// state. Then the points are decoded straight into the slots, whose arrays were never copied (the
// display rows of a slot without an operation made as its points are decoded), and the other
// display rows, the list rows and the painting order are brought up to date. A refused file
// has changed nothing, and the state is never held twice. The file is mapped, not copied
// (base/files/mapped_file.h), and the pages of each block's points are handed back once they are
// decoded, so that a read holds no more than the slots it fills and a block of the file.

#include "formats/workspace/workspace_mode_peek.h"

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>

#include "base/files/files.h"
#include "base/files/mapped_file.h"
#include "base/text/array_pages.h"
#include "base/text/number_text.h"
#include "core/aux_form.h"
#include "core/file_error.h"
#include "core/font_services.h"
#include "core/paper_sizes.h"
#include "core/path_utils.h"
#include "core/settings_lines.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/reading/date_text.h"
#include "formats/workspace/workspace_layout.h"
#include "loadsave/workspace_file.h"
#include "markup/markup_conversions.h"
#include "markup/rtf_conversions.h"
#include "page/model/draw_order.h"
#include "page/model/state.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lq {
namespace {

using namespace lqf;

const QString kReadContext = QStringLiteral("at Read Data LQF");
constexpr int kDamaged = fileerr::kInputPastEnd;
constexpr int kNotWorkspace = -1;

// Where the points of a block lie in the file, checked against it.
struct PointSource {
    int64_t at = 0;
    int64_t count = 0;  // 0 or less: the block has no points
    bool fluorescence = false;
};

// Everything a workspace file replaces. The slots and subtract spectra are held without their
// points and display rows; the points of each block are found, not yet decoded.
struct Stage : PageObjectRecords {
    std::array<SpectrumRecord, kSlotCount> Slots;
    std::array<SpectrumRecord, kSlotCount> Subtracts;
    std::array<bool, kSlotCount> SlotBlock{};      // the slot was read from a block
    std::array<bool, kSlotCount> SubtractBlock{};  // the subtract spectrum was read from a block
    std::array<PointSource, kSlotCount> SlotPoints;
    std::array<PointSource, kSlotCount> SubtractPoints;
    std::vector<double> Settings;                  // by SettingsFields()
    int32_t LabelColor = 0;
    int16_t PrintMode = 0;
    float ParameterWidth = 0, ParameterHeight = 0, ParameterLeft = 0, ParameterTop = 0;
    std::vector<FontRecord> Fonts;  // by FontFields()
    std::array<FontRecord, 4> DispFonts;
    std::array<QString, kAxisTitleCount> Titles;
    QString CommonComment;
    std::array<StdPicture, kPictureHolderCount> Pictures;
    std::array<DrawOrderEntry, kDrawOrderSize> Order;
    int32_t OrderCount = 0;
    int32_t PictureCount = 0;

    double& Setting(const void* variable) {
        const auto& fields = SettingsFields();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].variable == variable) return Settings[i];
        static double none = 0;
        return none;
    }
    QString& Title(const QString* variable) {
        const auto& titles = AxisTitles();
        return Titles[static_cast<size_t>(std::find(titles.begin(), titles.end(), variable) -
                                          titles.begin())];
    }
};

FontRecord* const kDispFonts[4] = {&DispFontXNumber, &DispFontXLabel, &DispFontYNumber, &DispFontYLabel};
FontRecord* const kDispSources[4] = {&PrintFontXNumber, &PrintFontXLabel, &PrintFontYNumber,
                                     &PrintFontYLabel};

std::unique_ptr<Stage> Capture() {
    auto st = std::make_unique<Stage>();
    for (int i = 0; i < kSlotCount; ++i) {
        st->Slots[i] = FieldsWithoutArrays(SpectrumSlots[i]);
        st->Subtracts[i] = FieldsWithoutArrays(SubtractSpectra[i]);
    }
    for (const SettingsField& f : SettingsFields()) {
        switch (f.type) {
            case FieldType::I16:
                st->Settings.push_back(*static_cast<int16_t*>(f.variable));
                break;
            case FieldType::I32:
                st->Settings.push_back(*static_cast<int32_t*>(f.variable));
                break;
            case FieldType::F32:
                st->Settings.push_back(*static_cast<float*>(f.variable));
                break;
        }
    }
    st->LabelColor = LabelColor;
    st->PrintMode = PrintMode;
    st->ParameterWidth = ParameterWidth;
    st->ParameterHeight = ParameterHeight;
    st->ParameterLeft = ParameterLeft;
    st->ParameterTop = ParameterTop;
    for (const FontField& f : FontFields()) st->Fonts.push_back(*f.font);
    for (int k = 0; k < 4; ++k) st->DispFonts[k] = *kDispFonts[k];
    for (int k = 0; k < kAxisTitleCount; ++k) st->Titles[k] = *AxisTitles()[static_cast<size_t>(k)];
    st->CommonComment = CommonComment;
    static_cast<PageObjectRecords&>(*st) = PageObjectRecordsOfStores();
    const Form1& holders = AuxForm();
    for (int s = 0; s < kPictureHolderCount; ++s) st->Pictures[s] = holders.Picture40[s]->Picture;
    st->Order = DrawOrder;
    st->OrderCount = DrawOrderCount;
    st->PictureCount = WorkspacePictureCount;
    return st;
}

// The number of points of `source`.
int32_t PointsOf(const PointSource& source) {
    return static_cast<int32_t>(std::max<int64_t>(source.count, 0));
}

// Appends the points from .. end - 1 of `source` to `points`, z made from x and y, through a small
// block that stays in the cache, so that the array's own memory is written once.
void AppendPoints(const ByteView& file, const PointSource& source, int32_t from, int32_t end,
                  PointArray& points) {
    if (end <= from) return;
    const uint8_t* pairs = file.Span(source.at, source.count * 8) + int64_t{from} * 8;
    constexpr int32_t kBlock = 256;
    std::array<SpectrumPoint, kBlock> block;
    for (int32_t k = from; k < end; k += kBlock) {
        const int32_t m = std::min(end - k, kBlock);
        for (int32_t j = 0; j < m; ++j, pairs += 8) {
            float x, y;
            std::memcpy(&x, pairs, 4);
            std::memcpy(&y, pairs + 4, 4);
            block[static_cast<size_t>(j)] = {x, y, source.fluorescence ? x * x * y * 1e-7f : y};
        }
        points.insert(points.end(), block.begin(), block.begin() + m);
    }
}

// The points of `source` into `points`, which keeps its room when that fits.
void DecodePoints(const ByteView& file, const PointSource& source, PointArray& points) {
    const int32_t n = PointsOf(source);
    ReserveLargeArray(points, static_cast<size_t>(n));
    points.clear();
    AppendPoints(file, source, 0, n, points);
}

// The staged fields into `slot`, which keeps the room of its own points and display rows for the
// points of a block, which replace its points once the state is in place (MakeRows). Without a
// block, `emptied` says the slot was emptied: its arrays go with the spectrum it held; otherwise it
// keeps them with its fields.
void PutSlot(SpectrumRecord& slot, SpectrumRecord&& fields, bool block, bool emptied) {
    if (!block && emptied) {
        slot = std::move(fields);
        slot.Points = {};
        slot.DisplayData = {};
        return;
    }
    fields.Points = std::move(slot.Points);
    fields.DisplayData = std::move(slot.DisplayData);
    slot = std::move(fields);
}

void Apply(Stage& st) {
    for (int i = 0; i < kSlotCount; ++i) {
        // A display slot without a block was reset; a subtract spectrum without one keeps what it had.
        PutSlot(SpectrumSlots[i], std::move(st.Slots[i]), st.SlotBlock[i], true);
        PutSlot(SubtractSpectra[i], std::move(st.Subtracts[i]), st.SubtractBlock[i], false);
    }
    const auto& fields = SettingsFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const double v = st.Settings[i];
        switch (fields[i].type) {
            case FieldType::I16:
                *static_cast<int16_t*>(fields[i].variable) = static_cast<int16_t>(v);
                break;
            case FieldType::I32:
                *static_cast<int32_t*>(fields[i].variable) = static_cast<int32_t>(v);
                break;
            case FieldType::F32:
                *static_cast<float*>(fields[i].variable) = static_cast<float>(v);
                break;
        }
    }
    LabelColor = st.LabelColor;
    PrintMode = st.PrintMode;
    ParameterWidth = st.ParameterWidth;
    ParameterHeight = st.ParameterHeight;
    ParameterLeft = st.ParameterLeft;
    ParameterTop = st.ParameterTop;
    for (size_t k = 0; k < FontFields().size(); ++k) *FontFields()[k].font = st.Fonts[k];
    for (int k = 0; k < 4; ++k) *kDispFonts[k] = st.DispFonts[k];
    for (int k = 0; k < kAxisTitleCount; ++k) *AxisTitles()[static_cast<size_t>(k)] = st.Titles[k];
    CommonComment = st.CommonComment;
    TextObjects = std::move(st.Texts);
    TextCount = st.TextCount;
    ArrowObjects = st.Arrows;
    ArrowCount = st.ArrowCount;
    CircleObjects = st.Circles;
    CircleCount = st.CircleCount;
    RectangleObjects = st.Rectangles;
    RectangleCount = st.RectangleCount;
    ImageObjects = st.Images;
    Form1& holders = AuxForm();
    for (int s = 0; s < kPictureHolderCount; ++s) holders.Picture40[s]->Picture = st.Pictures[s];
    DrawOrder = st.Order;
    DrawOrderCount = st.OrderCount;
    WorkspacePictureCount = st.PictureCount;
}

// The long titles in place of the short ones for a non-zero display mode, which becomes 0.
void DisplayModeCopies(Stage& st) {
    double& y = st.Setting(&YAxisDispMode);
    if (y != 0) {
        st.Title(&YLabelA) = st.Title(&YLabelA1);
        st.Title(&YLabelT) = st.Title(&YLabelT1);
        st.Title(&YLabelF) = st.Title(&YLabelF1);
        st.Title(&YLabelLF) = st.Title(&YLabelLF1);
        y = 0;
    }
    double& x = st.Setting(&XAxisDispMode);
    if (x != 0) {
        st.Title(&XLabelL) = st.Title(&XLabelLW);
        st.Title(&XLabelN) = st.Title(&XLabelNW);
        st.Title(&XLabelM) = st.Title(&XLabelMW);
        x = 0;
    }
}

struct Section {
    int64_t start = 0;
    int64_t length = 0;
};

class Decoder {
public:
    Decoder(const ByteView& file, Stage& st) : f_(file), st_(st) {}

    int Run() {
        if (!HasWorkspaceMark(f_)) return kNotWorkspace;
        const int32_t directoryLength = ReadInt32LE(f_, kDirectoryLengthAt);
        if (f_.Failed()) return kDamaged;
        if (directoryLength <= 0) return kNotWorkspace;
        dir_ = ReadInt32LE(f_, kDirectoryOffsetAt);
        const Section settings = Entry(kEntrySettings);
        if (f_.Failed()) return kDamaged;
        if (settings.length <= 0) return kNotWorkspace;
        // A section that claims bytes past the end of the file marks a damaged file.
        for (int entry :
             {kEntrySettings, kEntrySpectra, kEntrySubtracts, kEntryCommentBracket, kEntryDrawOrder,
              kEntryPictureBorders, kEntryCircles, kEntryRectangles, kEntryTexts, kEntryArrows,
              kEntryPictures, kEntryAxisTitles, kEntryCommentMarkup, kEntryExtended}) {
            const Section s = Entry(entry);
            if (s.length > 0 && !f_.Has(s.start, s.length)) return kDamaged;
        }
        if (f_.Failed()) return kDamaged;

        ReadSettings(settings.start, Entry(kEntryExtended));
        ReadSpectra(Entry(kEntrySpectra));
        ReadSubtracts(Entry(kEntrySubtracts));
        ReadCommonComment(Entry(kEntryCommentBracket), Entry(kEntryCommentMarkup));
        ReadShapes(Entry(kEntryCircles), st_.Circles.data(), st_.CircleCount, kMaxCircles);
        ReadShapes(Entry(kEntryRectangles), st_.Rectangles.data(), st_.RectangleCount, kMaxRectangles);
        ReadTexts(Entry(kEntryTexts));
        ReadArrows(Entry(kEntryArrows));
        ReadPictures(Entry(kEntryPictures), Entry(kEntryPictureBorders));
        ReadDrawOrder(Entry(kEntryDrawOrder));
        ReadAxisTitles(Entry(kEntryAxisTitles));
        return f_.Failed() || bad_ ? kDamaged : 0;
    }

private:
    Section Entry(int entry) const {
        return {ReadInt32LE(f_, dir_ + entry), ReadInt32LE(f_, dir_ + entry + 4)};
    }
    // False (and the read failed) unless `count` bytes at `at` lie in the file.
    bool Need(int64_t at, int64_t count) {
        if (f_.Has(at, count)) return true;
        bad_ = true;
        return false;
    }
    bool Stop() const { return bad_ || f_.Failed(); }

    void ReadSettings(int64_t s, const Section& extended) {
        for (int i = 0; i < kBlockSlots; ++i) {
            SpectrumRecord& r = st_.Slots[i];
            r.Color = ReadInt32LE(f_, s + kSlotColorAt + 4 * i);
            r.LineStyle = ReadInt16LE(f_, s + kSlotLineStyleAt + 4 * i);
            r.LineWidth = std::clamp<int16_t>(ReadInt16LE(f_, s + kSlotLineWidthAt + 4 * i), 1, 10);
        }
        st_.LabelColor = ReadInt32LE(f_, s + kLabelColorAt);
        if (extended.length > 0) {
            for (int i = kBlockSlots; i < kSlotCount; ++i) {
                SpectrumRecord& r = st_.Slots[i];
                const int j = i - kBlockSlots;
                r.Color = ReadInt32LE(f_, extended.start + kExtendedColorAt + 4 * j);
                r.LineStyle = ReadInt16LE(f_, extended.start + kExtendedLineStyleAt + 4 * j);
                r.LineWidth = static_cast<int16_t>(
                    HeldPageLineWidthOrZero(ReadInt16LE(f_, extended.start + kExtendedLineWidthAt + 4 * j)));
            }
        }
        const auto& fields = SettingsFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            const SettingsField& field = fields[i];
            const int64_t at = s + field.offset;
            double v = 0;
            switch (field.type) {
                case FieldType::I16:
                    v = ReadInt16LE(f_, at);
                    break;
                case FieldType::I32:
                    v = ReadInt32LE(f_, at);
                    break;
                case FieldType::F32:
                    v = ReadSingleLE(f_, at);
                    break;
            }
            switch (field.rule) {
                case ReadRule::Plain:
                    st_.Settings[i] = v;
                    break;
                case ReadRule::PositiveOnly:
                    if (v > 0) st_.Settings[i] = v;
                    break;
                case ReadRule::PageLineWidth:
                    st_.Settings[i] = HeldPageLineWidth(static_cast<int64_t>(v));
                    break;
                case ReadRule::PositiveLineWidth:
                    if (v > 0) st_.Settings[i] = HeldPageLineWidth(static_cast<int64_t>(v));
                    break;
                case ReadRule::OrientationOrTwo:
                    st_.Settings[i] = v == 0 ? 2 : v;
                    break;
                case ReadRule::ModeOneOrTwo:
                    st_.Settings[i] = v == 1 ? 1 : 2;
                    break;
            }
        }
        const int16_t code = ReadInt16LE(f_, s + kPrintModeCodeAt);
        st_.PrintMode = code == 0 ? 1 : code == 1 ? 0 : 2;
        const auto lengthX = static_cast<float>(st_.Setting(&LengthXAxis));
        const auto lengthY = static_cast<float>(st_.Setting(&LengthYAxis));
        st_.ParameterWidth = ReadSingleLE(f_, s + kParameterWidthAt) * lengthX;
        st_.ParameterLeft = ReadSingleLE(f_, s + kParameterLeftAt) * lengthX;
        st_.ParameterHeight = ReadSingleLE(f_, s + kParameterHeightAt) * lengthY;
        st_.ParameterTop = (1.0f - ReadSingleLE(f_, s + kParameterTopAt)) * lengthY;

        const auto& fonts = FontFields();
        for (size_t k = 0; k < fonts.size(); ++k) {
            const FontField& field = fonts[k];
            FontRecord& font = st_.Fonts[k];
            font.Size = ReadSingleLE(f_, s + field.sizeAt);
            font.Bold = ReadInt16LE(f_, s + field.boldAt);
            font.Italic = ReadInt16LE(f_, s + field.italicAt);
            font.Name = ReadFieldText(f_, s + field.nameAt, kFontNameWidth, true);
            if (field.charsetRead) font.Charset = ReadInt16LE(f_, s + field.charsetAt);
            ValidateFontRecord(font);
        }
        for (int k = 0; k < 4; ++k) {
            size_t idx = 0;
            while (idx < fonts.size() && fonts[idx].font != kDispSources[k]) ++idx;
            CopyFontRecord(st_.Fonts[idx], st_.DispFonts[k], 0);
        }

        if (f_.Byte(s + kOldAxisTitlesAt) != 0) {
            for (int k = 0; k < kAxisTitleCount; ++k)
                st_.Titles[k] = BracketToMarkup(ReadFieldText(
                    f_, s + kOldAxisTitlesAt + int64_t{kOldAxisTitleStep} * k, kOldAxisTitleWidth, false));
            DisplayModeCopies(st_);
        }
    }

    // Texts of a block at e with the layout `t`, and where its points lie.
    PointSource ReadTextsAndPoints(SpectrumRecord& r, int64_t e, const BlockTexts& t, int64_t count) {
        r.Comment = BracketToMarkup(ReadFieldText(f_, e + t.comment, t.commentWidth, false));
        r.ScanSpeed = ReadFieldText(f_, e + t.scanSpeed, kInstrumentTextWidth, true);
        r.Response = ReadFieldText(f_, e + t.response, kInstrumentTextWidth, true);
        r.Sensitivity = ReadFieldText(f_, e + t.sensitivity, kInstrumentTextWidth, true);
        ReformatDate(r, ReadFieldText(f_, e + t.date, kDateWidth, false));
        r.FilePath = ReadFieldText(f_, e + t.filePath, kFilePathWidth, true);
        return ReadPoints(r, e + t.points, count);
    }

    static void ReformatDate(SpectrumRecord& r, const QString& stored) {
        int32_t date = 0;
        float time = 0;
        ParseDateTimeText(stored, date, time);
        r.DateText = InstrumentDateText(date, time);
    }

    // The point count of a block whose `count` x, y pairs lie at `at`, and where they lie.
    PointSource ReadPoints(SpectrumRecord& r, int64_t at, int64_t count) {
        r.PointCount = static_cast<int32_t>(std::max<int64_t>(count, 0));
        if (count <= 0) return {};
        if (!f_.HasArray(at, count, 8)) {
            bad_ = true;
            return {};
        }
        return {at, count, r.DataKind == kKindFluorescence};
    }

    // The block index of a spectrum or subtract section: the blocks that lie inside it.
    std::array<int64_t, kSlotCount> Index(const Section& s) {
        std::array<int64_t, kSlotCount> blocks{};
        if (s.length <= 0) return blocks;
        for (int i = 0; i < kSlotCount; ++i) {
            const int64_t e = ReadInt32LE(f_, s.start + 4 * i);
            if (s.start < e && e < s.start + s.length) blocks[i] = e;
        }
        return blocks;
    }

    void ReadSpectra(const Section& s) {
        const auto blocks = Index(s);
        for (int i = 0; i < kSlotCount && !Stop(); ++i) {
            SpectrumRecord& r = st_.Slots[i];
            const int64_t e = blocks[i];
            if (e == 0) {
                ResetSlot(i);
                continue;
            }
            if (!Need(e, kCurrentTexts.comment)) return;
            const int16_t marker = ReadInt16LE(f_, e + block::kMarker);
            const int64_t count = int64_t{ReadInt32LE(f_, e + block::kPointCountMinus1)} + 1;
            r.Shown = ReadInt16LE(f_, e + block::kShown);
            r.RefSlot = ReadInt16LE(f_, e + block::kRefSlot);
            r.ScanMode = ReadInt16LE(f_, e + block::kScanMode);
            r.DataKind = ReadInt16LE(f_, e + block::kDataKind);
            r.FixedWavelength = ReadSingleLE(f_, e + block::kFixedWavelength);
            r.Magnification = ReadSingleLE(f_, e + block::kMagnification);
            r.BaseOffset = ReadSingleLE(f_, e + block::kBaseOffset);
            r.RawOffset = ReadSingleLE(f_, e + block::kRawOffset);
            r.DisplayOffset = ReadSingleLE(f_, e + block::kDisplayOffset);
            r.RefFactor = ReadSingleLE(f_, e + block::kRefFactor);
            r.Operation = ReadInt16LE(f_, e + block::kOperation);
            r.SmoothPoints = KeptSmoothPoints(ReadInt16LE(f_, e + block::kSmoothPoints));
            r.RangeLow = ReadSingleLE(f_, e + block::kRangeLow);
            r.RangeHigh = ReadSingleLE(f_, e + block::kRangeHigh);
            r.SlitOut = ReadSingleLE(f_, e + block::kSlitOut);
            r.SlitIn = ReadSingleLE(f_, e + block::kSlitIn);
            r.Spare1 = ReadSingleLE(f_, e + block::kSpare1);
            r.Spare2 = ReadSingleLE(f_, e + block::kSpare2);
            r.WavenumberSource = ReadInt16LE(f_, e + block::kWavenumberSource);
            if (r.DataKind == 0) {
                if (r.ScanMode == -1) r.DataKind = kKindAbsorption;
                if (r.ScanMode == 0 || r.ScanMode == 1) r.DataKind = kKindFluorescence;
            }
            r.Loaded = 1;
            const PointSource points =
                ReadTextsAndPoints(r, e, marker == kBlockMarker ? kCurrentTexts : kOlderTexts, count);
            st_.SlotPoints[i] = points;
            if (r.RangeLow == 0 && r.RangeHigh == 0 && r.PointCount > 0 && points.count > 0) {
                r.RangeLow = ReadSingleLE(f_, points.at);
                r.RangeHigh = ReadSingleLE(f_, points.at + 8 * (points.count - 1));
                if (r.RangeLow > r.RangeHigh) std::swap(r.RangeLow, r.RangeHigh);
            }
            st_.Subtracts[i].FilePath.clear();
            st_.SlotBlock[i] = true;
        }
    }

    void ResetSlot(int i) {
        SpectrumRecord& r = st_.Slots[i];
        r.Loaded = r.Shown = r.RefSlot = 0;
        r.PointCount = 0;
        r.Operation = r.SmoothPoints = 0;
        r.RangeLow = r.RangeHigh = 0;
        r.BaseOffset = r.RawOffset = r.DisplayOffset = 0;
        r.RefFactor = r.Magnification = 1.0f;
        r.ScanSpeed.clear();
        r.Response.clear();
        r.Sensitivity.clear();
        r.DateText.clear();
        r.FilePath.clear();
        st_.Subtracts[i].FilePath.clear();
    }

    void ReadSubtracts(const Section& s) {
        const auto blocks = Index(s);
        for (int i = 0; i < kSlotCount && !Stop(); ++i) {
            const int64_t e = blocks[i];
            if (e == 0) continue;
            if (!Need(e, subtract::kLayoutFlag + 4)) return;
            SpectrumRecord& r = st_.Subtracts[i];
            const int64_t count = int64_t{ReadInt32LE(f_, e + subtract::kPointCountMinus1)} + 1;
            r.PointCount = static_cast<int32_t>(std::max<int64_t>(count, 0));
            if (!(st_.Slots[i].RefSlot > 0 || count > 0)) continue;
            r.ScanMode = ReadInt16LE(f_, e + subtract::kScanMode);
            r.FixedWavelength = ReadSingleLE(f_, e + subtract::kFixedWavelength);
            r.SlitOut = ReadSingleLE(f_, e + subtract::kSlitOut);
            r.SlitIn = ReadSingleLE(f_, e + subtract::kSlitIn);
            r.WavenumberSource = ReadInt16LE(f_, e + subtract::kWavenumberSource);
            r.DataKind = ReadInt16LE(f_, e + subtract::kDataKind);
            if (ReadInt32LE(f_, e + subtract::kLayoutFlag) != 0) {
                st_.SubtractPoints[i] = ReadTextsAndPoints(r, e, kCurrentTexts, count);
            } else {
                r.FilePath = ReadFieldText(f_, e + subtract::kOlderFilePath, kFilePathWidth, true);
                st_.SubtractPoints[i] = ReadPoints(r, e + subtract::kOlderPoints, count);
            }
            st_.SubtractBlock[i] = true;
        }
    }

    // The text of a common comment section: `length` bytes from its start, up to the first zero. A
    // comment longer than any typed one marks a damaged file.
    QString SectionText(const Section& s) {
        if (!Need(s.start, s.length)) return {};
        return Bounded(ReadSectionText(f_, s.start, s.length, kMaxCommentLength));
    }

    // A text read up to its bound; one past it (nullopt) marks the file damaged and gives nothing.
    QString Bounded(std::optional<QString> text) {
        if (!text) bad_ = true;
        return std::move(text).value_or(QString());
    }

    void ReadCommonComment(const Section& bracket, const Section& markup) {
        if (bracket.start > 0 && bracket.length > 0)
            st_.CommonComment = BracketToMarkup(SectionText(bracket));
        else if (markup.start > 0 && markup.length > 0)
            st_.CommonComment = SectionText(markup);
    }

    void ReadShapes(const Section& s, ShapeRecord* shapes, int32_t& count, int32_t limit) {
        if (s.length < 1) {
            count = 0;
            return;
        }
        const int32_t n = ReadInt32LE(f_, s.start + kShapeCountAt);
        count = n > limit ? limit : n < 1 ? 0 : n;
        if (!f_.HasArray(s.start + kShapeRecordsAt, count, kShapeRecordLength)) {
            bad_ = true;
            return;
        }
        for (int32_t k = 0; k < count; ++k) {
            const int64_t at = s.start + kShapeRecordsAt + int64_t{kShapeRecordLength} * k;
            ShapeRecord& r = shapes[k];
            r.CenterX = ReadSingleLE(f_, at + shape::kCenterX);
            r.CenterY = ReadSingleLE(f_, at + shape::kCenterY);
            r.HalfWidth = ReadSingleLE(f_, at + shape::kHalfWidth);
            r.HalfHeight = ReadSingleLE(f_, at + shape::kHalfHeight);
            r.Angle = ReadSingleLE(f_, at + shape::kAngle);
            r.LineColor = ReadInt32LE(f_, at + shape::kLineColor);
            r.NoFill = ReadInt32LE(f_, at + shape::kNoFill);
            r.FillColor = ReadInt32LE(f_, at + shape::kFillColor);
            r.LineWidth = ReadInt32LE(f_, at + shape::kWidth);
            r.LineStyle = ReadInt32LE(f_, at + shape::kStyle);
            r.NoOutline = ReadInt32LE(f_, at + shape::kNoOutline);
            r.LineWidth = HeldPageLineWidthOrZero(r.LineWidth);
            FixColorValue(r.LineColor, 0);
            FixColorValue(r.FillColor, 0xFFFFFF);
            if (r.NoFill == 0) r.NoOutline = 0;
        }
    }

    void ReadTexts(const Section& s) {
        if (s.length < 1) {
            st_.TextCount = 0;
            return;
        }
        const int32_t n = ReadInt32LE(f_, s.start);
        st_.TextCount = n > kMaxTexts ? kMaxTexts : n < 1 ? 0 : n;
        for (int32_t k = 0; k < st_.TextCount && !Stop(); ++k) {
            TextRecord& t = st_.Texts[static_cast<size_t>(k)];
            const int64_t p = ReadInt32LE(f_, s.start + kTextIndexAt + 4 * k);
            t.FilePosition = static_cast<int32_t>(p);
            if (p <= s.start) continue;
            if (!Need(p, text::kMarkup)) return;
            t.X = ReadSingleLE(f_, p + text::kX);
            t.Y = ReadSingleLE(f_, p + text::kY);
            t.Angle = ReadSingleLE(f_, p + text::kAngle);
            t.Formula = ReadInt32LE(f_, p + text::kFormula);
            t.Color = ReadInt32LE(f_, p + text::kColor);
            t.Font.Size = ReadSingleLE(f_, p + text::kFontSize);
            t.Font.Italic = ReadInt16LE(f_, p + text::kItalic);
            t.Font.Charset = ReadInt16LE(f_, p + text::kCharset);
            t.Font.Bold = ReadInt16LE(f_, p + text::kBold);
            t.Font.Name = ReadFieldText(f_, p + text::kFontName, kFontNameWidth, true);
            ValidateFontRecord(t.Font);
            const int16_t rtfFollows = ReadInt16LE(f_, p + text::kRtfFollows);
            // A markup or RTF text longer than any page text marks a damaged file.
            int64_t next = 0;
            t.Markup = Bounded(ReadOpenText(f_, p + text::kMarkup, kMaxPageTextLength, next));
            if (bad_) return;
            if (rtfFollows == -1)
                t.Rtf = Bounded(ReadOpenText(f_, std::min(next + 3, f_.Size()), kMaxPageTextLength, next));
            else
                t.Rtf = MarkupToRtf(t.Markup, t.Font, t.Color);
        }
    }

    void ReadArrows(const Section& s) {
        if (s.length < 1) {
            st_.ArrowCount = 0;
            return;
        }
        const int32_t n = ReadInt32LE(f_, s.start);
        st_.ArrowCount = n > kMaxArrows ? kMaxArrows : n < 1 ? 0 : n;
        if (!f_.HasArray(s.start + kArrowRecordsAt, st_.ArrowCount, kArrowRecordLength)) {
            bad_ = true;
            return;
        }
        for (int32_t k = 0; k < st_.ArrowCount; ++k) {
            const ArrowRecord a = UnpackArrowRecord(
                ReadPackedArrow(f_, s.start + kArrowRecordsAt + int64_t{kArrowRecordLength} * k));
            if (a.ArrowKind < 0 || a.ArrowKind > 15) bad_ = true;  // names and painters are indexed by kind
            st_.Arrows[static_cast<size_t>(k)] = a;
        }
    }

    void ReadPictures(const Section& s, const Section& borders) {
        for (int slot = 1; slot <= kMaxImageSlot; ++slot) {
            st_.Images[static_cast<size_t>(slot)] = ImageRecord{};
            st_.Pictures[static_cast<size_t>(slot)] = StdPicture{};
        }
        if (s.length < 1) {
            st_.PictureCount = 0;
        } else {
            st_.PictureCount = std::clamp(ReadInt32LE(f_, s.start), 0, kMaxImageSlot);
        }
        for (int32_t k = 0; k < st_.PictureCount && !Stop(); ++k) {
            const auto slot = static_cast<size_t>(k + 1);
            const int64_t entry = s.start + kPictureEntryAt + int64_t{kPictureEntryLength} * k;
            ImageRecord& im = st_.Images[slot];
            im.State = 1;
            im.X = ReadSingleLE(f_, entry + 0);
            im.Y = ReadSingleLE(f_, entry + 4);
            im.Width = ReadSingleLE(f_, entry + 8);
            im.Height = ReadSingleLE(f_, entry + 12);
            if (im.Width > 0) im.Aspect = im.Height / im.Width;
            const int64_t data =
                ReadInt32LE(f_, s.start + kPictureDataOffsetAt + int64_t{kPictureEntryLength} * k);
            const int64_t length =
                ReadInt32LE(f_, s.start + kPictureDataLengthAt + int64_t{kPictureEntryLength} * k);
            if (!Need(data, length)) return;
            const uint8_t* bytes = f_.Span(data, length);
            st_.Pictures[slot] = StdPicture::FromFileBytes(
                QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length)));
            if (st_.Pictures[slot].IsEmpty()) im.State = -1;
        }
        if (borders.length > 0 && !Stop()) {
            const int32_t n = std::min(ReadInt32LE(f_, borders.start + kBorderCountAt), kMaxImageSlot);
            for (int32_t k = 0; k < n; ++k) {
                const int64_t at = borders.start + kBorderEntryAt + int64_t{kBorderEntryLength} * k;
                ImageRecord& im = st_.Images[static_cast<size_t>(k + 1)];
                im.BorderShown = ReadInt32LE(f_, at + 0);
                im.BorderStyle = ReadInt32LE(f_, at + 4);
                im.BorderWidth = HeldPageLineWidthOrZero(ReadInt32LE(f_, at + 8));
                im.BorderColor = ReadInt32LE(f_, at + 12);
            }
        }
    }

    static bool IndexInStore(const DrawOrderEntry& e) {
        switch (e.Kind) {
            case kDrawPicture:
                return e.Index >= 1 && e.Index <= kMaxImageSlot;
            case kDrawCircle:
                return e.Index >= 0 && e.Index <= kMaxCircles;
            case kDrawRectangle:
                return e.Index >= 0 && e.Index <= kMaxRectangles;
            case kDrawArrow:
                return e.Index >= 0 && e.Index <= kMaxArrows;
            case kDrawText:
                return e.Index >= 0 && e.Index <= kMaxTexts;
            default:
                return true;
        }
    }

    void ReadDrawOrder(const Section& s) {
        if (s.length <= 0) return;
        const int32_t n = ReadInt32LE(f_, s.start + kDrawOrderCountAt);
        if (!(n > 0 && n < kDrawOrderSize - 1)) {
            st_.OrderCount = 0;
            return;
        }
        if (!f_.HasArray(s.start + kDrawOrderEntriesAt, n, 8)) {
            bad_ = true;
            return;
        }
        st_.OrderCount = n;
        for (int32_t k = 0; k < n; ++k) {
            DrawOrderEntry& e = st_.Order[static_cast<size_t>(k)];
            e.Kind = ReadInt32LE(f_, s.start + kDrawOrderEntriesAt + 8 * int64_t{k});
            e.Index = ReadInt32LE(f_, s.start + kDrawOrderEntriesAt + 8 * int64_t{k} + 4);
            if (!IndexInStore(e)) bad_ = true;
        }
        st_.Order[static_cast<size_t>(n)].Kind = kDrawEndMark;
    }

    void ReadAxisTitles(const Section& s) {
        if (s.length <= 0 || Stop()) return;
        for (int k = 0; k < kAxisTitleCount; ++k)
            st_.Titles[k] = BracketToMarkup(
                ReadFieldText(f_, s.start + int64_t{kAxisTitleWidth} * k, kAxisTitleWidth, false));
        DisplayModeCopies(st_);
    }

    const ByteView& f_;
    Stage& st_;
    int64_t dir_ = 0;
    bool bad_ = false;
};

// The per-slot menus a restored row checks (the load item itself is not among them).
std::array<SlotMenu*, 8> RowMenus(UV_Form1& form) {
    return {&form.m111, &form.m112, &form.m113, &form.m114, &form.m31, &form.m201, &form.m51, &form.m61};
}

void ShowRestoredRow(UV_Form1& form, int16_t i) {
    const SpectrumRecord& r = SpectrumSlots[i];
    form.DrawCommentBox(form.Picture3, r.Comment, CommentFont, 0);
    form.Label[i]->setText(SingleText(r.Magnification) + QStringLiteral("×"));
    QString extension, folder, name;
    SplitPath(r.FilePath, extension, folder, name);
    form.Label2[i]->setText(name);
    form.Label2[i]->setToolTip(name);
    for (SlotMenu* menu : RowMenus(form)) (*menu)[i]->setChecked(true);
    form.ShowRowLoaded(i);
    form.Option1[i]->setChecked(true);
    form.Option1_Click(i);
    form.SetFileCellColor(i, r.Color);
}

void ShowResetRow(UV_Form1& form, int16_t i) {
    form.Picture3->Cls();
    form.Label[i]->setText(QString());
    form.Label2[i]->setText(QString());
    form.Label2[i]->setToolTip(QString());
    for (SlotMenu* menu : RowMenus(form)) (*menu)[i]->setChecked(false);
    form.ShowRowLoaded(i);
    form.Option1[i]->setChecked(false);
}

// The painting order against the objects read: counts that differ from the stores' give the
// default order; a missing parameter block is put on top.
void CheckDrawOrder() {
    std::array<int32_t, 7> counts{};
    bool parameter = false;
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize - 1);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t kind = DrawOrder[static_cast<size_t>(k)].Kind;
        if (kind == kDrawEndMark) break;
        if (kind >= kDrawPicture && kind <= kDrawText) ++counts[static_cast<size_t>(kind)];
        if (kind == kDrawParameterBlock) parameter = true;
    }
    if (counts[kDrawPicture] != WorkspacePictureCount || counts[kDrawCircle] != CircleCount ||
        counts[kDrawRectangle] != RectangleCount || counts[kDrawArrow] != ArrowCount ||
        counts[kDrawText] != TextCount)
        DrawOrderCount = 0;
    if (DrawOrderCount == 0) {
        BuildDefaultDrawOrder();
    } else if (!parameter && DrawOrderCount < kDrawOrderSize - 1) {
        DrawOrder[static_cast<size_t>(DrawOrderCount)].Kind = kDrawParameterBlock;
        ++DrawOrderCount;
        DrawOrder[static_cast<size_t>(DrawOrderCount)].Kind = kDrawEndMark;
    }
}

// Called with the bytes of each block's points once they are decoded (at, length).
using DecodedBytes = std::function<void(int64_t at, int64_t length)>;

// The points of every block, and the display rows of every slot read, each once, with the rest of
// the state in place. The rows of a slot without an operation depend on its own points alone and are
// made stretch by stretch as they are decoded, while the points are still in the cache; those of
// the others may read any points, and are made once all are in place.
void MakeRows(const Stage& st, const ByteView& file, const DecodedBytes& decoded) {
    std::array<bool, kSlotCount> made{};
    const auto done = [&](const PointSource& source) {
        if (decoded && source.count > 0) decoded(source.at, source.count * 8);
    };
    for (int i = 0; i < kSlotCount; ++i) {
        if (st.SubtractBlock[i]) {
            DecodePoints(file, st.SubtractPoints[i], SubtractSpectra[i].Points);
            done(st.SubtractPoints[i]);
        }
        if (!st.SlotBlock[i]) continue;
        const PointSource& source = st.SlotPoints[i];
        PointArray& points = SpectrumSlots[i].Points;
        if (SpectrumSlots[i].Operation != kOpNone) {
            DecodePoints(file, source, points);
            done(source);
            continue;
        }
        ComputeDisplayDataWhileMaking(
            static_cast<int16_t>(i), PointsOf(source),
            [&](int32_t from, int32_t end) { AppendPoints(file, source, from, end, points); });
        done(source);
        made[i] = true;
    }
    for (int i = 0; i < kSlotCount; ++i)
        if ((st.SlotBlock[i] || st.SubtractBlock[i]) && !made[i]) ComputeDisplayData(static_cast<int16_t>(i));
}

// The list rows of every slot, then the painting order.
void Refresh(const Stage& st) {
    UV_Form1* form = MainFormIfLoaded();
    for (int i = 0; i < kSlotCount && form; ++i) {
        if (st.SlotBlock[i])
            ShowRestoredRow(*form, static_cast<int16_t>(i));
        else
            ShowResetRow(*form, static_cast<int16_t>(i));
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (!st.SubtractBlock[i] || !form) continue;
        form->Option1[i]->setChecked(true);
        form->Option1_Click(static_cast<int16_t>(i));
    }
    CheckDrawOrder();
}

}  // namespace

namespace {

// Decodes the workspace file in `file` and replaces the state with it (ReadWorkspaceBytes).
int ReadWorkspace(const ByteView& file, const DecodedBytes& decoded) {
    std::unique_ptr<Stage> st = Capture();
    const int result = Decoder(file, *st).Run();
    if (result != 0) return result;
    Apply(*st);
    MakeRows(*st, file, decoded);
    Refresh(*st);
    return 0;
}

}  // namespace

int ReadWorkspaceBytes(const QByteArray& bytes) {
    return ReadWorkspace(ByteView(bytes), {});
}

int16_t ReadDataLQF(const QString& path) {
    BusyCursorScope busy;
    MappedFile file;
    int err = file.Open(path);
    if (err == 0)
        err = ReadWorkspace(ByteView(file.Bytes()),
                            [&file](int64_t at, int64_t length) { file.Forget(at, length); });
    if (err == 0) return 0;
    if (err == kNotWorkspace) return -1;
    SetBusyCursor(false);
    ShowFileError(err, kReadContext);
    return -1;
}

}  // namespace lq
