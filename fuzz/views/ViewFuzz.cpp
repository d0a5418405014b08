// Arbitrary texts through the chat view model: added with and without wrapping and animation,
// selected by mouse and keys, copied, searched for links, painted, and loaded as replacements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/CorvelView.h"
#include "views/FoldText.h"
#include "views/TextMeasure.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t wrap = data[0], flags = data[1], px = data[2], py = data[3];
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

  FakeEventLoop loop;
  TScriptedUiServices ui;
  TFixedCellMeasure measure(8, 16);
  TPaintGuard guard;
  TCorvelView view(loop, ui, measure, guard);
  TViewGeometry g;
  g.width = 20 + (wrap % 40) * 8;
  g.height = 6 + (flags % 5) * 16;
  g.clientWidth = (wrap % 40) * 8;
  g.clientHeight = (flags % 5) * 16;
  view.SetGeometry(g);
  view.SetScrollBar(TScrollBarKind::Both);
  view.SetIgnoreMotion(flags & 0x08);
  view.SetEightyColumns(flags & 0x10);
  view.SetNormalMode(flags & 0x20);
  view.SetCaret(true);
  view.FocusIn();
  view.SetAccents({text.substr(0, 3), "abc"});
  view.ReplaceFonts().Add({0x8140, 0x41, "X"});

  // Pieces separated by newlines become separate added texts.
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      view.AddLine(text.substr(start, i - start));
      start = i + 1;
    }
  }
  view.InsertLine(0, text);
  view.SetLine(1, text.substr(0, text.size() / 2));

  view.MouseDown(TMouseButton::Left, {}, px, py);
  view.MouseMove({}, px * 3 - 200, py * 2 - 100);
  view.MouseUp(TMouseButton::Left, {}, px * 3 - 200, py * 2 - 100);
  view.CopySelection();
  view.KeyDown(TViewKey::Right, {.shift = true});
  view.KeyDown(TViewKey::Down, {.shift = true});
  view.KeyDown(TViewKey::Left, {});
  view.CopySelection();
  view.FirstLinkInLine();
  view.LinkAt(view.PointToTextPos(px, py, false));
  // Positions of any value, as a caller may hand them.
  view.SetSelStart({px - 100, py - 100});
  view.SetSelEnd({static_cast<int>(text.size()) - px, py * 97});
  view.SelectedText();
  view.RedrawBuffer();
  view.LinkAt({px, py % 8});
  view.Click();
  view.DblClick();
  view.MouseDown(TMouseButton::Left, {}, py, px);
  view.KeyDown(TViewKey::PageDown, {});
  view.VScroll(scThumbTrack, px);
  view.HScroll(scLineDown);
  loop.Advance(1000);
  view.Paint();
  FoldTextWithMap(text);
  if (flags & 0x40) view.DeleteLine(0);
  if (flags & 0x80) view.Clear();
  return 0;
}
