// "簡易操作の設定": what a click, Enter and the space bar do in the lists, and how the page and
// call-out keys and the function-key banks act.
#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"

namespace corvel {

TConfigDialogParts SimpleDialog(TCorvelApp& app) {
  TMainFormSettings& main = app.Main().Settings();
  TInputSettings& input = app.Input().Settings();
  const TMainFormSettings mainDefaults;
  const TInputSettings inputDefaults;
  // The action numbers of the lists.
  std::vector<std::string> actions = {
      "\x8c\xc2\x90\x6c\x83\x66\x81\x5b\x83\x5e\x82\xcc\x95\xd2\x8f\x57",
      "\x83\x79\x81\x5b\x83\x57",
      "\x83\x5a\x83\x93\x83\x68",
      "\x95\xa1\x90\x94\x83\x79\x81\x5b\x83\x57",  // 個人データの編集 ページ センド 複数ページ
      "\x83\x76\x83\x8d\x83\x74\x83\x42\x81\x5b\x83\x8b",
      "\x83\x67\x81\x5b\x83\x4e",
      "\x83\x6e\x83\x93\x83\x68\x83\x8b\x8c\xc4\x82\xd1\x8f\x6f\x82\xb5"};  // プロフィール トーク
                                                                            // ハンドル呼び出し
  std::vector<std::string> keyActions = actions;
  keyActions.push_back("/who");
  TConfigPage lists{"\x88\xea\x97\x97", {}};  // 一覧
  lists.fields.push_back(ChoiceField("Etc", "DoubleClick",
                                     "\x83\x5f\x83\x75\x83\x8b\x83\x4e\x83\x8a\x83\x62\x83\x4e(&D)",
                                     main.DoubleClick,  // ダブルクリック(&D)
                                     mainDefaults.DoubleClick, actions));
  lists.fields.push_back(ChoiceField("Etc", "EnterEvent", "Enter\x83\x4c\x81\x5b(&E)",
                                     main.EnterEvent,  // Enterキー(&E)
                                     mainDefaults.EnterEvent, keyActions));
  lists.fields.push_back(ChoiceField("Etc", "SpaceEvent",
                                     "\x83\x58\x83\x79\x81\x5b\x83\x58\x83\x4c\x81\x5b(&S)",
                                     main.SpaceEvent,  // スペースキー(&S)
                                     mainDefaults.SpaceEvent, keyActions));
  TConfigPage keys{"\x83\x4c\x81\x5b", {}};  // キー
  keys.fields.push_back(ChoiceField(
      "Etc", "PageFuncMode", "\x83\x79\x81\x5b\x83\x57\x82\xcc\x83\x4c\x81\x5b(&P)",
      input.pageFuncMode,  // ページのキー(&P)
      inputDefaults.pageFuncMode,
      {"\x93\xfc\x97\xcd\x97\x93\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xde",
       "\x82\xb7\x82\xae\x82\xc9\x91\x97\x90\x4d\x82\xb7\x82\xe9"}));  // 入力欄に書き込む
                                                                       // すぐに送信する
  keys.fields.push_back(
      BoolField("Etc", "HandleFuncMode",
                "\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xcc\x83\x4c\x81\x5b\x82\xc5\x8c\xc4\x82\xd1"
                "\x82\xa9\x82\xaf\x82\xf0\x82\xb7\x82\xae\x82\xc9\x91\x97\x90\x4d\x82\xb7\x82\xe9(&"
                "H)",  // ハンドルのキーで呼びかけをすぐに送信する(&H)
                input.keys.handleFuncMode, inputDefaults.keys.handleFuncMode));
  keys.fields.push_back(
      BoolField("Etc", "ToggleMode",
                "Ctrl\x83\x4c\x81\x5b\x82\xc5\x83\x74\x83\x40\x83\x93\x83\x4e\x83\x56\x83\x87\x83"
                "\x93\x83\x4c\x81\x5b\x82\xcc\x83\x6f\x83\x93\x83\x4e\x82\xf0\x90\xd8\x82\xe8\x91"
                "\xd6\x82\xa6\x82\xe9(&T)",  // Ctrlキーでファンクションキーのバンクを切り替える(&T)
                input.keys.toggleMode, inputDefaults.keys.toggleMode));
  keys.fields.push_back(
      BoolField("Etc", "UseHomeEnd",
                "Home\x81\x45"
                "End\x83\x4c\x81\x5b\x82\xc5\x89\xe6\x96\xca\x82\xf0\x83\x58\x83\x4e\x83\x8d\x81"
                "\x5b\x83\x8b\x82\xb7\x82\xe9(&O)",  // Home・Endキーで画面をスクロールする(&O)
                input.useHomeEnd, inputDefaults.useHomeEnd));
  TInputForm& form = app.Input();
  return {{std::move(lists), std::move(keys)}, [&form] { form.SettingsChanged(); }};
}

}  // namespace corvel
