// "ﾌｫﾝﾄと色の設定": the fonts of every window and view and their colours, a page per window.
// Each value goes to its window with OK; the windows redraw with it at once.
#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"
#include "views/TerminalValues.h"

namespace corvel {

namespace {

using namespace terminal_values;

TConfigField ColorAccessor(std::string section, std::string name, std::string caption, int def,
                           std::function<int()> get, std::function<void(const int&)> set) {
  return AccessorField<int>(std::move(section), std::move(name), std::move(caption),
                            TConfigKind::Color, def, std::move(get), std::move(set));
}

// A page of one of the terminal window's views: its font and background, and for the main, log
// and monitor views the handle and the single-line entries' colours.
TConfigPage ViewPage(TTerminalForm& t, TTerminalView v, std::string caption) {
  const int i = static_cast<int>(v);
  TConfigPage page{std::move(caption), {}};
  page.fields.push_back(AccessorField<TFontSpec>(
      std::string(kFontSections[i]), "", "\x83\x74\x83\x48\x83\x93\x83\x67(&F)", TConfigKind::Font,
      TFontSpec{},  // フォント(&F)
      [&t, v] { return t.View(v).Font(); },
      [&t, v](const TFontSpec& font) { t.SetViewFont(v, font); }));
  page.fields.push_back(ColorAccessor(
      "View", std::string(kBackNames[i]), "\x94\x77\x8c\x69\x90\x46(&B)",
      kBackDefaults[i],  // 背景色(&B)
      [&t, v] { return t.View(v).Color(); }, [&t, v](const int& c) { t.SetViewColor(v, c); }));
  if (v == TTerminalView::Etc) return page;
  page.fields.push_back(ColorAccessor(
      "View", std::string(kHandleNames[i]), "\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xcc\x90\x46(&H)",
      kHandleDefault,  // ハンドルの色(&H)
      [&t, v] { return t.View(v).HandleColor(); },
      [&t, v](const int& c) { t.SetHandleColor(v, c); }));
  page.fields.push_back(ColorAccessor(
      "View", std::string(kNoticeNames[i]), "\x81\x99\x95\x5c\x8e\xa6\x82\xcc\x90\x46(&N)",
      kNoticeDefault,  // ☆表示の色(&N)
      [&t, v] { return t.NoticeColor(v); }, [&t, v](const int& c) { t.SetNoticeColor(v, c); }));
  return page;
}

}  // namespace

TConfigDialogParts FontDialog(TCorvelApp& app) {
  TTerminalForm& t = app.Terminal();
  std::vector<TConfigPage> pages;
  pages.push_back(
      ViewPage(t, TTerminalView::Main, "\x83\x81\x83\x43\x83\x93\x89\xe6\x96\xca"));  // メイン画面
  pages.push_back(ViewPage(t, TTerminalView::Log, "\x83\x8d\x83\x4f\x89\xe6\x96\xca"));  // ログ画面
  pages.push_back(ViewPage(t, TTerminalView::Monitor,
                           "\x83\x82\x83\x6a\x83\x5e\x89\xe6\x96\xca"));  // モニタ画面
  TConfigPage etc =
      ViewPage(t, TTerminalView::Etc, "\x95\xe2\x8f\x95\x89\xe6\x96\xca");  // 補助画面
  // 一覧表示の色(&W) 個人メッセージの色(&P) コマンドの色(&C) ☆表示の色(&N) プロフィールの色(&R)
  const char* const kindCaptions[6] = {
      "",
      "\x88\xea\x97\x97\x95\x5c\x8e\xa6\x82\xcc\x90\x46(&W)",
      "\x8c\xc2\x90\x6c\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57\x82\xcc\x90\x46(&P)",
      "\x83\x52\x83\x7d\x83\x93\x83\x68\x82\xcc\x90\x46(&C)",
      "\x81\x99\x95\x5c\x8e\xa6\x82\xcc\x90\x46(&N)",
      "\x83\x76\x83\x8d\x83\x74\x83\x42\x81\x5b\x83\x8b\x82\xcc\x90\x46(&R)",
  };
  for (int k = 1; k < 6; ++k)
    etc.fields.push_back(ColorAccessor(
        "View", std::string(kKindNames[k]), kindCaptions[k], kKindDefaults[k],
        [&t, k] { return t.KindColor(k); }, [&t, k](const int& c) { t.SetKindColor(k, c); }));
  pages.push_back(std::move(etc));

  const TCorvelView& main = t.TerminalViewer();
  TConfigPage marks{"\x8b\xad\x92\xb2\x81\x45\x83\x8a\x83\x93\x83\x4e", {}};  // 強調・リンク
  marks.fields.push_back(ColorAccessor(
      "View", "Accent-Color", "\x8b\xad\x92\xb2\x95\xb6\x8e\x9a\x82\xcc\x90\x46(&A)",
      kAccentDefault,  // 強調文字の色(&A)
      [&main] { return main.AccentColor(); },
      [&t, &main](const int& c) { t.SetAccentColors(c, main.AccentBackColor()); }));
  marks.fields.push_back(ColorAccessor(
      "View", "Accent-BackColor",
      "\x8b\xad\x92\xb2\x95\xb6\x8e\x9a\x82\xcc\x94\x77\x8c\x69\x90\x46(&K)",
      kAccentBackDefault,  // 強調文字の背景色(&K)
      [&main] { return main.AccentBackColor(); },
      [&t, &main](const int& c) { t.SetAccentColors(main.AccentColor(), c); }));
  marks.fields.push_back(ColorAccessor(
      "View", "EmailAddress-Color",
      "\x83\x81\x81\x5b\x83\x8b\x83\x41\x83\x68\x83\x8c\x83\x58\x82\xcc\x90\x46(&M)",
      kMailDefault,  // メールアドレスの色(&M)
      [&main] { return main.MailAddressColor(); },
      [&t, &main](const int& c) { t.SetAddressColors(c, main.AddressColor()); }));
  marks.fields.push_back(ColorAccessor(
      "View", "URL-Color", "URL\x82\xcc\x90\x46(&U)", kUrlDefault,
      [&main] { return main.AddressColor(); },  // URLの色(&U)
      [&t, &main](const int& c) { t.SetAddressColors(main.MailAddressColor(), c); }));
  pages.push_back(std::move(marks));

  TUserForm& users = app.Users();
  TMainForm& mainForm = app.Main();
  TMainFormSettings& ms = mainForm.Settings();
  const TMainFormSettings mainDefaults;
  TPageForm& pageForm = app.Pages();
  TConfigPage lists{"\x88\xea\x97\x97", {}};  // 一覧
  lists.fields.push_back(AccessorField<TFontSpec>(
      "User", "",
      "\x83\x86\x81\x5b\x83\x55\x81\x5b\x88\xea\x97\x97\x82\xcc\x83\x74\x83\x48\x83\x93\x83\x67(&"
      "U)",
      TConfigKind::Font, TFontSpec{},  // ユーザー一覧のフォント(&U)
      [&users] { return users.Font(); }, [&users](const TFontSpec& f) { users.SetFont(f); }));
  lists.fields.push_back(ColorAccessor(
      "View", "U-Color",
      "\x83\x86\x81\x5b\x83\x55\x81\x5b\x88\xea\x97\x97\x82\xcc\x94\x77\x8c\x69\x90\x46(&1)",
      0xFFFFFF, [&users] { return users.Color(); },  // ユーザー一覧の背景色(&1)
      [&users](const int& c) { users.SetColor(c); }));
  lists.fields.push_back(FontField(
      "Main",
      "\x91\x53\x88\xf5\x82\xcc\x88\xea\x97\x97\x82\xcc\x83\x74\x83\x48\x83\x93\x83\x67(&A)",
      ms.MainFont, mainDefaults.MainFont));  // 全員の一覧のフォント(&A)
  lists.fields.push_back(
      ColorField("View", "A-Color",
                 "\x91\x53\x88\xf5\x82\xcc\x88\xea\x97\x97\x82\xcc\x94\x77\x8c\x69\x90\x46(&2)",
                 ms.AColor, mainDefaults.AColor));  // 全員の一覧の背景色(&2)
  lists.fields.push_back(FontField("Pick",
                                   "\x83\x73\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76\x88\xea\x97"
                                   "\x97\x82\xcc\x83\x74\x83\x48\x83\x93\x83\x67(&P)",
                                   ms.PickFont,
                                   mainDefaults.PickFont));  // ピックアップ一覧のフォント(&P)
  lists.fields.push_back(ColorField("View", "P-Color",
                                    "\x83\x73\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76\x88\xea\x97"
                                    "\x97\x82\xcc\x94\x77\x8c\x69\x90\x46(&3)",
                                    ms.PColor,  // ピックアップ一覧の背景色(&3)
                                    mainDefaults.PColor));
  lists.fields.push_back(
      ColorField("View", "PG-Color",
                 "\x83\x79\x81\x5b\x83\x57\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x94\x77"
                 "\x8c\x69\x90\x46(&G)",  // ページウィンドウの背景色(&G)
                 pageForm.Color, 16777215));
  pages.push_back(std::move(lists));

  TInputForm& input = app.Input();
  TInputSettings& is = input.Settings();
  const TInputSettings inputDefaults;
  TConfigPage in{"\x93\xfc\x97\xcd", {}};  // 入力
  in.fields.push_back(
      FontField("Input", "\x93\xfc\x97\xcd\x97\x93\x82\xcc\x83\x74\x83\x48\x83\x93\x83\x67(&I)",
                is.font, inputDefaults.font));  // 入力欄のフォント(&I)
  in.fields.push_back(ColorField("View", "I-Color",
                                 "\x93\xfc\x97\xcd\x97\x93\x82\xcc\x94\x77\x8c\x69\x90\x46(&B)",
                                 is.color, inputDefaults.color));  // 入力欄の背景色(&B)
  in.fields.push_back(
      ColorField("View", "FaceMarkColor",
                 "\x92\x5a\x95\xb6\x93\xfc\x97\xcd\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc"
                 "\x94\x77\x8c\x69\x90\x46(&T)",  // 短文入力ウィンドウの背景色(&T)
                 is.faceMarkColor, inputDefaults.faceMarkColor));
  in.fields.push_back(
      ColorField("Etc", "PageFunctionColor",
                 "\x83\x79\x81\x5b\x83\x57\x81\x69JOB\x94\xd4\x8d\x86\x81\x6a\x82\xcc\x83\x4c\x81"
                 "\x5b\x82\xcc\x90\x46(&J)",  // ページ（JOB番号）のキーの色(&J)
                 is.keys.pageFunctionColor, inputDefaults.keys.pageFunctionColor));
  in.fields.push_back(
      ColorField("Etc", "SendFunctionColor",
                 "\x83\x79\x81\x5b\x83\x57\x81\x69ID\x82\xcc\x82\xdd\x81\x6a\x82\xcc\x83\x4c\x81"
                 "\x5b\x82\xcc\x90\x46(&S)",  // ページ（IDのみ）のキーの色(&S)
                 is.keys.sendFunctionColor, inputDefaults.keys.sendFunctionColor));
  in.fields.push_back(ColorField("Etc", "HandleFunctionColor",
                                 "\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xcc\x83\x4c\x81\x5b\x82\xcc"
                                 "\x90\x46(&H)",  // ハンドルのキーの色(&H)
                                 is.keys.handleFunctionColor,
                                 inputDefaults.keys.handleFunctionColor));
  in.fields.push_back(ColorField("Etc", "StringFunctionColor",
                                 "\x95\xb6\x8e\x9a\x97\xf1\x82\xcc\x83\x4c\x81\x5b\x82\xcc\x90\x46("
                                 "&K)",  // 文字列のキーの色(&K)
                                 is.keys.stringFunctionColor,
                                 inputDefaults.keys.stringFunctionColor));
  pages.push_back(std::move(in));

  // The terminal window and the user list redraw from their setters; the others are told.
  auto applied = [&mainForm, &pageForm, &input] {
    mainForm.AppearanceChanged();
    pageForm.AppearanceChanged();
    input.SettingsChanged();
  };
  return {std::move(pages), applied};
}

}  // namespace corvel
