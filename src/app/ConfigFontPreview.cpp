#include "app/ConfigFontPreview.h"

#include "core/Analysis2.h"
#include "views/FoldText.h"
#include "views/TerminalValues.h"

namespace corvel {

namespace {

using namespace terminal_values;

template <class T>
T ValueOf(const TConfigForm& form, const std::string& section, const std::string& name, T def) {
  const auto at = form.Find(section, name);
  if (!at) return def;
  const T* v = std::get_if<T>(&form.Value(at->first, at->second));
  return v ? *v : def;
}

// The sample's texts.
const char* const kOwnHandle = "\x83\x5e\x83\x8d\x81\x5b";  // タロー
const char* const kTalk1 =
    "(12,\x83\x6e\x83\x69\x83\x52)"
    "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x42\x8d\xa1\x93\xfa\x82\xcd\x8a\xa6\x82\xa2\x82"
    "\xc5\x82\xb7\x82\xcb";  // (12,ハナコ)こんにちは。今日は寒いですね
const char* const kTalk2 =
    "(7,\x83\x5e\x83\x8d\x81\x5b)"
    "\x90\xe1\x82\xaa\x8d\x7e\x82\xc1\x82\xc4\x82\xab\x82\xdc\x82\xb5\x82\xbd\x81\x42\x8e\xca\x90"
    "\x5e\x82\xcd http://www.nifty.ne.jp/ \x82\xc9";  // (7,タロー)雪が降ってきました。写真は
                                                      // http://www.nifty.ne.jp/ に
const char* const kTalk3 =
    "(12,\x83\x6e\x83\x69\x83\x52)\x83\x5e\x83\x8d\x81\x5b\x82\xb3\x82\xf1\x81\x41mail@nifty.ne.jp "
    "\x82\xc9\x91\x97\x82\xc1\x82\xc4\x82\xcb";  // (12,ハナコ)タローさん、mail@nifty.ne.jp
                                                 // に送ってね
const char* const kNotice =
    "\x81\x99\x82\x62\x82\x67\x82\x50\x82\xc9\x93\xfc\x82\xe8\x82\xdc\x82\xb5\x82\xbd";  // ☆ＣＨ１に入りました
const char* const kListing =
    "  12 \x83\x6e\x83\x69\x83\x52      7 \x83\x5e\x83\x8d\x81\x5b";  //   12 ハナコ      7 タロー
const char* const kPage =
    "\x83\x79\x81\x5b\x83\x57 from ABC12345: \x82\xb1\x82\xf1\x82\xce\x82\xf1\x82\xcd";  // ページ
                                                                                         // from
                                                                                         // ABC12345:
                                                                                         // こんばんは

}  // namespace

TChatPreview FontPreview(const TConfigForm& form, int page) {
  int view = 0;  // the main view unless the page is another view's
  for (int i = 0; i < 4; ++i) {
    const auto at = form.Find(std::string(kFontSections[i]), "");
    if (at && at->first == page) view = i;
  }
  TChatPreview p;
  p.font = ValueOf(form, std::string(kFontSections[view]), "", TFontSpec{});
  p.background = ValueOf(form, "View", std::string(kBackNames[view]), kBackDefaults[view]);
  p.accent = ValueOf(form, "View", "Accent-Color", kAccentDefault);
  p.accentBack = ValueOf(form, "View", "Accent-BackColor", kAccentBackDefault);
  p.mail = ValueOf(form, "View", "EmailAddress-Color", kMailDefault);
  p.url = ValueOf(form, "View", "URL-Color", kUrlDefault);
  if (view == 3) {
    p.auxiliary = true;
    p.handle = p.font.color;
    p.lines = {{kListing, ValueOf(form, "View", std::string(kKindNames[1]), kKindDefaults[1])},
               {kPage, ValueOf(form, "View", std::string(kKindNames[2]), kKindDefaults[2])},
               {"/who", ValueOf(form, "View", std::string(kKindNames[3]), kKindDefaults[3])},
               {kNotice, ValueOf(form, "View", std::string(kKindNames[4]), kKindDefaults[4])}};
    return p;
  }
  p.handle = ValueOf(form, "View", std::string(kHandleNames[view]), kHandleDefault);
  const TColor notice = ValueOf(form, "View", std::string(kNoticeNames[view]), kNoticeDefault);
  p.accents = {TrimBlanks(FoldText(kOwnHandle))};
  p.lines = {
      {kNotice, notice}, {kTalk1, p.font.color}, {kTalk2, p.font.color}, {kTalk3, p.font.color}};
  return p;
}

}  // namespace corvel
