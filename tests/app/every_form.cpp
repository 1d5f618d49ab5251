#include "every_form.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/message_box.h"
#include "core/page_records.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/operations_table.h"
#include "dialogs/peak_list_preview.h"
#include "dialogs/peak_list_window.h"
#include "editor/editor_commands.h"
#include "editor/object_menus.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/page_chooser.h"
#include "loadsave/spectrum_chooser.h"
#include "markup/help_viewer.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/markup_source_editor.h"
#include "markup/rtf_conversions.h"
#include "page/model/draw_order.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/properties/text_dialog.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_hooks.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "platform/forms/tool_bar.h"
#include "platform/printer/printer.h"
#include "printing/print_settings_dialog.h"
#include "printing/tab_pages.h"
#include "startup/commands.h"
#include "startup/splash.h"
#include "startup/start_dialog.h"
#include "test_support.h"
#include "typing.h"
#include "view/main_window.h"

using namespace lq;

namespace lqtest {

void NextDialogs(std::initializer_list<Inside> steps) {
    for (const Inside& step : steps) QueueModalScript([step](QDialog& d) { step(d); });
}

void ClickOnTab(lq::Form7_1& f, int tab, QPushButton* lq::Form7_1::*button) {
    ClickOn(f.SSTab1->TabButton(tab));
    if (button) ClickOn(f.*button);
}

namespace {

// A UV-visible absorbance spectrum of 61 points, 400 .. 700 nm, as a JCAMP-DX file of its own
// (the forms need a loaded spectrum, not the real files, which a fresh clone lacks).
QString SpectrumFile() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uvvis_abs.jdx"));
    if (QFileInfo::exists(path)) return path;
    QByteArray text =
        "##TITLE= uvvis_abs\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n"
        "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 0.0001\r\n"
        "##FIRSTX= 400\r\n##LASTX= 700\r\n##DELTAX= 5\r\n##NPOINTS= 61\r\n##XYDATA= (X++(Y..Y))\r\n";
    for (int i = 0; i < 61; i += 10) {
        text += QByteArray::number(400 + 5 * i);
        for (int k = i; k < std::min(i + 10, 61); ++k) {
            const double x = 400 + 5 * k;
            text += ' ' + QByteArray::number(qRound(1000 + 8000 * std::exp(-std::pow((x - 550) / 40, 2))));
        }
        text += "\r\n";
    }
    PutFile(path, text + "##END=\r\n");
    return path;
}

// The next modal dialog is a file dialog, and it chooses `path`.
Inside ChooseFile(const QString& path) {
    return [path](QWidget& w) {
        auto& d = As<QFileDialog>(w);
        d.selectFile(path);
        QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
    };
}

// A file of the test's own with these bytes, kept until the tests end.
QString OwnFile(const QString& name, const QByteArray& bytes = {}) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!bytes.isEmpty()) PutFile(path, bytes);
    return path;
}

// An ASCII table of two spectra: x and a column of each, a row of zeros, then their names.
QString TwoSpectraTable() {
    return OwnFile(QStringLiteral("two.txt"), "400 1 2\r\n410 3 4\r\n0 0 0\r\nfirst\r\nsecond\r\n");
}

// A page with one text, one arrow, one circle, one rectangle and one picture.
void PlacePageObjects() {
    InitPageStartValues();
    TextCount = 1;
    TextRecord& t = TextObjects[0];
    t = TextRecord{};
    t.X = 0.60f, t.Y = 0.50f;
    t.Font = {QStringLiteral("Arial"), 12, 0, 0, 0, 0, 0, 0};
    t.Markup = QStringLiteral("abc");
    t.Rtf = MarkupToRtf(t.Markup, t.Font, 0);
    ArrowCount = 1;
    ArrowRecord& a = ArrowObjects[0];
    a = ArrowRecord{};
    a.X1 = 0.30f, a.Y1 = 0.70f, a.X2 = 0.50f, a.Y2 = 0.50f;
    a.LineWidth = 5, a.HeadSize1 = 25, a.HeadSize2 = 25, a.ArrowKind = 3;
    CircleCount = 1;
    CircleObjects[0] = {0.75f, 0.20f, 0.08f, 0.05f, 0, 0xFF0000, 0, 1, 0xFFFFFF, 3, 0};
    RectangleCount = 1;
    RectangleObjects[0] = {0.20f, 0.20f, 0.10f, 0.05f, 0, 0x0000FF, 0, 1, 0xFFFFFF, 3, 0};
    ImageRecord& p = ImageObjects[1];  // the pictures' slots count from 1
    p = ImageRecord{};
    p.State = 1;
    p.X = 0.40f, p.Y = 0.30f, p.Width = 0.10f, p.Height = 0.10f;
    WorkspacePictureCount = 1;
    BuildDefaultDrawOrder();
}

