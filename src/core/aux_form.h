#pragma once
// The hidden auxiliary form. It is never shown; it holds what the program needs a form for without
// a window of its own: the picture holders of the page images and the platform code.
// It also holds the hidden rich-text box through which the markup-to-RTF conversion normalises
// its text (RichTextBox1), registered as the program's hidden box while the form is loaded.

#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/forms/picture_box.h"
#include "platform/metafile/picture.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {

// Picture holders 0 .. 50: holder i keeps the picture of page image slot i.
inline constexpr int kPictureHolderCount = 51;

// A picture holder: a white, disabled picture box that takes the size of its picture.
class PictureHolder : public PictureBox {
    Q_OBJECT

public:
    explicit PictureHolder(QWidget* parent = nullptr);

    bool AutoSize = true;
    // The picture the holder keeps (the page image of its slot); empty when none.
    StdPicture Picture;
};

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The system information: the platform code (2: the Windows NT family, which the page editor
    // treats as able to hold large page bitmaps).
    struct SysInfo {
        int32_t OSPlatform = 2;
    };
    SysInfo SysInfo1;

    std::array<PictureHolder*, kPictureHolderCount> Picture40{};
    RichTextBox* RichTextBox1 = nullptr;  // hidden: normalises the RTF of MarkupToRtf

    // Creates Picture40(1) .. Picture40(50) as copies of Picture40(0).
    void Form_Load();
};

// The auxiliary form, loaded (hidden) on first use.
Form1& AuxForm();
// The auxiliary form if it has been loaded, else nullptr.
Form1* AuxFormIfLoaded();
// Unloads the auxiliary form with its picture holders.
void UnloadAuxForm();

}  // namespace lq
