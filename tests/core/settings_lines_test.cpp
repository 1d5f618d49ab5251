/*
 * Table-driven tests for the helpers that read and write settings lines: splitting a numbered key,
 * range-checking a colour, splitting a line into key and value, parsing a boolean, and formatting
 * lines back out. The writers pad the key to 20 columns before the ';', the same width the reader
 * uses when a line has no ';', so written lines and fixed-column lines agree.
 */
#include <gtest/gtest.h>

#include "core/settings_lines.h"

using namespace lq;

// The text is upper-cased and trimmed, the first run holding a digit goes to n1 and the next such
// run goes to n2. In "a-1 b 2.5" the run "b" has no digit, so n1 is "1" and n2 is "2.5". In
// "K1.-.3" the dots and dashes stay inside the number run, while in "K 1x2y3" the x ends it.
TEST(SettingsLines, SplitNumberedKey) {
    const struct {
        const char* key;
        const char* text;
        const char* n1;
        const char* n2;
    } cases[] = {
        {"SPECT COLOR-07", "SPECT COLOR-", "07", ""},
        {"a-1 b 2.5", "A-", "1", "2.5"},
        {"  spect color-05  ", "SPECT COLOR-", "05", ""},
        {"SPECT COLOR-", "SPECT COLOR-", "", ""},
        {"SPECT COLOR- 12", "SPECT COLOR-", "12", ""},
        {"+-X 7", "+-X", "7", ""},
        // A run without a digit is dropped and the next run takes its place.
        {"K 1 -- 2 3", "K", "1", "2"},
        {"K1.-.3", "K", "1.-.3", ""},
        {"K 1x2y3", "K", "1", "2"},
        {"", "", "", ""},
        {"ABC", "ABC", "", ""},
        {"12", "", "12", ""},
        // Only ASCII digits count; a full-width digit is text.
        {"K\xEF\xBC\x91 2", "K\xEF\xBC\x91", "2", ""},
    };
    for (const auto& c : cases) {
        // The outputs start as "junk", so every case proves that each output is overwritten, even
        // with an empty string.
        QString text = "junk", n1 = "junk", n2 = "junk";
        SplitNumberedKey(QString::fromUtf8(c.key), text, n1, n2);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(n1, QString::fromUtf8(c.n1)) << c.key;
        EXPECT_EQ(n2, QString::fromUtf8(c.n2)) << c.key;
    }
}

// Values from 0 to 0xFFFFFF stay, and so do values with only the sign bit and the low byte set.
// Anything else becomes the fallback and the call returns true, so INT32_MIN + 0x100, with bit 8
// set, gives 5.
TEST(SettingsLines, FixColorValue) {
    const struct {
        int32_t in;
        int32_t fallback;
        int32_t out;
        bool replaced;
    } cases[] = {
        {0, 7, 0, false},
        {0xFFFFFF, 7, 0xFFFFFF, false},
        {16711680, 7, 16711680, false},              // pure blue
        {16777216, 0, 0, true},                      // one above the RGB range
        {-1, 0xFFFFFF, 0xFFFFFF, true},
        {-2147483633, 0, -2147483633, false},        // &H8000000F, a system colour
        {INT32_MIN, 0, INT32_MIN, false},            // &H80000000
        {INT32_MIN + 0xFF, 0, INT32_MIN + 0xFF, false},
        {INT32_MIN + 0x100, 5, 5, true},             // bit 8 set
        {INT32_MAX, 5, 5, true},
    };
    for (const auto& c : cases) {
        // The call changes colour in place, so the case table itself stays untouched.
        int32_t colour = c.in;
        EXPECT_EQ(FixColorValue(colour, c.fallback), c.replaced) << c.in;
        EXPECT_EQ(colour, c.out) << c.in;
    }
}