// Opens the page editor from the main window; `step` runs in it, `then` in the dialogs it opens.
void InPageEditor(const std::function<void(Form8&)>& step, std::initializer_list<Inside> then = {}) {
    PlacePageObjects();
    NextDialogs({[step](QWidget& w) { step(As<Form8>(w)); }});
    NextDialogs(then);
    MainForm().m41->trigger();
}

// In the page editor, the item of an object's pop-up menu that opens its property dialog, with the
// object `index` selected.
void PropertyDialog(Form8& f, QAction* ObjectMenus::*item, int32_t& selected, int32_t index = 0) {
    selected = index;
    (ObjectMenusOf(f)->*item)->trigger();
}

// A page editor's property dialog of an object.
FormRoad PropertyRoad(const char* name, QAction* ObjectMenus::*item, int32_t& selected, int32_t index = 0) {
    return {name, [item, &selected, index](const Inside& in) {
                InPageEditor([item, &selected, index](Form8& f) { PropertyDialog(f, item, selected, index); },
                             {in});
            }};
}

// The page text's markup source editor ("文字列の編集(制御コード)" of its property dialog); `then`
// runs in it and in the dialogs it opens.
void InTextSource(std::initializer_list<Inside> then) {
    std::vector<Inside> after(then);
    InPageEditor([](Form8& f) { PropertyDialog(f, &ObjectMenus::f851, SelectedText); }, {[after](QWidget& w) {
                     for (const Inside& step : after) NextDialogs({step});
                     ClickOn(As<Form8_Text>(w).Command3);
                 }});
}

// A modal dialog opened by `open`, with `before` for the dialogs that come first.
FormRoad ModalRoad(const char* name, std::function<void()> open, std::initializer_list<Inside> before = {}) {
    std::vector<Inside> first(before);
    return {name, [open, first](const Inside& in) {
                for (const Inside& step : first) NextDialogs({step});
                NextDialogs({in});
                open();
            }};
}

// The peak list's print road: the program's own printer dialog with the list's parts, then the
// list's print preview; `steps` run in the dialogs it opens, in order.
void PrintPeakList(std::initializer_list<Inside> steps) {
    DefPrinterMode = 1;
    std::vector<Inside> queued(steps);
    NextDialogs({[queued](QWidget& w) {
        for (const Inside& step : queued) NextDialogs({step});
        As<Form10>(w).m2->trigger();
    }});
    MainForm().m61[0]->trigger();
}

