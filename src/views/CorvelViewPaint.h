// Painting as data: what the chat view draws into its off-screen buffer, as a list of fills,
// texts and inverted rectangles that the widget executes in order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "views/ViewColor.h"

namespace corvel {

class TAnalysis;
class TCorvelLineStore;
class ITextMeasure;
class TReplaceFontList;

struct TPaintOp {
  enum TKind : std::uint8_t { Fill, Text, Invert };
  TKind kind = Fill;
  int x = 0, y = 0;           // the rectangle's or the text's top left
  int width = 0, height = 0;  // Fill and Invert
  TColor color = clBlack;     // fill or text colour
  bool underline = false;
  std::string text;      // CP932, drawn with a transparent background
  std::string fontName;  // empty: the control font
  bool operator==(const TPaintOp&) const = default;
};
using TPaintList = std::vector<TPaintOp>;

// The view's colours and effect switches that decide how a line is drawn.
struct TLineStyle {
  TColor color = clWindow;  // the control colour
  TColor fontColor = clWindowText;
  TColor accentColor = clBlack, accentBackColor = clWindow;
  TColor addressColor = clBlack, mailAddressColor = clBlack;
  TColor convColor = clBlack, pageColor = clBlack, userColor = clBlack, handleColor = clBlack;
  bool ignoreEffect = false, ignoreAccent = false, normalMode = true;
  int lineHeight = 0;
  int vSpace = 0;
  bool operator==(const TLineStyle&) const = default;
};

// A run of a stored line that something outside the line marks (the matches of a find): its
// bytes from `start` (0-based, in the text without the continuation marker), drawn in `text`
// on `back`.
struct TLineMark {
  int start = 0;
  int length = 0;
  TColor back = clWindow;
  TColor text = clBlack;
  bool operator==(const TLineMark&) const = default;
};

// Who marks runs of the stored lines; asked for each line as it is drawn.
class ILineMarks {
 public:
  virtual ~ILineMarks() = default;
  // Appends the marks of stored line `index`, in drawing order (the last drawn on top).
  virtual void MarksOn(int index, std::vector<TLineMark>& out) const = 0;
};

// Draws one stored line: base colour by kind, handle part, links across wrapped lines, accent
// matches and replaced characters.
class TCorvelLinePainter {
 public:
  TCorvelLinePainter(const TCorvelLineStore& lines, const ITextMeasure& measure,
                     TAnalysis& classifier, const std::vector<std::string>& accents,
                     const TReplaceFontList& replacements)
      : lines_(lines),
        measure_(&measure),
        classifier_(classifier),
        accents_(accents),
        replacements_(replacements) {}

  void PaintLine(int index, int x, int y, const TLineStyle& style, TPaintList& out) const;
  // The stored lines changed other than by lines added at the end: kinds found before are
  // found again.
  void Forget() { kinds_.clear(); }
  void SetMeasure(const ITextMeasure& measure) { measure_ = &measure; }
  // Marks drawn over every line after its accents (null: none).
  void SetMarks(const ILineMarks* marks) { marks_ = marks; }

 private:
  // The line kind of the logical line up to this stored line (remembered: a long logical line
  // is classified once, not on every redraw).
  int KindOf(int index, std::string_view t) const;
  void PaintLinks(int index, std::string_view t, int x, int y, const TLineStyle& style,
                  TPaintList& out) const;
  void PaintAccents(std::string_view t, int x, int y, const TLineStyle& style,
                    TPaintList& out) const;
  void PaintMarks(std::string_view t, int x, int y, const TLineStyle& style,
                  const std::vector<TLineMark>& marks, TPaintList& out) const;
  // A replaced character inside a mark keeps the mark's background.
  void PaintReplacements(std::string_view t, int x, int y, TColor base, const TLineStyle& style,
                         const std::vector<TLineMark>& marks, TPaintList& out) const;

  const TCorvelLineStore& lines_;
  const ITextMeasure* measure_;
  TAnalysis& classifier_;
  const std::vector<std::string>& accents_;
  const TReplaceFontList& replacements_;
  const ILineMarks* marks_ = nullptr;
  mutable std::vector<TLineMark> lineMarks_;  // scratch
  struct TKnownKind {
    int kind;
    bool continues;
  };
  mutable std::unordered_map<int, TKnownKind> kinds_;
};

}  // namespace corvel