// A ';' after the first character splits the line, and both sides lose surrounding spaces.
// Otherwise the first 20 characters are the key and at least one more must follow, so a line of
// exactly 20 characters is not used.
TEST(SettingsLines, SplitSettingsLine) {
    const struct {
        const char* line;
        bool used;
        const char* key;
        const char* value;
    } cases[] = {
        {"MAXIMUM EDITING SPC ; 24 ", true, "MAXIMUM EDITING SPC", "24"},
        {"INIT DIR            ; C:\\a;b", true, "INIT DIR", "C:\\a;b"},
        {"X;", true, "X", ""},
        {"X;   ", true, "X", ""},
        {"  X  ;  v  ", true, "X", "v"},
        // A TAB before the last character of the value hides what stands before it.
        {"Y-LABEL A           ; note\t\\< Abs.", true, "Y-LABEL A", "\\< Abs."},
        {"K; a\tb\tc", true, "K", "b\tc"},
        {"K;\tv", true, "K", "v"},
        // A TAB at the very end is no separator, and trimming leaves TABs alone.
        {"K; v\t", true, "K", "v\t"},
        {"K\t;\tv ", true, "K\t", "v"},
        // No ";" after the first character: fixed columns, 20 for the key.
        {"GRID LINE COLOR      255", true, "GRID LINE COLOR", "255"},
        {";AXES COLOR          0", true, ";AXES COLOR", "0"},
        {"12345678901234567890X", true, "12345678901234567890", "X"},
        {"1234567890123456789012", true, "12345678901234567890", "12"},
        {"12345678901234567890", false, "", ""},
        {";short", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        QString key, value;
        const bool used = SplitSettingsLine(QString::fromUtf8(c.line), key, value);
        EXPECT_EQ(used, c.used) << c.line;
        // An unused line makes no promise about key or value, so they are not checked.
        if (!used) continue;
        EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.line;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.line;
    }
    // Japanese keys and values count characters, not bytes, for the fixed columns.
    QString key, value;
    // This is twenty characters of key and one of value, like the 21-character ASCII case.
    ASSERT_TRUE(SplitSettingsLine(QString::fromUtf8("波長波長波長波長波長波長波長波長波長波長値"), key, value));
    EXPECT_EQ(key, QString::fromUtf8("波長波長波長波長波長波長波長波長波長波長"));
    EXPECT_EQ(value, QString::fromUtf8("値"));
}

TEST(SettingsLines, ParseBoolean) {
    const struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {
        {"True", true, true},   {"false", true, false}, {"TRUE", true, true}, {"0", true, false},
        {"-1", true, true},     {"2.5", true, true},    {"yes", false, false}, {"", false, false},
        {"True x", false, false},
    };
    for (const auto& c : cases) {
        // out starts opposite to the expected value, so a successful parse must write it, and kept
        // checks that a failed parse leaves it unchanged. "-1" and "2.5" both give true, so any
        // nonzero number counts.
        bool out = !c.value;
        const bool kept = out;
        EXPECT_EQ(ParseBoolean(QString::fromUtf8(c.text), out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : kept) << c.text;
    }
}

// The key is padded to 20 columns and followed by ';'. Integers get one space before a
// non-negative value, or two with NumberGap::Wide, one fewer for a minus sign, and a trailing
// space. Booleans and text get "; " and no trailing space.
TEST(SettingsLines, LineForms) {
    EXPECT_EQ(IntegerSettingsLine("MAXIMUM EDITING SPC", 24), "MAXIMUM EDITING SPC ; 24 ");
    EXPECT_EQ(IntegerSettingsLine("SPECT COLOR-01", 16384, NumberGap::Wide), "SPECT COLOR-01      ;  16384 ");
    EXPECT_EQ(IntegerSettingsLine("LINE STYLE-01", 1), "LINE STYLE-01       ; 1 ");
    EXPECT_EQ(IntegerSettingsLine("DEF PRINTER MODE", 0, NumberGap::Wide), "DEF PRINTER MODE    ;  0 ");
    EXPECT_EQ(IntegerSettingsLine("DISP CHRSET Y-NUMBER", 128, NumberGap::Wide), "DISP CHRSET Y-NUMBER;  128 ");
    EXPECT_EQ(IntegerSettingsLine("CIRCLEED COL", -2147483633), "CIRCLEED COL        ;-2147483633 ");
    EXPECT_EQ(IntegerSettingsLine("K", -3, NumberGap::Wide), "K                   ; -3 ");
    EXPECT_EQ(BooleanSettingsLine("FONT BOLD X-NUMBER", false), "FONT BOLD X-NUMBER  ; False");
    EXPECT_EQ(BooleanSettingsLine("FONT ITALIC X-NUMBER", true), "FONT ITALIC X-NUMBER; True");
    EXPECT_EQ(TextSettingsLine("X-LABEL L", "\\< \\g1 l\\g0 /nm"), "X-LABEL L           ; \\< \\g1 l\\g0 /nm");
    EXPECT_EQ(TextSettingsLine("INIT DIR", ""), "INIT DIR            ; ");

    const struct {
        float value;
        const char* line;
    } singles[] = {
        {0.65f, "SUPER/SUB SIZE      ; 0.65 "},
        {150.0f, "SUPER/SUB SIZE      ; 150 "},
        {0.005f, "SUPER/SUB SIZE      ; 0.005 "},
        {1e-5f, "SUPER/SUB SIZE      ; 1E-05 "},
        {12345678.0f, "SUPER/SUB SIZE      ; 1.234568E+07 "},
        {1234567.0f, "SUPER/SUB SIZE      ; 1234567 "},
        {-2.5f, "SUPER/SUB SIZE      ;-2.5 "},
        {0.0f, "SUPER/SUB SIZE      ; 0 "},
    };
    // Singles print with at most seven significant digits and then switch to a signed two-digit
    // exponent: 12345678 gives 1.234568E+07, while 1234567 still fits.
    for (const auto& s : singles) EXPECT_EQ(SingleSettingsLine("SUPER/SUB SIZE", s.value), s.line) << s.line;
}

TEST(SettingsLines, TextValuesCannotAddLines) {
    // CR, LF, TAB and the other control characters are dropped, so the text after the break joins
    // the value and cannot start a new settings line.
    const QString line = TextSettingsLine("INIT DIR", QString::fromUtf8("C:\\a\r\nRECENT FILE ; x\t\x01\x7F/b"));
    EXPECT_EQ(line, "INIT DIR            ; C:\\aRECENT FILE ; x/b");
    EXPECT_EQ(DropControlCharacters(QString::fromUtf8("波長\n")), QString::fromUtf8("波長"));
}
