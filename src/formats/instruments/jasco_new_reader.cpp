// The newer JASCO ".JWS"/".jwsv" file: a compound document. Files with 512-byte sectors are read
// through the block scanner (large "Y-DATA" streams cut out, small streams from the small-stream
// image); files with 4096-byte sectors hold one spectrum at fixed places.

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/compound/cfb_chains.h"
#include "formats/compound/compound_document.h"
#include "formats/reading/date_text.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// "DATAINFO".
constexpr int64_t kInfoHeader = 0;  // must be 3
constexpr int32_t kInfoHeaderValue = 3;
constexpr int64_t kInfoChannels = 4;
constexpr int64_t kInfoChannelsToo = 12;  // where a CD file keeps its channel count
constexpr int64_t kInfoPoints = 20;
constexpr int64_t kInfoFirstX = 24;
constexpr int64_t kInfoStepX = 40;
constexpr int64_t kInfoXCode = 48;          // the quantity of x and its unit (table below)
constexpr int64_t kInfoChannelCode = 52;    // the quantity of the first channel's ordinates
constexpr int64_t kInfoOrdinateKind = 60;   // low 16 bits: 0 percent transmittance
constexpr int64_t kInfoBytes = 64;
// x codes of the spectra read: a spectral axis (0x10000100) with its unit in the low byte. Other
// quantities, such as the time of a time course (0x20000103), differ above the low byte.
constexpr int32_t kXCodeNanometre = 0x10000103;
constexpr int32_t kXCodeWavenumber = 0x10000100;
constexpr int32_t kXCodeRamanShift = 0x10000101;  // cm-1, shown on the wavenumber axis as infrared is
// An intensity channel: an emission spectrum over wavelengths, a Raman spectrum over Raman shifts.
constexpr int32_t kChannelIntensity = 14;
constexpr int64_t kDataAfterInfo = 128;     // the ordinates are looked for from here on
// "BASEINFO", "SAMPLEINFO", "MEASPARAM": a header of 1 when the stream is used.
constexpr int32_t kUsedHeader = 1;
constexpr int64_t kBaseSkipLength = 21;
constexpr int64_t kBaseSkip = 25;
constexpr int64_t kMeasParamRecords = 12;
// Dates are stored in universal time and shown in Japanese time.
constexpr double kJapanTime = 9.0 / 24.0;
constexpr double kEarliestDate = 30000;
// Measurement parameters used.
constexpr int32_t kPropScanSpeed = 6;
constexpr int32_t kPropBandwidth = 7;
constexpr int32_t kPropResponse = 9;
// Layout of documents with 4096-byte sectors.
constexpr int64_t kSectorShift = 30;
constexpr int64_t kBigDirectory = 8192;
constexpr int64_t kBigDirectoryEnd = 10240;
constexpr int64_t kBigMiniStream = 16384;
constexpr int64_t kBigSector = 4096;
// Counts.
constexpr int32_t kMaxSpectra = 99;

const QString kContext = QStringLiteral("at Read Data JWS New M");

// Why a walk over the streams stopped.
enum class Walk {
    Done,
    Fault,
    WrongHeader,
    NotSpectrum,  // "DATAINFO" gives x as neither a wavelength nor a wavenumber
};

// The values the streams carry; a spectrum takes what was read last, also from earlier groups.
struct JwsValues {
    QString comment;
    QString secondText;
    QString dateText;
    QString scanSpeed;
    QString bandwidth;
    QString response;
    int32_t n = 0;
    int32_t channels = 1;
    int32_t channelsToo = 1;
    double firstX = 0;
    double stepX = 0;
    bool transmittance = false;
    bool fluorescence = false;
    bool wavenumber = false;
    bool ramanShift = false;  // the wavenumbers are Raman shifts
    int64_t dataPlace = 0;
    int64_t yStreamSize = -1;  // of the last "Y-DATA" entry met; -1 before any
    int64_t yStartSector = 0;
    int64_t xStreamSize = -1;  // of the last "X-DATA" entry met; -1 before any
    int64_t xStartSector = 0;
};

