// The table of file kinds: which row an extension finds, what the sniffed models read, and the
// open dialogs' filters made from it.

#include "formats/kinds/file_kinds.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/instruments/uv2500_reader.h"
#include "formats/instruments/v550_ir_readers.h"

using namespace lq;

namespace {

// FileKindOfExtension gives the table row for an extension, matched on its first four characters
// in any case: .spcx finds the .SPC row and .JWSV the .JWS row, but .DXF does not find .DX.
// Extensions the table lacks share an Unclaimed row read by ReadDataUV2200. An empty extension has
// a row of its own with route NoExtension.
TEST(FileKinds, ExtensionsFindTheirRows) {
    struct Case {
        const char* extension;
        FileRoute route;
        RecordReader reader;
        int16_t x, y, start;
    };
    const Case cases[] = {
        {".SPC", FileRoute::Spc, nullptr, 0, 0, kStartKindByModel},
        {".spcx", FileRoute::Spc, nullptr, 0, 0, kStartKindByModel},  // four characters, any case
        {".JWS", FileRoute::Jws, nullptr, 0, 0, kStartKindByModel},
        {".JWSV", FileRoute::Jws, nullptr, 0, 0, kStartKindByModel},
        {".IRS", FileRoute::Single, ReadDataIRS, 1, -1, kModeAbsorption},
        {".MDW", FileRoute::Single, ReadDataMDW, 1, -1, kModeAbsorption},
        {".CSV", FileRoute::Ascii, nullptr, -1, -1, kModeUndecided},
        {".TXT", FileRoute::Ascii, nullptr, -1, -1, kModeUndecided},
        {".ASC", FileRoute::Ascii, nullptr, -1, -1, kModeUndecided},
        {".DAT", FileRoute::Ascii, nullptr, -1, -1, kModeUndecided},
        {".DX", FileRoute::Single, ReadDataJCAMP, -1, -1, kModeUndecided},
        {".JDX", FileRoute::Single, ReadDataJCAMP, -1, -1, kModeUndecided},
        {".DXF", FileRoute::Unclaimed, ReadDataUV2200, 0, 0, kModeNone},
        {".SPA", FileRoute::Single, ReadDataSPA, -1, -1, kModeUndecided},
        {".LFP", FileRoute::Transient, nullptr, 0, 0, kModeAbsorption},
        {".LQF", FileRoute::Unclaimed, ReadDataUV2200, 0, 0, kModeNone},
        {".ABC", FileRoute::Unclaimed, ReadDataUV2200, 0, 0, kModeNone},
        {"", FileRoute::NoExtension, ReadDataUV2200, 0, 0, kModeNone},
    };
    // Every field of the row is compared. The reader is compared as a function pointer and is
    // nullptr for the routes whose row names none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const FileKind& k = FileKindOfExtension(QString::fromLatin1(c.extension));
        EXPECT_EQ(k.route, c.route);
        EXPECT_EQ(k.reader, c.reader);
        EXPECT_EQ(k.xAxisMode, c.x);
        EXPECT_EQ(k.yAxisMode, c.y);
        EXPECT_EQ(k.startKind, c.start);
    }
}

// ModelKindOf looks up a sniffed model name under the route that sniffed it, giving a pointer into
// the table or nullptr. Each row shown has one reader: a record reader, or for JWS NEW and JWS OLD
// N a buffer reader. The RF models start as fluorescence and the others as absorption.
TEST(FileKinds, SniffedModelsNameTheirReadersAndStartKinds) {
    struct Case {
        FileRoute sniffer;
        const char* model;
        RecordReader record;
        BufferReader buffer;
        int16_t start;
    };
    const Case cases[] = {
        {FileRoute::Spc, "UV2400", ReadDataUV2400, nullptr, kModeAbsorption},
        {FileRoute::Spc, "V550", ReadDataV550, nullptr, kModeAbsorption},
        {FileRoute::Spc, "UV2500", ReadDataUV2500, nullptr, kModeAbsorption},
        {FileRoute::Spc, "RF5300", ReadDataRF5300, nullptr, kModeFluorescence},
        {FileRoute::Spc, "RF551", ReadDataRF551, nullptr, kModeFluorescence},
        {FileRoute::Spc, "IR8300", ReadDataIR8300, nullptr, kModeAbsorption},
        {FileRoute::Spc, "VARIAN-IR", ReadDataVarianIR, nullptr, kModeAbsorption},
        {FileRoute::Jws, "JWS NEW", nullptr, ReadDataJwsNew, kModeAbsorption},
        {FileRoute::Jws, "JWS CD", ReadDataJwsCD, nullptr, kModeAbsorption},
        {FileRoute::Jws, "JWS OLD", ReadDataJwsOld, nullptr, kModeAbsorption},
        {FileRoute::Jws, "JWS OLD N", nullptr, ReadDataJwsOldN, kModeAbsorption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const ModelKind* m = ModelKindOf(c.sniffer, QString::fromLatin1(c.model));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->record, c.record);
        EXPECT_EQ(m->buffer, c.buffer);
        EXPECT_EQ(m->startKind, c.start);
    }
    // A model under the other sniffer, an unknown one and none read nothing.
    EXPECT_EQ(ModelKindOf(FileRoute::Jws, QStringLiteral("UV2400")), nullptr);
    EXPECT_EQ(ModelKindOf(FileRoute::Spc, QStringLiteral("UV2200")), nullptr);
    EXPECT_EQ(ModelKindOf(FileRoute::Spc, QString()), nullptr);
}

