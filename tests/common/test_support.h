#pragma once
// Helpers shared by every test program.

#include <QString>

namespace lqtest {

// Path of a real instrument file under the shared test data folder.
QString TestDataPath(const QString& relative);
// Path of a fixture kept in tests/fixtures.
QString FixturePath(const QString& relative);
// A fresh empty folder for this test (removed at exit), also set as LUMAQUILL_HOME.
QString FreshProgramFolder();

}  // namespace lqtest
