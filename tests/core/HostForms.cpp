#include "HostForms.h"

#include <stdexcept>

#include "Sjis.h"

namespace corvel::test {

std::string PadRight(std::string_view s, size_t width) {
  std::string out(s);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string PadLeft(std::string_view s, size_t width) {
  std::string out = s.size() < width ? std::string(width - s.size(), ' ') : std::string();
  out += s;
  return out;
}

std::string ListRow(std::string_view leading, std::string_view job, std::string_view channel,
                    std::string_view id, std::string_view handle) {
  std::string row(leading);
  row += PadLeft(job, 3) + " " + PadLeft(channel, 5) + " ";
  row += id;
  row += " ";
  row += handle;
  return row;
}

std::string ChargeRow(std::string_view label, std::string_view day, std::string_view night,
                      std::string_view amount, std::string_view unit) {
  std::string row = PadRight(label, 25) + "|" + PadLeft(day, 17) + "|" + PadLeft(night, 17) + "|" +
                    PadLeft(amount, 14);
  row += unit;
  return row;
}

namespace {

// One form; every text is written in UTF-8 and converted here.
THostForm F(const char* name, std::string line, int channel, TLineKind kind,
            std::string_view id = "", std::string_view text = "", std::string_view job = "",
            std::string_view chan = "") {
  return THostForm{name, std::move(line), channel, kind, Sj(id), Sj(text), Sj(job), Sj(chan)};
}

std::vector<THostForm> MakeForms() {
  const std::string hanako = Sj("ハナコ");
  const std::string sendTail = Sj("のユーザーからのメッセージです－");
  const std::string confHeader =
      Sj("番号　　開始日時　ID　　　　題名　　　　　　　　　　　　　　　人数");
  // 番号 1-4, 開始日時 5-18, ID 19-26, 題名 29-62, 人数 63-66.
  auto confRow = [](std::string_view number, std::string_view id) {
    return PadLeft(number, 4) + " 12/24 21:00  " + std::string(id) + "  " +
           PadRight(Sj("初心者歓迎の雑談会"), 34) + PadLeft("15", 4);
  };
  const std::string more = Sj("続き (改行で表示　E:終了)");
  std::vector<THostForm> f;

  // Talk lines.
  f.push_back(
      F("talk", Sj("(12,ABC12345,ハナコ)こんにちは"), 12, lkTalk, "ABC12345", "ハナコ", "", "12"));
  f.push_back(F("talk one-digit channel", "(1,XYZ00001,taro)hi all", 0, lkTalk, "XYZ00001", "taro",
                "", "1"));
  f.push_back(F("talk three-digit channel", Sj("(999,QRS54321,ジロウ)おやすみ"), 0, lkTalk,
                "QRS54321", "ジロウ", "", "999"));
  f.push_back(F("talk TALK channel", Sj("(TALK,ABC12345,ハナコ)やあ"), -5, lkTalk, "ABC12345",
                "ハナコ", "", "TALK"));
  f.push_back(
      F("talk lower-case id", "(12,abc12345,hana)x", 0, lkTalk, "abc12345", "hana", "", "12"));
  f.push_back(F("talk empty handle", "(12,ABC12345,)x", 0, lkTalk, "ABC12345", "", "", "12"));
  f.push_back(F("talk handle with half-width kana", "(5,ABC12345,\xCA\xC5\xBA)", 0, lkTalk,
                "ABC12345", "", "", "5"));
  f.back().text = "\xCA\xC5\xBA";  // ﾊﾅｺ, kept as sent
  f.push_back(
      F("talk without id", Sj("(12,ハナコ)こんにちは"), 0, lkTalkNoID, "", "ハナコ", "", "12"));
  f.push_back(
      F("talk TALK without id", "(TALK,guest)hello", 0, lkTalkNoID, "", "guest", "", "TALK"));
  f.push_back(F("talk bad id", "(12,abc,x)", 0, lkTalkNoID, "", "abc,x", "", "12"));
  f.push_back(
      F("talk id without handle comma", "(12,ABC12345)", 0, lkTalkNoID, "", "ABC12345", "", "12"));
  f.push_back(F("talk two letters six digits", "(12,AB123456,x)", 0, lkTalkNoID, "", "AB123456,x",
                "", "12"));
  f.push_back(
      F("talk cut before bracket", "(12,ABC12345,hana", 0, lkTalk, "ABC12345", "hana", "", "12"));
  f.push_back(
      F("talk cut after the id's comma", "(12,ABC12345,", 0, lkTalk, "ABC12345", "", "", "12"));

  // User listings.
  f.push_back(F("user list header JOB", " JOB   CH  ID       HANDLE", 0, lkUserListHeader));
  f.push_back(F("user list header No", "No.   Rm  ID       Name", 0, lkUserListHeader));
  f.push_back(F("user list row B", ListRow(" ", "12", "12", "ABC12345", hanako), 0, lkUserListRow,
                "ABC12345", "ハナコ", " 12", "12"));
  f.push_back(F("user list row B one-digit job", ListRow(" ", "1", "TALK", "XYZ00001", "taro"), 0,
                lkUserListRow, "XYZ00001", "taro", "  1", "TALK"));
  f.push_back(F("user list row B scrambled", ListRow(" ", "123", "999S", "QRS54321", hanako), 0,
                lkUserListRow, "QRS54321", "ハナコ", "123", "999S"));
  f.push_back(F("user list row B long handle",
                ListRow(" ", "7", "3", "ABC12345", PadRight(Sj("ハナコ＠休憩中"), 40) + "*"), 0,
                lkUserListRow, "ABC12345", "", "  7", "3"));
  f.back().text = PadRight(Sj("ハナコ＠休憩中"), 40);  // 40 bytes, untrimmed
  f.push_back(F("user list row A", ListRow("", "3", "12", "ABC12345", hanako), 0, lkUserListRow,
                "ABC12345", "ハナコ", "  3", "12"));
  f.push_back(F("user list row A without handle", ListRow("", "3", "12", "ABC12345", ""), 0,
                lkUserListRow, "ABC12345", "", "  3", "12"));
  f.push_back(F("user list row B without handle", ListRow(" ", "3", "12", "ABC12345", ""), 0,
                lkUserListRow, "ABC12345", "", "  3", "12"));

  // Private message headers.
  f.push_back(F("job page two digits", Sj("** JOB番号１２からページ ABC12345 ハナコ"), 12, lkPage,
                "ABC12345", "", "12", "Page"));
  f.push_back(F("job page one digit", Sj("** JOB番号７からページ XYZ00001 taro"), 0, lkPage,
                "XYZ00001", "", "7", "Page"));
  f.push_back(F("job page three digits", Sj("** JOB番号１２３からページ QRS54321"), 0, lkPage,
                "QRS54321", "", "123", "Page"));
  f.push_back(
      F("send notice", Sj("【ABC12345】") + sendTail, 12, lkPage, "ABC12345", "", "", "Send"));
  f.push_back(F("send notice > outside a channel", Sj("＞【ABC12345】") + sendTail, 0, lkPage,
                "ABC12345", "", "", "Send"));
  f.push_back(F("send notice > in TALK", Sj("＞【ABC12345】") + sendTail, -5, lkPage, "ABC12345",
                "", "", "Send"));
  f.push_back(F("send notice FORUM> outside a channel", "FORUM>" + Sj("【ABC12345】") + sendTail, 0,
                lkPage, "ABC12345", "", "", "Send"));
  f.push_back(F("send notice FORUM> in ALL", "FORUM>" + Sj("【ABC12345】") + sendTail, -3, lkPage,
                "ABC12345", "", "", "Send"));
  f.push_back(F("room message", Sj("－ No.１「こんにちは(ABC12345)」からのメッセージです－"), 0,
                lkPage, "ABC12345", "こんにちは", "", "Send"));
  f.push_back(F("room message three-digit room",
                Sj("－ No.１２３「元気？(XYZ00001)」からのメッセージです－"), 0, lkPage, "XYZ00001",
                "元気？", "", "Send"));

  // Room notices.
  f.push_back(F("room enter", Sj("－ No.１２「ハナコ(ABC12345)」が入室しました－"), 0, lkRoomEnter,
                "ABC12345", "ハナコ", "12", ""));
  f.push_back(F("room leave", Sj("－ No.３「taro(XYZ00001)」が退室しました－"), 0, lkRoomLeave,
                "XYZ00001", "taro", "3", ""));
  f.push_back(F("room enter three-digit room",
                Sj("－ No.１２３「ジロウ(QRS54321)」が入室しました－"), 0, lkRoomEnter, "QRS54321",
                "ジロウ", "123", ""));
  f.push_back(F("room other notice", Sj("－ No.３「ハナコ」さん(ABC12345)が招待されました－"), 0,
                lkRoomEnter, "ABC12345", "ハナコ", "3", ""));

  // Notices.
  f.push_back(
      F("need parameter", Sj("◆このコマンドはパラメーターが必要です◆"), 0, lkNeedParameter));
  f.push_back(F("input error", Sj("◆入力データエラー◆"), 0, lkInputError));
  f.push_back(F("usage time", Sj("　ご利用時間 12分34秒"), 0, lkUsageTime, "12", "34"));
  f.push_back(F("usage time one digit", Sj("　ご利用時間 3分 5秒"), 0, lkUsageTime, "3", "5"));
  f.push_back(F("welcome", "*Welcome to CB Band 2 (Ch 1-100)*", 0, lkWelcome));
  f.push_back(F("welcome after colon", Sj("：*Welcome to CB Band 3*"), 0, lkWelcome));
  f.push_back(
      F("conference start", Sj("－リアルタイム会議開始 (終了:/E)－"), 0, lkConferenceStart));
  f.push_back(F("conference start after colon", Sj("：－リアルタイム会議開始 (終了:/E)－"), 0,
                lkConferenceStart));
  f.push_back(F("entered room", Sj("「雑談ルーム」に入りました"), 0, lkEnteredRoom));

  // ID listings.
  f.push_back(F("who header", "ID        Name (handle)    Send", 0, lkWhoHeader));
  f.push_back(F("who row", "ABC12345  " + hanako, 0, lkWhoRow, "ABC12345", "ハナコ"));
  f.push_back(
      F("who row padded", "XYZ00001  Taro Yamada     Yes", 0, lkWhoRow, "XYZ00001", "Taro Yamada"));
  // The handle column is 16 bytes wide.
  f.push_back(F("who row handle filling its column", "XYZ00001  Taro Yamada-Sann Yes", 0, lkWhoRow,
                "XYZ00001", "Taro Yamada-Sann"));

  // Conference listings: exactly 66 bytes. A number in the first columns also reads as a job
  // number, which the listing-row steps keep in Job.
  f.push_back(F("conference list header", confHeader, 0, lkConferenceListHeader));
  f.push_back(F("conference list row", confRow("12", "ABC12345"), 0, lkConferenceListRow,
                "ABC12345", "", " 12", "  12"));
  f.push_back(F("conference list row scrambled", confRow("12S", "XYZ00001"), 0, lkConferenceListRow,
                "XYZ00001", "", " 12", " 12S"));
  f.push_back(F("more prompt", more, 0, lkMorePrompt));

  // Charge summary rows.
  f.push_back(F("charge minutes", ChargeRow(Sj("利用分数"), "120", "48", "000,168", Sj("分")), 0,
                lkChargeMinutes, "", "", "000168"));
  f.push_back(F("charge connection", ChargeRow(Sj("接続料金"), "1,200", "288", "001,488", Sj("円")),
                0, lkChargeConnection, "", "", "001488"));
  f.push_back(F("charge extra", ChargeRow(Sj("使用権対象追加料金"), "0", "0", "000,000", Sj("円")),
                0, lkChargeExtra, "", "", "000000"));

  // Near misses: ordinary text.
  f.push_back(F("empty", "", 0, lkNone));
  f.push_back(F("ordinary text", Sj("こんにちは、今日はいい天気ですね"), 0, lkNone));
  f.push_back(F("bracket alone", "(", 0, lkNone));
  f.push_back(F("talk too short", "(12", 0, lkNone));
  f.push_back(F("talk channel 0", "(0,ABC12345,x)", 0, lkNone));
  f.push_back(F("talk channel 012", "(012,ABC12345,x)", 0, lkNone));
  f.push_back(F("talk four-digit channel", "(1234,ABC12345,x)", 0, lkNone));
  f.push_back(F("talk scrambled channel", "(12S,ABC12345,x)", 0, lkNone));
  f.push_back(F("talk TALK without comma", "(TALK)", 0, lkNone));
  f.push_back(F("bracketed remark", Sj("(笑)"), 0, lkNone));
  f.push_back(
      F("user list row channel 1000", ListRow(" ", "12", "1000", "ABC12345", hanako), 0, lkNone));
  f.push_back(F("user list row bad id", ListRow(" ", "12", "12", "AB123456", hanako), 0, lkNone));
  // A row ending with its ID is one byte short of a row.
  f.push_back(F("user list row A cut after the id",
                ListRow("", "3", "12", "ABC12345", "").substr(0, 18), 0, lkNone));
  f.push_back(F("user list row B cut after the id",
                ListRow(" ", "3", "12", "ABC12345", "").substr(0, 19), 0, lkNone));
  f.push_back(F("user list header short", "No.   Rm  ID       Nam", 0, lkNone));
  f.push_back(F("job page comma in column 3", Sj("**,JOB番号１２からページ ABC12345"), 0, lkNone));
  f.push_back(F("job page without id", Sj("** JOB番号１２からページ"), 0, lkNone));
  f.push_back(F("send notice > in a channel", Sj("＞【ABC12345】") + sendTail, 12, lkNone));
  f.push_back(
      F("send notice FORUM> in a channel", "FORUM>" + Sj("【ABC12345】") + sendTail, 1, lkNone));
  f.push_back(F("send notice bad id", Sj("【ABC1234X】") + sendTail, 0, lkNone));
  f.push_back(F("room enter four-digit room",
                Sj("－ No.１２３４「ハナコ(ABC12345)」が入室しました－"), 0, lkNone));
  f.push_back(
      F("room enter bad id", Sj("－ No.１２「ハナコ(ABCD2345)」が入室しました－"), 0, lkNone));
  f.push_back(F("input error short", Sj("◆入力データエラー"), 0, lkNone));
  f.push_back(F("usage time without seconds", Sj("　ご利用時間 12分"), 0, lkNone));
  f.push_back(F("usage time with words", Sj("　ご利用時間は12分34秒"), 0, lkNone));
  // The seconds are the two bytes before "秒": here the second byte of "分" and the digit.
  f.push_back(F("usage time one-digit seconds unpadded", Sj("　ご利用時間 12分5秒"), 0, lkNone));
  f.push_back(F("conference start with trailing space", Sj("－リアルタイム会議開始 (終了:/E)－ "),
                0, lkNone));
  f.push_back(F("who row too long", "ABC12345  " + PadRight(hanako, 22), 0, lkNone));
  f.push_back(F("who row too short", "ABC12345  ", 0, lkNone));
  f.push_back(F("conference header 67", confHeader + " ", 0, lkNone));
  f.push_back(F("conference header 65", confHeader.substr(0, 65), 0, lkNone));
  f.push_back(F("conference row 67", confRow("12", "ABC12345") + " ", 0, lkNone));
  f.push_back(F("conference row 65", confRow("12", "ABC12345").substr(1), 0, lkNone));
  f.push_back(F("more prompt 26", more + " ", 0, lkNone));
  f.push_back(F("more prompt 24", more.substr(0, 24), 0, lkNone));
  f.push_back(F("charge with spaces",
                ChargeRow(Sj("接続料金"), "1,200", "288", "  1,488", Sj("円")), 0, lkNone));
  f.push_back(
      F("charge row 77", ChargeRow(Sj("接続料金"), "1,200", "288", "001,488", "x"), 0, lkNone));
  // Each "|" one column off, the amount still in its columns.
  f.push_back(F("charge first bar early",
                PadRight(Sj("接続料金"), 24) + "|" + PadLeft("1,200", 18) + "|" +
                    PadLeft("288", 17) + "|" + PadLeft("001,488", 14) + Sj("円"),
                0, lkNone));
  f.push_back(F("charge second bar late",
                PadRight(Sj("接続料金"), 25) + "|" + PadLeft("1,200", 18) + "|" +
                    PadLeft("288", 16) + "|" + PadLeft("001,488", 14) + Sj("円"),
                0, lkNone));
  f.push_back(F("charge third bar early",
                PadRight(Sj("接続料金"), 25) + "|" + PadLeft("1,200", 17) + "|" +
                    PadLeft("288", 16) + "|" + PadLeft("001,488", 15) + Sj("円"),
                0, lkNone));
  f.push_back(F("charge unknown label", ChargeRow(Sj("合計"), "1,200", "288", "001,488", Sj("円")),
                0, lkNone));
  return f;
}

}  // namespace

const std::vector<THostForm>& HostForms() {
  static const std::vector<THostForm> forms = MakeForms();
  return forms;
}

const THostForm& HostForm(std::string_view name) {
  for (const THostForm& f : HostForms())
    if (name == f.name) return f;
  throw std::out_of_range("no host form named " + std::string(name));
}

}  // namespace corvel::test