// What a walk over the streams builds: the entries, and what the read tells besides them.
struct Built {
    std::vector<SpectrumRecord> entries;
    bool ramanShift = false;  // the abscissae were Raman shifts
    bool wavenumber = false;  // they were wavenumbers (Raman shifts too)
    int64_t leftOut = 0;      // the most points of no wavelength left out of one entry
    bool xTurnsBack = false;  // an entry's x turns back: it is no one spectrum
};

ByteView ViewOf(const QByteArray& bytes, int64_t length) {
    return ByteView(reinterpret_cast<const uint8_t*>(bytes.constData()), std::min<int64_t>(length, bytes.size()));
}

// A length-prefixed UTF-16 text at pos; false when it does not lie in the view.
bool ReadPrefixedText(const ByteView& v, int64_t& pos, bool& present, QString& text) {
    if (!v.Has(pos, 4)) return false;
    const int32_t length = ReadInt32LE(v, pos);
    pos += 4;
    present = length > 0;
    if (!present) return true;
    if (!v.Has(pos, length)) return false;
    text = ReadUtf16Text(v, pos, length);
    pos += length;
    return true;
}

bool ReadSampleInfo(const ByteView& v, int64_t o, QString& comment, JwsValues& cur) {
    if (!v.Has(o, 4)) return false;
    if (ReadInt32LE(v, o) != kUsedHeader) return true;
    int64_t pos = o + 4;
    bool present = false;
    QString first, second;
    if (!ReadPrefixedText(v, pos, present, first)) return false;
    if (!present) first = comment;
    if (!ReadPrefixedText(v, pos, present, second)) return false;
    if (!present) second = cur.secondText;
    comment = first + QStringLiteral("  ") + second;
    cur.secondText = second;
    return true;
}

