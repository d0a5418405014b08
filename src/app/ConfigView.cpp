// "表示設定": what the input window shows (its buttons, panels, status bar and caption parts)
// and how the chat views lay out their lines. The windows take the values with OK.
#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"

namespace corvel {

TConfigDialogParts ViewDialog(TCorvelApp& app) {
  TInputForm& input = app.Input();
  TInputSettings& s = input.Settings();
  const TInputSettings d;
  auto flag = [](const char* name, const char* caption, bool& member, bool def) {
    return BoolField("View", name, caption, member, def);
  };
  TConfigPage window{"\x93\xfc\x97\xcd\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45",
                     {}};  // 入力ウィンドウ
  window.fields.push_back(
      flag("I-Button",
           "\x83\x74\x83\x40\x83\x93\x83\x4e\x83\x56\x83\x87\x83\x93\x83\x4c\x81\x5b\x82\xcc\x83"
           "\x7b\x83\x5e\x83\x93\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&F)",
           s.button, d.button));  // ファンクションキーのボタンを表示する(&F)
  window.fields.push_back(
      flag("I-HandlePanel",
           "\x83\x6e\x83\x93\x83\x68\x83\x8b\x97\x93\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&H)",
           s.handlePanel, d.handlePanel));  // ハンドル欄を表示する(&H)
  window.fields.push_back(flag("I-BeoffButton",
                               "\x81\x75\x97\xa3\x90\xc8\x81\x76\x83\x7b\x83\x5e\x83\x93\x82\xf0"
                               "\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&B)",
                               s.beoffButton, d.beoffButton));  // 「離席」ボタンを表示する(&B)
  window.fields.push_back(flag("I-CenterButton",
                               "\x81\x75\x92\x86\x89\x9b\x81\x76\x83\x7b\x83\x5e\x83\x93\x82\xf0"
                               "\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&C)",
                               s.centerButton, d.centerButton));  // 「中央」ボタンを表示する(&C)
  window.fields.push_back(flag("I-RightButton",
                               "\x81\x75\x89\x45\x8a\xf1\x81\x76\x83\x7b\x83\x5e\x83\x93\x82\xf0"
                               "\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&R)",
                               s.rightButton, d.rightButton));  // 「右寄」ボタンを表示する(&R)
  window.fields.push_back(
      flag("I-Addspace", "\x95\x94\x95\x69\x82\xcc\x8a\xd4\x82\xf0\x8b\xf3\x82\xaf\x82\xe9(&A)",
           s.addspace, d.addspace));  // 部品の間を空ける(&A)
  window.fields.push_back(
      flag("I-Addspace98",
           "\x98\x67\x82\xcc\x8e\xfc\x82\xe8\x82\xf0\x8d\x4c\x82\xad\x8b\xf3\x82\xaf\x82\xe9(&W)",
           s.addspace98, d.addspace98));  // 枠の周りを広く空ける(&W)

  TConfigPage status{"\x83\x58\x83\x65\x81\x5b\x83\x5e\x83\x58\x83\x6f\x81\x5b",
                     {}};  // ステータスバー
  status.fields.push_back(flag("I-Status",
                               "\x83\x58\x83\x65\x81\x5b\x83\x5e\x83\x58\x83\x6f\x81\x5b\x82\xf0"
                               "\x95\x5c\x8e\xa6\x82\xb7\x82\xe9(&S)",
                               s.status, d.status));  // ステータスバーを表示する(&S)
  status.fields.push_back(
      flag("I-RepagePanel",
           "\x83\x79\x81\x5b\x83\x57\x8d\xc4\x91\x97\x90\x4d\x97\x70\x82\xcc\x94\xd4\x8d\x86(&P)",
           s.repagePanel, d.repagePanel));  // ページ再送信用の番号(&P)
  status.fields.push_back(flag(
      "I-ScrPanel", "\x83\x58\x83\x4e\x83\x89\x83\x93\x83\x75\x83\x8b\x83\x52\x81\x5b\x83\x68(&C)",
      s.scrPanel, d.scrPanel));  // スクランブルコード(&C)
  status.fields.push_back(
      flag("I-MonPanel",
           "\x83\x82\x83\x6a\x83\x5e\x92\x86\x82\xcc\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b(&M)",
           s.monPanel, d.monPanel));  // モニタ中のチャンネル(&M)
  status.fields.push_back(
      flag("I-ActivePanel",
           "\x94\xad\x8c\xbe\x92\x86\x82\xcc\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b(&A)",
           s.activePanel, d.activePanel));  // 発言中のチャンネル(&A)
  status.fields.push_back(flag("I-OFFPanel", "\x8e\xa9\x93\xae\x90\xd8\x92\x66(&O)", s.offPanel,
                               d.offPanel));  // 自動切断(&O)
  status.fields.push_back(flag("I-PopupPanel",
                               "\x83\x7c\x83\x62\x83\x76\x83\x41\x83\x62\x83\x76(&U)", s.popupPanel,
                               d.popupPanel));  // ポップアップ(&U)

  TConfigPage caption{"\x83\x5e\x83\x43\x83\x67\x83\x8b\x83\x6f\x81\x5b", {}};  // タイトルバー
  caption.fields.push_back(flag("I-NTimePanel", "\x8c\xbb\x8d\xdd\x82\xcc\x8e\x9e\x8d\x8f(&T)",
                                s.nTimePanel, d.nTimePanel));  // 現在の時刻(&T)
  caption.fields.push_back(flag("I-TimePanel", "\x90\xda\x91\xb1\x8e\x9e\x8a\xd4(&C)", s.timePanel,
                                d.timePanel));  // 接続時間(&C)
  caption.fields.push_back(flag("I-NDayPanel", "\x93\xfa\x95\x74\x82\xc6\x8e\x9e\x8d\x8f(&D)",
                                s.nDayPanel, d.nDayPanel));  // 日付と時刻(&D)
  caption.fields.push_back(
      flag("I-NCostPanel", "\x97\xbf\x8b\xe0(&K)", s.nCostPanel, d.nCostPanel));  // 料金(&K)
  caption.fields.push_back(
      flag("I-RTimePanel", "\x92\xe8\x8a\x7a\x90\xa7\x82\xcc\x8e\x63\x82\xe8\x8e\x9e\x8a\xd4(&R)",
           s.rTimePanel, d.rTimePanel));  // 定額制の残り時間(&R)

  TTerminalForm& t = app.Terminal();
  TConfigPage chat{"\x83\x60\x83\x83\x83\x62\x83\x67\x89\xe6\x96\xca", {}};  // チャット画面
  TConfigField vspace = AccessorField<int>(
      "View", "VSpaceMargin", "\x8d\x73\x8a\xd4\x81\x69\x83\x68\x83\x62\x83\x67\x81\x6a(&V)",
      TConfigKind::Integer, 1,  // 行間（ドット）(&V)
      [&t] { return t.VSpaceMargin(); }, [&t](const int& n) { t.SetVSpaceMargin(n); });
  vspace.min = 0;
  vspace.max = 16;
  chat.fields.push_back(std::move(vspace));
  chat.fields
      .push_back(
          AccessorField<bool>(
              "Etc", "EightyColumns",
              "80\x8c\x85\x82\xc5\x90\xdc\x82\xe8\x95\xd4\x82\xb7\x81\x69\x83\x45\x83\x42\x83\x93"
              "\x83\x68\x83\x45\x82\xcc\x95\x9d\x82\xc9\x82\xe6\x82\xe7\x82\xc8\x82\xa2\x81\x6a(&"
              "E)",  // 80桁で折り返す（ウィンドウの幅によらない）(&E)
              TConfigKind::Bool, false, [&t] { return t.EightyColumns(); },
              [&t](const bool& on) { t.SetEightyColumns(on); }));
  chat.fields.push_back(AccessorField<bool>(
      "Etc", "HalfScroll",
      "\x83\x79\x81\x5b\x83\x57\x92\x50\x88\xca\x82\xcc\x83\x58\x83\x4e\x83\x8d\x81\x5b\x83\x8b\x82"
      "\xf0\x94\xbc\x83\x79\x81\x5b\x83\x57\x82\xc9\x82\xb7\x82\xe9(&H)",
      TConfigKind::Bool, false,  // ページ単位のスクロールを半ページにする(&H)
      [&t] { return t.HalfScroll(); }, [&t](const bool& on) { t.SetHalfScroll(on); }));
  chat.fields.push_back(AccessorField<bool>(
      "Etc", "LogAccent",
      "\x83\x8d\x83\x4f\x89\xe6\x96\xca\x82\xc5\x82\xe0\x8b\xad\x92\xb2\x95\xb6\x8e\x9a\x82\xf0\x95"
      "\x5c\x8e\xa6\x82\xb7\x82\xe9(&L)",
      TConfigKind::Bool, true,  // ログ画面でも強調文字を表示する(&L)
      [&t] { return t.LogAccent(); }, [&t](const bool& on) { t.SetLogAccent(on); }));

  std::vector<TConfigPage> pages;
  pages.push_back(std::move(window));
  pages.push_back(std::move(status));
  pages.push_back(std::move(caption));
  pages.push_back(std::move(chat));
  // The input window lays itself out again and rebuilds its caption.
  return {std::move(pages), [&input] { input.SettingsChanged(); }};
}

}  // namespace corvel