// Open filters alternate a description and a pattern, each followed by |. The reference variant
// differs only in its first description, so everything from the first | must match the plain one.
TEST(FileKinds, OpenDialogFiltersAndOfferedNames) {
    EXPECT_EQ(SpectrumOpenFilter(false),
              QStringLiteral(
                  "UV-2400,RF-5300,その他(*.spc)|*.spc*|JASCO(*.jws)|*.jws*|島津IR data(*.irs)|*.irs*|"
                  "ASCII(*.asc)|*.asc*|ASCII(*.txt)|*.txt*|ASCII(*.dat)|*.dat*|ASCII(*.csv)|*.csv|"
                  "過渡吸収スペクトル(*.lfp)|*.lfp*|堀場FT-IR(*.mdw)|*.mdw*|JCAMP(*.dx;*jdx)|*.dx*;*.jdx|"
                  "Varian FT-IR(*.spa)|*.spa*|全てのファイル|*.*|"));
    const QString reference = SpectrumOpenFilter(true);
    EXPECT_TRUE(reference.startsWith(QStringLiteral("UV-2400,RF-5300,V-500(*.spc)|*.spc*|JASCO(*.jws)|")));
    EXPECT_EQ(reference.mid(reference.indexOf('|')),
              SpectrumOpenFilter(false).mid(SpectrumOpenFilter(false).indexOf('|')));

    struct Case {
        int16_t fileType;
        bool reference;
        const char* offered;
    };
    // DefaultSpectrumPattern gives the pattern offered for a file type, numbered 1 to 11 in the
    // filter's order. Type 10 lists *.jdx first, unlike the filter. Type 11 gains a trailing *
    // only in the reference variant. Types 0, 12, 13 and -1 fall back to *.*.
    const Case cases[] = {
        {1, false, "*.spc*"}, {2, false, "*.jws*"},      {3, false, "*.irs*"}, {4, false, "*.asc*"},
        {5, false, "*.txt*"}, {6, false, "*.dat*"},      {7, false, "*.csv"},  {8, false, "*.lfp*"},
        {9, false, "*.mdw*"}, {10, false, "*.jdx;*.dx"}, {11, false, "*.spa"}, {11, true, "*.spa*"},
        {1, true, "*.spc*"},  {12, false, "*.*"},        {13, false, "*.*"},   {0, false, "*.*"},
        {-1, true, "*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileType << (c.reference ? " reference" : ""));
        EXPECT_EQ(DefaultSpectrumPattern(c.fileType, c.reference), QString::fromLatin1(c.offered));
    }
}

// The load filter lists four ASCII kinds, then JASCO .jwsv, then all files. The save filter puts
// .csv first and has no JASCO entry.
TEST(FileKinds, BatchDialogsFiltersAndTheirIndexes) {
    EXPECT_EQ(
        BatchLoadFilter(),
        "ASCII形式(*.asc)|*.asc*|ASCII形式(*.txt)|*.txt*|ASCII形式(*.dat)|*.dat*|ASCII形式(*.csv)|*.csv*|"
        "JASCO形式(*.jwsv)|*.jwsv|すべてのファイル|*.*|");
    EXPECT_EQ(
        BatchSaveFilter(),
        "ASCII形式(*.csv)|*.csv*|ASCII形式(*.asc)|*.asc*|ASCII形式(*.txt)|*.txt*|ASCII形式(*.dat)|*.dat*|"
        "すべてのﾌｧｲﾙ|*.*|");

    // The batch load's filter index of a preset path: four characters of the extension, five for
    // ".JWSV", any case; every other file "all files".
    const struct {
        const char* extension;
        int16_t fileType;
        bool table;
    } extensions[] = {
        {".ASC", 1, true},  {".txt", 2, true},  {".DAT", 3, true},  {".CSVX", 4, true}, {".jwsv2", 5, true},
        {".JWS", 6, false}, {".LQF", 6, false}, {".SPC", 6, false}, {"", 6, false},     {".CS", 6, false},
    };
    // BatchLoadFileType gives 1 to 5 for the load filter's entries. It matches four characters
    // (.CSVX is csv) or five for .jwsv (.jwsv2 is 5), and gives 6, all files, for the rest: .CS is
    // too short and .JWS lacks the v. TableFileKindOf is non-null for those five extensions and
    // null for the others shown.
    for (const auto& c : extensions) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(BatchLoadFileType(QString::fromUtf8(c.extension)), c.fileType);
        EXPECT_EQ(TableFileKindOf(QString::fromUtf8(c.extension)) != nullptr, c.table);
    }

    const struct {
        int16_t fileType;
        const char* pattern;    // offered by the batch load
        const char* extension;  // proposed by the batch save
    } indexes[] = {
        {0, "*.*", "csv"},    {1, "*.asc*", "csv"}, {2, "*.txt*", "asc"}, {3, "*.dat*", "txt"},
        {4, "*.csv*", "dat"}, {5, "*.jwsv", "csv"}, {6, "*.*", "csv"},    {7, "*.*", "csv"},
    };
    // BatchLoadPattern maps a load index to its pattern, with 0, 6 and 7 giving *.*.
    // BatchSaveExtension follows the save filter's order, so 1 to 4 give csv, asc, txt and dat,
    // and 0, 5, 6 and 7 give csv.
    for (const auto& c : indexes) {
        SCOPED_TRACE(c.fileType);
        EXPECT_EQ(BatchLoadPattern(c.fileType), c.pattern);
        EXPECT_EQ(BatchSaveExtension(c.fileType), c.extension);
    }
}

}  // namespace
