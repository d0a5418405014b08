// "ﾛｸﾞﾌｧｲﾙの設定": the daily log's seven values. OK closes the log and opens it again with them.
#include <memory>

#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"

namespace corvel {

TConfigDialogParts LogDialog(TCorvelApp& app) {
  struct TPending {
    bool dirty = false;
    TLogSettings s;
  };
  auto pending = std::make_shared<TPending>();
  TLog& log = app.Log();
  const TLogSettings defaults;
  auto edit = [pending, &log]() -> TLogSettings& {
    if (!pending->dirty) pending->s = log.Settings();
    pending->dirty = true;
    return pending->s;
  };
  auto boolField = [&](const char* name, const char* caption, bool TLogSettings::*member) {
    return AccessorField<bool>(
        "Log", name, caption, TConfigKind::Bool, defaults.*member,
        [&log, member] { return log.Settings().*member; },
        [edit, member](const bool& v) { edit().*member = v; });
  };
  auto textField = [&](const char* name, const char* caption, TConfigKind kind,
                       std::string TLogSettings::*member) {
    return AccessorField<std::string>(
        "Log", name, caption, kind, defaults.*member,
        [&log, member] { return log.Settings().*member; },
        [edit, member](const std::string& v) { edit().*member = v; });
  };
  TConfigPage page{"\x83\x8d\x83\x4f\x83\x74\x83\x40\x83\x43\x83\x8b", {}};  // ログファイル
  page.fields.push_back(boolField("Active", "\x83\x8d\x83\x4f\x82\xf0\x8e\xe6\x82\xe9(&L)",
                                  &TLogSettings::Active));  // ログを取る(&L)
  TConfigField prefix =
      textField("preName", "\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xcc\x93\xaa(&N)",
                TConfigKind::Text, &TLogSettings::preName);  // ファイル名の頭(&N)
  // The prefix is part of a file name: no folder, no NUL.
  prefix.valid = [](const TConfigValue& v) {
    const std::string& s = std::get<std::string>(v);
    return s.find_first_of(std::string("/\0", 2)) == std::string::npos && s != "." && s != "..";
  };
  page.fields.push_back(std::move(prefix));
  page.fields.push_back(textField(
      "folder",
      "\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x69\x8b\xf3\x97\x93\x82"
      "\xcd\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xcc\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x6a"
      "(&F)",  // 保存するフォルダ（空欄はプログラムのフォルダ）(&F)
      TConfigKind::Folder, &TLogSettings::folder));
  page.fields.push_back(boolField("user",
                                  "\x83\x86\x81\x5b\x83\x55\x81\x5b\x88\xea\x97\x97\x82\xe0\x8b\x4c"
                                  "\x98\x5e\x82\xb7\x82\xe9(&U)",
                                  &TLogSettings::user));  // ユーザー一覧も記録する(&U)
  page.fields.push_back(boolField("command",
                                  "\x91\x97\x90\x4d\x82\xb5\x82\xbd\x83\x52\x83\x7d\x83\x93\x83\x68"
                                  "\x82\xe0\x8b\x4c\x98\x5e\x82\xb7\x82\xe9(&C)",
                                  &TLogSettings::command));  // 送信したコマンドも記録する(&C)
  page.fields.push_back(boolField("etc",
                                  "\x82\xbb\x82\xcc\x91\xbc\x82\xcc\x95\x5c\x8e\xa6\x82\xe0\x8b\x4c"
                                  "\x98\x5e\x82\xb7\x82\xe9(&E)",
                                  &TLogSettings::etc));  // その他の表示も記録する(&E)
  page.fields.push_back(
      boolField("page", "\x83\x79\x81\x5b\x83\x57\x82\xe0\x8b\x4c\x98\x5e\x82\xb7\x82\xe9(&P)",
                &TLogSettings::page));  // ページも記録する(&P)
  auto applied = [pending, &log] {
    if (!pending->dirty) return;
    log.CloseLog();
    log.SetSettings(pending->s);
    pending->dirty = false;
    log.OpenLog();
  };
  return {{std::move(page)}, applied};
}

}  // namespace corvel
