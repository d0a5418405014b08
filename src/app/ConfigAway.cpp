// "離席ﾓｰﾄﾞの設定": the away handle, the automatic replies while away, the popup mode and the
// automatic disconnection.
#include <fstream>

#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"

namespace corvel {

TConfigDialogParts AwayDialog(TCorvelApp& app) {
  TInputSettings& input = app.Input().Settings();
  TInputSettings defaults;
  const auto exists = [&app](const char* name) {
    return std::ifstream(app.Folder().File(name)).good();
  };
  TConfigPage away{"\x97\xa3\x90\xc8\xd3\xb0\xc4\xde", {}};  // 離席ﾓｰﾄﾞ
  away.fields.push_back(
      BoolField("Etc", "AutoHandleChange",
                "\x97\xa3\x90\xc8\x92\x86\x82\xcd\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xf0\x95\xcf"
                "\x82\xa6\x82\xe9(&H)",  // 離席中はハンドルを変える(&H)
                input.autoHandleChange, defaults.autoHandleChange));
  away.fields.push_back(TextField("Etc", "AutoHandleChangeMacro",
                                  "\x97\xa3\x90\xc8\x92\x86\x82\xcc\x83\x6e\x83\x93\x83\x68\x83\x8b"
                                  "(&M)",  // 離席中のハンドル(&M)
                                  input.autoHandleChangeMacro,
                                  "\x97\xa3\x90\xc8\x92\x86\x81\x46%h"));  // 離席中：%h
  away.fields.push_back(TextField("Etc", "AutoHandleChangePrefix",
                                  "\x97\xa3\x90\xc8\x92\x86\x82\xcc\x93\xaa(&X)",  // 離席中の頭(&X)
                                  input.autoHandleChangePrefix,
                                  "\x97\xa3\x90\xc8\x92\x86\x81\x46"));  // 離席中：
  away.fields.push_back(TextField("Etc", "AutoPageMessage",
                                  "\x83\x79\x81\x5b\x83\x57\x82\xd6\x82\xcc\x8e\xa9\x93\xae\x95\xd4"
                                  "\x90\x4d(&P)",  // ページへの自動返信(&P)
                                  input.autoPageMessage,
                                  DefaultAutoPageMessage(exists("AutoMesP.txt"))));
  away.fields.push_back(TextField("Etc", "AutoOpenMessage",
                                  "\x8c\xc4\x82\xd1\x82\xa9\x82\xaf\x82\xd6\x82\xcc\x8e\xa9\x93\xae"
                                  "\x89\x9e\x93\x9a(&O)",  // 呼びかけへの自動応答(&O)
                                  input.autoOpenMessage,
                                  DefaultAutoOpenMessage(exists("AutoMesO.txt"))));
  away.fields.push_back(
      BoolField("Etc", "Randomized",
                "\x95\xd4\x90\x4d\x82\xcc\x95\xb6\x82\xf0\x83\x89\x83\x93\x83\x5f\x83\x80\x82\xc9"
                "\x91\x49\x82\xd4(&R)",  // 返信の文をランダムに選ぶ(&R)
                input.randomized, defaults.randomized));
  away.fields.push_back(BoolField("Etc", "AutoBeOffMode",
                                  "\x8e\xa9\x93\xae"
                                  "BEOFF\xd3\xb0\xc4\xde(&B)",  // 自動BEOFFﾓｰﾄﾞ(&B)
                                  input.autoBeOffMode, defaults.autoBeOffMode));
  away.fields.push_back(BoolField(
      "Etc", "PopupMode",
      "\x8b\x4e\x93\xae\x8e\x9e\x82\xc9\x83\x7c\x83\x62\x83\x76\x83\x41\x83\x62\x83\x76\xd3\xb0\xc4"
      "\xde\x82\xc9\x82\xb7\x82\xe9(&U)",  // 起動時にポップアップﾓｰﾄﾞにする(&U)
      input.popupMode, defaults.popupMode));
  TConfigPage limit{"\x8e\xa9\x93\xae\x90\xd8\x92\x66", {}};  // 自動切断
  limit.fields.push_back(
      BoolField("Etc", "LimitMode",
                "\x8b\x4e\x93\xae\x8e\x9e\x82\xc9\x8e\xa9\x93\xae\x90\xd8\x92\x66\x82\xf0\x83\x49"
                "\x83\x93\x82\xc9\x82\xb7\x82\xe9(&L)",  // 起動時に自動切断をオンにする(&L)
                input.limitMode, defaults.limitMode));
  limit.fields.push_back(IntField(
      "Etc", "LimitMinite",
      "\x93\xfc\x97\xcd\x82\xaa\x82\xc8\x82\xa2\x82\xc6\x82\xab\x82\xc9\x90\xd8\x92\x66\x82\xb7\x82"
      "\xe9\x82\xdc\x82\xc5\x81\x69\x95\xaa\x81\x6a(&T)",  // 入力がないときに切断するまで（分）(&T)
      input.limitMinite, defaults.limitMinite, 1, 9999));
  limit.fields.push_back(IntField("Etc", "RemoteLimitMinite",
                                  "\x89\x93\x8a\x75\x91\x80\x8d\xec\x82\xc5\x90\xd8\x92\x66\x82\xb7"
                                  "\x82\xe9\x82\xdc\x82\xc5\x81\x69\x95\xaa\x81\x6a(&E)",
                                  input.remoteLimitMinite,  // 遠隔操作で切断するまで（分）(&E)
                                  defaults.remoteLimitMinite, 1, 9999));
  TInputForm& form = app.Input();
  return {{std::move(away), std::move(limit)}, [&form] { form.SettingsChanged(); }};
}

}  // namespace corvel
