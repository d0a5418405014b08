// The host's fixed texts, in CP932 (the UTF-8 text in the comment after each).
#pragma once

#include <string_view>

namespace corvel::host::text {

inline constexpr std::string_view kEnterUserId = " Enter User-ID  --->";
inline constexpr std::string_view kEnterPassword = " Enter Password --->";
inline constexpr std::string_view kBanner1 =
    "*** nifty-host  \x96\xCD\x8B[\x83z\x83X\x83g ***";  // *** nifty-host  模擬ホスト ***
inline constexpr std::string_view kBanner2 =
    "\x82h\x82"
    "c\x82\xC6\x83p\x83X\x83\x8F\x81["
    "\x83h\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";  // ＩＤとパスワードを入力して下さい
inline constexpr std::string_view kAllRights = " All Rights Reserved  (nifty-host)";
inline constexpr std::string_view kLoggedOnPrefix =
    "\x83\x8D\x83O\x83I\x83\x93\x82\xB5\x82\xDC\x82\xB5\x82\xBD  JOB ";  // ログオンしました  JOB
inline constexpr std::string_view
    kBadLogon =
        "\x82h\x82"
        "c\x82\xDC\x82\xBD\x82\xCD\x83p\x83X\x83\x8F\x81["
        "\x83h\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7";  // ＩＤまたはパスワードが違います
inline constexpr std::string_view kTooManyTries =
    "\x90\xDA\x91\xB1\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7";  // 接続を終了します
inline constexpr std::string_view kHostFull =
    "\x91\xFC\x8D\xA1\x8D\xAC\x8EG\x82\xB5\x82\xC4\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\x82\xB5\x82\xCE\x82\xE7\x82\xAD\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x82\xB2\x97\x98\x97p\x89\xBA"
    "\x82\xB3\x82\xA2";  // 只今混雑しております。しばらくしてからご利用下さい
inline constexpr std::string_view kGoodbye =
    "\x81@"
    "\x82\xB2\x97\x98\x97p\x90\xBD\x82\xC9\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4\x82\xB2\x82\xB4"
    "\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\x82\xDC\x82\xBD\x82\xCC\x82\xB2\x97\x98\x97p\x82\xF0\x82\xA8\x91\xD2\x82\xBF\x82\xB5\x82\xC4"
    "\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81"
    "B";  // 　ご利用誠にありがとうございました。またのご利用をお待ちしております。
inline constexpr std::string_view kTopPrompt = "\x81\x84";  // ＞
inline constexpr std::string_view kNeedParameter =
    "\x81\x9F\x82\xB1\x82\xCC\x83R\x83}\x83\x93\x83h\x82\xCD\x83p\x83\x89\x83\x81\x81[\x83^\x81["
    "\x82\xAA\x95K\x97v\x82\xC5\x82\xB7\x81\x9F";  // ◆このコマンドはパラメーターが必要です◆
inline constexpr std::string_view kInputError =
    "\x81\x9F\x93\xFC\x97\xCD\x83"
    "f\x81[\x83^\x83G\x83\x89\x81[\x81\x9F";  // ◆入力データエラー◆
inline constexpr std::string_view kNoProfile =
    "\x81|\x8AY\x93\x96\x82\xB7\x82\xE9\x97\x98\x97p\x8E\xD2\x82\xCC\x83v\x83\x8D\x83t\x83"
    "B\x81[\x83\x8B\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －該当する利用者のプロフィールはありません－
inline constexpr std::string_view kNoSuchUser =
    "\x81|"
    "\x8AY\x93\x96\x82\xB7\x82\xE9\x97\x98\x97p\x8E\xD2\x82\xCD\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
    "|";  // －該当する利用者はいません－
inline constexpr std::string_view kNoSuchJob =
    "\x81|\x8AY\x93\x96\x82\xB7\x82\xE9\x82i\x82n\x82"
    "a\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －該当するＪＯＢはありません－
inline constexpr std::string_view kNoSuchService =
    "\x81|\x8AY\x93\x96\x82\xB7\x82\xE9\x83T\x81["
    "\x83r\x83X\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －該当するサービスはありません－
inline constexpr std::string_view kNotReady =
    "\x81|\x82\xB1\x82\xCC\x83T\x81["
    "\x83r\x83X\x82\xCD\x8F\x80\x94\xF5\x92\x86\x82\xC5\x82\xB7\x81|";  // －このサービスは準備中です－
inline constexpr std::string_view kRecipientNoPage =
    "\x81|\x91\x8A\x8E\xE8\x82\xCD\x8E\xF3\x90M\x8B\x91\x94\xDB\x92\x86\x82\xC5\x82\xB7\x81|";  // －相手は受信拒否中です－
inline constexpr std::string_view kSent =
    "\x81|\x91\x97\x90M\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －送信しました－
inline constexpr std::string_view kHandlePrompt =
    "\x83n\x83\x93\x83h\x83\x8B\x83l\x81["
    "\x83\x80\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x89\xBA\x82\xB3\x82\xA2 "
    "(\x89\xFC\x8Ds\x82\xCC\x82\xDD: \x91O\x89\xF1\x82\xC6\x93\xAF\x82\xB6)";  // ハンドルネームを入れて下さい
                                                                               // (改行のみ:
                                                                               // 前回と同じ)
inline constexpr std::string_view kCbChannelPrompt =
    "\x83`\x83\x83\x83\x93\x83l\x83\x8B\x81@(1\x82\xA9\x82\xE7"
    "30\x82\xDC\x82\xC5)";  // チャンネル　(1から30まで)
inline constexpr std::string_view kRtChannelPrompt =
    "\x83`\x83\x83\x83\x93\x83l\x83\x8B  (1\x82\xA9\x82\xE7"
    "2 \x82\xDC\x82\xC5)";  // チャンネル  (1から2 まで)
inline constexpr std::string_view kWelcomeCb = "*Welcome to CB Band ";
inline constexpr std::
    string_view
        kCbGuide =
            "  /HELP \x82\xC5\x83R\x83}\x83\x93\x83h\x82\xCC\x90\xE0\x96\xBE  /E "
            "\x82\xC5\x8FI\x97\xB9";  //   /HELP でコマンドの説明  /E で終了
inline constexpr std::string_view kForumMenu1 =
    "1:\x82\xB2\x88\xC4\x93\xE0      2:\x93"
    "d\x8Eq\x89\xEF\x8B"
    "c\x8E\xBA  3:\x83"
    "f\x81[\x83^\x83\x89\x83"
    "C\x83u\x83\x89\x83\x8A";  // 1:ご案内      2:電子会議室  3:データライブラリ
inline constexpr std::string_view kForumMenu2 =
    "4:\x8C"
    "f\x8E\xA6\x94\xC2      5:\x89\xEF\x88\xF5\x96\xBC\x95\xEB    6:\x83\x8A\x83"
    "A\x83\x8B\x83^\x83"
    "C\x83\x80\x89\xEF\x8B"
    "c";  // 4:掲示板      5:会員名簿    6:リアルタイム会議
inline constexpr std::string_view
    kForumMenu3 =
        "7:SYSOP \x88\xB6\x83\x81\x81[\x83\x8B      8:\x83I\x83v\x83V\x83\x87\x83\x93  "
        "E:\x8FI\x97\xB9";  // 7:SYSOP 宛メール      8:オプション  E:終了
inline constexpr std::string_view kForumPrompt = "FORUM>";
inline constexpr std::string_view kStaffMenu =
    "1:\x89\xEF\x8B"
    "c\x82\xCC\x97\x5C\x96\xF1  2:\x89\xEF\x8B"
    "c\x82\xCC\x8BL\x98^  3:\x89\xEF\x8B"
    "c\x82\xC9\x8EQ\x89\xC1";  // 1:会議の予約  2:会議の記録  3:会議に参加
inline constexpr std::string_view kNumberPrompt = "\x94\xD4\x8D\x86>";  // 番号>
inline constexpr std::string_view kConferenceStart =
    "\x81|\x83\x8A\x83"
    "A\x83\x8B\x83^\x83"
    "C\x83\x80\x89\xEF\x8B"
    "c\x8AJ\x8En (\x8FI\x97\xB9:/E)\x81|";  // －リアルタイム会議開始 (終了:/E)－
inline constexpr std::string_view kCrMenu =
    "1:\x83`\x83\x83\x83"
    "b\x83g\x83\x8B\x81[\x83\x80\x82\xCC\x90\xE0\x96\xBE  2:\x83`\x83\x83\x83"
    "b\x83g\x83\x8B\x81[\x83\x80\x82\xD6  E:\x8FI\x97\xB9";  // 1:チャットルームの説明
                                                             // 2:チャットルームへ  E:終了
inline constexpr std::string_view kCrRoomMenu =
    "1:\x95\x94\x89\xAE\x82\xC9\x93\xFC\x82\xE9  2:\x95\x94\x89\xAE\x82\xF0\x8D\xEC\x82\xE9  "
    "E:\x8FI\x97\xB9";  // 1:部屋に入る  2:部屋を作る  E:終了
inline constexpr std::string_view kCrPrompt = "CR>";
inline constexpr std::string_view kCrGuide =
    "\x83`\x83\x83\x83"
    "b\x83g\x83\x8B\x81[\x83\x80\x82\xCD\x95\x94\x89\xAE\x82\xB2\x82\xC6\x82\xC9\x89\xEF\x98"
    "b\x82\xF0\x8Ay\x82\xB5\x82\xDE\x8F\xEA\x8F\x8A\x82\xC5\x82\xB7";  // チャットルームは部屋ごとに会話を楽しむ場所です
inline constexpr std::
    string_view
        kRoomNumberPrompt =
            "\x95\x94\x89\xAE\x94\xD4\x8D\x86\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x89\xBA\x82\xB3\x82"
            "\xA2";  // 部屋番号を入れて下さい
inline constexpr std::string_view kNoRooms =
    "\x81|"
    "\x8C\xBB\x8D\xDD\x8AJ\x82\xA2\x82\xC4\x82\xA2\x82\xE9\x95\x94\x89\xAE\x82\xCD\x82\xA0\x82\xE8"
    "\x82\xDC\x82\xB9\x82\xF1\x81|";  // －現在開いている部屋はありません－
inline constexpr std::string_view
    kNoSuchRoom =
        "\x81|"
        "\x82\xBB\x82\xCC\x95\x94\x89\xAE\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －その部屋はありません－
inline constexpr std::string_view kRoomFull =
    "\x81|\x82\xBB\x82\xCC\x95\x94\x89\xAE\x82\xCD\x96\x9E\x88\xF5\x82\xC5\x82\xB7\x81|";  // －その部屋は満員です－
inline constexpr std::string_view
    kRoomTitlePrompt =
        "\x95\x94\x89\xAE\x82\xCC\x96\xBC\x91O\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x89\xBA\x82\xB3\x82"
        "\xA2";  // 部屋の名前を入れて下さい
inline constexpr std::
    string_view
        kRoomOpenPrompt =
            "\x8C\xF6\x8AJ\x82\xB5\x82\xDC\x82\xB7\x82\xA9 (1:\x8C\xF6\x8AJ  "
            "2:\x94\xF1\x8C\xF6\x8AJ)";  // 公開しますか (1:公開  2:非公開)
inline constexpr std::string_view kRoomSizePrompt =
    "\x92\xE8\x88\xF5 (1:10\x90l  2:20\x90l  3:30\x90l)";  // 定員 (1:10人  2:20人  3:30人)
inline constexpr std::string_view kRoomNamePrompt =
    "\x82\xB1\x82\xB1\x82\xC5\x82\xCC\x82\xA0\x82\xC8\x82\xBD\x82\xCC\x96\xBC\x91O\x82\xF0\x93\xFC"
    "\x82\xEA\x82\xC4\x89\xBA\x82\xB3\x82\xA2";  // ここでのあなたの名前を入れて下さい
inline constexpr std::string_view kOpenBracket = "\x81u";  // 「
inline constexpr std::string_view kEnteredRoomTail =
    "\x81v\x82\xC9\x93\xFC\x82\xE8\x82\xDC\x82\xB5\x82\xBD";  // 」に入りました
inline constexpr std::string_view kRoomEnterTail =
    ")\x81v\x82\xAA\x93\xFC\x8E\xBA\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // )」が入室しました－
inline constexpr std::string_view kRoomLeaveTail =
    ")\x81v\x82\xAA\x91\xDE\x8E\xBA\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // )」が退室しました－
inline constexpr std::string_view kRoomMessageTail =
    ")\x81v\x82\xA9\x82\xE7\x82\xCC\x83\x81\x83"
    "b\x83Z\x81[\x83W\x82\xC5\x82\xB7\x81|";  // )」からのメッセージです－
inline constexpr std::string_view kRoomNoPrefix = "\x81| No.";  // － No.
inline constexpr std::string_view kSendOpen = "\x81\x83";       // ＜
inline constexpr std::string_view kSendTail =
    "\x81\x84\x82\xCC\x83\x86\x81[\x83U\x81[\x82\xA9\x82\xE7\x82\xCC\x83\x81\x83"
    "b\x83Z\x81[\x83W\x82\xC5\x82\xB7\x81|";  // ＞のユーザーからのメッセージです－
inline constexpr std::string_view kJobPageMiddle = " \x94\xAD\x90M\x8E\xD2ID: ";  //  発信者ID:
inline constexpr std::string_view kMorePrompt =
    "\x91\xB1\x82\xAB (\x89\xFC\x8Ds\x82\xC5\x95\x5C\x8E\xA6\x81@E:\x8FI\x97\xB9)";  // 続き
                                                                                     // (改行で表示　E:終了)
inline constexpr std::string_view kUserHeaderCb = " JOB   CH  ID       HANDLE";
inline constexpr std::string_view kUserHeaderCr = "No.   Rm  ID       Name";
inline constexpr std::string_view kWhoHeader = "ID        Name (handle)    Send";
inline constexpr std::string_view kWhoSendOn = "\x81\x9B";  // ○
inline constexpr std::string_view kWhoSendOff = "\x81~";    // ×
inline constexpr std::string_view kConferenceHeader =
    "\x94\xD4\x8D\x86\x81@\x81@\x8AJ\x8En\x93\xFA\x8E\x9E\x81@ID\x81@\x81@\x81@\x81@"
    "\x91\xE8\x96\xBC\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@"
    "\x90l\x90\x94";  // 番号　　開始日時　ID　　　　題名　　　　　　　　　　　　　　　人数
inline constexpr std::string_view kUsageTimeLabel =
    "\x81@\x82\xB2\x97\x98\x97p\x8E\x9E\x8A\xD4 ";       // 　ご利用時間
inline constexpr std::string_view kMinute = "\x95\xAA";  // 分
inline constexpr std::string_view kSecondTail =
    "\x95"
    "b\x82\xC5\x82\xB7";  // 秒です
inline constexpr std::string_view kChargeTitle =
    "\x8D\xA1\x89\xF1\x82\xCC\x82\xB2\x97\x98\x97p\x97\xBF\x8B\xE0 (\x8AT\x8EZ)";  // 今回のご利用料金
                                                                                   // (概算)
inline constexpr std::string_view kChargeMinutes = "\x97\x98\x97p\x95\xAA\x90\x94";  // 利用分数
inline constexpr std::string_view kChargeConnection =
    "\x90\xDA\x91\xB1\x97\xBF\x8B\xE0";  // 接続料金
inline constexpr std::string_view kChargeExtra =
    "\x8Eg\x97p\x8C\xA0\x91\xCE\x8F\xDB\x92\xC7\x89\xC1\x97\xBF\x8B\xE0";  // 使用権対象追加料金
inline constexpr std::string_view kChargeTotal = "  \x8D\x87\x8Cv ";       //   合計
inline constexpr std::string_view kChargeBefore = "  \x91O\x89\xF1\x82\xDC\x82\xC5";  //   前回まで
inline constexpr std::string_view kChargeNow = "  \x8D\xA1\x89\xF1";                  //   今回
inline constexpr std::string_view kYen = "\x89~";                                     // 円
inline constexpr std::string_view kBillMenu =
    "1:\x97\xBF\x8B\xE0\x82\xCC\x90\xE0\x96\xBE  "
    "2:\x8D\xA1\x89\xF1\x82\xCC\x82\xB2\x97\x98\x97p\x97\xBF\x8B\xE0  E:\x8FI\x97\xB9";  // 1:料金の説明
                                                                                         // 2:今回のご利用料金
                                                                                         // E:終了
inline constexpr std::string_view kBillPrompt = "BILL>";
inline constexpr std::string_view kBillGuide =
    "\x97\xBF\x8B\xE0\x82\xCD\x90\xDA\x91\xB1\x8E\x9E\x8A\xD4\x82\xC9\x89\x9E\x82\xB6\x82\xC4\x89"
    "\xC1\x8EZ\x82\xB3\x82\xEA\x82\xDC\x82\xB7";  // 料金は接続時間に応じて加算されます
inline constexpr std::string_view kMailMenu =
    "1:\x83\x81\x81[\x83\x8B\x82\xF0\x93\xC7\x82\xDE  "
    "2:\x83\x81\x81[\x83\x8B\x82\xF0\x8F\x91\x82\xAD  E:\x8FI\x97\xB9";  // 1:メールを読む
                                                                         // 2:メールを書く  E:終了
inline constexpr std::string_view kMailPrompt = "MAIL>";
inline constexpr std::string_view kMailExpert =
    "\x81|\x91\xE5\x97\xCA\x91\x97\x90M\x83\x82\x81["
    "\x83h\x82\xC9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －大量送信モードにしました－
inline constexpr std::string_view kMailBodyPrompt =
    "\x96{\x95\xB6\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2 (/POST: "
    "\x91\x97\x90M  /ABORT: \x92\x86\x8E~)";  // 本文を入力して下さい (/POST: 送信  /ABORT: 中止)
inline constexpr std::string_view kMailSentNotice =
    "\x81|\x91\x97\x90M\x8A\xAE\x97\xB9\x81|";  // －送信完了－
inline constexpr std::string_view kMailAborted =
    "\x81|\x91\x97\x90M\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －送信を中止しました－
inline constexpr std::string_view kMailNoAddress =
    "\x81|\x88\xB6\x90\xE6 (to:) \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －宛先
                                                                                          // (to:)
                                                                                          // がありません－
inline constexpr std::string_view kMailEnd =
    "\x93"
    "d\x8Eq\x83\x81\x81[\x83\x8B\x82\xCC\x83T\x81["
    "\x83r\x83X\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7";  // 電子メールのサービスを終了します
inline constexpr std::string_view kMailNone =
    "\x81|\x83\x81\x81[\x83\x8B\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －メールはありません－
inline constexpr std::string_view kMailCountPrefix =
    "\x81|\x96\xA2\x93\xC7\x83\x81\x81[\x83\x8B\x82\xAA ";  // －未読メールが
inline constexpr std::string_view kMailCountTail =
    " \x92\xCA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81|";                   //  通あります－
inline constexpr std::string_view kMailFrom = "\x8D\xB7\x8Fo\x90l: ";   // 差出人:
inline constexpr std::string_view kMailSubject = "\x91\xE8\x96\xBC: ";  // 題名:
inline constexpr std::
    string_view
        kChannelMoved =
            "\x83`"
            "\x83\x83\x83\x93\x83l\x83\x8B\x82\xF0\x88\xDA\x93\xAE\x82\xB5\x82\xDC\x82\xB5\x82\xBD:"
            " ";  // チャンネルを移動しました:
inline constexpr std::string_view kBadChannel =
    "\x81|\x82\xBB\x82\xCC\x83`"
    "\x83\x83\x83\x93\x83l\x83\x8B\x82\xC9\x82\xCD\x88\xDA\x93\xAE\x82\xC5\x82\xAB\x82\xDC\x82\xB9"
    "\x82\xF1\x81|";  // －そのチャンネルには移動できません－
inline constexpr std::string_view kHandleChanged =
    "\x83n\x83\x93\x83h\x83\x8B\x82\xF0\x95\xCF\x8DX\x82\xB5\x82\xDC\x82\xB5\x82\xBD: ";  // ハンドルを変更しました:
inline constexpr std::string_view kIdOn =
    "\x81|\x82h\x82"
    "c\x95\x5C\x8E\xA6\x82\xF0\x8AJ\x8En\x82\xB5\x82\xDC\x82\xB7\x81|";  // －ＩＤ表示を開始します－
inline constexpr std::string_view kIdOff =
    "\x81|\x82h\x82"
    "c\x95\x5C\x8E\xA6\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81|";  // －ＩＤ表示を終了します－
inline constexpr std::string_view kEchoOn =
    "\x81|\x83G\x83R\x81[\x82\xF0\x8AJ\x8En\x82\xB5\x82\xDC\x82\xB7\x81|";  // －エコーを開始します－
inline constexpr std::string_view kEchoOff =
    "\x81|\x83G\x83R\x81[\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81|";  // －エコーを終了します－
inline constexpr std::string_view kScrambleOn =
    "\x81|"
    "\x83X\x83N\x83\x89\x83\x93\x83u\x83\x8B\x82\xF0\x8AJ\x8En\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "|";  // －スクランブルを開始しました－
inline constexpr std::string_view kScrambleOff =
    "\x81|"
    "\x83X\x83N\x83\x89\x83\x93\x83u\x83\x8B\x82\xF0\x89\xF0\x8F\x9C\x82\xB5\x82\xDC\x82\xB5\x82"
    "\xBD\x81|";  // －スクランブルを解除しました－
inline constexpr std::string_view kMonitorOn =
    "\x81|\x83\x82\x83j\x83^\x82\xF0\x8AJ\x8En\x82\xB5\x82\xDC\x82\xB5\x82\xBD: ";  // －モニタを開始しました:
inline constexpr std::string_view kMonitorOff =
    "\x81|\x83\x82\x83j\x83^\x82\xF0\x89\xF0\x8F\x9C\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －モニタを解除しました－
inline constexpr std::string_view kNoPageOn =
    "\x81|\x82m\x82n\x82o\x82`\x82"
    "f\x82"
    "d\x82\xF0\x90\xDD\x92\xE8\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －ＮＯＰＡＧＥを設定しました－
inline constexpr std::string_view kNoPageOff =
    "\x81|\x82m\x82n\x82o\x82`\x82"
    "f\x82"
    "d\x82\xF0\x89\xF0\x8F\x9C\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －ＮＯＰＡＧＥを解除しました－
inline constexpr std::string_view kNoSendOn =
    "\x81|\x82m\x82n\x82r\x82"
    "d\x82m\x82"
    "c\x82\xF0\x90\xDD\x92\xE8\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －ＮＯＳＥＮＤを設定しました－
inline constexpr std::string_view kNoSendOff =
    "\x81|\x82m\x82n\x82r\x82"
    "d\x82m\x82"
    "c\x82\xF0\x89\xF0\x8F\x9C\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －ＮＯＳＥＮＤを解除しました－
inline constexpr std::string_view kSquelchOn =
    "\x81|\x94\xAD\x8C\xBE\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xDC\x82\xB9\x82\xF1: JOB ";  // －発言を表示しません:
                                                                                            // JOB
inline constexpr std::string_view kSquelchOff =
    "\x81|\x94\xAD\x8C\xBE\x82\xCC\x95\x5C\x8E\xA6\x82\xF0\x8D\xC4\x8AJ\x82\xB5\x82\xDC\x82\xB7: "
    "JOB ";  // －発言の表示を再開します: JOB
inline constexpr std::string_view
    kTalkWaiting =
        "\x81|\x83g\x81[\x83N\x82\xF0\x90\x5C\x82\xB5\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD: "
        "JOB ";  // －トークを申し込みました: JOB
inline constexpr std::string_view kTalkRequestPrefix =
    "\x81|\x83g\x81["
    "\x83N\x82\xCC\x90\x5C\x82\xB5\x8D\x9E\x82\xDD\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB5\x82\xBD:"
    " JOB ";  // －トークの申し込みがありました: JOB
inline constexpr std::string_view kTalkStarted =
    "\x81|\x83g\x81[\x83N\x82\xF0\x8AJ\x8En\x82\xB5\x82\xDC\x82\xB5\x82\xBD: JOB ";  // －トークを開始しました:
                                                                                     // JOB
inline constexpr std::
    string_view
        kTalkPartnerLeft =
            "\x81|\x83g\x81["
            "\x83N\x82\xCC\x91\x8A\x8E\xE8\x82\xAA\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81|";  // －トークの相手がいません－
inline constexpr std::
    string_view
        kNotInTalk =
            "\x81|\x83g\x81["
            "\x83N\x92\x86\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81|";  // －トーク中ではありません－
inline constexpr std::string_view kBreakBack =
    "\x81|\x83g\x81[\x83N\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －トークを終了しました－
inline constexpr std::string_view kLeftPlace =
    "\x81|\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // －終了しました－
inline constexpr std::string_view kNotInPlace =
    "\x81|\x83`\x83\x83\x83"
    "b\x83g\x82\xC9\x8EQ\x89\xC1\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81|";  // －チャットに参加していません－
inline constexpr std::string_view kCrNoList =
    "\x81|"
    "\x82\xB1\x82\xCC\x8F\xEA\x8F\x8A\x82\xC5\x82\xCD\x88\xEA\x97\x97\x82\xCD\x82\xA0\x82\xE8\x82"
    "\xDC\x82\xB9\x82\xF1\x81|";  // －この場所では一覧はありません－
inline constexpr std::string_view kHelp1 =
    "/CHANNEL n  /USERS  /WHO ID  /JOB  /PAGE job \x95\xB6  /SEND ID \x95\xB6  /HANDLE "
    "\x96\xBC\x91O";  // /CHANNEL n  /USERS  /WHO ID  /JOB  /PAGE job 文  /SEND ID 文  /HANDLE 名前
inline constexpr std::
    string_view
        kHelp2 =
            "/PROFILE ID  /SCRAMBLE \x95\x84\x8D\x86  /UNSCRAMBLE  /MON n  /UNMON  /TALK job  "
            "/BREAK";  // /PROFILE ID  /SCRAMBLE 符号  /UNSCRAMBLE  /MON n  /UNMON  /TALK job /BREAK
inline constexpr std::string_view kHelp3 =
    "/NOPAGE  /NOSEND  /ID ON|OFF  /ECHO ON|OFF  /TIME  /LIST  /UST2  /E  /OFF";
inline constexpr std::string_view kInformation =
    "nifty-host: "
    "\x96\xCD\x8B["
    "\x83z\x83X\x83g\x82\xCC\x82\xA8\x92m\x82\xE7\x82\xB9\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1";  // nifty-host: 模擬ホストのお知らせはありません
inline constexpr std::string_view kStatusPrefix =
    "\x83X\x83"
    "e\x81[\x83^\x83X: JOB ";  // ステータス: JOB
inline constexpr std::string_view kOffNotice =
    "\x82\xB2\x97\x98\x97p\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4\x82\xB2\x82\xB4\x82\xA2\x82\xDC"
    "\x82\xB5\x82\xBD\x81"
    "B\x90\xDA\x91\xB1\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7";  // ご利用ありがとうございました。接続を終了します
inline constexpr std::string_view
    kInputTooLong =
        "\x81\x9F\x93\xFC\x97\xCD\x83"
        "f\x81[\x83^\x83G\x83\x89\x81[\x81\x9F "
        "(\x8Ds\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7)";  // ◆入力データエラー◆
                                                                    // (行が長すぎます)

}  // namespace corvel::host::text
