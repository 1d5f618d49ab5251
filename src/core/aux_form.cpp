/*
 * Builds the hidden auxiliary form on first request and keeps it behind a guarded pointer that
 * empties itself if the form is destroyed. The constructor makes holder 0 and the hidden rich-text
 * box, registers the box, then Form_Load copies holder 0's geometry and AutoSize into holders 1 to
 * 50.
 */
#include "core/aux_form.h"

#include <QPointer>

namespace lq {
namespace {

QPointer<Form1> g_auxForm;

constexpr int32_t kWhite = 0xFFFFFF;

}  // namespace

PictureHolder::PictureHolder(QWidget* parent) : PictureBox(parent) {
    setObjectName(QStringLiteral("Picture40"));
    SetBackColor(kWhite);
    setEnabled(false);
}

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    Picture40[0] = new PictureHolder(this);
    Picture40[0]->setProperty("Index", 0);
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->hide();
    SetHiddenRichTextBox(RichTextBox1);
    Form_Load();
}

void Form1::Form_Load() {
    const PictureHolder* model = Picture40[0];
    for (int i = 1; i < kPictureHolderCount; ++i) {
        auto* holder = new PictureHolder(this);
        holder->setProperty("Index", i);
        holder->setGeometry(model->geometry());
        holder->AutoSize = model->AutoSize;
        Picture40[i] = holder;
    }
}

Form1& AuxForm() {
    if (!g_auxForm) g_auxForm = new Form1();
    return *g_auxForm;
}

Form1* AuxFormIfLoaded() { return g_auxForm.data(); }

void UnloadAuxForm() {
    Form1* form = g_auxForm.data();
    if (!form) return;
    // Cleared before the deferred delete, so an AuxForm call made before the delete runs builds a
    // new form.
    g_auxForm.clear();
    form->deleteLater();
}

}  // namespace lq