std::vector<FormRoad> MakeRoads() {
    std::vector<FormRoad> roads = {
        {"UV_Form1",
         [](const Inside& in) {
             MainForm().show();
             ActivateWindowOf(&MainForm());
             in(MainForm());
         }},
        {"Form00",
         [](const Inside& in) {
             ShowSplash();
             in(*SplashIfLoaded());
             UnloadSplash();
         }},
        ModalRoad("Form0",
                  [] {
                      Form0 dialog;
                      ShowModal(dialog);
                  }),
        ModalRoad("FormMsg",
                  [] {
                      ShowMessage(QStringLiteral("Data間隔が0以下です"),
                                  kStyleYesNoCancel | kStyleExclamation, QStringLiteral("一括ASCII保存"));
                  }),
        ModalRoad("Form2", [] { MainForm().m21->trigger(); }),
        ModalRoad("Form3", [] { MainForm().m24->trigger(); }),
        ModalRoad("Form4", [] { MainForm().m200->trigger(); }),
        ModalRoad("Form4_1", [] { MainForm().m201[0]->trigger(); }),
        {"Form11",
         [](const Inside& in) {
             NextDialogs({[](QWidget& w) { ClickOn(As<Form4>(w).Command4[0]); }, in});
             MainForm().m200->trigger();
         }},
        {"Form12",
         [](const Inside& in) {
             NextDialogs({[](QWidget& w) { ClickOn(As<Form4>(w).Command3[0]); }, in});
             MainForm().m200->trigger();
         }},
        {"Form6",
         [](const Inside& in) {
             MainForm().m51[0]->trigger();
             QWidget* info = nullptr;
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (w->objectName() == QLatin1String("Form6") && w->isVisible()) info = w;
             ASSERT_NE(info, nullptr);
             ActivateWindowOf(info);
             in(*info);
             info->close();
         }},
        ModalRoad("Form9", [] { MainForm().m32->trigger(); }),
        ModalRoad("Form10", [] { MainForm().m61[0]->trigger(); }),
        {"Form502",
         [](const Inside& in) {
             PrintPeakList({[in](QWidget& w) {
                 NextDialogs({in});
                 ClickOn(As<Form501>(w).Command4);
             }});
         }},
        {"Form8List",
         [](const Inside& in) {
             PrintPeakList({[](QWidget& w) { ClickOn(As<Form501>(w).Command1); }, in});
         }},
        {"Form8L1",
         [](const Inside& in) {
             PrintPeakList({[](QWidget& w) { ClickOn(As<Form501>(w).Command1); },
                            [in](QWidget& w) {
                                NextDialogs({in});
                                As<Form8List>(w).f11->trigger();
                            }});
         }},
        ModalRoad("Form13", [] { MainForm().m13->trigger(); }),
        ModalRoad("Form14",
                  [] {
                      Form14 chooser(&MainForm());
                      chooser.Prepare(DataChooserPages);
                      ShowModal(chooser);
                  }),
        // An ASCII table of two spectra dropped on the second row: its read options, then the
        // chooser of its spectra.
        ModalRoad("Form100", [] { MainForm().Label2_OLEDragDrop(1, {TwoSpectraTable()}); }),
        ModalRoad("Form201", [] { MainForm().Label2_OLEDragDrop(1, {TwoSpectraTable()}); },
                  {[](QWidget& w) { ClickOn(As<Form100>(w).Command1); }}),
        {"Form201 choosing several",
         [](const Inside& in) {
             NextDialogs({[](QWidget& w) { ClickOn(As<Form100>(w).Command1); },
                          [in](QWidget& w) {
                              ClickOn(As<Form201>(w).Option2);
                              in(w);
                          }});
             MainForm().Label2_OLEDragDrop(1, {TwoSpectraTable()});
         }},
        // The first slot saved as an ASCII table: the save dialog, then the x unit.
        {"Form101",
         [](const Inside& in) {
             // Never written: the x unit is cancelled, and then the save dialog.
             const QString path = OwnFile(QStringLiteral("saved.txt"));
             NextDialogs({ChooseFile(path), in, [](QWidget& w) { As<QDialog>(w).reject(); }});
             MainForm().m113[0]->trigger();
         }},
        ModalRoad("Form_PRT", [] { MainForm().m93->trigger(); }),
        ModalRoad("Form105", [] { MainForm().EditSlotComment(); }),
        {"Form105_X",
         [](const Inside& in) {
             NextDialogs({[](QWidget& w) { As<Form105>(w).Toolbar2->ClickButton(11); }, in});
             MainForm().EditSlotComment();
         }},
        ModalRoad("Form106RTF", [] { MainForm().EditCommonComment(); }),
        {"Form31",
         [](const Inside& in) {
             NextDialogs({[](QWidget& w) { ClickOnTab(As<Form7_1>(w), 1, &Form7_1::Command11); }, in});
             MainForm().m23->trigger();
         }},
        {"Form32",
         [](const Inside& in) {
             NextDialogs({[](QWidget& w) { ClickOnTab(As<Form7_1>(w), 1, &Form7_1::Command12); }, in});
             MainForm().m23->trigger();
         }},
        {"Form8", [](const Inside& in) { InPageEditor([in](Form8& f) { in(f); }); }},
        {"Form8 with the text tool",
         [](const Inside& in) {
             InPageEditor([in](Form8& f) {
                 f.Toolbar1->ClickButton(1);
                 in(f);
             });
         }},
        {"Form8 with the picture export panel",
         [](const Inside& in) {
             InPageEditor([in](Form8& f) {
                 ClickOn(f.Command3);
                 in(f);
             });
         }},
        {"Form81",
         [](const Inside& in) { InPageEditor([](Form8& f) { f.f320[kZoomEntryAny]->trigger(); }, {in}); }},
        PropertyRoad("Form8_Text", &ObjectMenus::f851, SelectedText),
        PropertyRoad("Form8_Arrow", &ObjectMenus::f841, SelectedArrow),
        PropertyRoad("Form8_Circle", &ObjectMenus::f821, SelectedCircle),
        PropertyRoad("Form8_Circle of a rectangle", &ObjectMenus::f831, SelectedRectangle),
        PropertyRoad("Form8_Picture", &ObjectMenus::f811, SelectedImage, 1),
        {"Form105Ext", [](const Inside& in) { InTextSource({in}); }},
        {"Form80",
         [](const Inside& in) {
             InTextSource({[](QWidget& w) { ClickOn(As<Form105Ext>(w).Command3); }, in});
         }},
        // The printer dialog of the help text's print, which shows every part of it.
        {"Form501",
         [](const Inside& in) {
             DefPrinterMode = 1;
             InTextSource({[](QWidget& w) { ClickOn(As<Form105Ext>(w).Command3); },
                           [in](QWidget& w) {
                               NextDialogs({in});
                               As<Form80>(w).m2->trigger();
                           }});
         }},
    };
    // The print settings, on each of their tabs.
    static const char* const kTabs[] = {"Form7_1 tab 1", "Form7_1 tab 2", "Form7_1 tab 3", "Form7_1 tab 4",
                                        "Form7_1 tab 5"};
    for (int tab = 0; tab < 5; ++tab) {
        roads.push_back({kTabs[tab], [tab](const Inside& in) {
                             NextDialogs({[tab, in](QWidget& w) {
                                 ClickOnTab(As<Form7_1>(w), tab);
                                 in(w);
                             }});
                             MainForm().m23->trigger();
                         }});
    }
    return roads;
}

}  // namespace

