#pragma once
// Small metafiles written with libUEMF for the player's tests. Each holds the same picture on a
// 1000 x 1000 logical area: a red filled square at 100..400 with a black outline, a blue dashed
// line across at y 500, a black Japanese text at (100, 600) 100 units high, and a 2 x 2 green
// bitmap stretched over 600..900.

#include <uemf.h>

#include <QByteArray>
#include <functional>

namespace lqtest {

enum class MetafileFixture { Emf, Wmf, PlaceableWmf };

QByteArray MakeMetafileFixture(MetafileFixture kind);

// An EMF of the fixtures' device (1000 x 1000 reference pixels over 100 mm) with a red solid
// brush and a black pen selected, then the records `draw` appends, then its end.
QByteArray MakeEmfDrawing(const std::function<void(EMFTRACK*, EMFHANDLES*)>& draw);

}  // namespace lqtest