bool ReadBaseInfo(const ByteView& v, int64_t o, int64_t limit, JwsValues& cur) {
    if (!v.Has(o, 4)) return false;
    if (ReadInt32LE(v, o) != kUsedHeader) return true;
    if (!v.Has(o + kBaseSkipLength, 4)) return false;
    const int64_t p = o + kBaseSkip + ReadInt32LE(v, o + kBaseSkipLength);
    if (p < 0 || p >= limit - 8 || !v.Has(p, 8)) return true;  // no date
    const double d = ReadDoubleLE(v, p);
    if (d > kEarliestDate) cur.dateText = FormatDateSerial(d + kJapanTime, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
    return true;
}

Walk ReadDataInfo(const ByteView& v, int64_t o, JwsValues& cur) {
    if (!v.Has(o, kInfoBytes)) return Walk::Fault;
    if (ReadInt32LE(v, o + kInfoHeader) != kInfoHeaderValue) return Walk::WrongHeader;
    const int32_t xCode = ReadInt32LE(v, o + kInfoXCode);
    if (xCode != kXCodeNanometre && xCode != kXCodeWavenumber && xCode != kXCodeRamanShift)
        return Walk::NotSpectrum;
    cur.channels = ReadInt32LE(v, o + kInfoChannels);
    cur.channelsToo = ReadInt32LE(v, o + kInfoChannelsToo);
    cur.n = ReadInt32LE(v, o + kInfoPoints);
    cur.firstX = ReadDoubleLE(v, o + kInfoFirstX);
    cur.stepX = ReadDoubleLE(v, o + kInfoStepX);
    cur.wavenumber = xCode != kXCodeNanometre;
    cur.ramanShift = xCode == kXCodeRamanShift;
    // Intensities are kept as stored; only an emission over wavelengths is fluorescence, with its
    // intensity per nm and per wavenumber. A Raman shift is no wavenumber of the light: nothing to
    // split.
    const bool intensity = ReadInt32LE(v, o + kInfoChannelCode) == kChannelIntensity;
    cur.fluorescence = intensity && xCode == kXCodeNanometre;
    cur.transmittance =
        !intensity && static_cast<int16_t>(ReadInt32LE(v, o + kInfoOrdinateKind) & 0xFFFF) == 0;
    cur.dataPlace = o + kDataAfterInfo;
    return Walk::Done;
}

// The parameter records kept, each with where its text goes; the others are passed over without
// being made into texts.
struct KeptParam {
    int32_t id;
    void (*keep)(const QString& text, JwsValues& cur);
};
constexpr KeptParam kKeptParams[] = {
    {kPropScanSpeed,
     [](const QString& text, JwsValues& cur) { cur.scanSpeed = text + QStringLiteral(" nm/min"); }},
    {kPropResponse, [](const QString& text, JwsValues& cur) { cur.response = text; }},
    // A number and its unit, such as "2.0 nm"; a text without a blank is the number alone.
    {kPropBandwidth,
     [](const QString& text, JwsValues& cur) {
         const qsizetype blank = text.indexOf(QLatin1Char(' '));
         cur.bandwidth = blank < 0 ? text : text.left(blank);
     }},
};

const KeptParam* KeptParamOf(int32_t id) {
    for (const KeptParam& k : kKeptParams)
        if (k.id == id) return &k;
    return nullptr;
}

// The parameter records from o + 12 to the end of the stream; the walk ends at the first record
// that does not lie in the stream.
bool ReadMeasParam(const ByteView& v, int64_t o, int64_t size, JwsValues& cur) {
    if (!v.Has(o, 4)) return false;
    if (ReadInt32LE(v, o) != kUsedHeader) return true;
    const ByteView stream(v.Span(o, 0), std::min<int64_t>(size, v.Size() - o));
    int64_t pos = kMeasParamRecords;
    int32_t id = 0;
    QString text;
    const auto kept = [](int32_t property) { return KeptParamOf(property) != nullptr; };
    while (pos < stream.Size() && ReadTypedProperty(stream, pos, id, text, kept))
        if (const KeptParam* k = KeptParamOf(id)) k->keep(text, cur);
    return true;
}

// The number of channels whose ordinates follow one another in "Y-DATA". Files keep the count at
// offset 4 or at offset 12 of "DATAINFO"; the one that agrees with the size of "Y-DATA" holds.
// Failing that, the count at 4 holds when the stream is large enough for it.
int32_t ChannelCount(const JwsValues& cur) {
    if (cur.n <= 0) return 1;
    auto plausible = [](int32_t c) { return c >= 1 && c <= kMaxSpectra; };
    for (const int32_t c : {cur.channels, cur.channelsToo})
        if (plausible(c) && cur.yStreamSize == 4 * int64_t{cur.n} * c) return c;
    if (!plausible(cur.channels)) return 1;
    if (cur.yStreamSize >= 0 && cur.yStreamSize < 4 * int64_t{cur.n} * cur.channels) return 1;
    return cur.channels;
}

// Whether the ordinates lie in regular sectors: the container keeps a stream of 4096 bytes or
// more out of the mini stream.
bool OrdinatesInLargeStream(const JwsValues& cur, int32_t channels) {
    const int64_t bytes = cur.yStreamSize >= 0 ? cur.yStreamSize : 4 * int64_t{cur.n} * channels;
    return bytes >= kCfbLargeStreamSize;
}

// Builds one entry per channel from the ordinates at `at` of `src`. Points whose abscissa has no
// wavelength (0 cm-1 or below) are left out. False when the ordinates do not lie there, no
// point is left, or an entry's x turns back (out.xTurnsBack).
bool BuildEntries(const ByteView& src, int64_t at, int32_t channels, const JwsValues& cur,
                  const QString& comment, const QString& path, Built& out,
                  const std::optional<QByteArray>& xValues = {}) {
    const ByteView xs = xValues ? ByteView(*xValues) : ByteView();
    const int32_t n = cur.n;
    if (channels > 1 && !src.HasArray(at, int64_t{n} * channels, 4)) channels = 1;
    if (n <= 0 || !src.HasArray(at, n, 4)) return false;
    float slit = 0;
    if (!ParseSingle(cur.bandwidth, slit)) slit = 0;
    for (int32_t c = 0; c < channels; ++c) {
        SpectrumRecord e;
        ClearReaderFields(e);
        ResizeLargeArrayUnwritten(e.Points, static_cast<size_t>(n));
        const uint8_t* values = src.Span(at + 4 * int64_t{n} * c, 4 * int64_t{n});
        // Ordinates and abscissae in passes of their own, each of one form, with no choice left
        // inside the loops: each point is the same as one choice at a time gives it.
        SpectrumPoint* points = e.Points.data();
        for (int32_t i = 0; i < n; ++i) {
            const float y = bytes::SingleOfBits(bytes::Little32(values + 4 * int64_t{i}));
            points[i].Y = y;
            points[i].Z = y;
        }
        // Abscissae on an even grid run one way, and have a wavelength all through where both
        // ends have one; abscissae of an array of their own are looked at one by one.
        std::optional<bool> oneWay;
        bool withoutWavelength = true;
        if (xValues) {
            for (int32_t i = 0; i < n; ++i) {
                const double x = ReadSingleLE(xs, 4 * int64_t{i});
                points[i].X = cur.wavenumber && x > 0 ? WavenumberToNm(x) : static_cast<float>(x);
            }
        } else {
            FillEvenAbscissae(e.Points, cur.firstX, cur.stepX, cur.wavenumber);
            auto hasWavelength = [](float x) { return x > 0 && std::isfinite(x); };
            withoutWavelength = !hasWavelength(points[0].X) || !hasWavelength(points[n - 1].X);
            oneWay = true;
        }
        if (withoutWavelength) out.leftOut = std::max(out.leftOut, LeaveOutPointsWithoutWavelength(e.Points));
        if (e.Points.empty()) return false;
        // A saturated band stores 0 %T or less: it reads as absorbance 10, as the same data does
        // from the instrument's text export, instead of showing as 100 %T.
        if (cur.transmittance) {
            bool finite = true;
            ConvertTablePoints(e.Points, {.transmittance = true, .fullScale = 100.0, .atZeroOrBelow = 10.0f},
                               finite);
        }
        if (cur.fluorescence)
            for (SpectrumPoint& p : e.Points) SplitFluorescenceIntensity(p, false);
        e.PointCount = static_cast<int32_t>(e.Points.size());
        if (!PostProcessPoints(e, oneWay)) {
            out.xTurnsBack = true;
            return false;
        }
        e.Comment = (channels > 1 ? QStringLiteral("(%1)").arg(c + 1) : QString()) + comment;
        e.DateText = cur.dateText;
        e.ScanSpeed = cur.scanSpeed;
        e.Response = cur.response;
        e.Sensitivity.clear();
        e.SlitOut = slit;
        e.SlitIn = slit;
        e.DataKind = cur.fluorescence ? kKindFluorescence : kKindAbsorption;
        e.WavenumberSource = cur.wavenumber ? 1 : 0;
        e.ScanMode = -1;
        MarkFreshlyLoaded(e, path);
        out.entries.push_back(std::move(e));
    }
    out.wavenumber = cur.wavenumber;
    return true;
}

// The n abscissae of "X-DATA", when the document has that stream and it holds them: taken by the
// document's own chains, else where the layout keeps a stream of its size (small ones at
// `smallBase` + 64 m of `small`, large ones in consecutive sectors of `sectorSize` bytes).
std::optional<QByteArray> XDataValues(const QByteArray& file, const JwsValues& cur, const ByteView& small,
                                      int64_t smallBase, int64_t sectorSize) {
    const int64_t bytes = 4 * int64_t{cur.n};
    if (cur.n <= 0 || cur.xStreamSize < bytes || cur.xStartSector < 0) return std::nullopt;
    const CfbChains doc(file);
    if (doc.Ok()) {
        const auto stream = doc.Stream(cur.xStartSector, cur.xStreamSize);
        if (stream) return stream->left(bytes);
    }
    const bool large = cur.xStreamSize >= kCfbLargeStreamSize;
    const ByteView whole(file);
    const ByteView& v = large ? whole : small;
    const int64_t at =
        large ? (cur.xStartSector + 1) * sectorSize : smallBase + cur.xStartSector * kCfbMiniSectorSize;
    if (!v.Has(at, bytes)) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(v.Span(at, bytes)), bytes);
}