const std::vector<FormRoad>& EveryForm() {
    static const std::vector<FormRoad> roads = MakeRoads();
    return roads;
}

const FormRoad& FormNamed(std::string_view name) {
    for (const FormRoad& road : EveryForm())
        if (name == road.name) return road;
    ADD_FAILURE() << "no road to " << name;
    return EveryForm().front();
}

void ProgramForms::SetUp() {
    Reset();
    // The commands as the program connects them at its start.
    InstallCommands();
    AddMainFormInstaller(&ConnectDialogCommands);
    AddMainFormInstaller(&ConnectEditorCommands);
    // The printer the start counts: the PDF printer alone, whatever this machine has.
    SetPrinterTable(std::vector<PrinterEntry>{});
    ASSERT_TRUE(Printer().SelectByName(kPdfPrinterName));
    PrinterCount = 1;
    MainForm().Label2_OLEDragDrop(0, {SpectrumFile()});
    ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    SelectedSpectrum = 0;
    SpectrumSlots[0].Comment = QStringLiteral("abc");
    CommonComment = QStringLiteral("abc");
}

void ProgramForms::TearDown() {
    PageEditorShellHook = nullptr;
    UnloadMainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetPrinterTable(std::nullopt);
    Printer().SelectByName(kPdfPrinterName);
    Reset();
}

void ProgramForms::Reset() {
    ClearModalScripts();
    InitProgramState();
    InitDefaultSettings();
    InitPageStartValues();
    ClearUndo();
    TextCount = ArrowCount = CircleCount = RectangleCount = 0;
    ImageObjects.fill({});
    EditorTool = EditorAction = 0;
    SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
}

}  // namespace lqtest
