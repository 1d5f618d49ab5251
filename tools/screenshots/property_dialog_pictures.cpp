// Pictures of the property dialogs of the page objects for a person to look at.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "markup/rtf_conversions.h"
#include "page/paint/arrow_kind_pictures.h"
#include "page/properties/arrow_dialog.h"
#include "page/properties/picture_dialog.h"
#include "page/properties/shape_dialog.h"
#include "page/properties/text_dialog.h"
#include "pictures.h"
#include "property_dialogs_fixture.h"

using namespace lq;

namespace {

// Each dialog is built only after its own record and DialogString are set, then saved as a PNG in
// the picture folder.
class PropertyDialogPictures : public lqtest::PropertyDialogTest {
protected:
    // "arrow_list" becomes propdlg_arrow_list.png in the folder.
    static QString PathOf(const char* name) {
        return lqshots::PicturePath(QStringLiteral("propdlg_%1.png").arg(QLatin1String(name)));
    }
    static void Save(QWidget& w, const char* name) {
        w.show();
        w.grab().save(PathOf(name));
    }
};

TEST_F(PropertyDialogPictures, Screenshots) {
    ArrowCount = 1;
    ArrowObjects[0] = ArrowRecord{0, 1, 0, 1, 0x0000FF, 0x00FFFF, 30, 30, 10, 9, 0, 2};
    DialogString = QStringLiteral("4, 0");
    Form8_Arrow arrow;
    Save(arrow, "arrow");

    // The kind list open on its pictures, drawn as the list shows its rows.
    const auto pictures = ArrowKindPictures(arrow.ImageCombo1->iconSize());
    // Sixteen rows of 20 pixels make the image 320 high; row 3 has its picture at y 62 and its
    // text baseline at y 75.
    QImage list(260, 16 * 20, QImage::Format_RGB32);
    list.fill(Qt::white);
    {
        QPainter p(&list);
        p.setFont(arrow.ImageCombo1->font());
        for (int k = 0; k < 16; ++k) {
            // The index needs at least 16 pictures and 16 combo items.
            p.drawImage(2, k * 20 + 2, pictures[static_cast<size_t>(k)]);
            p.drawText(56, k * 20 + 15, arrow.ImageCombo1->itemText(k));
        }
    }
    // Only the save is checked, not what the picture shows.
    EXPECT_TRUE(list.save(PathOf("arrow_list")));
    arrow.ImageCombo1->showPopup();
    // The popup list lives in its own top-level window, so that window is grabbed rather than the
    // combo box.
    Save(*arrow.ImageCombo1->view()->window(), "arrow_popup");

    CircleCount = 1;
    CircleObjects[0] = ShapeRecord{0.5f, 0.5f, 0.1f, 0.05f, 0, 0x0000FF, 0, 0, 0x00FF00, 2, 1};
    DialogString = QStringLiteral("3, 0");
    Form8_Circle circle;
    circle.SetShapeCaptions(Form8_Circle::kCircle);
    Save(circle, "circle");

    ImageObjects[1].State = 1;
    ImageObjects[1].BorderShown = 1;
    ImageObjects[1].BorderWidth = 5;
    ImageObjects[1].BorderColor = 0xFF0000;
    DialogString = QStringLiteral("1, 1");
    Form8_Picture picture;
    picture.setWindowTitle(QStringLiteral("イメージ等の変更"));
    Save(picture, "picture");

    TextCount = 1;
    TextRecord& t = TextObjects[0];
    t.Font = FontRecord{QStringLiteral("Times New Roman"), 24, -1, 0, 0, 0, 0, 0};
    t.Markup = QStringLiteral("\\<Absorbance at 500 nm\\>");
    // The RTF is made from the same markup and font, so the two fields agree.
    t.Rtf = MarkupToRtf(t.Markup, t.Font, 0);
    DialogString = QStringLiteral("5, 0");
    Form8_Text text;
    Save(text, "text");
}

}  // namespace