// In the small-stream image the ordinates are the first data block from the data place on.
bool FindDataBlock(const CfbScan& scan, int64_t& place) {
    for (; place >= 0 && place < scan.ImageLength; place += kCfbMiniSectorSize)
        if (ClassifyCfbBlock(scan.Image, place).Kind == kCfbData) return true;
    return false;
}

// Documents with 4096-byte sectors: one spectrum, its streams at fixed places.
Walk ExtractBigSectorDocument(const QString& path, const QByteArray& buffer, int32_t fileLen, Built& out) {
    const ByteView file = ViewOf(buffer, fileLen);
    JwsValues cur;
    QString comment;
    bool dateRead = false;
    bool haveInfo = false;
    for (int64_t p = kBigDirectory; p <= kBigDirectoryEnd; p += kCfbBlockSize) {
        const CfbBlock block = ClassifyCfbBlock(buffer, p);
        if (block.Kind != kCfbDirectory || !file.Has(p, kCfbBlockSize)) continue;
        const QString name = block.Name.toUpper();
        const int64_t o = int64_t{ReadInt32LE(file, p + 116)} * kCfbMiniSectorSize + kBigMiniStream;
        const int32_t size = ReadInt32LE(file, p + 120);
        // A stream that cannot be read is passed over.
        if (name == QLatin1String("BASEINFO")) {
            if (!dateRead) ReadBaseInfo(file, o, file.Size(), cur);
            dateRead = true;
        } else if (name == QLatin1String("SAMPLEINFO")) {
            ReadSampleInfo(file, o, comment, cur);
        } else if (name == QLatin1String("DATAINFO")) {
            const Walk w = ReadDataInfo(file, o, cur);
            if (w == Walk::WrongHeader || w == Walk::NotSpectrum) return w;
            haveInfo = haveInfo || w == Walk::Done;
        } else if (name == QLatin1String("Y-DATA")) {
            cur.yStartSector = ReadInt32LE(file, p + 116);
            cur.yStreamSize = size;
        } else if (name == QLatin1String("MEASPARAM")) {
            ReadMeasParam(file, o, size, cur);
        } else if (name == QLatin1String("X-DATA")) {
            cur.xStartSector = ReadInt32LE(file, p + 116);
            cur.xStreamSize = size;
        }
    }
    if (!haveInfo) return Walk::Fault;
    const int32_t channels = ChannelCount(cur);
    const int64_t at = OrdinatesInLargeStream(cur, channels) ? (cur.yStartSector + 1) * kBigSector
                                                             : cur.yStartSector * kCfbMiniSectorSize + kBigMiniStream;
    const auto xValues = XDataValues(buffer.left(fileLen), cur, file, kBigMiniStream, kBigSector);
    out.ramanShift = cur.ramanShift;
    return BuildEntries(file, at, channels, cur, comment, path, out, xValues) ? Walk::Done : Walk::Fault;
}

