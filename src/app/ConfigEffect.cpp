// "特殊効果の設定": the face marks' motion, the accent strings and the sounds played for strings
// in the chat views. The terminal window takes them with OK.
#include <sys/stat.h>

#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"
#include "core/Analysis2.h"
#include "views/FoldText.h"

namespace corvel {

namespace {

bool Blank(const std::string& text) {
  return TrimBlanks(FoldText(text)).empty();
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TConfigDialogParts EffectDialog(TCorvelApp& app) {
  TTerminalForm& t = app.Terminal();

  TConfigPage motion{"\x8a\xe7\x95\xb6\x8e\x9a", {}};  // 顔文字
  TConfigField interval = AccessorField<int>(
      "View", "MotionInterval",
      "\x8a\xe7\x95\xb6\x8e\x9a\x82\xcc\x93\xae\x82\xad\x8a\xd4\x8a\x75\x81\x69\x83\x7e\x83\x8a\x95"
      "\x62\x81\x6a(&M)",
      TConfigKind::Integer, 300,  // 顔文字の動く間隔（ミリ秒）(&M)
      [&t] { return t.MotionInterval(); }, [&t](const int& ms) { t.SetMotionInterval(ms); });
  interval.min = 50;
  interval.max = 5000;
  motion.fields.push_back(std::move(interval));

  TConfigPage accents{"\x8b\xad\x92\xb2\x95\xb6\x8e\x9a", {}};  // 強調文字
  accents.fields.push_back(AccessorField<bool>(
      "Accent", "AutoAccent",
      "\x8e\xa9\x95\xaa\x82\xcc\x83\x6e\x83\x93\x83\x68\x83\x8b\x82\xf0\x8b\xad\x92\xb2\x82\xb7\x82"
      "\xe9(&A)",
      TConfigKind::Bool, true,  // 自分のハンドルを強調する(&A)
      [&t] { return t.AutoAccent(); }, [&t](const bool& on) { t.SetAutoAccentUsed(on); }));
  // The stored count includes entry 0, the automatic accent string, which is not shown.
  TConfigField words = AccessorField<TConfigRows>(
      "Accent", "AccentStringNum", "\x8b\xad\x92\xb2\x82\xb7\x82\xe9\x95\xb6\x8e\x9a\x97\xf1",
      TConfigKind::Table, TConfigRows{},  // 強調する文字列
      [&t] {
        TConfigRows rows;
        const std::vector<std::string>& all = t.AccentStrings();
        for (std::size_t n = 1; n < all.size(); ++n) rows.push_back({all[n]});
        return rows;
      },
      [&t](const TConfigRows& rows) {
        std::vector<std::string> strings;
        for (const auto& row : rows)
          if (!Blank(row[0])) strings.push_back(row[0]);
        t.SetAccentStrings(std::move(strings));
      });
  words.columns = {
      {"\x95\xb6\x8e\x9a\x97\xf1", "AccentString%d", TConfigKind::Text, {}}};  // 文字列
  accents.fields.push_back(std::move(words));

  TConfigPage sounds{"\x83\x54\x83\x45\x83\x93\x83\x68", {}};  // サウンド
  sounds.fields.push_back(AccessorField<bool>(
      "Accent", "BeepUsed",
      "\x83\x54\x83\x45\x83\x93\x83\x68\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x91\xe3\x82\xed\x82"
      "\xe8\x82\xc9\x83\x72\x81\x5b\x83\x76\x89\xb9\x82\xf0\x96\xc2\x82\xe7\x82\xb7(&B)",
      TConfigKind::Bool,  // サウンドファイルの代わりにビープ音を鳴らす(&B)
      false, [&t] { return t.BeepUsed(); }, [&t](const bool& on) { t.SetBeepUsed(on); }));
  TConfigField table = AccessorField<TConfigRows>(
      "Accent", "SoundStringNum",
      "\x89\xb9\x82\xf0\x96\xc2\x82\xe7\x82\xb7\x95\xb6\x8e\x9a\x97\xf1", TConfigKind::Table,
      TConfigRows{},  // 音を鳴らす文字列
      [&t] {
        TConfigRows rows;
        for (const TSoundEntry& e : t.SoundTable())
          // Only the three view bits count.
          rows.push_back({e.text, std::to_string(e.mask & 7), e.file});
        return rows;
      },
      [&t](const TConfigRows& rows) {
        std::vector<TSoundEntry> entries;
        for (const auto& row : rows) {
          TSoundEntry e;
          e.text = row[0];
          e.mask = std::stoi(row[1]);
          e.file = row[2];
          entries.push_back(std::move(e));
        }
        t.SetSoundTable(std::move(entries));  // drops the blank strings
      });
  // The views a sound is for, as the mask of bits 1 main, 2 monitor, 4 auxiliary.
  TConfigColumn views{"\x89\xe6\x96\xca",
                      "SoundTerminal%d",
                      TConfigKind::Choice,  // 画面
                      {"\x82\xc8\x82\xb5", "\x83\x81\x83\x43\x83\x93", "\x83\x82\x83\x6a\x83\x5e",
                       "\x83\x81\x83\x43\x83\x93\x81\x45\x83\x82\x83\x6a\x83\x5e",
                       "\x95\xe2\x8f\x95",  // なし メイン モニタ メイン・モニタ 補助
                       "\x83\x81\x83\x43\x83\x93\x81\x45\x95\xe2\x8f\x95",
                       "\x83\x82\x83\x6a\x83\x5e\x81\x45\x95\xe2\x8f\x95",
                       "\x82\xb7\x82\xd7\x82\xc4"}};  // メイン・補助 モニタ・補助 すべて
  TConfigColumn file{"\x83\x54\x83\x45\x83\x93\x83\x68\x83\x74\x83\x40\x83\x43\x83\x8b",
                     "SoundFile%d",
                     TConfigKind::File,
                     {}};  // サウンドファイル
  // サウンドファイル (*.wav)|*.wav
  table.filter = "\x83\x54\x83\x45\x83\x93\x83\x68\x83\x74\x83\x40\x83\x43\x83\x8b (*.wav)|*.wav";
  table.columns = {
      {"\x95\xb6\x8e\x9a\x97\xf1", "SoundString%d", TConfigKind::Text, {}}, views, file};  // 文字列
  // A sound file must be there to be played; an empty name plays nothing (or beeps).
  table.valid = [](const TConfigValue& v) {
    for (const auto& row : std::get<TConfigRows>(v))
      if (!row[2].empty() && !IsFile(row[2])) return false;
    return true;
  };
  sounds.fields.push_back(std::move(table));

  std::vector<TConfigPage> pages;
  pages.push_back(std::move(motion));
  pages.push_back(std::move(accents));
  pages.push_back(std::move(sounds));
  return {std::move(pages), {}};
}

}  // namespace corvel
