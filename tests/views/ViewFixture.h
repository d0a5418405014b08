// A chat view on a fake loop with a fixed-cell measure (8 x 16 pixels a byte), sized so that it
// wraps at a given byte width and shows a given number of lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sjis.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/CorvelView.h"
#include "views/TextMeasure.h"

namespace corvel::test {

constexpr int kCell = 8;
constexpr int kLine = 16;

// The window as the view asks it: counts what the view requested.
class TRecordingHost : public ICorvelViewHost {
 public:
  void BufferRedrawn() override { ++redrawn; }
  void Invalidate() override { ++invalidated; }
  void PaintNow() override { ++paintedNow; }
  void ScrollBarsChanged() override {}
  void CaretChanged() override {}
  void FrameChanged() override {}
  void FontChanged() override {}
  void TakeFocus() override { ++focusTaken; }
  void BringToFront() override {}
  void ShowPopupMenu(int, int) override { ++popups; }
  int redrawn = 0, invalidated = 0, paintedNow = 0, focusTaken = 0, popups = 0;
};

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() { view.SetHost(&host); }

  // Wraps at `wrap` bytes and shows `visible` lines; the client area is as wide as the wrap.
  void Size(int wrap, int visible) {
    TViewGeometry g;
    g.width = 20 + wrap * kCell;
    g.height = 6 + visible * kLine;
    g.clientWidth = wrap * kCell;
    g.clientHeight = visible * kLine;
    view.SetGeometry(g);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    view.GetLines(out);
    return out;
  }
  // Pixel point of a 1-based column on a visible stored line (the cell's left half).
  static int X(int column) { return (column - 1) * kCell + 2; }
  int Y(int line) const { return (line - view.TopLine()) * kLine + 4; }

  FakeEventLoop loop;
  TScriptedUiServices ui;
  TFixedCellMeasure measure{kCell, kLine};
  TPaintGuard guard;
  TRecordingHost host;
  TCorvelView view{loop, ui, measure, guard};
};

}  // namespace corvel::test
