// The main window's menu tree: the commands, the per-slot item arrays and the recent-file array.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/drawing/fonts.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Menus are drawn in the Japanese desktop's menu face.
QFont MenuFont() { return FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), 9); }

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* AddSubmenu(QMenu* menu, const char* name, const char* caption) {
    QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
    sub->setObjectName(QString::fromLatin1(name));
    sub->setFont(MenuFont());
    return sub;
}

QMenu* AddTopMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->setFont(MenuFont());
    return menu;
}

}  // namespace

std::array<SlotMenu*, 9> UV_Form1::SlotMenus() {
    return {&m110, &m111, &m112, &m113, &m114, &m201, &m31, &m51, &m61};
}

// The menus as they are at design time: item 0 of each per-slot array, the recent-file separator.
void UV_Form1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(MenuFont());

    m1 = AddTopMenu(bar, "m1", "ファイル　　　  ");
    m15 = AddItem(m1, "m15", "*データ(*.LQF)読込み");
    m12 = AddItem(m1, "m12", "  複数ﾃﾞｰﾀ一括読込(*.jwsv, ASCII)");
    m1006 = AddSeparator(m1, "m1006");
    m11_0 = AddSubmenu(m1, "m11_0", "  表示ｽﾍﾟｸﾄﾙの個別読込");
    m11_1 = AddSubmenu(m1, "m11_1", "  差し引くﾃﾞｰﾀの個別読込");
    m1003 = AddSeparator(m1, "m1003");
    m16 = AddItem(m1, "m16", "*全データの保存(*.LQF)");
    m13 = AddItem(m1, "m13", "一括保存（ASCIIデータ）");
    m11_3 = AddSubmenu(m1, "m11_3", "  表示ｽﾍﾟｸﾄﾙの個別保存(ASCII)");
    m11_4 = AddSubmenu(m1, "m11_4", "  表示ｽﾍﾟｸﾄﾙの個別保存(JCAMP)");
    m1004 = AddSeparator(m1, "m1004");
    m11_2 = AddSubmenu(m1, "m11_2", "  表示ｽﾍﾟｸﾄﾙの個別削除");
    m17 = AddItem(m1, "m17", "  全スペクトルの削除");
    m1001 = AddSeparator(m1, "m1001");
    m41 = AddItem(m1, "m41", "*スペクトルの印刷・編集");
    m42 = AddItem(m1, "m42", "  プリンターモードの設定");
    m1002 = AddSeparator(m1, "m1002");
    m81 = AddItem(m1, "m81", "  吸収・蛍光スペクトルモードの変更");
    RecentFile.push_back(AddSeparator(m1, "RecentFile"));
    RecentFile[0]->setVisible(false);
    m1005 = AddSeparator(m1, "m1005");
    m71 = AddItem(m1, "m71", "終了");

    m2 = AddTopMenu(bar, "m2", "表示変更　　　　");
    m20 = AddSubmenu(m2, "m20", "表示方法等の設定");
    m200 = AddItem(m20, "m200", "一括設定");
    m21 = AddItem(m2, "m21", "表示範囲の設定");
    m2001 = AddSeparator(m2, "m2001");
    m23 = AddItem(m2, "m23", "印刷用　色・Font・線幅の設定");
    m24 = AddItem(m2, "m24", "表示用　Font等の設定");

    m3 = AddTopMenu(bar, "m3", "BaseLineの変更 ");
    m32 = AddItem(m3, "m32", "BaseLineのPoint数変更");
    m33 = AddSubmenu(m3, "m33", "BaseLineの補正");

    m5 = AddTopMenu(bar, "m5", "ﾊﾟﾗﾒｰﾀｰ/積分の表示　　");
    m6 = AddTopMenu(bar, "m6", "ピーク検出　　");

    m9 = AddTopMenu(bar, "m9", "その他　　　　");
    m91 = AddItem(m9, "m91", "バージョン情報");
    m92 = AddItem(m9, "m92", "User情報");
    m93 = AddItem(m9, "m93", "環境設定");

    // Deleting and the information boxes are the window's own commands.
    connect(m17, &QAction::triggered, this, [this] { m17_Click(); });
    connect(m91, &QAction::triggered, this, [this] { m91_Click(); });
    connect(m92, &QAction::triggered, this, [this] { m92_Click(); });

    CreateSlotMenuItems(0);
}

// Item i of every per-slot array, each in its own menu. The baseline and delete items are the
// window's own commands; the folders that fill in the others connect them when the start installs the commands.
void UV_Form1::CreateSlotMenuItems(int i) {
    struct Home {
        SlotMenu* items;
        QMenu* menu;
        const char* name;
    };
    const Home homes[] = {
        {&m110, m11_0, "m110"}, {&m111, m11_1, "m111"}, {&m112, m11_2, "m112"},
        {&m113, m11_3, "m113"}, {&m114, m11_4, "m114"}, {&m201, m20, "m201"},
        {&m31, m33, "m31"},     {&m51, m5, "m51"},      {&m61, m6, "m61"},
    };
    for (const Home& h : homes) {
        QAction* a = h.menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(h.name));
        a->setProperty("Index", i);
        a->setCheckable(true);
        if (i > 0) a->setVisible(false);
        // The check mark says whether the slot holds a spectrum; only the commands set it, so the
        // toggle Qt makes on a click is taken back first, before any handler connected later.
        connect(a, &QAction::triggered, this, [a](bool checked) { a->setChecked(!checked); });
        (*h.items)[i] = a;
    }
    const auto index = static_cast<int16_t>(i);
    connect(m31[i], &QAction::triggered, this, [this, index] { m31_Click(index); });
    connect(m112[i], &QAction::triggered, this, [this, index] { m112_Click(index); });
}

QAction* UV_Form1::LoadRecentFileItem(int16_t Index) {
    if (Index < 1 || Index >= kRecentFileItems) return nullptr;
    while (static_cast<int>(RecentFile.size()) <= Index) {
        const auto k = static_cast<int16_t>(RecentFile.size());
        auto* a = new QAction(m1);
        a->setObjectName(QStringLiteral("RecentFile"));
        a->setProperty("Index", static_cast<int>(k));
        m1->insertAction(m1005, a);
        connect(a, &QAction::triggered, this, [this, k] { emit RecentFileClicked(k); });
        RecentFile.push_back(a);
    }
    return RecentFile[Index];
}

void UV_Form1::UnloadRecentFileItem() {
    if (RecentFile.size() <= 1) return;
    QAction* a = RecentFile.back();
    RecentFile.pop_back();
    m1->removeAction(a);
    a->deleteLater();
}

}  // namespace lq