// Documents with 512-byte sectors holding one spectrum (or several channels of one measurement).
Walk SingleSpectrumWalk(const QString& path, const QByteArray& file, const CfbScan& scan,
                        const JwsLargeStreams& cut, Built& out) {
    const ByteView image = ViewOf(scan.Image, scan.ImageLength);
    JwsValues cur;
    QString comment;
    for (const StreamEntry& e : scan.Entries) {
        const int64_t o = int64_t{e.StartSector} * kCfbMiniSectorSize;
        bool ok = true;
        switch (e.NameCode) {
            case kJwsBaseInfo:
                ok = ReadBaseInfo(image, o, scan.ImageLength, cur);
                break;
            case kJwsMeasParam:
                ok = ReadMeasParam(image, o, e.StreamSize, cur);
                break;
            case kJwsSampleInfo:
                ok = ReadSampleInfo(image, o, comment, cur);
                break;
            case kJwsDataInfo: {
                const Walk w = ReadDataInfo(image, o, cur);
                if (w != Walk::Done) return w;
                break;
            }
            case kJwsYData:
                cur.yStreamSize = e.StreamSize;
                break;
            case kJwsXData:
                cur.xStartSector = e.StartSector;
                cur.xStreamSize = e.StreamSize;
                break;
            default:
                break;
        }
        if (!ok) return Walk::Fault;
    }
    const int32_t channels = ChannelCount(cur);
    const auto xValues = XDataValues(file, cur, image, 0, kCfbSectorSize);
    out.ramanShift = cur.ramanShift;
    if (OrdinatesInLargeStream(cur, channels))
        return BuildEntries(ViewOf(cut.Large, cut.LargeLength), 0, channels, cur, comment, path, out, xValues)
                   ? Walk::Done
                   : Walk::Fault;
    int64_t place = cur.dataPlace;
    if (!FindDataBlock(scan, place)) return Walk::Fault;
    return BuildEntries(image, place, channels, cur, comment, path, out, xValues) ? Walk::Done : Walk::Fault;
}

