// "定期送信の設定": the ten periodic commands (entries 9 and 10 are the users requests, whose
// commands are fixed) and the conditions of entry 10.
#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"

namespace corvel {

TConfigDialogParts TimerDialog(TCorvelApp& app) {
  TInputSettings& input = app.Input().Settings();
  const TInputSettings defaults;
  TConfigField table = MakeField(
      "Etc", "", "\x92\xe8\x8a\xfa\x91\x97\x90\x4d\x82\xb7\x82\xe9\x83\x52\x83\x7d\x83\x93\x83\x68",
      TConfigKind::Table, {});  // 定期送信するコマンド
  table.columns = {
      {"\x83\x52\x83\x7d\x83\x93\x83\x68", "AutoCommand%d", TConfigKind::Text, {}},  // コマンド
      {"\x8a\xd4\x8a\x75\x81\x69\x95\xaa\x81\x6a",
       "AutoInterval%d",
       TConfigKind::Integer,
       {}},  // 間隔（分）
      {"\x91\x97\x90\x4d\x82\xb7\x82\xe9", "AutoChecked%d", TConfigKind::Bool, {}}};  // 送信する
  table.fixedRows = kPeriodicCount;
  auto rowsOf = [](const std::array<TPeriodicSetting, kPeriodicCount>& entries) {
    TConfigRows rows;
    for (const TPeriodicSetting& p : entries)
      rows.push_back({p.command, std::to_string(p.interval), p.checked ? "1" : "0"});
    return rows;
  };
  TInputSettings loaded = defaults;
  loaded.periodic[8].command = "/users";
  loaded.periodic[9].command = "/users ";
  table.def = rowsOf(loaded.periodic);
  for (int n = 1; n <= kPeriodicCount; ++n) table.rowCaptions.push_back(std::to_string(n));
  table.rowCaptions[8] += " \x91\x53\x88\xf5";                              //  全員
  table.rowCaptions[9] += " \x8c\xbb\x8d\xdd\x82\xcc\xc1\xac\xdd\xc8\xd9";  //  現在のﾁｬﾝﾈﾙ
  table.get = [&input, rowsOf] { return TConfigValue(rowsOf(input.periodic)); };
  table.set = [&input](const TConfigValue& v) {
    const TConfigRows& rows = std::get<TConfigRows>(v);
    for (int n = 0; n < kPeriodicCount; ++n) {
      TPeriodicSetting& p = input.periodic[n];
      p.command = rows[n][0];
      ParseSettingInteger(rows[n][1], p.interval);
      p.checked = rows[n][2] == "1";
    }
  };
  table.refusal = [](const TConfigForm&, const TConfigValue& now,
                     const TConfigValue& next) -> std::string {
    const TConfigRows& a = std::get<TConfigRows>(now);
    const TConfigRows& b = std::get<TConfigRows>(next);
    // An interval edited is 1 to 9999 minutes; one the file held is kept as it is.
    for (int n = 0; n < kPeriodicCount; ++n) {
      int minutes = 0;
      if (a[n][1] != b[n][1] &&
          (!ParseSettingInteger(b[n][1], minutes) || minutes < 1 || minutes > 9999))
        return "\x8a\xd4\x8a\x75\x82\xcd"
               "1\x82\xa9\x82\xe7"
               "9999\x95\xaa\x82\xc5\x82\xb7\x81\x42";  // 間隔は1から9999分です。
    }
    for (int n = 8; n < kPeriodicCount; ++n)
      if (a[n][0] != b[n][0])
        return "9\x94\xd4\x82\xc6"
               "10\x94\xd4\x82\xcc\x83\x52\x83\x7d\x83\x93\x83\x68\x82\xcd\x83\x86\x81\x5b\x83\x55"
               "\x81\x5b\x88\xea\x97\x97\x82\xcc\x97\x76\x8b\x81\x82\xc5\x81\x41\x95\xcf\x8d\x58"
               "\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // 9番と10番のコマンドはユーザー一覧の要求で、変更できません。
    return {};
  };
  TConfigPage page{"\x92\xe8\x8a\xfa\x91\x97\x90\x4d", {std::move(table)}};  // 定期送信
  page.fields.push_back(
      BoolField("Etc", "IfScrambled",
                "10\x94\xd4\x82\xcd\x83\x58\x83\x4e\x83\x89\x83\x93\x83\x75\x83\x8b\x92\x86\x82\xc9"
                "\x82\xcd\x91\x97\x90\x4d\x82\xb5\x82\xc8\x82\xa2(&S)",
                input.ifScrambled,  // 10番はスクランブル中には送信しない(&S)
                defaults.ifScrambled));
  page.fields.push_back(
      BoolField("Etc", "If1CH",
                "10\x94\xd4\x82\xcd"
                "1\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b\x82\xc5\x82\xcd\x91\x97\x90\x4d\x82\xb5"
                "\x82\xc8\x82\xa2(&1)",  // 10番は1チャンネルでは送信しない(&1)
                input.if1CH, defaults.if1CH));
  page.fields.push_back(
      BoolField("Etc", "IfRT",
                "10\x94\xd4\x82\xcdRT\x83\x82\x81\x5b\x83\x68\x82\xc5\x82\xcdUST\x82\xcc\x88\xea"
                "\x97\x97\x82\xf0\x8e\x67\x82\xa4(&R)",  // 10番はRTモードではUSTの一覧を使う(&R)
                input.ifRT, defaults.ifRT));
  TInputForm& form = app.Input();
  return {{std::move(page)}, [&form] { form.SettingsChanged(); }};
}

}  // namespace corvel
