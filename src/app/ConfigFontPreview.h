// The sample of a chat view that the fonts and colours window shows: the edited font and
// colours of the view whose page is open (the main view on the other pages) and a few lines that
// show each element (talk with its handle, a "☆" notice, an accent word, a URL and a mail
// address; on the auxiliary view's page, lines of its kinds).
#pragma once

#include <string>
#include <vector>

#include "app/ConfigForm.h"
#include "views/ViewColor.h"

namespace corvel {

struct TPreviewLine {
  std::string text;
  TColor color;  // the line's own colour (talk lines: the font colour)
};

struct TChatPreview {
  TFontSpec font;
  TColor background = 0xFFFFFF;
  TColor handle = 0, accent = 0, accentBack = 0, mail = 0, url = 0;
  bool auxiliary = false;            // the auxiliary view: no talk colours, no accents
  std::vector<std::string> accents;  // as the view matches them (folded)
  std::vector<TPreviewLine> lines;
};

// The sample for `page` of the fonts and colours window `form`, from the values being edited.
TChatPreview FontPreview(const TConfigForm& form, int page);

}  // namespace corvel
