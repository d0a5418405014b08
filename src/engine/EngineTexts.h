// The engines' names and the other fixed texts of the engine layer, in CP932.
#pragma once

namespace corvel::engine_text {

inline constexpr char kEmTerm[] = "EmTerm95";
inline constexpr char kHideTerm[] = "\x8f\x47Term Evolution";  // 秀Term Evolution
inline constexpr char kMopTerm[] = "MopTerm for 95/NT";
inline constexpr char kTessaro[] = "\x83\x65\x83\x62\x83\x54\x83\x8d";  // テッサロ

inline constexpr char kSelectCaption[] =
    "\x92\xca\x90\x4d\x83\x47\x83\x93\x83\x57\x83\x93\x82\xcc\x90\xdd\x92\xe8";  // 通信エンジンの設定
inline constexpr char kSelectEngineGroup[] =
    "\x92\xca\x90\x4d\x83\x5c\x83\x74\x83\x67\x83\x45\x83\x46\x83\x41(&C)";  // 通信ソフトウェア(&C)
inline constexpr char kLabelEmt[] = "emt\xcc\xa7\xb2\xd9(&S)";               // emtﾌｧｲﾙ(&S)
inline constexpr char kLabelHost[] = "\x90\xda\x91\xb1\xce\xbd\xc4(&S)";  // 接続ﾎｽﾄ(&S)
inline constexpr char kLabelAccess[] = "\xb1\xb8\xbe\xbd\xd8\xbd\xc4(&S)";  // ｱｸｾｽﾘｽﾄ(&S)

inline constexpr char kDialEntry[] =
    "(\x93\x64\x98\x62\x82\xf0\x82\xa9\x82\xaf\x82\xe9)";                   // (電話をかける)
inline constexpr char kTelnetEntry[] = "(telnet\x90\xda\x91\xb1)";          // (telnet接続)
inline constexpr char kHostOpenMacro[] = "\xce\xbd\xc4%d\x90\xda\x91\xb1";  // ﾎｽﾄ%d接続

}  // namespace corvel::engine_text