// ".jwsv" documents: up to 99 groups "SPECTRUM-nn", each completed by its second "BASEINFO".
Walk MultiSpectrumWalk(const QString& path, const CfbScan& scan, const JwsLargeStreams& cut, int32_t count,
                       Built& out) {
    const ByteView image = ViewOf(scan.Image, scan.ImageLength);
    const ByteView large = ViewOf(cut.Large, cut.LargeLength);
    JwsValues cur;
    int32_t group = 0, baseInfos = 0;
    int64_t q = 0;
    for (const StreamEntry& e : scan.Entries) {
        const int64_t o = int64_t{e.StartSector} * kCfbMiniSectorSize;
        bool ok = true;
        if (e.NameCode >= kJwsSpectrumGroup) {
            group = e.NameCode - kJwsSpectrumGroup;
            baseInfos = 0;
        }
        switch (e.NameCode) {
            case kJwsSampleInfo:
                ok = ReadSampleInfo(image, o, cur.comment, cur);
                break;
            case kJwsDataInfo: {
                const Walk w = ReadDataInfo(image, o, cur);
                if (w != Walk::Done) return w;
                break;
            }
            case kJwsYData:
                cur.yStreamSize = e.StreamSize;
                break;
            case kJwsMeasParam:
                ok = ReadMeasParam(image, o, e.StreamSize, cur);
                break;
            case kJwsBaseInfo:
                ok = ReadBaseInfo(image, o, scan.ImageLength, cur);
                if (ok && group > 0 && ++baseInfos == 2) {
                    if (OrdinatesInLargeStream(cur, 1)) {
                        if (!BuildEntries(large, q, 1, cur, cur.comment, path, out)) return Walk::Fault;
                        const int64_t bytes = cur.yStreamSize >= 0 ? cur.yStreamSize : 4 * int64_t{cur.n};
                        q += (bytes + kCfbSectorSize - 1) / kCfbSectorSize * kCfbSectorSize;
                    } else {
                        int64_t place = cur.dataPlace;
                        if (!FindDataBlock(scan, place) || !BuildEntries(image, place, 1, cur, cur.comment, path, out))
                            return Walk::Fault;
                    }
                    // The group numbered as the count is the last; so is the count-th entry.
                    if (group == count || static_cast<int32_t>(out.entries.size()) >= count)
                        return Walk::Done;
                }
                break;
            default:
                break;
        }
        if (!ok) return Walk::Fault;
    }
    return Walk::Done;
}

}  // namespace

