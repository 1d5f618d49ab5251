#pragma once
// What the workspace tests share: a fixture with the settings at their start values and an empty
// page, a workspace that fills every part of the file, and the state as a table of named values
// (every field the workspace file holds), so that two states can be compared field by field.

#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <utility>
#include <vector>

#include "load_test_support.h"

namespace lqtest {

// Named values of the state the workspace file carries. Pictures are listed in painting order
// (their slots may be renumbered by a read), with their file bytes.
using StateTable = std::vector<std::pair<QString, QString>>;
StateTable DescribeWorkspace();

// The arrays of every slot and subtract spectrum, byte for byte: the raw points and the display
// rows with their counts (what DescribeWorkspace leaves out or shows as text).
QByteArray SpectrumArrays();

// Empties the page: no objects, free picture slots with empty pictures, the default order.
void ResetPage();

// Fills spectra, subtract spectra, settings, titles, comments and page objects with values that
// differ from the start values, including pictures of two formats and a picture slot in use that
// the painting order does not list.
void FillWorkspace();

// Bytes of a small PNG and of the head of an enhanced metafile.
QByteArray SmallPng();
QByteArray EmfBytes();

class WorkspaceTest : public LoadTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace lqtest