bool ReadTypedProperty(const ByteView& view, int64_t& pos, int32_t& id, QString& text,
                       bool (*wanted)(int32_t id)) {
    int64_t p = pos;
    if (!view.Has(p, 6)) return false;
    const int32_t readId = ReadInt32LE(view, p);
    const int16_t type = ReadInt16LE(view, p + 4);
    const bool asText = !wanted || wanted(readId);
    p += 6;
    QString out;
    switch (type) {
        case 2:  // 16-bit integer
            if (!view.Has(p, 2)) return false;
            if (asText) out = IntegerText(ReadInt16LE(view, p));
            p += 2;
            break;
        case 3:  // 32-bit integer
            if (!view.Has(p, 4)) return false;
            if (asText) out = IntegerText(ReadInt32LE(view, p));
            p += 4;
            break;
        case 4:  // single, written with the digits of a double
            if (!view.Has(p, 4)) return false;
            if (asText) out = DoubleText(static_cast<double>(ReadSingleLE(view, p)));
            p += 4;
            break;
        case 5:  // double
        case 7:  // date: a day serial in a double
            if (!view.Has(p, 8)) return false;
            if (asText) out = DoubleText(ReadDoubleLE(view, p));
            p += 8;
            break;
        case 8: {  // text of a byte length: the record ends after its first zero unit
            if (!view.Has(p, 4)) return false;
            int64_t length = ReadInt32LE(view, p);
            p += 4;
            while (length > 0) {
                if (!view.Has(p, 2)) return false;
                const uint16_t unit = static_cast<uint16_t>(view.Byte(p) | view.Byte(p + 1) << 8);
                p += 2;
                if (unit == 0) break;
                if (asText) out.append(QChar(unit));
                length -= 2;
            }
            break;
        }
        case 11:  // Boolean
            if (!view.Has(p, 2)) return false;
            p += 2;
            break;
        default:
            break;
    }
    id = readId;
    text = out;
    pos = p;
    return true;
}

int32_t ExtractJwsNewSpectra(const QString& path, int32_t fileLen, const QByteArray& buffer,
                             bool* ramanShift) {
    Built built;
    Walk walk = Walk::Done;
    const int shift = ByteView(buffer).Peek(kSectorShift);
    if (shift == 12 || shift == 4) {
        walk = ExtractBigSectorDocument(path, buffer, fileLen, built);
    } else {
        const JwsLargeStreams cut = SplitJwsLargeStreams(buffer, fileLen);
        FileBuffer = cut.Rest;
        const CfbScan scan = ScanJwsDirectory(FileBuffer, fileLen);
        const ByteView image = ViewOf(scan.Image, scan.ImageLength);
        const int32_t count = image.Has(4, 4) ? ReadInt32LE(image, 4) : 0;
        walk = count >= 1 && count <= kMaxSpectra
                   ? MultiSpectrumWalk(path, scan, cut, count, built)
                   : SingleSpectrumWalk(path, buffer.left(fileLen), scan, cut, built);
    }
    if (ramanShift) *ramanShift = built.ramanShift;
    if (walk == Walk::NotSpectrum || built.xTurnsBack) {
        MultiReadSpectra.clear();
        MultiReadCount = 0;
        return RejectFile(built.xTurnsBack ? kXTurnsBackText : kWrongFileText);
    }
    // Only the entries that were built, each with its points, are handed on.
    MultiReadSpectra = std::move(built.entries);
    MultiReadCount = static_cast<int32_t>(MultiReadSpectra.size());
    if (walk == Walk::WrongHeader) return -1;
    if (MultiReadCount == 0) return RejectFile();  // no spectrum with points
    ShowPointsWithoutWavelength(built.leftOut,
                                built.wavenumber ? QStringLiteral("cm-1") : QStringLiteral("nm"));
    return 0;
}

int16_t ReadDataJwsNew(const QString& path) {
    DialogString.clear();
    BusyCursorScope busy;
    MultiReadSpectra.clear();
    MultiReadCount = 0;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (file.Peek(0) != 0xD0 || file.Peek(1) != 0xCF || file.Peek(2) != 0x11 || file.Peek(3) != 0xE0)
        return RejectFile();
    const QByteArray whole = FileBuffer;
    bool ramanShift = false;
    const int32_t result = ExtractJwsNewSpectra(path, static_cast<int32_t>(whole.size()), whole, &ramanShift);
    if (result == 0 && MultiReadSpectra.front().WavenumberSource == 1)
        DialogString = ramanShift ? kRamanShiftAnswer : QStringLiteral("IR");
    return static_cast<int16_t>(result);
}

}  // namespace lq
